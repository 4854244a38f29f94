#include "appwindow.h"

#include "displaypage.h"
#include "tracedata.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QVBoxLayout* makeLayout(QWidget* on, const char* name, int margin)
{
    auto* layout = new QVBoxLayout(on);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(6);
    return layout;
}

} // namespace

AppWindow::AppWindow(QWidget* parent, const QString& name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    statusBar();
    setObjectName(name.isNull() ? QStringLiteral("AppWindow") : name);
    setMinimumSize(21, 222);
    setBaseSize(600, 250);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("qt_central_widget"));
    setCentralWidget(central);
    AppWindowLayout = makeLayout(central, "AppWindowLayout", 3);

    widgetStack = new QStackedWidget(central);
    widgetStack->setObjectName(QStringLiteral("widgetStack"));

    WStackPage2 = new QWidget(widgetStack);
    WStackPage2->setObjectName(QStringLiteral("WStackPage2"));
    WStackPage2Layout = makeLayout(WStackPage2, "WStackPage2Layout", 0);
    displayPageWrapped1 =
        new DisplayPageWrapped(WStackPage2, QStringLiteral("displayPageWrapped1"));
    // The wrapped page starts hidden behind the standard page.
    displayPageWrapped1->mPageHidden = true;
    WStackPage2Layout->addWidget(displayPageWrapped1);
    widgetStack->addWidget(WStackPage2);

    WStackPage1 = new QWidget(widgetStack);
    WStackPage1->setObjectName(QStringLiteral("WStackPage1"));
    WStackPage1Layout = makeLayout(WStackPage1, "WStackPage1Layout", 1);
    displayPageStandard1 =
        new DisplayPageStandard(WStackPage1, QStringLiteral("displayPageStandard1"));
    WStackPage1Layout->addWidget(displayPageStandard1);
    widgetStack->addWidget(WStackPage1);

    AppWindowLayout->addWidget(widgetStack);

    init();
}

AppWindow::~AppWindow()
{
    delete mTraceData;
    mTraceData = nullptr;
    delete mAppFont;
    mAppFont = nullptr;
}

void AppWindow::init()
{
    mTraceData = nullptr;
    mAppFont = new QFont(fitAppFont(QFont()));
    setFont(*mAppFont);
    statusBar()->setFont(*mAppFont);

    displayPageStandard1->setup(this);
    displayPageWrapped1->setup(this);

    widgetStack->setCurrentWidget(WStackPage1);
    statusBar()->clearMessage();
}

QFont AppWindow::fitAppFont(const QFont& font, const LineHeight& lineHeight)
{
    const LineHeight height =
        lineHeight ? lineHeight : [](const QFont& f) { return QFontMetrics(f).height(); };
    QFont fitted(font);
    fitted.setPointSize(15);
    while (height(fitted) > 14 && fitted.pointSize() > 1)
        fitted.setPointSize(fitted.pointSize() - 1);
    return fitted;
}

QFont* AppWindow::appFont()
{
    return mAppFont;
}

DisplayPage* AppWindow::currentDisplayPage() const
{
    if (widgetStack->currentWidget() == WStackPage2)
        return displayPageWrapped1;
    return displayPageStandard1;
}

QString AppWindow::chromatBaseName() const
{
    if (!mTraceData)
        return QString();
    QString name = QFileInfo(mTraceData->mInfo[INFO_FILENAME].value).fileName();
    if (name.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive))
        name.chop(3);
    for (const char* extension : {".abi", ".abd", ".ab1", ".scf"}) {
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) {
            name.chop(4);
            break;
        }
    }
    return name;
}

QWidget* AppWindow::mainWindowWidget()
{
    return this;
}

void AppWindow::showStatusMessage(const QString& text)
{
    statusBar()->showMessage(text);
}

void AppWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void AppWindow::goToUrl(const QString& /*url*/) {}

void AppWindow::onRawDataClose() {}

#include "appwindow.h"

#include "aboutbox.h"
#include "appactions.h"
#include "browserfailure.h"
#include "browserlauncher.h"
#include "chromatinfodlog.h"
#include "constants.h"
#include "displaypage.h"
#include "editmanager.h"
#include "embeddedimages.h"
#include "offscreenpixmap.h"
#include "rawdatawindow.h"
#include "opening.h"
#include "printoptionsdlog.h"
#include "tracedata.h"
#include "traceprinter.h"
#include "traceview.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

AppWindow* gMainWindow = nullptr;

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

    AppActions::create(*this);
    languageChange();
    // The first size is set by init(), once the pages are laid out.
    connectActions();
    init();
}

AppWindow::~AppWindow()
{
    destroy();
}

void AppWindow::connectActions()
{
    // The toggle actions have their start-up states already: making these
    // connections runs none of the slots.
    connect(fileOpenAction, &QAction::triggered, this, qOverload<>(&AppWindow::fileOpen));
    // Each view action reports itself once when it is chosen; choosing the
    // view already shown changes nothing and reports nothing.
    for (QAction* view : viewChangeActionGroup->actions())
        connect(view, &QAction::toggled, this, [this, view](bool on) {
            if (on)
                selectView(view);
        });
    connect(viewChromatInfoAction, &QAction::triggered, this, &AppWindow::openChromatInfo);
    connect(fileExitAction, &QAction::triggered, this, &AppWindow::fileExit);
    connect(helpAboutAction, &QAction::triggered, this, &AppWindow::openAboutBox);
    connect(viewTraceToolbarAction, &QAction::toggled, this, &AppWindow::showTraceViewToolbar);
    connect(viewFullScreenAction, &QAction::toggled, this, &AppWindow::toggleFullScreen);
    connect(dovrentaAction, &QAction::triggered, this, &AppWindow::onLogoButtonClicked);
    connect(helpTopicsAction, &QAction::triggered, this, &AppWindow::onHelpActionSelected);
    connect(filePrintAction, &QAction::triggered, this, &AppWindow::filePrint);
    connect(filePrintOptionsAction, &QAction::triggered, this, &AppWindow::filePrintOptions);
    connect(fileExportSequenceAction, &QAction::triggered, this,
            &AppWindow::fileExportSequence);
    connect(fileSaveAsAction, &QAction::triggered, this, [this] { fileSaveAs(); });
    connect(fileSaveAction, &QAction::triggered, this, [this] { fileSave(); });
    connect(fileRevertAction, &QAction::triggered, this, &AppWindow::fileRevert);
    connect(viewSequenceAction, &QAction::triggered, this, &AppWindow::openChromatInfo);
    connect(viewRawDataAction, &QAction::toggled, this, &AppWindow::viewRawData);
    connect(viewReverseCompAction, &QAction::toggled, this, &AppWindow::onViewReverseComp);
}

void AppWindow::connectPages()
{
    for (DisplayPage* page : {static_cast<DisplayPage*>(displayPageStandard1),
                              static_cast<DisplayPage*>(displayPageWrapped1)}) {
        connect(viewQualityAction, &QAction::toggled, page, &DisplayPage::onQualityToggled);
        connect(viewBaseCallsAction, &QAction::toggled, page, &DisplayPage::onBaseCallsToggled);
        connect(viewNumbersAction, &QAction::toggled, page, &DisplayPage::onBaseNumsToggled);
        connect(editFindSequenceAction, &QAction::triggered, page,
                &DisplayPage::onFindSequenceFocus);
    }
}

void AppWindow::init()
{
    mBlastManager = nullptr;
    mRawDataWindow = nullptr;
    mLoading = false;
    mSavedUnderOwnName = false;

    setAcceptDrops(true);
    // Toolbar buttons show the large icons.
    setIconSize(QSize(28, 28));
    setWindowIcon(QIcon(pixmapFromMimeSource(QStringLiteral("Win_App_16.PNG"))));

    // The action's check mark follows the toolbar however it is shown or hidden.
    connect(traceViewToolbar, &QToolBar::visibilityChanged, viewTraceToolbarAction,
            &QAction::setChecked);
    // Only the trace-view toolbar is listed in the window's own toolbar menu.
    mainToolbar->toggleViewAction()->setVisible(false);
    traceViewToolbar->toggleViewAction()->setVisible(true);
    dovrentaToolbar->toggleViewAction()->setVisible(false);

    mLastDir = QStringLiteral(".");
    delete mSelectedFilter;
    mSelectedFilter = new QString(QStringLiteral("All (*)"));
    // 8 panels, the whole trace on one page, called bases only, portrait,
    // letter, the printer's default.
    resetPrintOptions();

    delete mAppFont;
    mAppFont = new QFont(fitAppFont(QFont()));
    for (QWidget* widget : {static_cast<QWidget*>(MenuBar), static_cast<QWidget*>(fileMenu),
                            static_cast<QWidget*>(exportMenu), static_cast<QWidget*>(viewMenu),
                            static_cast<QWidget*>(toolbarsMenu), static_cast<QWidget*>(editMenu),
                            static_cast<QWidget*>(helpMenu),
                            static_cast<QWidget*>(statusBar())})
        widget->setFont(*mAppFont);
    setFont(*mAppFont);
    QToolTip::setFont(*mAppFont);

    AppActions::setIcons(*this);

    displayPageStandard1->setup(this);
    displayPageWrapped1->setup(this);
    connectPages();
    createEditManager();

    // Loading a document enables what suits it.
    exportMenu->menuAction()->setEnabled(false);
    helpAboutAction->setEnabled(true);

    delete gOffscreenPixmap;
    gOffscreenPixmap = new QPixmap;
    mChromatInfoDlog = nullptr;

    widgetStack->setCurrentWidget(WStackPage1);
    statusBar()->clearMessage();
    resize(firstWindowSize());
    showNormal();
}

QSize AppWindow::firstWindowSize()
{
    // The frame's minimum once the standard view is large enough for the
    // hint; the view's own minimum is raised only for the measure.
    TraceView* view = displayPageStandard1->mTraceView;
    // The layouts of a window not yet shown keep the measures they took, of
    // the view and of the widgets around it: they are told to measure afresh.
    const auto remeasure = [this, view] {
        for (QWidget* widget = view; widget; widget = widget->parentWidget())
            widget->updateGeometry();
        for (QLayout* layout : findChildren<QLayout*>())
            layout->invalidate();
    };
    const QSize viewMinimum = view->minimumSize();
    view->setMinimumSize(viewMinimum.expandedTo(view->sizeForEmptyHint()));
    remeasure();
    const QSize needed = minimumSizeHint();
    view->setMinimumSize(viewMinimum);
    remeasure();
    return QSize(600, 329).expandedTo(needed);
}

void AppWindow::destroy()
{
    delete mTraceData;
    mTraceData = nullptr;
    if (mFile) {
        mFile->close();
        delete mFile;
        mFile = nullptr;
    }
    delete gOffscreenPixmap;
    gOffscreenPixmap = nullptr;
    delete mSelectedFilter;
    mSelectedFilter = nullptr;
    delete mAppFont;
    mAppFont = nullptr;
    releaseEditManager();
    // mBlastManager: nothing creates one.
    // The information dialog lives on the stack of the command that runs it:
    // end it, never delete it.
    if (mChromatInfoDlog)
        mChromatInfoDlog->reject();
    delete mRawDataWindow;
}

void AppWindow::languageChange()
{
    setWindowTitle(tr("Morvane"));
    AppActions::setTexts(*this);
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
    return chromatBaseNameOf(mTraceData->mInfo[INFO_FILENAME].value);
}

QString AppWindow::chromatBaseNameOf(const QString& fileName)
{
    QString name = QFileInfo(fileName).fileName();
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

bool AppWindow::event(QEvent* event)
{
    // A browser child that failed: the message names the address last asked
    // for.
    if (handleBrowserFailure(event, currentUrl()))
        return true;
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = windowState();
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if ((state | old) & Qt::WindowFullScreen) {
            // Full screen is neither state the pages keep; the full-screen
            // command tells the page on top itself when it ends.
        } else if (state & Qt::WindowMaximized) {
            onShowMaximized();
        } else if (!(state & Qt::WindowMinimized)) {
            onShowNormal();
        }
    }
    return QMainWindow::event(event);
}

void AppWindow::keyPressEvent(QKeyEvent* event)
{
    if (!forwardKeyToEditing(event))
        event->ignore();
}

void AppWindow::mousePressEvent(QMouseEvent* /*event*/)
{
    clearSelectionByClick();
}

// Opening, reverting, exiting and dropping files.

void AppWindow::fileOpen()
{
    fileOpen(QString(), true);
}

void AppWindow::fileOpen(const QString& name, bool checkUnsaved)
{
    Opening::open(*this, name, checkUnsaved);
}

void AppWindow::loadChromatFile(QFile* file)
{
    Opening::load(*this, file);
}

void AppWindow::fileRevert()
{
    Opening::revert(*this);
}

void AppWindow::fileExit()
{
    if (Opening::mayEndProgram(*this))
        endProgram();
}

void AppWindow::endProgram()
{
    // Ends the event loop directly: quitting would send close events, and
    // this window's close event asks this command again.
    QCoreApplication::exit(0);
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: either the program ends, or
    // everything stays as it was.
    event->ignore();
    fileExit();
}

void AppWindow::dragEnterEvent(QDragEnterEvent* event)
{
    Opening::dragEnter(*this, event);
}

void AppWindow::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    statusBar()->clearMessage();
}

void AppWindow::dropEvent(QDropEvent* event)
{
    Opening::drop(*this, event);
}

void AppWindow::fileOpenInNewWindow() {}

// Printing and its options.

void AppWindow::filePrint()
{
    TracePrinter job(this, this, mTraceData, mPanelsPerPage, direction(), mPrintOrientation,
                     mPrintPageSize);
    job.print();
}

void AppWindow::filePrintOptions()
{
    PrintOptionsDlog::run(this, *this);
}

// The dialogs.

void AppWindow::openChromatInfo()
{
    short firstPos, firstNumber, lastPos, lastNumber;
    const bool selected =
        mEditManager->getSelectedRange(firstPos, firstNumber, lastPos, lastNumber);
    ChromatInfoDlog dialog(mTraceData, this, selected ? firstNumber - 1 : -1,
                           selected ? lastNumber - 1 : -1, direction());
    // Drops are ignored while the dialog runs; the guarded pointer turns null
    // with the dialog however this command ends.
    mChromatInfoDlog = &dialog;
    connect(&dialog, &ChromatInfoDlog::sequenceTextSelected, mEditManager,
            &EditManager::onSequenceTextSelected);
    dialog.exec();
    mChromatInfoDlog = nullptr;
}

void AppWindow::openAboutBox()
{
    AboutBox box(this, appFont());
    box.exec();
}

// Web pages in an external browser.

void AppWindow::goToUrl(const QString& url)
{
    BrowserLauncher::instance().launch(url, this);
}

void AppWindow::onHelpActionSelected()
{
    mCurrentUrl = QString::fromLatin1(HELP_PAGE_URL);
    goToUrl(mCurrentUrl);
}

void AppWindow::onLogoButtonClicked()
{
    mCurrentUrl = QString::fromLatin1(HOME_PAGE_URL);
    goToUrl(mCurrentUrl);
}

QString AppWindow::currentUrl() const
{
    return mCurrentUrl;
}

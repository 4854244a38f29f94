// The main window's services to the pages and the raw-data window: the
// application font, the page on top, the document's base name; and the size
// the first window opens at.

#include "appwindow.h"
#include "colorlegend.h"
#include "pagecontrols.h"
#include "displaypage.h"
#include "documents.h"
#include "rawdatawindow.h"
#include "stripharness.h"
#include "traceview.h"
#include "viewharness.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

// Whether the whole widget lies inside each of its ancestors up to the window,
// so that none of them cuts it.
bool wholeInWindow(const QWidget* widget)
{
    for (const QWidget* ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        const QRect rect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
        if (!ancestor->rect().contains(rect))
            return false;
        if (ancestor->isWindow())
            break;
    }
    return true;
}

// The application's font for a scope.
class AppFontScope
{
public:
    explicit AppFontScope(const QFont& font) : mOld(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~AppFontScope() { QApplication::setFont(mOld); }
    AppFontScope(const AppFontScope&) = delete;
    AppFontScope& operator=(const AppFontScope&) = delete;

private:
    QFont mOld;
};

} // namespace

class TestAppWindow : public QObject
{
    Q_OBJECT

private slots:
    void fontFitting_data();
    void fontFitting();
    void applicationFont();
    void firstWindowShowsHintAndKey_data();
    void firstWindowShowsHintAndKey();
    void currentDisplayPage();
    void chromatBaseName_data();
    void chromatBaseName();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestAppWindow::fontFitting_data()
{
    QTest::addColumn<int>("pixelsPerPoint"); // the line height of a font, per point
    QTest::addColumn<int>("extra");          // and on top of that
    QTest::addColumn<int>("points");

    QTest::newRow("15 points fit") << 0 << 14 << 15;
    QTest::newRow("one point too tall") << 1 << 0 << 14;
    QTest::newRow("two pixels a point") << 2 << 0 << 7;
    QTest::newRow("1 point fits just") << 1 << 13 << 1;
    // Even a 1-point font is taller than 14 pixels: the fitting stops there.
    QTest::newRow("nothing fits") << 0 << 100 << 1;
    QTest::newRow("a pixel too tall at 1 point") << 1 << 14 << 1;
}

void TestAppWindow::fontFitting()
{
    QFETCH(int, pixelsPerPoint);
    QFETCH(int, extra);
    QFETCH(int, points);

    int measured = 0;
    const QFont fitted = AppWindow::fitAppFont(QFont(), [&](const QFont& font) {
        ++measured;
        return font.pointSize() * pixelsPerPoint + extra;
    });
    QCOMPARE(fitted.pointSize(), points);
    QCOMPARE(measured, 15 - points + 1);
}

void TestAppWindow::applicationFont()
{
    AppWindow window;
    QFont* font = window.appFont();
    QVERIFY(font);
    QCOMPARE(window.appFont(), font); // the window's own, not a copy
    // The largest size up to 15 points whose line is at most 14 pixels high.
    QVERIFY(font->pointSize() <= 15);
    QVERIFY(QFontMetrics(*font).height() <= 14 || font->pointSize() == 1);
    if (font->pointSize() < 15) {
        QFont larger(*font);
        larger.setPointSize(font->pointSize() + 1);
        QVERIFY(QFontMetrics(larger).height() > 14);
    }

    // The pages were set up with the window and its font.
    for (DisplayPage* page : {static_cast<DisplayPage*>(window.displayPageStandard1),
                              static_cast<DisplayPage*>(window.displayPageWrapped1)}) {
        QCOMPARE(page->mMainWindow, static_cast<AppServices*>(&window));
        QVERIFY(page->mTraceView);
        QCOMPARE(page->mVertScaleLabel->font(), *font);
        QCOMPARE(page->mColorLegend->mPairA.mLetterLabel.font().pointSize(),
                 std::max(font->pointSize() - 1, 1));
    }
}

void TestAppWindow::firstWindowShowsHintAndKey_data()
{
    QTest::addColumn<int>("styleHint"); // of the application's font

    QTest::newRow("default font") << int(QFont::AnyStyle);
    // The hint's family follows the application font's kind: a fixed-pitch
    // one is far wider.
    QTest::newRow("fixed-pitch font") << int(QFont::TypeWriter);
    QTest::newRow("serif font") << int(QFont::Serif);
}

void TestAppWindow::firstWindowShowsHintAndKey()
{
    QFETCH(int, styleHint);
    QFont font = QApplication::font();
    font.setStyleHint(QFont::StyleHint(styleHint));
    AppFontScope appFont(font);

    AppWindow window;
    QVERIFY(window.isVisible());
    QVERIFY(window.width() >= 600);
    QVERIFY(window.height() >= 329);
    DisplayPage* page = window.displayPageStandard1;
    QCOMPARE(window.currentDisplayPage(), page);
    QVERIFY(wholeInWindow(page->mColorLegend));
    for (QWidget* control : {static_cast<QWidget*>(page->mOriginEditBox),
                             static_cast<QWidget*>(page->mSearchEditBox),
                             static_cast<QWidget*>(page->mHorizScaleSlider)})
        QVERIFY(wholeInWindow(control));

    // The hint, in the font the view draws it in, fits the viewport...
    TraceView* view = page->mTraceView;
    QVERIFY(wholeInWindow(view->viewport()));
    const QSize hint =
        QFontMetrics(TraceView::emptyHintFont()).size(0, TraceView::emptyHintText());
    QVERIFY2(hint.width() <= view->viewport()->width(),
             qPrintable(QStringLiteral("hint %1 wide, viewport %2")
                            .arg(hint.width())
                            .arg(view->viewport()->width())));
    QVERIFY(hint.height() <= view->viewport()->height());
    // ... and is painted whole: its ink keeps clear of the viewport's edges.
    const QImage pixels = viewtest::grabViewport(*view);
    int left = pixels.width();
    int right = -1;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY(right >= 0);
    QVERIFY2(left > 0 && right < pixels.width() - 1,
             qPrintable(QStringLiteral("ink from %1 to %2 of %3")
                            .arg(left)
                            .arg(right)
                            .arg(pixels.width())));
}

void TestAppWindow::currentDisplayPage()
{
    AppWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("AppWindow"));
    QCOMPARE(window.displayPageStandard1->objectName(), QStringLiteral("displayPageStandard1"));
    QCOMPARE(window.displayPageWrapped1->objectName(), QStringLiteral("displayPageWrapped1"));
    QCOMPARE(window.widgetStack->indexOf(window.WStackPage2), 0);
    QCOMPARE(window.widgetStack->indexOf(window.WStackPage1), 1);

    // The standard page is raised at start; the wrapped one starts hidden.
    QCOMPARE(window.currentDisplayPage(), window.displayPageStandard1);
    QVERIFY(window.displayPageWrapped1->isPageHidden());
    QVERIFY(!window.displayPageStandard1->isPageHidden());
    window.widgetStack->setCurrentWidget(window.WStackPage2);
    QCOMPARE(window.currentDisplayPage(), window.displayPageWrapped1);
    window.widgetStack->setCurrentWidget(window.WStackPage1);
    QCOMPARE(window.currentDisplayPage(), window.displayPageStandard1);

    AppWindow named(nullptr, QStringLiteral("First one"));
    QCOMPARE(named.objectName(), QStringLiteral("First one"));
}

void TestAppWindow::chromatBaseName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("baseName");

    QTest::newRow("compressed ABIF") << "/data/run1/sample.ab1.gz" << "sample";
    QTest::newRow("upper case") << "X.AB1" << "X";
    QTest::newRow("dots in the name") << "a.b.scf.GZ" << "a.b";
    QTest::newRow(".abi") << "dir/one.abi" << "one";
    QTest::newRow(".abd") << "two.Abd" << "two";
    QTest::newRow(".abf stays") << "trace.abf" << "trace.abf";
    QTest::newRow("compressed, other extension") << "notes.txt.gz" << "notes.txt";
    QTest::newRow("one extension only") << "w.scf.ab1" << "w.scf";
    QTest::newRow("no extension") << "/tmp/plain" << "plain";
    QTest::newRow("not ASCII") << QString::fromUtf8("/d/séquence.scf")
                               << QString::fromUtf8("séquence");
}

void TestAppWindow::chromatBaseName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, baseName);

    AppWindow window;
    QVERIFY(window.chromatBaseName().isEmpty());
    auto chromat = FakeChromat::make("ACGT");
    chromat->fileName = fileName;
    window.mTraceData = new TraceData(chromat.get());
    QCOMPARE(window.chromatBaseName(), baseName);

    // The raw-data window's caption names the document by it.
    auto* raw = new RawDataWindow(&window, window.mTraceData);
    QCOMPARE(raw->windowTitle(), QStringLiteral("Morvane Raw Data Display - ") + baseName);
    delete raw;
}

QTEST_MAIN(TestAppWindow)
#include "test_appwindow.moc"

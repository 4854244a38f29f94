// The main window's services to the pages and the raw-data window: the
// application font, the page on top, the document's base name.

#include "appwindow.h"
#include "colorlegend.h"
#include "displaypage.h"
#include "documents.h"
#include "rawdatawindow.h"
#include "stripharness.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

class TestAppWindow : public QObject
{
    Q_OBJECT

private slots:
    void fontFitting_data();
    void fontFitting();
    void applicationFont();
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

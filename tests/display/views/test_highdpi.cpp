// The trace views on a high-DPI screen (a scale factor of 2): the strips are
// painted at the window's device pixel ratio, so that lines and letters are as
// sharp as Qt draws them directly, not pixel-doubled from a painting at ratio 1.

#include "documents.h"
#include "drawcolors.h"
#include "stripharness.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Blocks of 2 x 2 device pixels, aligned to the pixels of the painting, that
// are not of one colour, in a band of rows (pixels of the painting). A
// painting at ratio 1 scaled up has none.
int unevenBlocks(const QImage& image, int top, int bottom)
{
    int uneven = 0;
    for (int y = 2 * top; y + 1 < std::min(2 * bottom, image.height()); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p
                || image.pixel(x + 1, y + 1) != p)
                ++uneven;
        }
    }
    return uneven;
}

std::unique_ptr<TraceView> makeView(bool wrapped)
{
    if (wrapped)
        return std::make_unique<TraceViewWrapped>();
    return std::make_unique<TraceViewStandard>(nullptr, true);
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void tracesAndLettersAreNotPixelDoubled_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<double>("hScale");
        QTest::newRow("standard, 1 per pixel") << false << 1.0;
        QTest::newRow("standard, coarsest") << false << 19.4;
        QTest::newRow("wrapped, middle scale") << true << 0.7071895424836601;
    }

    void tracesAndLettersAreNotPixelDoubled()
    {
        QFETCH(bool, wrapped);
        QFETCH(double, hScale);
        striptest::OffscreenPixmapScope pixmap;
        auto doc = striptest::makeLongDocument(8000, 4, 12);
        auto view = makeView(wrapped);
        QVERIFY(viewtest::showWithViewport(*view, 600, 300));
        view->onHorizontalScaleChanged(hScale);
        view->setTraceData(doc.get(), 0);
        const QImage image = viewtest::grabViewport(*view);
        QCOMPARE(image.width(), 2 * 600);
        // The letters (rows 1 to 14 of a strip) and the traces below the
        // numbers each show detail finer than a pixel of the painting.
        QVERIFY(unevenBlocks(image, 1, 14) > 20);
        QVERIFY(unevenBlocks(image, 30, 110) > 200);
    }

    // A flat trace is a line one device pixel high, as a thin line that Qt
    // draws at ratio 2.
    void flatTraceIsOneDevicePixelHigh()
    {
        striptest::OffscreenPixmapScope pixmap;
        auto chromat = FakeChromat::make(viewtest::acgt(40), 10, 12, 600);
        chromat->traceA.assign(600, 500);
        chromat->traceC.assign(600, 1000);
        TraceData doc(chromat.get());
        TraceViewStandard view(nullptr, true);
        QVERIFY(viewtest::showWithViewport(view, 500, 200));
        view.onHorizontalScaleChanged(1.0);
        view.setTraceData(&doc, 0);
        const QImage image = viewtest::grabViewport(view);
        const QColor green = argbColor(BASE_COLOR_A);
        // below the letters and numbers (27 rows of the painting)
        for (int x : {200, 401, 777}) {
            std::vector<int> rows = striptest::rowsOfColour(image, x, green);
            rows.erase(rows.begin(), std::lower_bound(rows.begin(), rows.end(), 2 * 27));
            QCOMPARE(rows.size(), size_t(1));
        }
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_highdpi.moc"

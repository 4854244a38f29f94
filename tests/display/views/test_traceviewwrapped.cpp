// The wrapped view: rows and their ranges, the indent that brings a base to
// the start of the top row, re-wrapping on width and scale changes, what is
// left on screen after scrolling and re-wrapping, visibility and scroll
// targets, and a long trace at the finest scale.

#include "documents.h"
#include "drawcolors.h"
#include "offscreenpixmap.h"
#include "recordingdevice.h"
#include "stripharness.h"
#include "traceviewwrapped.h"
#include "viewharness.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kRow = TraceViewWrapped::kRowHeight;

// One row painted alone, as the view paints it at the top of the viewport.
QImage rowImage(AnalyzedTraceStripDrawer& row, int width)
{
    enlargeOffscreenPixmap(width + 50, kRow + 1);
    gOffscreenPixmap->fill(Qt::white);
    row.paint(0, row.mY, width, kRow, row.mY);
    return gOffscreenPixmap->copy(25, 0, width, kRow).toImage().convertToFormat(QImage::Format_RGB32);
}

// The rows' ranges follow each other, sharing one sample, from one end of
// the trace to the other.
void checkRowChain(const TraceViewWrapped& view, int n)
{
    const auto& rows = view.mStrips;
    const bool reverse = view.mOrientation == 1;
    QCOMPARE(rows.front().mFirstSample, reverse ? n : 0);
    QCOMPARE(rows.back().mLastSample, reverse ? 0 : n);
    for (size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].mY, int(kRow * i));
        QCOMPARE(rows[i].mX, view.viewport()->x());
        QCOMPARE(rows[i].mWidth, view.visibleWidth());
        QCOMPARE(rows[i].mHeight, kRow);
        QCOMPARE(rows[i].mSamplePositions,
                 i == 0 ? &view.mFirstRowPositions : &view.mRowPositions);
        if (i > 0)
            QCOMPARE(rows[i].mFirstSample, rows[i - 1].mLastSample + (reverse ? 1 : -1));
    }
}

// The rows that show in the viewport, top and bottom.
std::pair<int, int> shownRows(const TraceViewWrapped& view)
{
    const int last = int(view.mStrips.size()) - 1;
    return {std::min(view.contentsY() / kRow, last),
            std::min((view.contentsY() + view.visibleHeight() - 1) / kRow, last)};
}

// The first and the last row that hold a base's peak.
std::pair<int, int> rowsOf(const TraceViewWrapped& view, int base)
{
    int first = -1, last = -1;
    for (int i = 0; i < int(view.mStrips.size()); ++i) {
        if (view.mStrips[i].isBaseVisible(base)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

// The top row of the viewport, and the x of a base's peak in it.
int topRow(const TraceViewWrapped& view)
{
    return view.contentsY() / kRow;
}

int peakXInRow(const TraceViewWrapped& view, const AnalyzedTraceStripDrawer& row, int base)
{
    const int peak = row.mTraceData->mPeakPositions[base];
    const int offset = view.mOrientation == 1 ? row.mFirstSample - peak : peak - row.mFirstSample;
    return (*row.mSamplePositions)[offset];
}

// A wrapped view shown with a 500 x 381 viewport (three rows) and a document
// of 400 bases (4807 scans) set: at one scan per pixel its rows advance by
// 501 samples.
struct Rig
{
    explicit Rig(int orientation = 0, double hScale = 1.0, int width = 500)
        : doc(striptest::makeDocument(viewtest::acgt(400)))
    {
        shown = viewtest::showWithViewport(view, width, 381);
        view.mHScale = hScale;
        view.setTraceData(doc.get(), orientation);
    }

    std::unique_ptr<TraceData> doc;
    TraceViewWrapped view;
    bool shown = false;
};

} // namespace

class TestTraceViewWrapped : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void goToBaseStartsTheTopRow_data();
    void goToBaseStartsTheTopRow();
    void goToBaseArithmetic();
    void widthChangesRewrap();
    void rescalingKeepsTheTopRowsSample();
    void verticalScaleAndBandsReachEveryRow();
    void noStalePixelsAfterScrollingAndRewrapping();
    void whiteBelowTheLastRow();
    void visibility_data();
    void visibility();
    void scrollTargets();
    void scrollTargetsInBothDirections_data();
    void scrollTargetsInBothDirections();
    void longTraceAtTheFinestScale();
    void everyBaseLabelledInOneRow_data();
    void everyBaseLabelledInOneRow();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestTraceViewWrapped::rows_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("bases");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("secondRowFirst");

    // 400 bases: 4807 scans; 500 pixels a row at one scan per pixel, rows
    // advance by 501 samples.
    QTest::newRow("forward") << 0 << 400 << 10 << 501;
    QTest::newRow("reverse") << 1 << 400 << 10 << 4306;
    // 40 bases: 487 scans fit in one row.
    QTest::newRow("one row") << 0 << 40 << 1 << -1;
    QTest::newRow("one row, reverse") << 1 << 40 << 1 << -1;
}

void TestTraceViewWrapped::rows()
{
    QFETCH(int, orientation);
    QFETCH(int, bases);
    QFETCH(int, rows);
    QFETCH(int, secondRowFirst);

    auto doc = striptest::makeDocument(viewtest::acgt(bases));
    TraceViewWrapped view;
    QVERIFY(viewtest::showWithViewport(view, 500, 381));
    QSignalSpy setUp(&view, &TraceViewWrapped::wrappedTraceSetup);
    view.setTraceData(doc.get(), orientation);

    QCOMPARE(setUp.count(), 1);
    QCOMPARE(int(view.mStrips.size()), rows);
    QCOMPARE(view.contentsWidth(), 500);
    QCOMPARE(view.contentsHeight(), kRow * rows);
    QCOMPARE(view.mRowPositions.size(), size_t(502));
    QCOMPARE(view.mFirstRowPositions.size(), size_t(502));
    QCOMPARE(view.mStrips[0].mXOrigin, 0);
    checkRowChain(view, doc->mAnalyzedLength);
    if (rows > 1)
        QCOMPARE(view.mStrips[1].mFirstSample, secondRowFirst);
    for (const AnalyzedTraceStripDrawer& row : view.mStrips) {
        // The strip defaults: baseline, clipped bands, margin 10.
        QVERIFY(row.mShowBaseline && row.mClipBands);
        QCOMPARE(row.mMargin, 10);
        QCOMPARE(row.mView, &view);
    }
}

void TestTraceViewWrapped::goToBaseStartsTheTopRow_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("base");

    // Near and far rows: the rows advance by a little more than their width
    // in samples, and the peak must still land at the start of the top row.
    for (int orientation : {0, 1})
        for (double hScale : {1.0, 0.5, 2.0, 0.13})
            for (int base : {1, 37, 150, 398}) {
                QTest::addRow("%s, %.2f, base %d", orientation ? "reverse" : "forward", hScale,
                              base)
                    << orientation << hScale << base;
            }
}

void TestTraceViewWrapped::goToBaseStartsTheTopRow()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);
    QFETCH(int, base);

    Rig rig(orientation, hScale, 300);
    QVERIFY(rig.shown);
    TraceViewWrapped& view = rig.view;
    const auto& doc = rig.doc;
    view.goToBase(base);

    QCOMPARE(view.contentsY() % kRow, 0);
    const int t = topRow(view);
    QVERIFY2(t < int(view.mStrips.size()), qPrintable(QString::number(t)));
    const AnalyzedTraceStripDrawer& row = view.mStrips[t];
    QVERIFY(row.isBaseInRange(base));
    // The pixel 7 before the peak at the left edge, within a sample.
    const int x = peakXInRow(view, row, base);
    const int sample = int(std::ceil(1 / hScale));
    QVERIFY2(x >= 7 - sample && x <= 7 + sample, qPrintable(QString::number(x)));
    QCOMPARE(view.baseVisibility(base), 2);
    // The indent, and a whole trace after it.
    QVERIFY(view.mStrips[0].mXOrigin >= 0 && view.mStrips[0].mXOrigin < 300);
    QCOMPARE(view.mFirstRowPositions[0], view.mStrips[0].mXOrigin);
    checkRowChain(view, doc->mAnalyzedLength);
    QVERIFY(view.contentsHeight() >= view.contentsY() + view.visibleHeight());

    // Back to the start.
    view.goToBase(orientation ? 400 : -1);
    QCOMPARE(view.mStrips[0].mXOrigin, 0);
    QCOMPARE(view.contentsY(), 0);
}

void TestTraceViewWrapped::goToBaseArithmetic()
{
    // At one scan per pixel in 500-pixel rows, base 100 (peak 1210): the
    // pixel 1203 is sample 1203, 201 samples into the third 501-sample
    // stretch, so row 0 is indented by 299 pixels and row 3 comes to the top.
    Rig rig;
    QVERIFY(rig.shown);
    TraceViewWrapped& view = rig.view;
    view.goToBase(100);
    QCOMPARE(view.mStrips[0].mXOrigin, 299);
    QCOMPARE(view.mStrips[0].mLastSample, 203);
    QCOMPARE(view.contentsY(), 3 * kRow);
    QCOMPARE(view.mStrips[3].mFirstSample, 1204);
    QCOMPARE(view.firstVisibleSample(), 1204);

    // The last rows: the contents grow so that the row can be at the top.
    view.goToBase(399);
    const int t = topRow(view);
    QCOMPARE(t, int(view.mStrips.size()) - 1);
    QCOMPARE(view.contentsHeight(), t * kRow + view.visibleHeight());
    const QImage shown = viewtest::viewportOnScreen(view);
    QVERIFY(striptest::isBlank(shown.copy(0, kRow + 1, shown.width(), shown.height() - kRow - 1)));
}

void TestTraceViewWrapped::widthChangesRewrap()
{
    Rig rig;
    QVERIFY(rig.shown);
    TraceViewWrapped& view = rig.view;
    const auto& doc = rig.doc;
    view.goToBase(100);
    QCOMPARE(view.mStrips[0].mXOrigin, 299);
    QSignalSpy setUp(&view, &TraceViewWrapped::wrappedTraceSetup);

    // A change of height alone: more or fewer rows come into view.
    view.resize(view.width(), view.height() + 100);
    QCOMPARE(setUp.count(), 0);

    // Wider: re-wrapped, the indent kept.
    view.resize(view.width() + 200, view.height());
    QCOMPARE(setUp.count(), 1);
    QCOMPARE(view.mStrips[0].mXOrigin, 299);
    QCOMPARE(view.mRowPositions.size(), size_t(702));
    checkRowChain(view, doc->mAnalyzedLength);

    // Narrower than the indent: the indent goes.
    view.resize(view.width() - 450, view.height());
    QCOMPARE(setUp.count(), 2);
    QCOMPARE(view.visibleWidth(), 250);
    QCOMPARE(view.mStrips[0].mXOrigin, 0);
    checkRowChain(view, doc->mAnalyzedLength);
}

void TestTraceViewWrapped::rescalingKeepsTheTopRowsSample()
{
    Rig rig;
    QVERIFY(rig.shown);
    TraceViewWrapped& view = rig.view;
    const auto& doc = rig.doc;
    // Nearer row 4 than row 3.
    view.setContentsPos(0, 4 * kRow - 20);
    QCOMPARE(view.firstVisibleSample(), 2004);

    view.onHorizontalScaleChanged(0.5);
    QCOMPARE(view.mHScale, 0.5);
    QCOMPARE(view.mStrips[0].mHScale, 0.5);
    const AnalyzedTraceStripDrawer& top = view.mStrips[topRow(view)];
    QVERIFY2(top.mFirstSample >= 2004 && top.mFirstSample <= 2005,
             qPrintable(QString::number(top.mFirstSample)));
    QVERIFY(view.updatesEnabled() && view.viewport()->updatesEnabled());
    checkRowChain(view, doc->mAnalyzedLength);

    // Without a document the scale is only kept, for the next set-up.
    TraceViewWrapped empty;
    empty.onHorizontalScaleChanged(2.0);
    QVERIFY(viewtest::showWithViewport(empty, 500, 381));
    empty.setTraceData(doc.get(), 0);
    QCOMPARE(empty.mRowPositions.size(), size_t(1002));
}

void TestTraceViewWrapped::verticalScaleAndBandsReachEveryRow()
{
    auto doc = striptest::makeDocument(viewtest::acgt(400), std::vector<unsigned char>(400, 30));
    TraceViewWrapped view;
    QVERIFY(viewtest::showWithViewport(view, 500, 381));
    view.setTraceData(doc.get(), 0);
    view.onVerticalScaleChanged(0.5);
    view.showQuality(true);
    view.showBaseNumbers(false);
    for (const AnalyzedTraceStripDrawer& row : view.mStrips) {
        QCOMPARE(row.mVScaleFactor, 0.5);
        QVERIFY(row.mShowQuality && !row.mShowBaseNums);
        QCOMPARE(row.mPeakDrawer.mY, row.mY + 1 + 20 + 14);
    }
    // Rows made later are copies of row 0.
    view.resize(view.width() - 200, view.height());
    QVERIFY(view.mStrips.size() > 10);
    for (const AnalyzedTraceStripDrawer& row : view.mStrips) {
        QVERIFY(row.mShowQuality && !row.mShowBaseNums);
        QCOMPARE(row.mVScaleFactor, 0.5);
    }
}

void TestTraceViewWrapped::noStalePixelsAfterScrollingAndRewrapping()
{
    // Scrolling in small steps, going to bases and a change of width: what
    // the window shows is what a fresh view in the same state shows.
    auto doc = striptest::makeLongDocument(8000);
    for (int orientation : {0, 1}) {
        TraceViewWrapped view;
        QVERIFY(viewtest::showWithViewport(view, 500, 381));
        view.setTraceData(doc.get(), orientation);
        view.mStrips[5].mSelectionDrawer.setSelectionRange(orientation ? 5000 : 3000,
                                                            orientation ? 4900 : 3100);
        view.goToBase(150);
        for (int i = 0; i < 20; ++i) {
            view.scrollBy(0, 8);
            viewtest::onScreen(&view);
        }
        for (int i = 0; i < 5; ++i) {
            view.scrollBy(0, -5);
            viewtest::onScreen(&view);
        }
        view.goToBase(300);
        viewtest::onScreen(&view);
        view.scrollBy(0, 51);
        viewtest::onScreen(&view);
        view.resize(view.width() + 37, view.height());
        const QImage shown = viewtest::viewportOnScreen(view);

        TraceViewWrapped fresh;
        QVERIFY(viewtest::showWithViewport(fresh, 537, 381));
        fresh.setTraceData(doc.get(), orientation);
        fresh.mStrips[0].mXOrigin = view.mStrips[0].mXOrigin;
        fresh.setupTrace(doc.get(), false);
        fresh.setContentsPos(0, view.contentsY());
        QCOMPARE(fresh.contentsY(), view.contentsY());
        QCOMPARE(viewtest::firstDifference(shown, viewtest::grabViewport(fresh)), QString());
    }
}

void TestTraceViewWrapped::whiteBelowTheLastRow()
{
    // One row in a viewport of three: white below it, on screen too.
    auto shortDoc = striptest::makeDocument(viewtest::acgt(40));
    TraceViewWrapped view;
    QVERIFY(viewtest::showWithViewport(view, 600, 381));
    view.setTraceData(shortDoc.get(), 0);
    QCOMPARE(view.mStrips.size(), size_t(1));
    QCOMPARE(view.contentsHeight(), kRow);
    QImage shown = viewtest::viewportOnScreen(view);
    QVERIFY(!striptest::isBlank(shown.copy(0, 0, 600, kRow)));
    QVERIFY(striptest::isBlank(shown.copy(0, kRow + 1, 600, 381 - kRow - 1)));
    QCOMPARE(viewtest::firstDifference(shown, viewtest::grabViewport(view)), QString());

    // The last row at the top, blank contents below it. A repaint of a part
    // that starts inside the row and reaches below it paints every pixel of
    // the part, whatever another view left in the shared off-screen pixmap.
    auto doc = striptest::makeDocument(viewtest::acgt(400));
    view.setTraceData(doc.get(), 0);
    view.goToBase(399);
    QCOMPARE(view.contentsY(), kRow * (int(view.mStrips.size()) - 1));
    shown = viewtest::viewportOnScreen(view);
    QVERIFY(striptest::isBlank(shown.copy(0, kRow + 1, 600, 381 - kRow - 1)));
    gOffscreenPixmap->fill(Qt::red);
    const QRect part(0, 100, 600, 281);
    QImage painted(part.size(), QImage::Format_RGB32);
    painted.fill(Qt::red);
    view.viewport()->render(&painted, QPoint(), QRegion(part));
    QCOMPARE(viewtest::firstDifference(painted, shown.copy(part)), QString());
}

void TestTraceViewWrapped::visibility_data()
{
    QTest::addColumn<int>("top"); // viewport y of the base's row
    QTest::addColumn<int>("visibility");

    // A 381-pixel viewport; more than a fifth of the row and its letter band
    // must show.
    QTest::newRow("at the top") << 0 << 2;
    QTest::newRow("letters on the top row") << -1 << 2;
    QTest::newRow("letters above") << -3 << 0;
    QTest::newRow("far above") << -200 << 0;
    QTest::newRow("38 rows shown") << 381 - 40 << 2;
    QTest::newRow("18 rows shown") << 381 - 20 << 1;
    QTest::newRow("below") << 400 << 1;
}

void TestTraceViewWrapped::visibility()
{
    QFETCH(int, top);
    QFETCH(int, visibility);

    Rig rig;
    QVERIFY(rig.shown);
    TraceViewWrapped& view = rig.view;
    const int base = 228; // peak 2746, in row 5 only
    QVERIFY(view.mStrips[5].isBaseInRange(base) && !view.mStrips[4].isBaseInRange(base)
            && !view.mStrips[6].isBaseInRange(base));
    view.setContentsPos(0, 5 * kRow - top);
    QCOMPARE(view.contentsY(), 5 * kRow - top);
    QCOMPARE(view.baseVisibility(base), visibility);
}

void TestTraceViewWrapped::scrollTargets()
{
    Rig rig;
    QVERIFY(rig.shown);
    TraceViewWrapped& view = rig.view;
    const auto& doc = rig.doc;

    // The row holding the base comes to the top, wrapped as it was.
    view.scrollToBase(228);
    QCOMPARE(view.contentsY(), 5 * kRow);
    QCOMPARE(view.mStrips[0].mXOrigin, 0);
    QCOMPARE(view.mStrips[5].mFirstSample, 2505);
    QCOMPARE(view.baseVisibility(228), 2);
    // A peak on the seam of rows 4 and 5 (sample 2506): scrolled to through
    // the upper row, judged by the lower.
    view.setContentsPos(0, 0);
    view.scrollToBase(208);
    QCOMPARE(view.contentsY(), 4 * kRow);
    QCOMPARE(view.baseVisibility(208), 2);
    view.setContentsPos(0, 4 * kRow + 127 - 20);
    QCOMPARE(view.baseVisibility(208), 2);
    view.setContentsPos(0, 6 * kRow);
    QCOMPARE(view.baseVisibility(208), 0);

    // The last row holding the base ends at the bottom.
    view.setContentsPos(0, 0);
    view.scrollToBaseEnd(300);
    const int row = topRow(view) + 2;
    QVERIFY(view.mStrips[row].isBaseInRange(300));
    QCOMPARE(view.contentsY() + view.visibleHeight(), (row + 1) * kRow);
    QCOMPARE(view.baseVisibility(300), 2);

    // Three rows show, rows 3 to 5, spanning 1504 samples: sample 3000
    // comes to the end of the third row down.
    view.setupTrace(doc.get(), true);
    view.setContentsPos(0, 3 * kRow);
    view.scrollToSampleEnd(3000);
    QCOMPARE(view.mStrips[0].mXOrigin, 6);
    QCOMPARE(view.contentsY(), 3 * kRow);
    QCOMPARE(view.mStrips[3].mFirstSample, 1497);
    QCOMPARE(view.mStrips[5].mLastSample, 3001);
}

void TestTraceViewWrapped::scrollTargetsInBothDirections_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");

    // At one scan per pixel the rows advance by 501 samples, at 0.7 by 351.
    for (int orientation : {0, 1})
        for (double hScale : {1.0, 0.7})
            QTest::addRow("%s, %.1f", orientation ? "reverse" : "forward", hScale)
                << orientation << hScale;
}

void TestTraceViewWrapped::scrollTargetsInBothDirections()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);

    Rig rig(orientation, hScale);
    QVERIFY(rig.shown);
    TraceViewWrapped& view = rig.view;
    const int n = rig.doc->mAnalyzedLength;
    const bool reverse = orientation == 1;
    for (int base : {5, 150, 208, 228, 300, 395}) {
        const QString at = QStringLiteral("base %1").arg(base);
        // The first row that holds the base comes to the top, wrapped as it
        // was.
        view.setupTrace(rig.doc.get(), true);
        const int holding = rowsOf(view, base).first;
        const int holdingFirst = view.mStrips[holding].mFirstSample;
        view.scrollToBase(base);
        QVERIFY2(view.mStrips[0].mXOrigin == 0, qPrintable(at));
        QVERIFY2(view.contentsY() == holding * kRow, qPrintable(at));
        QCOMPARE(view.mStrips[holding].mFirstSample, holdingFirst);
        QVERIFY2(view.baseVisibility(base) == 2, qPrintable(at));

        // The last row that holds it ends at the bottom of the viewport.
        view.setupTrace(rig.doc.get(), true);
        view.scrollToBaseEnd(base);
        const int lastHolding = rowsOf(view, base).second;
        QVERIFY2(view.contentsY() + view.visibleHeight() == (lastHolding + 1) * kRow
                     || view.contentsY() == 0,
                 qPrintable(at));
        QVERIFY2(view.baseVisibility(base) == 2, qPrintable(at));

        // A sample brought to the end of the view: it lies on the bottom row
        // shown, among the last two samples of that row on screen (the same
        // in both directions).
        const int sample = rig.doc->mPeakPositions[base];
        view.setupTrace(rig.doc.get(), true);
        view.scrollToSampleEnd(sample);
        const auto [top, bottom] = shownRows(view);
        const AnalyzedTraceStripDrawer& end = view.mStrips[bottom];
        if (top > 0) {
            const int fromEnd = reverse ? sample - end.mLastSample : end.mLastSample - sample;
            QVERIFY2(fromEnd >= 0 && fromEnd <= 1,
                     qPrintable(at + QStringLiteral(": %1 from the end").arg(fromEnd)));
        } else {
            QVERIFY2(end.isBaseVisible(base) || view.mStrips[top].isBaseVisible(base),
                     qPrintable(at));
        }
    }

    // Visibility: the row of a base above, in, and below the viewport.
    view.setupTrace(rig.doc.get(), true);
    const int base = 228;
    const int row = rowsOf(view, base).second;
    view.setContentsPos(0, row * kRow);
    QCOMPARE(view.baseVisibility(base), 2);
    view.setContentsPos(0, (row + 1) * kRow + 10);
    QCOMPARE(view.baseVisibility(base), 0);
    view.setContentsPos(0, std::max(row - 3, 0) * kRow);
    QCOMPARE(view.baseVisibility(base), 1);

    // A rescale puts the first sample of the row nearest the top at the
    // start of the top row, give or take a sample.
    view.setContentsPos(0, 4 * kRow - 20);
    const int first = view.firstVisibleSample();
    QCOMPARE(first, view.mStrips[4].mFirstSample);
    view.onHorizontalScaleChanged(hScale / 2);
    const AnalyzedTraceStripDrawer& topRow = view.mStrips[shownRows(view).first];
    QVERIFY2(std::abs(topRow.mFirstSample - first) <= 1,
             qPrintable(QStringLiteral("%1, not %2").arg(topRow.mFirstSample).arg(first)));
    checkRowChain(view, n);
}

void TestTraceViewWrapped::longTraceAtTheFinestScale()
{
    // 64,000 scans at about 13 pixels per scan in 1,600-pixel rows: over 500
    // rows, contents far beyond 16 bits.
    const double finest = 1 / (100 * 0.0143 + 0.05) - 0.6;
    auto doc = striptest::makeLongDocument(64000, 5, 16);
    TraceViewWrapped view;
    QVERIFY(viewtest::showWithViewport(view, 1600, 400));
    view.mHScale = finest;
    view.setTraceData(doc.get(), 0);
    QVERIFY(view.mStrips.size() > 500);
    QVERIFY(view.contentsHeight() >= kRow * int(view.mStrips.size()));
    QVERIFY(view.contentsHeight() > 65536);
    checkRowChain(view, 64000);

    const int base = int(doc->mBases.size()) - 20;
    view.goToBase(base);
    QVERIFY(view.contentsY() > 65536);
    const int t = topRow(view);
    QCOMPARE(view.contentsY(), t * kRow);
    AnalyzedTraceStripDrawer& row = view.mStrips[t];
    QVERIFY(row.isBaseInRange(base));
    const int x = peakXInRow(view, row, base);
    QVERIFY2(x >= 0 && x <= 7 + 14, qPrintable(QString::number(x)));
    QCOMPARE(view.baseVisibility(base), 2);
    checkRowChain(view, 64000);
    // The top of the viewport shows that row.
    const QImage shown = viewtest::viewportOnScreen(view);
    QCOMPARE(viewtest::firstDifference(shown.copy(0, 0, 1600, kRow), rowImage(row, 1600)),
             QString());

    view.scrollToSample(60000);
    const AnalyzedTraceStripDrawer& top = view.mStrips[topRow(view)];
    QVERIFY(top.mFirstSample >= 60000 && top.mFirstSample <= 60001);
}

void TestTraceViewWrapped::everyBaseLabelledInOneRow_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("goTo"); // a base to go to first; -1: none

    for (int orientation : {0, 1}) {
        const char* direction = orientation ? "reverse" : "forward";
        QTest::addRow("%s, one scan a pixel", direction) << orientation << 1.0 << -1;
        QTest::addRow("%s, 2.5 scans a pixel", direction) << orientation << 2.5 << -1;
        QTest::addRow("%s, half a scan a pixel", direction) << orientation << 0.5 << -1;
        QTest::addRow("%s, first row indented", direction) << orientation << 1.0 << 1000;
    }
}

// Each row starts on the last sample the row above shows, so that the traces
// run on. With a peak on every scan, the first and the last included, every
// shared sample holds one; still each base's letter, number and quality bar
// is drawn in one row only, and that is the last row whose range holds its
// peak, the row where a selection and the edit box show it.
void TestTraceViewWrapped::everyBaseLabelledInOneRow()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);
    QFETCH(int, goTo);

    const int scans = 2000;
    auto chromat = FakeChromat::make(viewtest::acgt(scans), 0, 1, scans);
    for (int i = 0; i < scans; ++i)
        chromat->qualities.push_back(static_cast<unsigned char>(10 + i % 30));
    TraceData doc(chromat.get());
    QVERIFY(doc.mHasQuality && doc.mAnalyzedLength == scans);
    TraceViewWrapped view;
    QVERIFY(viewtest::showWithViewport(view, 300, 381));
    view.mHScale = hScale;
    view.setTraceData(&doc, orientation);
    view.showQuality(true);
    if (goTo >= 0)
        view.goToBase(goTo);
    QCOMPARE(view.mStrips.front().mXOrigin != 0, goTo >= 0);
    QVERIFY(view.mStrips.size() > 2);

    const int width = view.visibleWidth();
    QString letters;
    std::vector<int> letterRows;
    QList<int> numbers;
    int bars = 0;
    for (int i = 0; i < int(view.mStrips.size()); ++i) {
        AnalyzedTraceStripDrawer& row = view.mStrips[size_t(i)];
        // The whole row as the view paints it, 25 pixels wider on each side.
        RecordingDevice device(width + 50, kRow + 2);
        {
            QPainter painter(&device);
            painter.setFont(*row.mFont);
            row.draw(&painter, -25, row.mY, width + 50, kRow, row.mY);
        }
        for (const RecordingDevice::Text& text : device.texts) {
            bool isNumber = false;
            const int number = text.text.toInt(&isNumber);
            if (isNumber) {
                numbers.append(number);
            } else {
                letters += text.text;
                letterRows.push_back(i);
            }
        }
        for (const RecordingDevice::Fill& fill : device.fills)
            bars += fill.colour.rgba() == QUALITY_BAR_COLOR ? 1 : 0;
    }

    const QByteArray shown = orientation == 0 ? doc.mBases : doc.mReverseBases;
    QCOMPARE(letters.size(), int(shown.size()));
    QCOMPARE(letters, QString::fromLatin1(shown));
    QList<int> expected;
    const int step = BaseNumDrawer::labelStep(hScale);
    for (int n = step; n <= shown.size(); n += step)
        expected.append(n);
    QCOMPARE(numbers, expected);
    QCOMPARE(bars, int(shown.size()));
    for (int at = 0; at < int(shown.size()); ++at) {
        const int base = orientation == 0 ? at : int(shown.size()) - 1 - at;
        QVERIFY2(letterRows[size_t(at)] == rowsOf(view, base).second,
                 qPrintable(QStringLiteral("base %1 labelled in row %2 of %3")
                                .arg(base)
                                .arg(letterRows[size_t(at)])
                                .arg(rowsOf(view, base).second)));
    }
}

QTEST_MAIN(TestTraceViewWrapped)
#include "test_traceviewwrapped.moc"

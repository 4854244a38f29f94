// The standard view: contents and strip set-up, going to a base, rescaling
// and resizing, scrolling (what is painted and what is left on screen),
// visibility and scroll targets, and a long trace at the finest scale.

#include "documents.h"
#include "offscreenpixmap.h"
#include "stripharness.h"
#include "traceviewstandard.h"
#include "viewharness.h"

#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// The strip's own columns x .. x + w - 1 as the view paints them, without
// the view: rows 0 .. height - 1 of the off-screen pixmap after the strip's
// paint.
QImage stripColumns(TraceStripDrawer& strip, int x, int w, int height)
{
    // Grows the shared offscreen pixmap to at least w + 50 columns, whitens it, and has the strip
    // paint its columns x .. x + w - 1. The w columns copied start at pixmap column 25, leaving 25
    // on each side within the first w + 50.
    enlargeOffscreenPixmap(w + 50, height);
    gOffscreenPixmap->fill(Qt::white);
    strip.paint(x, 0, w, height, 0);
    return gOffscreenPixmap->copy(25, 0, w, height).toImage().convertToFormat(QImage::Format_RGB32);
}

AnalyzedTraceStripDrawer& analysed(TraceViewStandard& view)
{
    // Unchecked cast: callers must pass a view whose strip is an AnalyzedTraceStripDrawer, as the
    // tests do with views built by default or with true.
    return static_cast<AnalyzedTraceStripDrawer&>(*view.mStrip);
}

} // namespace

class TestTraceViewStandard : public QObject
{
    Q_OBJECT

private slots:
    void setUpForTheDocument_data();
    void setUpForTheDocument();
    void goToBase_data();
    void goToBase();
    void rescalingKeepsTheLeftEdgeSample();
    void resizing();
    void rawStripTellsTheRuler();
    void scrollingPaintsOnlyTheNewColumns();
    void childrenAndRepaintsInContentsCoordinates();
    void noStalePixelsAfterScrolling_data();
    void noStalePixelsAfterScrolling();
    void whiteWhereNoStripIs();
    void visibility_data();
    void visibility();
    void scrollTargetsBringTheBaseIntoView_data();
    void scrollTargetsBringTheBaseIntoView();
    void longTraceAtTheFinestScale_data();
    void longTraceAtTheFinestScale();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestTraceViewStandard::setUpForTheDocument_data()
{
    QTest::addColumn<bool>("analyzed");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("scans");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("width"); // expected contents width

    // Expected width is scans / hScale truncated: 4000 at 1.0, 4001 / 2.0 = 2000.5 giving 2000,
    // and 4000 / 0.5 giving 8000.
    QTest::newRow("one scan per pixel") << true << 0 << 4000 << 1.0 << 4000;
    QTest::newRow("reverse, two per pixel") << true << 1 << 4001 << 2.0 << 2000;
    QTest::newRow("two pixels per scan") << true << 0 << 4000 << 0.5 << 8000;
    // 4000 / 19.4 is about 206 pixels, narrower than the view, so the contents take 600, the width
    // the view is shown at.
    QTest::newRow("narrower than the view") << true << 0 << 4000 << 19.4 << 600;
    // The raw strip counts raw samples, 3000 as set in the test, not scans.
    QTest::newRow("raw") << false << 0 << 3000 << 1.0 << 3000;
}

void TestTraceViewStandard::setUpForTheDocument()
{
    QFETCH(bool, analyzed);
    QFETCH(int, orientation);
    QFETCH(int, scans);
    QFETCH(double, hScale);
    QFETCH(int, width);

    auto chromat = FakeChromat::make(viewtest::acgt(40), 10, 12, scans);
    // All four raw traces get 3000 samples of 7, so a raw view has 3000 samples whatever the scan
    // count.
    chromat->rawA = chromat->rawC = chromat->rawG = chromat->rawT = std::vector<short>(3000, 7);
    TraceData doc(chromat.get());
    TraceViewStandard view(nullptr, analyzed);
    QVERIFY(viewtest::showAt(view, 600, 200));
    // Set directly and before setTraceData, because the set-up derives positions and width from
    // it.
    view.mHScale = hScale;
    // Spied before the set-up, which must emit standardTraceSetup exactly once.
    QSignalSpy setUp(&view, &TraceViewStandard::standardTraceSetup);
    view.setTraceData(&doc, orientation);

    QCOMPARE(setUp.count(), 1);
    QCOMPARE(view.contentsWidth(), width);
    QCOMPARE(view.contentsHeight(), view.viewport()->height());
    QCOMPARE(view.contentsX(), 0);
    const int n = analyzed ? scans : 3000;
    QCOMPARE(view.mSamplePositions.size(), size_t(n));
    // Each position is sample index / hScale truncated: for 4000 scans at 0.5 the last is 3999 /
    // 0.5 = 7998.
    QCOMPARE(view.mSamplePositions.back(), int((n - 1) / hScale));
    const TraceStripDrawer& strip = *view.mStrip;
    QCOMPARE(strip.mSamplePositions, &view.mSamplePositions);
    // Reversed, the strip runs from sample n down to 0.
    QCOMPARE(strip.mFirstSample, orientation ? n : 0);
    QCOMPARE(strip.mLastSample, orientation ? 0 : n);
    QCOMPARE(strip.mX, view.viewport()->x());
    // The strip sits one pixel above the viewport's top.
    QCOMPARE(strip.mY, view.viewport()->y() - 1);
    QCOMPARE(strip.mWidth, width);
    QCOMPARE(strip.mHeight, view.viewport()->height());
    QCOMPARE(strip.mMargin, 5);
    if (analyzed) {
        QVERIFY(!analysed(view).mShowBaseline);
        QVERIFY(!analysed(view).mClipBands);
    }
}

void TestTraceViewStandard::goToBase_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("widened");

    // 400 bases, peaks at 10, 22, ... 4798; 4807 scans. The pixel 7 before
    // the peak goes to the left edge.
    QTest::newRow("first") << 0 << 1.0 << 0 << 3 << false;
    // Peaks lie 12 apart starting from 10, so base 100 peaks at 1210, and 1210 - 7 = 1203.
    QTest::newRow("middle") << 0 << 1.0 << 100 << 1203 << false;
    QTest::newRow("start") << 0 << 1.0 << -1 << 0 << false;
    // Base 399 peaks at 4798. The position 4791 lies beyond the last left position of a 4807-wide
    // trace, so the contents grow to 4791 plus the visible width.
    QTest::newRow("last: the contents widen") << 0 << 1.0 << 399 << 4791 << true;
    // Positions scale with 1 / hScale: 1210 / 2 - 7 = 598, and 1210 / 0.5 - 7 = 2413.
    QTest::newRow("two per pixel") << 0 << 2.0 << 100 << 598 << false;
    QTest::newRow("two pixels per scan") << 0 << 0.5 << 100 << 2413 << false;
    // Reversed, a peak at p lies at 4806 - p.
    QTest::newRow("reverse start") << 1 << 1.0 << 400 << 0 << false;
    // Base 399 gives 4806 - 4798 = 8, minus 7 is 1. Base 0 gives 4806 - 10 - 7 = 4789, again past
    // the widest scroll, so the contents widen.
    QTest::newRow("reverse, last base first") << 1 << 1.0 << 399 << 1 << false;
    QTest::newRow("reverse, first base last") << 1 << 1.0 << 0 << 4789 << true;
}

void TestTraceViewStandard::goToBase()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);
    QFETCH(int, index);
    QFETCH(int, x);
    QFETCH(bool, widened);

    auto doc = striptest::makeDocument(viewtest::acgt(400));
    TraceViewStandard view;
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.mHScale = hScale;
    view.setTraceData(doc.get(), orientation);
    // Starting at 50, so even a jump to x 0 is a real move.
    view.setContentsPos(50, 0);
    // Unwidened contents: the 4807 scans at hScale, truncated.
    const int trace = int(4807 / hScale);
    // Catches any warning; an in-range base must raise none.
    viewtest::MessageCatcher catcher;
    view.goToBase(index);
    QVERIFY(catcher.messages.empty());
    QCOMPARE(view.contentsX(), x);
    QCOMPARE(view.contentsWidth(), widened ? x + view.visibleWidth() : trace);
}

void TestTraceViewStandard::rescalingKeepsTheLeftEdgeSample()
{
    auto doc = striptest::makeLongDocument(8000);
    TraceViewStandard view;
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.setTraceData(doc.get(), 0);
    view.setContentsPos(3000, 0);
    AnalyzedTraceStripDrawer& strip = analysed(view);
    strip.mSelectionDrawer.setSelectionRange(3100, 3112);
    // At scale 1 a contents pixel is a sample, so x 3000 shows sample 3000.
    QCOMPARE(view.firstVisibleSample(), 3000);

    // Rescaling keeps the left-edge sample: 3000 / 2 = 1500, with a width of 8000 / 2 = 4000. The
    // selection's sample 3100 moves to 1550.
    view.onHorizontalScaleChanged(2.0);
    QCOMPARE(view.contentsX(), 1500);
    QCOMPARE(view.contentsWidth(), 4000);
    QCOMPARE(view.firstVisibleSample(), 3000);
    QCOMPARE(strip.mHScale, 2.0);
    QCOMPARE(strip.mWidth, 4000);
    QCOMPARE(view.mSamplePositions[3100], 1550);
    QCOMPARE(strip.mSelectionDrawer.getSelectionRect(), QRect(QPoint(1550, 0), QPoint(1557, strip.mHeight)));

    // At 0.25 the same sample sits at 3000 / 0.25 = 12000, in 32000 pixels of contents.
    view.onHorizontalScaleChanged(0.25);
    QCOMPARE(view.contentsX(), 12000);
    QCOMPARE(view.contentsWidth(), 32000);
    QCOMPARE(view.firstVisibleSample(), 3000);
    // Both the view and its viewport must have updates enabled once the rescale is done.
    QVERIFY(view.updatesEnabled() && view.viewport()->updatesEnabled());

    // Without a document the scale is only kept, for the next set-up.
    TraceViewStandard empty;
    // With no document the scale is stored, and the later set-up uses it: 8000 / 4 = 2000.
    empty.onHorizontalScaleChanged(4.0);
    QCOMPARE(empty.mHScale, 4.0);
    QVERIFY(viewtest::showAt(empty, 600, 200));
    empty.setTraceData(doc.get(), 0);
    QCOMPARE(empty.contentsWidth(), 2000);
}

void TestTraceViewStandard::resizing()
{
    auto doc = striptest::makeLongDocument(4000);
    TraceViewStandard view;
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.setTraceData(doc.get(), 0);
    const TraceStripDrawer& strip = *view.mStrip;
    const double scale = strip.mVScale;
    const int traceHeight = analysed(view).mPeakDrawer.mHeight;

    // A change of width alone changes nothing of the strip.
    view.resize(800, 200);
    QCOMPARE(strip.mHeight, view.viewport()->height());
    QCOMPARE(strip.mVScale, scale);
    QCOMPARE(view.contentsWidth(), 4000);

    // A taller view: a taller strip, its traces scaled to it.
    view.resize(800, 300);
    QCOMPARE(strip.mHeight, view.viewport()->height());
    QCOMPARE(view.contentsHeight(), view.viewport()->height());
    // The extra 100 rows all go to the traces, and the vertical scale becomes the largest analysed
    // value over the new trace height.
    QCOMPARE(analysed(view).mPeakDrawer.mHeight, traceHeight + 100);
    QCOMPARE(strip.mVScale, doc->mMaxAnalyzedValue / double(traceHeight + 100));
    // The screen then matches a fresh paint, so nothing of the shorter view is left.
    QCOMPARE(viewtest::firstDifference(viewtest::viewportOnScreen(view),
                                       viewtest::grabViewport(view)),
             QString());
}

void TestTraceViewStandard::rawStripTellsTheRuler()
{
    auto chromat = FakeChromat::make(viewtest::acgt(40));
    // Raw A spans -40 to 960, a range of 1000; -40 comes out as the signal's second value.
    chromat->rawA = {-40, 0, 300, 960};
    TraceData doc(chromat.get());
    TraceViewStandard view(nullptr, false);
    QVERIFY(viewtest::showAt(view, 600, 300));
    view.setTraceData(&doc, 0);
    QSignalSpy ruler(&view, &TraceViewStandard::adjustedVertScaleChanged);

    view.onVerticalScaleChanged(0.5);
    QCOMPARE(ruler.count(), 1);
    QCOMPARE(ruler.at(0).at(0).toDouble(), view.verticalScale());
    QCOMPARE(ruler.at(0).at(1).toInt(), -40);
    // The band is the viewport height less 14 and 5 rows. The scale is the requested factor times
    // the range, divided by that band.
    const int band = view.viewport()->height() - 14 - 5;
    QCOMPARE(view.verticalScale(), 0.5 * 1000 / band);

    // Taller by 100 rows, the band grows by 100 and the ruler is signalled once more; a width
    // change alone emits nothing.
    view.resize(600, 400);
    QCOMPARE(ruler.count(), 2);
    QCOMPARE(ruler.at(1).at(0).toDouble(), 0.5 * 1000 / (band + 100));
    view.resize(700, 400);
    QCOMPARE(ruler.count(), 2);

    // The operations on bases are the analysed strip's.
    viewtest::MessageCatcher catcher;
    // Base 1000, far beyond the 40 bases, draws no warning and counts as in view.
    view.goToBase(1000);
    QVERIFY(catcher.messages.empty());
    QCOMPARE(view.baseVisibility(1000), 2);
}

void TestTraceViewStandard::scrollingPaintsOnlyTheNewColumns()
{
    auto doc = striptest::makeLongDocument(8000);
    TraceViewStandard view;
    view.setTraceData(doc.get(), 0);
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.setContentsPos(1000, 0);
    // Flushes the paints of the move first, so the recorder sees only the scroll's.
    viewtest::onScreen(&view);
    const int w = view.visibleWidth(), h = view.visibleHeight();

    viewtest::PaintRecorder recorder(view.viewport());
    view.scrollBy(5, 0);
    viewtest::onScreen(&view);
    // Scrolling right by 5 repaints just the 5 columns exposed at the right edge, and scrolling
    // back by 8 just the 8 at the left; the rest is not repainted.
    QCOMPARE(recorder.painted(), QRegion(w - 5, 0, 5, h));

    recorder.paints.clear();
    view.scrollBy(-8, 0);
    viewtest::onScreen(&view);
    QCOMPARE(recorder.painted(), QRegion(0, 0, 8, h));
}

void TestTraceViewStandard::childrenAndRepaintsInContentsCoordinates()
{
    auto doc = striptest::makeLongDocument(8000);
    TraceViewStandard view;
    view.setEnabled(true);
    view.setTraceData(doc.get(), 0);
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.setContentsPos(1000, 0);
    viewtest::onScreen(&view);

    // A child placed at a contents position moves with the contents.
    QWidget box;
    box.resize(14, 14);
    // Contents x 1100 with the view at 1000 gives viewport x 100. After scrolling 30 it is 70, and
    // contents x 1200 gives 1200 - 1030 = 170.
    view.addChild(&box, 1100, 20);
    QCOMPARE(box.parentWidget(), view.viewport());
    QCOMPARE(box.pos(), QPoint(100, 20));
    view.scrollBy(30, 0);
    QCOMPARE(box.pos(), QPoint(70, 20));
    view.moveChild(&box, 1200, 30);
    QCOMPARE(box.pos(), QPoint(170, 30));
    view.removeChild(&box);
    QVERIFY(!box.parentWidget());

    // A repaint of a contents rectangle paints that part of the viewport.
    viewtest::onScreen(&view);
    viewtest::PaintRecorder recorder(view.viewport());
    // Contents x 1100 less contents x 1030 gives viewport x 70.
    view.repaintContents(QRect(1100, 0, 20, 50), false);
    viewtest::onScreen(&view);
    QCOMPARE(recorder.painted(), QRegion(70, 0, 20, 50));

    // The wheel scrolls along the trace.
    const int before = view.contentsX();
    // An angle delta of -120, one notch down, must move the contents x to the right.
    QWheelEvent wheel(QPointF(50, 50), view.viewport()->mapToGlobal(QPoint(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(view.contentsX() > before);
}

void TestTraceViewStandard::noStalePixelsAfterScrolling_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");
    QTest::newRow("forward") << 0 << 1.0;
    QTest::newRow("reverse, coarse") << 1 << 7.0;
    QTest::newRow("forward, fine") << 0 << 0.3;
}

void TestTraceViewStandard::noStalePixelsAfterScrolling()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);

    // Small steps both ways and a jump: what the window shows is what a
    // fresh view at that position shows.
    auto doc = striptest::makeLongDocument(8000);
    TraceViewStandard view;
    view.mHScale = hScale;
    view.setTraceData(doc.get(), orientation);
    QVERIFY(viewtest::showAt(view, 600, 200));
    // The same selection goes into both views so that its drawing is compared too; reversed, it
    // runs from 7000 down to 6900.
    analysed(view).mSelectionDrawer.setSelectionRange(orientation ? 7000 : 1000,
                                                      orientation ? 6900 : 1100);
    // Each step is followed by a screen read so its paint runs before the next step. In total 30 x
    // 5 - 7 x 3 + 101 = 230, the position checked below.
    for (int i = 0; i < 30; ++i) {
        view.scrollBy(5, 0);
        viewtest::onScreen(&view);
    }
    for (int i = 0; i < 7; ++i) {
        view.scrollBy(-3, 0);
        viewtest::onScreen(&view);
    }
    view.scrollBy(101, 0);
    const QImage scrolled = viewtest::viewportOnScreen(view);

    TraceViewStandard fresh;
    fresh.mHScale = hScale;
    fresh.setTraceData(doc.get(), orientation);
    QVERIFY(viewtest::showAt(fresh, 600, 200));
    analysed(fresh).mSelectionDrawer.setSelectionRange(orientation ? 7000 : 1000,
                                                       orientation ? 6900 : 1100);
    // Placed at the same x directly, with no scrolling, then grabbed afresh.
    fresh.setContentsPos(view.contentsX(), 0);
    QCOMPARE(fresh.contentsX(), 230);
    QCOMPARE(viewtest::firstDifference(scrolled, viewtest::grabViewport(fresh)), QString());
}

void TestTraceViewStandard::whiteWhereNoStripIs()
{
    // Beyond the end of the trace (contents widened to reach the last base)
    // and beyond the contents (a window widened after the set-up) the view
    // is white.
    auto doc = striptest::makeDocument(viewtest::acgt(40));
    const int trace = doc->mAnalyzedLength; // 487
    TraceViewStandard view;
    view.mHScale = 0.5;
    view.setTraceData(doc.get(), 0);
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.goToBase(35);
    QImage shown = viewtest::viewportOnScreen(view);
    // At 0.5 the trace ends at 2 x 487 = 974 contents pixels; end is that edge in viewport
    // columns.
    const int end = 2 * trace - view.contentsX();
    QVERIFY(end > 30 && end < 400);
    QVERIFY(!striptest::isBlank(shown.copy(0, 0, end, shown.height())));
    // The 30 columns after the end are left out of both checks.
    QVERIFY(striptest::isBlank(shown.copy(end + 30, 0, shown.width() - end - 30, shown.height())));

    // A new set-up starts again from contents x 0. Widened to 1400 after it, the window is wider
    // than the 974 pixels of contents.
    view.setTraceData(doc.get(), 0);
    view.resize(1400, 200);
    QCOMPARE(view.contentsWidth(), 974);
    shown = viewtest::viewportOnScreen(view);
    QVERIFY(!striptest::isBlank(shown.copy(0, 0, 974, shown.height())));
    QVERIFY(striptest::isBlank(shown.copy(1000, 0, shown.width() - 1000, shown.height())));
}

void TestTraceViewStandard::visibility_data()
{
    QTest::addColumn<int>("shift"); // contents x relative to the peak's x
    QTest::addColumn<int>("visibility");

    // The 15 x 10 box around the peak against the viewport, both in
    // viewport coordinates: in view only when no edge touches the border.
    QTest::newRow("8 pixels in") << -8 << 2;
    // Peak 7 in: the box's left edge lies on the viewport border.
    QTest::newRow("left edge on the border") << -7 << 1;
    QTest::newRow("left of the view") << -6 << 0;
    QTest::newRow("far left") << 500 << 0;
    // Contents x = peak - 591 puts the peak at viewport x 591 of 600.
    QTest::newRow("right edge one in") << 9 - 600 << 2;
    QTest::newRow("right edge on the border") << 8 - 600 << 1;
    QTest::newRow("right of the view") << -1000 << 1;
}

void TestTraceViewStandard::visibility()
{
    QFETCH(int, shift);
    QFETCH(int, visibility);

    auto doc = striptest::makeDocument(viewtest::acgt(400));
    TraceViewStandard view;
    // Shown 604 wide so that the viewport, compared below, is 600.
    QVERIFY(viewtest::showAt(view, 604, 200));
    QCOMPARE(view.visibleWidth(), 600);
    view.setTraceData(doc.get(), 0);
    const int peakX = doc->mPeakPositions[200]; // 2410
    view.setContentsPos(peakX + shift, 0);
    QCOMPARE(view.contentsX(), peakX + shift);
    QCOMPARE(view.baseVisibility(200), visibility);
}

void TestTraceViewStandard::scrollTargetsBringTheBaseIntoView_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");
    QTest::newRow("forward") << 0 << 1.0;
    QTest::newRow("reverse") << 1 << 1.0;
    QTest::newRow("forward, two pixels per scan") << 0 << 0.5;
    QTest::newRow("reverse, coarse") << 1 << 3.0;
}

void TestTraceViewStandard::scrollTargetsBringTheBaseIntoView()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);

    // Scrolling to a base or to its end brings it in view, near the left or
    // the right edge, with two samples of margin beyond its cell on screen
    // in either direction. At the left edge, up to a pixel per sample, that
    // keeps the visibility test's box inside.
    auto doc = striptest::makeDocument(viewtest::acgt(400));
    TraceViewStandard view;
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.mHScale = hScale;
    view.setTraceData(doc.get(), orientation);
    AnalyzedTraceStripDrawer& strip = analysed(view);
    for (int base : {160, 200, 240}) {
        // Each scroll starts from the origin, so it has to travel to the base.
        view.setContentsPos(0, 0);
        view.scrollToBase(base);
        if (hScale <= 1)
            QCOMPARE(view.baseVisibility(base), 2);
        // Pixels from the viewport's left edge to the base's x must be between 1 and 29.
        const int left = strip.baseToX(base) - view.contentsX();
        QVERIFY2(left > 0 && left < 30, qPrintable(QString::number(left)));

        view.setContentsPos(0, 0);
        view.scrollToBaseEnd(base);
        // Likewise, the pixels from the base's x to the viewport's right edge.
        const int right = view.contentsX() + view.visibleWidth() - strip.baseToX(base);
        QVERIFY2(right > 0 && right < 30, qPrintable(QString::number(right)));
        if (hScale <= 1) // the box at most touches the right edge
            QVERIFY2(right >= 8, qPrintable(QString::number(right)));
    }
}

void TestTraceViewStandard::longTraceAtTheFinestScale_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("forward") << 0;
    QTest::newRow("reverse") << 1;
}

void TestTraceViewStandard::longTraceAtTheFinestScale()
{
    QFETCH(int, orientation);

    // 64,000 scans at about 13 pixels per scan: positions far beyond 16 bits.
    const double finest = 1 / (100 * 0.0143 + 0.05) - 0.6;
    auto doc = striptest::makeLongDocument(64000, 5, 16);
    TraceViewStandard view;
    QVERIFY(viewtest::showAt(view, 600, 200));
    view.mHScale = finest;
    view.setTraceData(doc.get(), orientation);
    QCOMPARE(view.contentsWidth(), int(64000 / finest));
    QVERIFY(view.contentsWidth() > 800000);

    // Ten bases from the end of the trace in either orientation, so its x lies far right.
    const int base = orientation ? 10 : int(doc->mBases.size()) - 10;
    view.goToBase(base);
    // goToBase puts the pixel 7 before the base at the left edge.
    const int x = analysed(view).baseToX(base) - 7;
    QVERIFY(x > 800000);
    QCOMPARE(view.contentsX(), x);
    QCOMPARE(view.horizontalScrollBar()->value(), x);
    // Contents x times hScale, truncated, is the first sample; reversed, it is counted back from
    // 64000.
    QCOMPARE(view.firstVisibleSample(), orientation ? 64000 - int(finest * x) : int(finest * x));
    // Its box touches the left edge; a pixel further it is in view.
    QCOMPARE(view.baseVisibility(base), 1);
    view.scrollBy(-1, 0);
    QCOMPARE(view.baseVisibility(base), 2);
    // Back to x before reading the screen.
    view.scrollBy(1, 0);
    // On screen: the strip's own columns there.
    const QImage shown = viewtest::viewportOnScreen(view);
    // The strip painted alone at the same columns must match the screen exactly, so the large
    // positions lose nothing on the way.
    QCOMPARE(viewtest::firstDifference(
                 shown, stripColumns(*view.mStrip, x, shown.width(), shown.height())),
             QString());

    // Forward sample 60000 and reversed sample 3999 both land at 60000 / finest.
    view.scrollToSample(orientation ? 3999 : 60000);
    QCOMPARE(view.contentsX(), int(60000 / finest));
}

QTEST_MAIN(TestTraceViewStandard)
#include "test_traceviewstandard.moc"

// Strip layout, scales, copying and the hit tests.

#include "documents.h"
#include "stripharness.h"
#include "tracestripdrawer.h"

#include <QFontMetrics>
#include <QTest>

#include <cmath>
#include <vector>

using IntList = std::vector<int>;

// Each private slot runs as one QtTest case; a slot with the _data suffix supplies the rows that
// QFETCH reads in the slot of the same name without the suffix.
class TestStrips : public QObject
{
    Q_OBJECT

private slots:
    void analysedLayout_data();
    void analysedLayout();
    void layoutBandsRestacks();
    void printedBandHeights();
    void heightAndWidthReachTheBands();
    void rawLayout();
    void stripFont();
    void verticalScales_data();
    void verticalScales();
    void flatRawTraceLiesOnTheBottomEdge();
    void selectionFollowsTheTable();
    void copyStartsEmpty();
    void assignmentKeepsOwnState();
    void baseToX_data();
    void baseToX();
    void baseAtX_data();
    void baseAtX();
    void baseAtXWithoutPeaks();
    void cellBounds_data();
    void cellBounds();

private:
    // As a member it lives from the test object's construction until its destruction, so it spans
    // every slot that QTEST_MAIN runs.
    striptest::OffscreenPixmapScope mPixmap;
};

// Band positions as (y, height): quality, calls, numbers, traces.
using Layout = std::vector<int>;

// Flattens the four bands into eight ints, y then height for quality, calls, numbers and traces,
// so a whole layout compares in one QCOMPARE; index 6 is always the trace y and index 7 the trace
// height.
static Layout layoutOf(const AnalyzedTraceStripDrawer& s)
{
    return {s.mQualHistDrawer.mY, s.mQualHistDrawer.mHeight, s.mBaseCallDrawer.mY,
            s.mBaseCallDrawer.mHeight, s.mBaseNumDrawer.mY, s.mBaseNumDrawer.mHeight,
            s.mPeakDrawer.mY, s.mPeakDrawer.mHeight};
}

void TestStrips::analysedLayout_data()
{
    QTest::addColumn<bool>("quality");
    QTest::addColumn<bool>("calls");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<int>("margin");
    // Bands stack from one pixel below the row's y, and the trace band gets the height left over
    // after the visible bands and the margin: 127 - 14 - 12 - 10 = 91 in the first row.
    QTest::addColumn<Layout>("expected");

    // A 127-pixel row at y 10. Hidden bands are placed but take no room.
    QTest::newRow("calls and numbers") << false << true << true << 10
                                       << Layout{11, 20, 11, 14, 25, 12, 37, 91};
    // Showing quality pushes every later band down by its 20 pixels and takes them from the
    // traces: 127 - 20 - 14 - 12 - 10 = 71.
    QTest::newRow("with quality") << true << true << true << 10
                                  << Layout{11, 20, 31, 14, 45, 12, 57, 71};
    // Only the margin is taken, 127 - 10 = 117, and every hidden band sits at y 11 where the stack
    // starts.
    QTest::newRow("nothing but traces") << false << false << false << 10
                                        << Layout{11, 20, 11, 14, 11, 12, 11, 117};
    // Hidden calls stay at 11 and numbers start there, so traces follow at 11 + 12 = 23 with 127 -
    // 12 - 10 = 105.
    QTest::newRow("numbers only") << false << false << true << 10
                                  << Layout{11, 20, 11, 14, 11, 12, 23, 105};
    // Calls, numbers and traces all sit at 11 + 20 = 31 below the quality band, with 127 - 20 - 10
    // = 97 for traces.
    QTest::newRow("quality only") << true << false << false << 10
                                  << Layout{11, 20, 31, 14, 31, 12, 31, 97};
    // A smaller margin changes only the trace height: 127 - 14 - 12 - 5 = 96.
    QTest::newRow("standard view margin") << false << true << true << 5
                                          << Layout{11, 20, 11, 14, 25, 12, 37, 96};
}

void TestStrips::analysedLayout()
{
    QFETCH(bool, quality);
    QFETCH(bool, calls);
    QFETCH(bool, numbers);
    QFETCH(int, margin);
    QFETCH(Layout, expected);

    auto doc = striptest::makeDocument("ACGT");
    AnalyzedTraceStripDrawer strip;
    IntList table;
    // The flags are set before setTraceData, because that call lays the bands out from them.
    strip.mShowQuality = quality;
    strip.mShowBaseCalls = calls;
    strip.mShowBaseNums = numbers;
    strip.mMargin = margin;
    // Arguments are document, sample table, x, y, width, height, orientation, first sample, last
    // sample, horizontal scale, vertical scale factor, and the flag that assignmentKeepsOwnState
    // reads back as mSubtractOffset.
    strip.setTraceData(doc.get(), &table, 3, 10, 500, 127, 0, 0, 55, 1.0, 1.0, true);
    QCOMPARE(layoutOf(strip), expected);
    // Every band spans the strip's width; the selection band is the strip.
    for (const TraceDrawer* band : {static_cast<const TraceDrawer*>(&strip.mQualHistDrawer),
                                    static_cast<const TraceDrawer*>(&strip.mBaseCallDrawer),
                                    static_cast<const TraceDrawer*>(&strip.mBaseNumDrawer),
                                    static_cast<const TraceDrawer*>(&strip.mPeakDrawer)}) {
        QCOMPARE(band->mX, 3);
        QCOMPARE(band->mWidth, 500);
    }
    const SelectionDrawer& sel = strip.mSelectionDrawer;
    QCOMPARE(QRect(sel.mX, sel.mY, sel.mWidth, sel.mHeight), QRect(3, 10, 500, 127));
    QVERIFY(strip.mShowSelection);
}

void TestStrips::layoutBandsRestacks()
{
    auto doc = striptest::makeDocument("ACGT");
    AnalyzedTraceStripDrawer strip;
    IntList table;
    strip.setTraceData(doc.get(), &table, 0, 0, 500, 127, 0, 0, 55, 1.0, 1.0, true);
    const Layout before = layoutOf(strip);

    strip.mShowQuality = true;
    // The restack checked below comes from this call, after the flag change.
    strip.layoutBands();
    const Layout after = layoutOf(strip);
    // With the strip at y 0 the stack starts at 1; every later band drops by quality's 20 pixels
    // and the trace band loses them.
    QCOMPARE(after[0], 1);                 // quality on top
    QCOMPARE(after[2], before[2] + 20);    // calls
    QCOMPARE(after[4], before[4] + 20);    // numbers
    QCOMPARE(after[6], before[6] + 20);    // traces
    QCOMPARE(after[7], before[7] - 20);
    // The scale is the largest value over the trace height, 1000 / 71.
    QCOMPARE(strip.mPeakDrawer.mVScale, 1000.0 / after[7]);

    // Hidden bands stay where they were.
    strip.mShowBaseNums = false;
    strip.layoutBands();
    QCOMPARE(strip.mBaseNumDrawer.mY, after[4]);
    // The number band is hidden, so traces take its y of 35 and 127 - 20 - 14 - 10 = 83 pixels.
    QCOMPARE(strip.mPeakDrawer.mY, after[4]);
    QCOMPARE(strip.mPeakDrawer.mHeight, 127 - 20 - 14 - 10);
}

void TestStrips::printedBandHeights()
{
    // Printing sets the label band heights and the margin itself, then restacks.
    auto doc = striptest::makeDocument("ACGT");
    AnalyzedTraceStripDrawer strip;
    IntList table;
    strip.mShowQuality = true;
    // The last flag is false here and the vertical factor 0.5, which shows in the scale below.
    strip.setTraceData(doc.get(), &table, 150, 0, 3000, 600, 0, 0, 55, 0.02, 0.5, false);
    // The label heights are changed directly, and layoutBands then stacks with these values rather
    // than the fitted ones.
    strip.mBaseCallDrawer.setHeight(46);
    strip.mBaseNumDrawer.setHeight(46);
    strip.mQualHistDrawer.setHeight(90);
    strip.mMargin = 30;
    strip.layoutBands();
    // 1 + 90 = 91, 91 + 46 = 137, 137 + 46 = 183, and the traces get 600 - 90 - 46 - 46 - 30 =
    // 388.
    QCOMPARE(layoutOf(strip), (Layout{1, 90, 91, 46, 137, 46, 183, 600 - 90 - 46 - 46 - 30}));
    QCOMPARE(strip.mPeakDrawer.mX, 150);
    // The factor multiplies the ratio: 0.5 × 1000 / 388.
    QCOMPARE(strip.mPeakDrawer.mVScale, 0.5 * 1000 / 388);
}

void TestStrips::heightAndWidthReachTheBands()
{
    auto doc = striptest::makeDocument("ACGT");
    AnalyzedTraceStripDrawer strip;
    IntList table;
    strip.setTraceData(doc.get(), &table, 0, 2, 500, 127, 0, 0, 55, 1.0, 1.0, true);
    const Layout before = layoutOf(strip);

    // A new height resizes without restacking, so traces grow to 200 - 14 - 12 - 10 = 174 while
    // their y stays put.
    strip.setHeight(200);
    QCOMPARE(strip.mHeight, 200);
    QCOMPARE(strip.mSelectionDrawer.mHeight, 200);
    QCOMPARE(strip.mPeakDrawer.mHeight, 200 - 14 - 12 - 10);
    QCOMPARE(strip.mPeakDrawer.mY, before[6]); // nothing moves

    // The new width reaches the strip itself, all four bands and the selection band.
    strip.setWidth(321);
    for (const TraceDrawer* band : {static_cast<const TraceDrawer*>(&strip),
                                    static_cast<const TraceDrawer*>(&strip.mQualHistDrawer),
                                    static_cast<const TraceDrawer*>(&strip.mBaseCallDrawer),
                                    static_cast<const TraceDrawer*>(&strip.mBaseNumDrawer),
                                    static_cast<const TraceDrawer*>(&strip.mPeakDrawer),
                                    static_cast<const TraceDrawer*>(&strip.mSelectionDrawer)})
        QCOMPARE(band->mWidth, 321);
}

void TestStrips::rawLayout()
{
    auto chromat = FakeChromat::make("ACGT");
    chromat->rawA = {10, 20, 30, 40};
    TraceData doc(chromat.get());
    RawTraceStripDrawer strip;
    IntList table;
    // The raw strip's default margin is 5, against the 10 that the analysed strip uses in
    // layoutBandsRestacks.
    QCOMPARE(strip.mMargin, 5);
    strip.setTraceData(&doc, &table, 0, 0, 400, 250, 0, 0, 4, 1.0, 1.0, true);
    // The point-number band starts at y + 1 with 14 pixels; raw traces follow at 15 with 250 - 14
    // - 5 = 231.
    QCOMPARE(strip.mPointNumDrawer.mY, 1);
    QCOMPARE(strip.mPointNumDrawer.mHeight, 14);
    QCOMPARE(strip.mRawPeakDrawer.mY, 15);
    QCOMPARE(strip.mRawPeakDrawer.mHeight, 231);

    strip.setHeight(300);
    // Only the trace band takes the extra height: 300 - 14 - 5 = 281.
    QCOMPARE(strip.mRawPeakDrawer.mHeight, 281);
    strip.setWidth(90);
    QCOMPARE(strip.mPointNumDrawer.mWidth, 90);
    QCOMPARE(strip.mRawPeakDrawer.mWidth, 90);
}

void TestStrips::stripFont()
{
    // The application font at the largest size (15 points at most, 4 at
    // least) whose height is 12 pixels or less.
    const QFont font = *AnalyzedTraceStripDrawer().mFont;
    // The font family must match that of a default-constructed QFont.
    QCOMPARE(font.family(), QFont().family());
    QVERIFY(font.pointSize() >= 4 && font.pointSize() <= 15);
    // Size 4 is the floor, so only a larger size must fit within 12 pixels.
    if (font.pointSize() > 4)
        QVERIFY(QFontMetrics(font).height() <= 12);
    // Size 15 is the ceiling, so only a smaller size must be the largest that fits.
    if (font.pointSize() < 15) {
        QFont bigger = font;
        bigger.setPointSize(font.pointSize() + 1);
        QVERIFY(QFontMetrics(bigger).height() > 12);
    }
}

void TestStrips::verticalScales_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("stripHeight");
    QTest::addColumn<double>("expected"); // 0: any positive finite scale

    // Analysed: the largest value is 1000; the trace band of a 127 row is 91.
    QTest::newRow("analysed, factor 1") << "analysed" << 1.0 << 127 << 1000.0 / 91;
    // The factor scales the numerator: 0.25 × 1000 / 91 = 250 / 91.
    QTest::newRow("analysed, magnified") << "analysed" << 0.25 << 127 << 250.0 / 91;
    // The traces have no peak to divide by, yet the scale must still come out positive and finite.
    QTest::newRow("analysed, all zero") << "zero" << 1.0 << 127 << 0.0;
    // The trace band would be 30 - 14 - 12 - 10 = -6 pixels high, and the scale must still be
    // positive and finite.
    QTest::newRow("analysed, no room for traces") << "analysed" << 1.0 << 30 << 0.0;
    // Raw: from -50 to 950 over a band of 231.
    QTest::newRow("raw, factor 1") << "raw" << 1.0 << 250 << 1000.0 / 231;
    QTest::newRow("raw, magnified") << "raw" << 0.5 << 250 << 500.0 / 231;
    // Both channels hold one constant value, so the span is zero.
    QTest::newRow("raw, flat") << "flat" << 1.0 << 250 << 0.0;
    // No raw channel gets any data.
    QTest::newRow("raw, absent") << "absent" << 1.0 << 250 << 0.0;
    // The band would be 12 - 14 - 5 = -7 pixels high.
    QTest::newRow("raw, no room for traces") << "raw" << 1.0 << 12 << 0.0;
}

void TestStrips::verticalScales()
{
    QFETCH(QString, kind);
    QFETCH(double, factor);
    QFETCH(int, stripHeight);
    QFETCH(double, expected);

    auto chromat = FakeChromat::make("ACGT");
    if (kind == "zero") {
        // Scans are reset and rebuilt to 55, giving the all-zero case.
        chromat->setScans(0);
        chromat->setScans(55);
    } else if (kind == "raw") {
        chromat->rawA = {-50, 0, 950, 10};
        chromat->rawT = {3, 4};
    } else if (kind == "flat") {
        chromat->rawA = chromat->rawC = {300, 300, 300};
    }
    TraceData doc(chromat.get());
    IntList table;

    double scale, bandScale;
    if (kind == "analysed" || kind == "zero") {
        AnalyzedTraceStripDrawer strip;
        strip.setTraceData(&doc, &table, 0, 0, 100, stripHeight, 0, 0, 55, 1.0, factor, true);
        // The factor is applied again after setTraceData; the strip's scale and the trace band's
        // scale must agree after it.
        strip.setVScaleFactor(factor);
        scale = strip.mVScale;
        bandScale = strip.mPeakDrawer.mVScale;
    } else {
        RawTraceStripDrawer strip;
        // Here the last sample is 4 because each raw channel holds four points.
        strip.setTraceData(&doc, &table, 0, 0, 100, stripHeight, 0, 0, 4, 1.0, factor, true);
        strip.setVScaleFactor(factor);
        scale = strip.mVScale;
        bandScale = strip.mRawPeakDrawer.mVScale;
    }
    QCOMPARE(bandScale, scale);
    QVERIFY2(scale > 0 && std::isfinite(scale), qPrintable(QString::number(scale)));
    if (expected > 0)
        QCOMPARE(scale, expected);
}

void TestStrips::flatRawTraceLiesOnTheBottomEdge()
{
    auto chromat = FakeChromat::make("ACGT");
    // 300 samples all at 500 form a flat trace.
    chromat->rawA = std::vector<short>(300, 500);
    TraceData doc(chromat.get());
    striptest::RawRig rig(&doc);
    const QImage image = rig.render(0, 300);
    const RawPeakDrawer& band = rig.strip.mRawPeakDrawer;
    const int bottom = band.mY + band.mHeight;
    // The flat line is drawn on the band's bottom row, y + height, in (0, 128, 0), with white
    // directly above it.
    for (int x : {0, 150, 298})
        QCOMPARE(image.pixelColor(x, bottom), QColor(0, 128, 0));
    QCOMPARE(image.pixelColor(150, bottom - 1), QColor(Qt::white));
}

void TestStrips::selectionFollowsTheTable()
{
    // After the view rebuilds the table at another scale, the selection keeps
    // its offsets and takes their new x.
    auto doc = striptest::makeDocument("ACGT");
    striptest::AnalyzedRig rig(doc.get());
    SelectionDrawer& selection = rig.strip.mSelectionDrawer;
    // At one sample per pixel, offsets 16 to 29 give corners x 16 and 30, so the right edge lies
    // one pixel past the last offset.
    selection.setSelectionRange(16, 29);
    QCOMPARE(selection.getSelectionRect(), QRect(QPoint(16, 0), QPoint(30, 127)));
    // With horizontal scale 0.5 each x doubles, so after the update 16 maps to 32 and 29 to 58,
    // and the right edge is 59.
    fillSamplePositions(rig.table, 0.5, 55, 0);
    selection.updateSelectionX();
    QCOMPARE(selection.mStartOffset, 16);
    QCOMPARE(selection.getSelectionRect(), QRect(QPoint(32, 0), QPoint(59, 127)));
    // Once cleared, the update leaves a null rectangle.
    selection.clearSelection();
    selection.updateSelectionX();
    QCOMPARE(selection.getSelectionRect(), QRect());
}

void TestStrips::copyStartsEmpty()
{
    auto doc = striptest::makeDocument("ACGTACGT");
    striptest::StripOptions options;
    options.showQuality = true;
    options.showBaseline = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    AnalyzedTraceStripDrawer& source = rig.strip;
    // Each field the copy checks below is changed from its default first, so every check shows
    // whether it was carried over or reset.
    source.mClipBands = false;
    source.mMargin = 7;
    source.mXOrigin = 30;
    source.setVScaleFactor(0.5);
    source.mSelectionDrawer.setSelectionRange(20, 40);
    source.mFont->setPointSize(source.mFont->pointSize() + 3);

    // The copy leaves out the document, the sample table, the x origin and the selection, and gets
    // a fresh fitted font even though the source's font is 3 points bigger.
    AnalyzedTraceStripDrawer copy(source);
    QVERIFY(!copy.mTraceData);
    QVERIFY(!copy.mSamplePositions);
    QCOMPARE(copy.mXOrigin, 0);
    QCOMPARE(copy.mSelectionDrawer.mStartOffset, -1);
    QCOMPARE(copy.mFont->pointSize(), TraceStripDrawer::fittedFont().pointSize());
    QCOMPARE(QRect(copy.mX, copy.mY, copy.mWidth, copy.mHeight),
             QRect(source.mX, source.mY, source.mWidth, source.mHeight));
    QCOMPARE(copy.mFirstSample, source.mFirstSample);
    QCOMPARE(copy.mLastSample, source.mLastSample);
    QCOMPARE(copy.mVScaleFactor, 0.5);
    QCOMPARE(copy.mMargin, 7);
    QVERIFY(copy.mShowQuality && copy.mShowSelection && !copy.mShowBaseline && !copy.mClipBands);
    // The trace band's owner is the copy, not the source.
    QCOMPARE(copy.mPeakDrawer.mOwner, &copy);

    // It draws nothing until it gets a document; then it draws as its source.
    QVERIFY(striptest::isBlank(striptest::renderStrip(copy, 0, copy.mWidth)));
    // The state that the copy reset is cleared in the source too, so the two renders can differ
    // only in what the copy keeps.
    source.mXOrigin = 0;
    source.mSelectionDrawer.clearSelection();
    *copy.mFont = *source.mFont;
    // Both strips get the same data and the factor 0.5 again, so the two images must match pixel
    // for pixel.
    for (AnalyzedTraceStripDrawer* strip : {&source, &copy}) {
        strip->setTraceData(doc.get(), &rig.table, source.mX, source.mY, source.mWidth,
                            source.mHeight, source.mOrientation, source.mFirstSample,
                            source.mLastSample, source.mHScale, 1.0, true);
        strip->setVScaleFactor(0.5);
    }
    QCOMPARE(striptest::renderStrip(copy, 0, copy.mWidth), rig.render());
}

void TestStrips::assignmentKeepsOwnState()
{
    auto docA = striptest::makeDocument("ACGT");
    auto docB = striptest::makeDocument("TTTTTTTT");
    IntList tableA, tableB;
    AnalyzedTraceStripDrawer source, target;
    // The source uses orientation 1, samples 55 down to 0, horizontal scale 2, factor 0.5 and a
    // false last flag, all of which the target must take over.
    source.setTraceData(docA.get(), &tableA, 5, 6, 70, 127, 1, 55, 0, 2.0, 0.5, false);
    source.mShowQuality = true;
    source.mShowSelection = false;
    source.mMargin = 3;
    source.mFont->setPointSize(21);
    ::fillSamplePositions(tableB, 1.0, 100, 0);
    target.setTraceData(docB.get(), &tableB, 0, 0, 100, 127, 0, 0, 100, 1.0, 1.0, true);
    target.mXOrigin = 12;
    target.mSelectionDrawer.setSelectionRange(10, 20);

    // Assignment keeps the target's document, table, x origin, selection and show-selection flag,
    // and copies the layout, sampling, scale and font.
    target = source;
    QCOMPARE(target.mTraceData.data(), docB.get());
    QCOMPARE(target.mSamplePositions, &tableB);
    QCOMPARE(target.mXOrigin, 12);
    QCOMPARE(target.mSelectionDrawer.mStartOffset, 10);
    QVERIFY(target.mShowSelection); // not copied
    QVERIFY(target.mShowQuality);
    QCOMPARE(target.mMargin, 3);
    QCOMPARE(target.mOrientation, 1);
    QCOMPARE(target.mFirstSample, 55);
    QCOMPARE(target.mHScale, 2.0);
    QCOMPARE(target.mVScaleFactor, 0.5);
    QVERIFY(!target.mSubtractOffset);
    QCOMPARE(target.mFont->pointSize(), 21);
    // The font's values are copied, but the two strips still hold separate font objects.
    QVERIFY(target.mFont.get() != source.mFont.get());
}

void TestStrips::baseToX_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("expected"); // -1: (N - 1 - peak) / hScale of base 1

    // Peaks at 10, 22, 34, 46.
    QTest::newRow("forward") << 0 << 2.0 << 1 << 11;
    // 46 / 0.5 = 92.
    QTest::newRow("forward, fine scale") << 0 << 0.5 << 3 << 92;
    // Reverse measures from the far end: (55 - 1 - 22) / 2 = 16.
    QTest::newRow("reverse") << 1 << 2.0 << 1 << -1;
    // A base outside 0 to count - 1 yields 0.
    QTest::newRow("base -1") << 0 << 1.0 << -1 << 0;
    QTest::newRow("base = count") << 0 << 1.0 << 4 << 0;
    QTest::newRow("reverse, base -1") << 1 << 1.0 << -1 << 0;
}

void TestStrips::baseToX()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);
    QFETCH(int, base);
    QFETCH(int, expected);

    auto doc = striptest::makeDocument("ACGT");
    const int n = doc->mAnalyzedLength;
    // The -1 sentinel is replaced with the reverse formula computed from this document's length.
    if (expected == -1)
        expected = int((n - 1 - 22) / hScale);
    AnalyzedTraceStripDrawer strip;
    IntList table;
    // In reverse the strip runs from sample n down to 0.
    strip.setTraceData(doc.get(), &table, 0, 0, 100, 127, orientation, orientation ? n : 0,
                       orientation ? 0 : n, hScale, 1.0, true);
    QCOMPARE(strip.baseToX(base), expected);
}

void TestStrips::baseAtX_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    // Peaks at 10, 22, 34, 46 over 55 scans; cells [2, 17) [16, 29) [28, 41)
    // [40, 54]. One sample per pixel.
    QTest::newRow("on a peak") << 0 << 22 << 1 << 16 << 29;
    // Pixel 16 is half-way between 10 and 22, and the tie goes to base 0.
    QTest::newRow("half-way: the lower index") << 0 << 16 << 0 << 2 << 17;
    QTest::newRow("just past half-way") << 0 << 17 << 1 << 16 << 29;
    QTest::newRow("left of the first peak") << 0 << 0 << 0 << 2 << 17;
    QTest::newRow("right of the last peak") << 0 << 54 << 3 << 40 << 54;
    // Reverse: pixel x shows scan 55 - x.
    QTest::newRow("reverse, on a peak") << 1 << 33 << 1 << 29 << 16;
    // Pixel 39 shows scan 16, the tie point, so base 0 is chosen.
    QTest::newRow("reverse, half-way: the lower index") << 1 << 39 << 0 << 17 << 2;
}

void TestStrips::baseAtX()
{
    QFETCH(int, orientation);
    QFETCH(int, x);
    QFETCH(int, base);
    QFETCH(int, left);
    QFETCH(int, right);

    auto doc = striptest::makeDocument("ACGT");
    QCOMPARE(doc->mAnalyzedLength, 55);
    striptest::StripOptions options;
    options.orientation = orientation;
    striptest::AnalyzedRig rig(doc.get(), options);
    // The -7 sentinels reveal any output that baseAtX leaves unwritten.
    int b = -7, l = -7, r = -7;
    rig.strip.baseAtX(QPoint(x, 50), b, l, r);
    QCOMPARE(b, base);
    QCOMPARE(l, left);
    QCOMPARE(r, right);
}

void TestStrips::baseAtXWithoutPeaks()
{
    // An empty sequence with 40 scans has no peaks, so baseAtX must leave all three outputs
    // untouched.
    auto chromat = FakeChromat::make("");
    chromat->setScans(40);
    TraceData doc(chromat.get());
    striptest::AnalyzedRig rig(&doc);
    int b = -7, l = -7, r = -7;
    rig.strip.baseAtX(QPoint(10, 50), b, l, r);
    QCOMPARE(b, -7);
    QCOMPARE(l, -7);
    QCOMPARE(r, -7);
}

void TestStrips::cellBounds_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    // Base 1's cell runs from the midpoint 16 with peak 10 to 29.
    QTest::newRow("forward") << 0 << 1 << true << 16 << 29;
    QTest::newRow("reverse: larger bound left") << 1 << 1 << true << 29 << 16;
    QTest::newRow("first base") << 0 << 0 << true << 2 << 17;
    // In reverse the last base's cell is reported as 54 then 40.
    QTest::newRow("last base") << 1 << 3 << true << 54 << 40;
    // Out-of-range bases return false and leave both outputs at -7.
    QTest::newRow("base -1") << 0 << -1 << false << -7 << -7;
    QTest::newRow("base = count") << 0 << 4 << false << -7 << -7;
    QTest::newRow("reverse, base past the end") << 1 << 40000 << false << -7 << -7;
}

void TestStrips::cellBounds()
{
    QFETCH(int, orientation);
    QFETCH(int, base);
    QFETCH(bool, found);
    QFETCH(int, left);
    QFETCH(int, right);

    auto doc = striptest::makeDocument("ACGT");
    striptest::StripOptions options;
    options.orientation = orientation;
    striptest::AnalyzedRig rig(doc.get(), options);
    int l = -7, r = -7;
    // The return value says whether the base exists; the bounds are written only when it does.
    QCOMPARE(rig.strip.getBaseCellBounds(base, l, r), found);
    QCOMPARE(l, left);
    QCOMPARE(r, right);
}

QTEST_MAIN(TestStrips)
#include "test_strips.moc"

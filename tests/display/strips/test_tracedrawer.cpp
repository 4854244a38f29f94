// Sample position tables and the lookups every band makes on them.

#include "documents.h"
#include "tracestripdrawer.h"

#include <QTest>

#include <algorithm>

#include <vector>

using IntList = std::vector<int>;
// Registers the vector type with Qt's meta-type system, so it can be a QTest data column and a
// QFETCH target.
Q_DECLARE_METATYPE(IntList)

class TestTraceDrawer : public QObject
{
    Q_OBJECT

private slots:
    void fillSamplePositions_data();
    void fillSamplePositions();
    void manySamplesPerPixel();
    void sampleAtX_data();
    void sampleAtX();
    void samplePoint_data();
    void samplePoint();
    void mapXRules();
    void horizontalScaleSetsWidthOnlyWithDocument();
    void baseInRange_data();
    void baseInRange();
};

// Each expected table has entry n at origin + int(n / hScale). For hScale 1.5, the offsets 0 to 4
// give 0, 0.67, 1.33, 2 and 2.67, which truncate to 0, 0, 1, 2, 2.
void TestTraceDrawer::fillSamplePositions_data()
{
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("origin");
    QTest::addColumn<IntList>("expected");

    QTest::newRow("empty") << 1.0 << 0 << 5 << IntList{};
    QTest::newRow("two per pixel from 7") << 2.0 << 6 << 7 << IntList{7, 7, 8, 8, 9, 9};
    QTest::newRow("two pixels per sample") << 0.5 << 4 << 0 << IntList{0, 2, 4, 6};
    QTest::newRow("four per pixel") << 4.0 << 9 << 0 << IntList{0, 0, 0, 0, 1, 1, 1, 1, 2};
    QTest::newRow("negative origin") << 1.0 << 3 << -3 << IntList{-3, -2, -1};
    QTest::newRow("fraction truncates") << 1.5 << 5 << 0 << IntList{0, 0, 1, 2, 2};
}

void TestTraceDrawer::fillSamplePositions()
{
    QFETCH(double, hScale);
    QFETCH(int, count);
    QFETCH(int, origin);
    QFETCH(IntList, expected);

    // Twelve stale entries against shorter expectations, the empty row included, make the
    // comparison fail unless the old contents are dropped.
    IntList table{99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99}; // refilled, not appended to
    ::fillSamplePositions(table, hScale, unsigned(count), origin);
    QCOMPARE(table, expected);
}

void TestTraceDrawer::manySamplesPerPixel()
{
    // The coarsest display scale: every pixel holds 19 or 20 samples and the
    // columns follow without gaps.
    IntList table;
    ::fillSamplePositions(table, 19.4, 16000, 0);
    QCOMPARE(table.front(), 0);
    // 15999 / 19.4 is about 824.7, so the last sample sits in column 824.
    QCOMPARE(table.back(), int(15999 / 19.4));
    // Steps of at most one column mean no column between the first and the last is skipped.
    for (size_t n = 1; n < table.size(); ++n)
        QVERIFY(table[n] - table[n - 1] <= 1);
    // The last column is left out because it holds only offsets 15986 to 15999, which is 14
    // samples.
    for (int pixel = 0; pixel < table.back(); ++pixel) {
        const auto count = std::count(table.begin(), table.end(), pixel);
        QVERIFY2(count == 19 || count == 20, qPrintable(QString::number(pixel)));
    }
}

// Each row rebuilds the table with origin 0, so positions are the offsets divided by hScale. The
// rows spell out which offset the search is expected to settle on from the estimate.
void TestTraceDrawer::sampleAtX_data()
{
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("estimate");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");

    // 0.5 samples per pixel: 0, 2, 4, 6, ...
    QTest::newRow("between entries, right bracket") << 0.5 << 20 << 2 << 5 << 2;
    // Offset 2 is at position 4, which equals x, so the estimate stays.
    QTest::newRow("exact entry") << 0.5 << 20 << 2 << 4 << 2;
    // x 6 is the position of offset 3, one step right of the estimate, so the search moves onto
    // it.
    QTest::newRow("exact entry to the right") << 0.5 << 20 << 2 << 6 << 3;
    // Estimate 5 sits at position 10, right of x 3. Offset 1, at position 2, is the last entry not
    // past x.
    QTest::newRow("bracket found to the left") << 0.5 << 20 << 5 << 3 << 1;
    // 4 samples per pixel: offsets 20 to 23 all at 5.
    QTest::newRow("shared pixel, estimate first") << 4.0 << 40 << 20 << 5 << 20;
    // Offsets 20 to 23 all sit at 5, so an estimate already inside that run is kept rather than
    // moved to its first entry.
    QTest::newRow("shared pixel, estimate inside") << 4.0 << 40 << 22 << 5 << 22;
    // Estimate 17 sits at int(17 / 4) = 4. Moving right, offset 20 is the first to reach 5.
    QTest::newRow("shared pixel found to the right") << 4.0 << 40 << 17 << 5 << 20;
    // 0.25: each sample spans four pixels; the sample whose span holds x.
    QTest::newRow("span holds x") << 0.25 << 10 << 1 << 6 << 1;
    // Estimate 3 is at position 12, right of x 5. Offset 1 covers positions 4 to 7.
    QTest::newRow("span found to the left") << 0.25 << 10 << 3 << 5 << 1;
    // Clamps and the probing window.
    QTest::newRow("negative estimate") << 1.0 << 10 << -4 << 3 << 0;
    // Estimates at or past the count of 10 are expected to give the last offset, 9, even though x
    // 3 would match offset 3.
    QTest::newRow("estimate at the end") << 1.0 << 10 << 10 << 3 << 9;
    QTest::newRow("estimate past the end") << 1.0 << 10 << 50 << 3 << 9;
    // An empty table expects 0 rather than an index into it.
    QTest::newRow("empty table") << 1.0 << 0 << 3 << 3 << 0;
    QTest::newRow("estimate 0") << 1.0 << 10 << 0 << 7 << 0;
    // With one position per offset, x 80 is 30 entries past estimate 50, yet 50 is expected: the
    // search is not expected to reach that far.
    QTest::newRow("x beyond the window") << 1.0 << 100 << 50 << 80 << 50;
    // x 20 lies beyond the last position, 9. Both rows expect the estimate back, whether or not it
    // is the last entry.
    QTest::newRow("last entry, x beyond the table") << 1.0 << 10 << 9 << 20 << 9;
    QTest::newRow("near the end, x beyond the table") << 1.0 << 10 << 8 << 20 << 8;
}

void TestTraceDrawer::sampleAtX()
{
    QFETCH(double, hScale);
    QFETCH(int, count);
    QFETCH(int, estimate);
    QFETCH(int, x);
    QFETCH(int, expected);

    IntList table;
    ::fillSamplePositions(table, hScale, unsigned(count), 0);
    AnalyzedTraceStripDrawer strip;
    // The strip keeps only the address of the local table, which outlives the strip because it is
    // declared first.
    strip.mSamplePositions = &table;
    QCOMPARE(strip.sampleAtX(estimate, x), expected);
    // Every band of the strip looks in the same table.
    QCOMPARE(strip.mPeakDrawer.sampleAtX(estimate, x), expected);
}

// With table 5, 7, 9, ... and x offset 3, x is table[offset] - 3. y is 110 minus value / 2,
// truncated, and capped at the band's top row, 10.
void TestTraceDrawer::samplePoint_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("expected");

    // Band at y 10, 100 high, 2 signal units per pixel; table 5, 7, 9, ...
    // painted from x offset 3.
    QTest::newRow("zero on the bottom edge") << 0 << 0 << QPoint(2, 110);
    // 400 / 2 = 200 would reach y -90, so y is held at the top row, 10.
    QTest::newRow("twice the range at the top") << 1 << 400 << QPoint(4, 10);
    QTest::newRow("range exactly at the top") << 1 << 200 << QPoint(4, 10);
    // 199 / 2 = 99.5 truncates to 99, giving y 11.
    QTest::newRow("height truncated") << 2 << 199 << QPoint(6, 11);
    // -20 / 2 = -10 puts y at 120, below the band, since nothing clamps that side.
    QTest::newRow("negative value below the band") << 2 << -20 << QPoint(6, 120);
    QTest::newRow("negative offset taken as 0") << -3 << 0 << QPoint(2, 110);
    // Offset 8 equals the table's size of 8 entries, and the row expects a null point.
    QTest::newRow("offset at the end of the table") << 8 << 50 << QPoint(0, 0);
    QTest::newRow("offset past the table") << 100 << 50 << QPoint(0, 0);
}

void TestTraceDrawer::samplePoint()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QPoint, expected);

    IntList table;
    ::fillSamplePositions(table, 0.5, 8, 5);
    AnalyzedTraceStripDrawer strip;
    strip.mSamplePositions = &table;
    strip.mY = 10;
    strip.mHeight = 100;
    strip.mVScale = 2.0;
    // The third argument, 3, is subtracted from each table position.
    QCOMPARE(strip.getSamplePoint(offset, value, 3), expected);
}

void TestTraceDrawer::mapXRules()
{
    AnalyzedTraceStripDrawer strip;
    strip.mX = 40;
    // On screen: table positions are contents x, the result a pixmap column.
    QCOMPARE(strip.mapX(300, 275), 25);
    // On paper: positions count from the strip's left edge at mX.
    strip.mSubtractOffset = false;
    // Without subtraction, the first argument is shifted by mX: 300 + 40.
    QCOMPARE(strip.mapX(300, 275), 340);
}

void TestTraceDrawer::horizontalScaleSetsWidthOnlyWithDocument()
{
    AnalyzedTraceStripDrawer strip;
    strip.mFirstSample = 0;
    strip.mLastSample = 1000;
    strip.mWidth = 123;
    // With no document attached, setHScale is expected to store the scale but leave the width at
    // 123.
    strip.setHScale(2.0);
    QCOMPARE(strip.mHScale, 2.0);
    QCOMPARE(strip.mWidth, 123);

    auto doc = striptest::makeDocument("ACGT");
    IntList table;
    ::fillSamplePositions(table, 1.0, 55, 0);
    // Orientation 1 with first sample 55 and last 0 gives a reversed strip over 55 scans, 55
    // pixels wide at scale 1.
    strip.setTraceData(doc.get(), &table, 0, 0, 55, 127, 1, 55, 0, 1.0, 1.0, true);
    strip.setHScale(4.0);
    // 55 / 4 = 13.75 truncates to 13, in the strip and in its peak band, while the base-call band
    // takes the new scale.
    QCOMPARE(strip.mWidth, 13);
    QCOMPARE(strip.mPeakDrawer.mWidth, 13);
    QCOMPARE(strip.mBaseCallDrawer.mHScale, 4.0);
}

// makeDocument("ACGT") places the peaks 12 apart starting at 10. Both range ends count as inside,
// and base indices outside 0 to 3 are out.
void TestTraceDrawer::baseInRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("base");
    QTest::addColumn<bool>("expected");

    // Peaks at 10, 22, 34, 46.
    QTest::newRow("first peak on the range start") << 10 << 46 << 0 << true;
    QTest::newRow("last peak on the range end") << 10 << 46 << 3 << true;
    QTest::newRow("peak before the range") << 11 << 46 << 0 << false;
    QTest::newRow("peak after the range") << 10 << 45 << 3 << false;
    QTest::newRow("reverse, both ends") << 46 << 10 << 3 << true;
    QTest::newRow("reverse, outside") << 45 << 11 << 0 << false;
    QTest::newRow("base -1") << 0 << 55 << -1 << false;
    QTest::newRow("base = count") << 0 << 55 << 4 << false;
    QTest::newRow("base far past the end") << 0 << 55 << 65535 << false;
}

void TestTraceDrawer::baseInRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, base);
    QFETCH(bool, expected);

    auto doc = striptest::makeDocument("ACGT");
    AnalyzedTraceStripDrawer strip;
    IntList table;
    // Orientation 1 goes with a first scan above the last, as AnalyzedRig passes reversed ranges.
    strip.setTraceData(doc.get(), &table, 0, 0, 100, 127, first > last ? 1 : 0, first, last, 1.0,
                       1.0, true);
    QCOMPARE(strip.isBaseInRange(base), expected);
    // For these ranges, visibility is expected to agree with range membership.
    QCOMPARE(strip.isBaseVisible(base), expected);
}

QTEST_MAIN(TestTraceDrawer)
#include "test_tracedrawer.moc"

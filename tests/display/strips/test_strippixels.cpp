// What the analysed strip paints, pixel by pixel, in both orientations.

#include "documents.h"
#include "offscreenpixmap.h"
#include "stripharness.h"
#include "tracestripdrawer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <vector>

using striptest::Hue;

Q_DECLARE_METATYPE(Hue)

namespace {

const QColor kGreen(0, 128, 0), kBlue(0, 0, 255), kBlack(0, 0, 0), kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue1(230, 240, 255), kBlue2(215, 235, 255), kBlue3(195, 220, 255),
    kBlue4(180, 200, 230);
const QColor kBarGrey(160, 160, 164), kMarkCyan(0, 204, 204), kBaselineGrey(128, 128, 128);

// Rows first .. last of one colour.
struct RowRun
{
    int first;
    int last;
    QColor colour;
};
using RowRuns = std::vector<RowRun>;

int labelWidth(const AnalyzedTraceStripDrawer& strip, const QString& text)
{
    return QFontMetrics(*strip.mFont, gOffscreenPixmap).horizontalAdvance(text);
}

} // namespace

class TestStripPixels : public QObject
{
    Q_OBJECT

private slots:
    void traceColoursAtPeaks_data();
    void traceColoursAtPeaks();
    void selectionShades_data();
    void selectionShades();
    void selectionColumns_data();
    void selectionColumns();
    void qualityBars_data();
    void qualityBars();
    void qualityMarkLine_data();
    void qualityMarkLine();
    void insertedBaseMark_data();
    void insertedBaseMark();
    void baseline();
    void letterHues_data();
    void letterHues();
    void lettersAsDrawTextDrawsThem_data();
    void lettersAsDrawTextDrawsThem();
    void columnDrawingMatchesOneLinePerSample_data();
    void columnDrawingMatchesOneLinePerSample();
    void joinsFilledExactlyAsLines_data();
    void joinsFilledExactlyAsLines();
    void reverseWalkWithShortArrays();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestStripPixels::traceColoursAtPeaks_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("peak");
    QTest::addColumn<QColor>("colour");

    // "ACGT": peaks at 10 (A), 22 (C), 34 (G), 46 (T), each in its own trace.
    QTest::newRow("A") << 0 << 1.0 << 10 << kGreen;
    QTest::newRow("C") << 0 << 1.0 << 22 << kBlue;
    QTest::newRow("G") << 0 << 1.0 << 34 << kBlack;
    QTest::newRow("T") << 0 << 1.0 << 46 << kRed;
    QTest::newRow("A, two pixels per scan") << 0 << 0.5 << 10 << kGreen;
    QTest::newRow("T, two scans per pixel") << 0 << 2.0 << 46 << kRed;
    // Reversed, each curve takes the colour of its complement.
    QTest::newRow("reverse A") << 1 << 1.0 << 10 << kRed;
    QTest::newRow("reverse C") << 1 << 1.0 << 22 << kBlack;
    QTest::newRow("reverse G") << 1 << 1.0 << 34 << kBlue;
    QTest::newRow("reverse T") << 1 << 1.0 << 46 << kGreen;
    QTest::newRow("reverse T, two pixels per scan") << 1 << 0.5 << 46 << kGreen;
}

void TestStripPixels::traceColoursAtPeaks()
{
    QFETCH(int, orientation);
    QFETCH(double, hScale);
    QFETCH(int, peak);
    QFETCH(QColor, colour);

    auto doc = striptest::makeDocument("ACGT");
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.orientation = orientation;
    options.hScale = hScale;
    striptest::AnalyzedRig rig(doc.get(), options);
    const QImage image = rig.render();

    // The trace band shows scan s at offset s forward and n - s reversed;
    // the largest value reaches the band's top row.
    const int offset = orientation ? n - peak : peak;
    const int x = rig.table[offset];
    const PeakDrawer& band = rig.strip.mPeakDrawer;
    QCOMPARE(image.pixelColor(x, band.mY), colour);
    QCOMPARE(image.pixelColor(x, band.mY - 1), kWhite);
    // Every other trace is at zero there, on the band's bottom edge.
    QVERIFY(image.pixelColor(x, band.mY + band.mHeight) != kWhite);
}

void TestStripPixels::selectionShades_data()
{
    QTest::addColumn<int>("stripY");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<RowRuns>("runs");

    // A column between two peaks (all traces at zero on row 118), base calls
    // shown on rows 1 to 14, no baseline. Rows are relative to the strip.
    const RowRuns firstRow{{0, 0, kBlue3},   {1, 2, kBlue1},     {3, 14, kBlue2},
                           {15, 16, kBlue4}, {17, 117, kBlue3},  {119, 123, kBlue3},
                           {124, 125, kBlue4}, {126, 126, kBlue3}, {127, 127, kWhite}};
    // A strip below the top of the painted area reaches one row further.
    const RowRuns laterRow{{0, 0, kBlue3},   {1, 2, kBlue1},     {3, 14, kBlue2},
                           {15, 16, kBlue4}, {17, 117, kBlue3},  {119, 124, kBlue3},
                           {125, 126, kBlue4}, {127, 127, kBlue3}};
    QTest::newRow("top row") << 0 << 0 << firstRow;
    QTest::newRow("top row, reverse") << 0 << 1 << firstRow;
    QTest::newRow("second row") << 127 << 0 << laterRow;
    QTest::newRow("second row, reverse") << 127 << 1 << laterRow;
}

void TestStripPixels::selectionShades()
{
    QFETCH(int, stripY);
    QFETCH(int, orientation);
    QFETCH(RowRuns, runs);

    // Peaks at 10 and 34 (and 58): the column at scan 22 is clear of letters.
    auto doc = striptest::makeDocument("AAA", 10, 24);
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.orientation = orientation;
    options.y = stripY;
    options.showBaseline = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    if (orientation)
        rig.strip.mSelectionDrawer.setSelectionRange(46, 2);
    else
        rig.strip.mSelectionDrawer.setSelectionRange(2, 46);
    const QImage image = rig.render();

    const int x = orientation ? n - 22 : 22;
    for (const RowRun& run : runs)
        for (int row = run.first; row <= run.last; ++row)
            QVERIFY2(image.pixelColor(x, stripY + row) == run.colour,
                     qPrintable(QStringLiteral("row %1: %2").arg(row).arg(
                         image.pixelColor(x, stripY + row).name())));
    // Row 118 holds the traces (zero), drawn over the highlight.
    QCOMPARE(striptest::hueOf(image.pixelColor(x, stripY + 118)), orientation ? Hue::Green : Hue::Red);
}

void TestStripPixels::selectionColumns_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("left");  // scans, screen order
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("x1");    // -1: n - left
    QTest::addColumn<int>("x2");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("forward") << 0 << 16 << 29 << 16 << 29 << QRect(16, 0, 15, 128);
    QTest::newRow("reverse") << 1 << 29 << 16 << -1 << -1 << QRect();
    QTest::newRow("right bound past the end") << 0 << 40 << 500 << 40 << 54 << QRect(40, 0, 16, 128);
    QTest::newRow("left bound before the start") << 0 << -30 << 5 << 0 << 5 << QRect(0, 0, 7, 128);
}

void TestStripPixels::selectionColumns()
{
    QFETCH(int, orientation);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, x1);
    QFETCH(int, x2);
    QFETCH(QRect, rect);

    auto doc = striptest::makeDocument("ACGT");
    const int n = doc->mAnalyzedLength;
    if (x1 == -1) {
        x1 = n - left;
        x2 = n - right;
        rect = QRect(QPoint(x1, 0), QPoint(x2 + 1, 127));
    }
    striptest::StripOptions options;
    options.orientation = orientation;
    options.width = 80;
    striptest::AnalyzedRig rig(doc.get(), options);
    SelectionDrawer& selection = rig.strip.mSelectionDrawer;
    QCOMPARE(selection.getSelectionRect(), QRect());
    QVERIFY(striptest::isBlank(rig.render().copy(0, 0, 80, 1)));

    selection.setSelectionRange(left, right);
    QVERIFY(selection.mStartOffset <= selection.mEndOffset);
    QCOMPARE(selection.getSelectionRect(), rect);
    // Row 0 shows the column alone.
    const QImage image = rig.render(0, 80);
    const auto columns = striptest::columnsOfColour(image, 0, kBlue3);
    QCOMPARE(columns.front(), x1);
    QCOMPARE(columns.back(), x2);
    QCOMPARE(int(columns.size()), x2 - x1 + 1);

    selection.clearSelection();
    QCOMPARE(selection.getSelectionRect(), QRect());
    QVERIFY(striptest::isBlank(rig.render().copy(0, 0, 80, 1)));
}

void TestStripPixels::qualityBars_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("barHeight");

    // Qualities 40, 20, 10, 30 scale to 20, 10, 5, 15; a band of 20 gives
    // bars of up to 17 pixels: 17, 8, 4, 12.
    QTest::newRow("quality 40") << 0 << 0 << 17;
    QTest::newRow("quality 20") << 0 << 1 << 8;
    QTest::newRow("quality 10") << 0 << 2 << 4;
    QTest::newRow("quality 30") << 0 << 3 << 12;
    QTest::newRow("reverse, quality 40") << 1 << 0 << 17;
    QTest::newRow("reverse, quality 30") << 1 << 3 << 12;
}

void TestStripPixels::qualityBars()
{
    QFETCH(int, orientation);
    QFETCH(int, base);
    QFETCH(int, barHeight);

    auto doc = striptest::makeDocument("ACGT", {40, 20, 10, 30});
    QVERIFY(doc->mHasQuality);
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.orientation = orientation;
    options.showQuality = true;
    striptest::AnalyzedRig rig(doc.get(), options);
    const QImage image = rig.render();

    // Bars are 4 wide, centred on the label x (one scan left of the peak
    // reversed), standing on row 19 of the band (rows 1 to 20).
    const int peak = doc->mPeakPositions[base];
    const int x = orientation ? n - peak - 1 : peak;
    const int markRow = 21 - 8 - 1; // the quality-20 line (mark 10 of 20)
    for (int col = x - 4; col <= x + 3; ++col)
        for (int row = 0; row <= 21; ++row) {
            if (row == markRow)
                continue;
            const bool inBar = col >= x - 2 && col <= x + 1 && row >= 20 - barHeight && row <= 19;
            QVERIFY2((image.pixelColor(col, row) == kBarGrey) == inBar,
                     qPrintable(QStringLiteral("(%1, %2)").arg(col).arg(row)));
        }
}

void TestStripPixels::qualityMarkLine_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QVector<int>>("qualities");
    QTest::addColumn<int>("row");

    // Largest 40: quality 20 is 10 of 20, 8 of 17 pixels; largest 60: 6 of 20.
    QTest::newRow("largest 40") << 0 << QVector<int>{40, 20, 10, 30} << 21 - 8 - 1;
    QTest::newRow("largest 40, reverse") << 1 << QVector<int>{40, 20, 10, 30} << 21 - 8 - 1;
    QTest::newRow("largest 60") << 0 << QVector<int>{60, 20, 10, 30} << 21 - 5 - 1;
    // Largest below 20: the mark is 20, the line at the top of a full bar.
    QTest::newRow("largest 15") << 0 << QVector<int>{15, 5, 10, 2} << 21 - 17 - 1;
}

void TestStripPixels::qualityMarkLine()
{
    QFETCH(int, orientation);
    QFETCH(QVector<int>, qualities);
    QFETCH(int, row);

    auto doc = striptest::makeDocument(
        "ACGT", std::vector<unsigned char>(qualities.begin(), qualities.end()));
    QVERIFY(doc->mHasQuality);
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.orientation = orientation;
    options.showQuality = true;
    options.width = 80;
    striptest::AnalyzedRig rig(doc.get(), options);
    const QImage image = rig.render(0, 80);

    // Dotted (the dot phase is not fixed) from the first base's label x to the
    // last base's, nowhere else, and on no other row.
    const int left = orientation ? n - 46 - 1 : 10;
    const int right = orientation ? n - 10 - 1 : 46;
    const auto dots = striptest::columnsOfColour(image, row, kMarkCyan);
    QVERIFY(dots.size() >= size_t((right - left) / 3));
    QVERIFY2(dots.front() >= left && dots.front() <= left + 2, qPrintable(QString::number(dots.front())));
    QVERIFY2(dots.back() <= right && dots.back() >= right - 2, qPrintable(QString::number(dots.back())));
    for (int y = 0; y < image.height(); ++y)
        if (y != row)
            QVERIFY2(striptest::columnsOfColour(image, y, kMarkCyan).empty(), qPrintable(QString::number(y)));
}

void TestStripPixels::insertedBaseMark_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("quality");
    QTest::newRow("forward") << 0 << false;
    QTest::newRow("reverse") << 1 << false;
    QTest::newRow("under the quality band") << 0 << true;
}

void TestStripPixels::insertedBaseMark()
{
    QFETCH(int, orientation);
    QFETCH(bool, quality);

    auto doc = striptest::makeDocument("ACGT", {40, 20, 10, 30});
    doc->mEditStatus[1].status = 'I';
    doc->mEditStatus[2].status = 'R';
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.orientation = orientation;
    options.showQuality = quality;
    striptest::AnalyzedRig rig(doc.get(), options);
    const QImage image = rig.render();

    // The label rectangle of a base: as wide as "W", centred on the label x;
    // the mark's left is the middle of it, its top the call band's top row.
    const int tw = labelWidth(rig.strip, QStringLiteral("W"));
    const int top = rig.strip.mBaseCallDrawer.mY;
    for (int base : {1, 2}) {
        const int peak = doc->mPeakPositions[base];
        const int x = orientation ? n - peak - 1 : peak;
        const int left = x - tw / 2;
        const int mx = (left + left + tw - 1) / 2;
        const QColor expected = base == 1 ? kBlack : kWhite;
        for (int dx : {0, 1})
            for (int dy : {0, 1})
                QCOMPARE(image.pixelColor(mx + dx, top + dy), expected);
        QCOMPARE(image.pixelColor(mx - 1, top), kWhite);
        QCOMPARE(image.pixelColor(mx + 2, top), kWhite);
        if (!quality)
            QCOMPARE(image.pixelColor(mx, top - 1), kWhite);
    }
}

void TestStripPixels::baseline()
{
    // A 127 row at y 40 with the trace ending at scan 55 of an 80-pixel strip:
    // the grey line is 2 rows high, its lower row at y + 122, and spans the
    // trace's columns only.
    auto doc = striptest::makeDocument("ACGT");
    striptest::StripOptions options;
    options.y = 40;
    options.width = 80;
    striptest::AnalyzedRig rig(doc.get(), options);
    const QImage image = rig.render(0, 80);

    const int lineY = 40 + 122;
    QCOMPARE(striptest::rowsOfColour(image, 20, kBaselineGrey), (std::vector<int>{lineY - 1, lineY}));
    const auto columns = striptest::columnsOfColour(image, lineY, kBaselineGrey);
    QCOMPARE(columns.front(), 0);
    QCOMPARE(columns.back(), 53); // ends at the last offset (54)
    QCOMPARE(int(columns.size()), 54);

    rig.strip.mShowBaseline = false;
    QVERIFY(striptest::columnsOfColour(rig.render(0, 80), lineY, kBaselineGrey).empty());
}

void TestStripPixels::letterHues_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("base");
    QTest::addColumn<Hue>("hue");

    // "ACGTNacgt_", one call every 16 scans from scan 10.
    const Hue forward[] = {Hue::Green, Hue::Blue,  Hue::Black, Hue::Red,   Hue::Black,
                           Hue::Green, Hue::Blue,  Hue::Black, Hue::Red,   Hue::Black};
    // Reversed, each base shows its complement: T, G, C, A, N, t, g, c, a, _.
    const Hue reverse[] = {Hue::Red,   Hue::Black, Hue::Blue,  Hue::Green, Hue::Black,
                           Hue::Red,   Hue::Black, Hue::Blue,  Hue::Green, Hue::Black};
    for (int b = 0; b < 10; ++b) {
        QTest::addRow("forward %d", b) << 0 << b << forward[b];
        QTest::addRow("reverse %d", b) << 1 << b << reverse[b];
    }
}

void TestStripPixels::letterHues()
{
    QFETCH(int, orientation);
    QFETCH(int, base);
    QFETCH(Hue, hue);

    auto doc = striptest::makeDocument("ACGTNacgt_", 10, 16);
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.orientation = orientation;
    options.showBaseNums = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    const QImage image = rig.render();

    const int peak = doc->mPeakPositions[base];
    const int x = orientation ? n - peak - 1 : peak;
    const TraceDrawer& calls = rig.strip.mBaseCallDrawer;
    const QRect cell(x - 7, calls.mY, 15, calls.mHeight + 1);
    const Hue found = striptest::dominantHue(image, cell);
    QVERIFY2(found == hue, striptest::hueName(found));
}

void TestStripPixels::lettersAsDrawTextDrawsThem_data()
{
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("selected");

    QTest::newRow("apart") << 1.0 << 0 << false;
    QTest::newRow("apart, reverse, selected") << 1.0 << 1 << true;
    QTest::newRow("overlapping") << 6.0 << 0 << true;
    QTest::newRow("two pixels per scan") << 0.5 << 1 << false;
}

void TestStripPixels::lettersAsDrawTextDrawsThem()
{
    QFETCH(double, hScale);
    QFETCH(int, orientation);
    QFETCH(bool, selected);

    // Every accepted letter in both cases, markers, and edited bases.
    auto doc = striptest::makeDocument("ACGTURYMKSWBDHVNXacgturymkswbdhvnx_<>", 10, 12);
    doc->mEditStatus[3].status = 'R';
    doc->mEditStatus[20].status = 'I';
    striptest::StripOptions options;
    options.hScale = hScale;
    options.orientation = orientation;
    striptest::AnalyzedRig rig(doc.get(), options);
    if (selected)
        rig.strip.mSelectionDrawer.setSelectionRange(orientation ? 300 : 100,
                                                     orientation ? 100 : 300);
    QCOMPARE(rig.render(), striptest::renderStripShifted(rig.strip, 0, rig.strip.mWidth));
}

void TestStripPixels::columnDrawingMatchesOneLinePerSample_data()
{
    QTest::addColumn<int>("scans");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("w");

    QTest::newRow("coarsest, whole strip") << 16000 << 19.4 << 0 << 0 << 1600;
    QTest::newRow("coarsest, reverse") << 16000 << 19.4 << 1 << 0 << 1600;
    QTest::newRow("coarsest, part") << 16000 << 19.4 << 0 << 301 << 200;
    QTest::newRow("8 per pixel") << 4000 << 8.0 << 0 << 0 << 500;
    QTest::newRow("2.5 per pixel, reverse") << 4000 << 2.5 << 1 << 0 << 1600;
    QTest::newRow("1.5 per pixel, part") << 4000 << 1.5 << 0 << 700 << 400;
    QTest::newRow("one per pixel") << 4000 << 1.0 << 0 << 0 << 1600;
    QTest::newRow("two pixels per scan, reverse") << 4000 << 0.5 << 1 << 1000 << 600;
}

void TestStripPixels::columnDrawingMatchesOneLinePerSample()
{
    QFETCH(int, scans);
    QFETCH(double, hScale);
    QFETCH(int, orientation);
    QFETCH(int, x);
    QFETCH(int, w);

    auto doc = striptest::makeLongDocument(scans, 7);
    striptest::StripOptions options;
    options.hScale = hScale;
    options.orientation = orientation;
    options.width = std::max(1600, int(scans / hScale));
    options.showBaseCalls = options.showBaseNums = options.showBaseline = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    const QImage columns = rig.render(x, w);
    const QImage perSample = rig.renderPerSample(x, w);

    // Every trace pixel of either drawing has a pixel of the same colour in
    // the same column of the other, at most one row away.
    auto covered = [](const QImage& in, int px, int py, QRgb colour) {
        for (int y = std::max(py - 1, 0); y <= std::min(py + 1, in.height() - 1); ++y)
            if (in.pixel(px, y) == colour)
                return true;
        return false;
    };
    int inked = 0, exact = 0, differ = 0;
    for (int py = 0; py < columns.height(); ++py)
        for (int px = 0; px < columns.width(); ++px) {
            const QRgb a = columns.pixel(px, py), b = perSample.pixel(px, py);
            if (a == b) {
                exact += a != qRgb(255, 255, 255);
                inked += a != qRgb(255, 255, 255);
                continue;
            }
            ++differ;
            if (a != qRgb(255, 255, 255))
                QVERIFY2(covered(perSample, px, py, a), qPrintable(QStringLiteral("(%1, %2)").arg(px).arg(py)));
            if (b != qRgb(255, 255, 255))
                QVERIFY2(covered(columns, px, py, b), qPrintable(QStringLiteral("(%1, %2)").arg(px).arg(py)));
        }
    QVERIFY(inked > w);
    qDebug("%d of the trace pixels identical, %d differ", exact, differ);
}

void TestStripPixels::joinsFilledExactlyAsLines_data()
{
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("height");

    // Joins between neighbouring columns of every steepness: flat at fine
    // scales, up to the band's height in a tall strip at coarse ones.
    QTest::newRow("one per pixel") << 1.0 << 0 << 127;
    QTest::newRow("1.33 per pixel, reverse") << 1.33 << 1 << 127;
    QTest::newRow("2.5 per pixel, tall") << 2.5 << 0 << 400;
    QTest::newRow("coarsest, tall") << 19.4 << 0 << 400;
    QTest::newRow("coarsest, tall, reverse") << 19.4 << 1 << 400;
    QTest::newRow("0.7 per pixel") << 0.7 << 0 << 127;
}

void TestStripPixels::joinsFilledExactlyAsLines()
{
    // On an unclipped screen painter the joins between neighbouring columns
    // are filled as runs of rows; a clipped painter draws them as lines. The
    // pixels must be the same.
    QFETCH(double, hScale);
    QFETCH(int, orientation);
    QFETCH(int, height);

    auto doc = striptest::makeLongDocument(8000, 3);
    striptest::StripOptions options;
    options.hScale = hScale;
    options.orientation = orientation;
    options.height = height;
    options.width = std::max(1600, int(8000 / hScale));
    options.showBaseCalls = options.showBaseNums = options.showBaseline = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    auto render = [&](bool clipped) {
        QImage image(1650, height + 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(image.rect());
        rig.strip.mPeakDrawer.draw(&painter, 200, 0, 1650, height, 0);
        return image;
    };
    const QImage filled = render(false), lines = render(true);
    int inked = 0;
    for (int y = 0; y < filled.height(); ++y)
        for (int x = 0; x < filled.width(); ++x) {
            QVERIFY2(filled.pixel(x, y) == lines.pixel(x, y),
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            inked += filled.pixel(x, y) != qRgb(255, 255, 255);
        }
    QVERIFY(inked > 1650);
}

void TestStripPixels::reverseWalkWithShortArrays()
{
    // Peaks and qualities for the first bases only: reversed, the bases
    // without them come first on screen. The bands skip them and place the
    // others where they belong.
    auto doc = striptest::makeDocument("ACGTAC", {40, 20, 10, 30, 40, 10});
    doc->mPeakPositions.resize(4);
    doc->mScaledQualities.resize(3);
    // So that a read past the end is caught.
    doc->mPeakPositions.shrink_to_fit();
    doc->mScaledQualities.shrink_to_fit();
    const int n = doc->mAnalyzedLength;
    for (int orientation : {0, 1}) {
        striptest::StripOptions options;
        options.orientation = orientation;
        options.showQuality = true;
        options.hScale = 0.5;
        striptest::AnalyzedRig rig(doc.get(), options);
        const QImage image = rig.render();
        // Bars for bases 0 to 2 only.
        for (int base = 0; base < 4; ++base) {
            const int peak = doc->mPeakPositions[base];
            const int x = rig.table[orientation ? n - peak - 1 : peak];
            QCOMPARE(image.pixelColor(x, 19) == kBarGrey, base < 3);
        }
        int cell = -1, left = -1, right = -1;
        QVERIFY(!rig.strip.getBaseCellBounds(4, left, right));
        QVERIFY(!rig.strip.isBaseVisible(5));
        QCOMPARE(rig.strip.baseToX(5), 0);
        rig.strip.baseAtX(QPoint(rig.strip.mWidth - 1, 60), cell, left, right);
        QVERIFY(cell >= 0 && cell < 4);
    }
}

QTEST_MAIN(TestStripPixels)
#include "test_strippixels.moc"

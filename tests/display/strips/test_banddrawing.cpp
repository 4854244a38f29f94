// What the bands draw, recorded call by call: letters and their fonts,
// numbers and their steps, quality bars and the quality-20 line for partial
// requests, pens on screen and on paper.

#include "documents.h"
#include "recordingdevice.h"
#include "stripharness.h"
#include "tracestripdrawer.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <vector>

using Labels = std::vector<std::pair<QString, int>>; // text, centre x
// Registers the type so Labels can be used as a QTest data column.
Q_DECLARE_METATYPE(Labels)

namespace {

// Paints a strip's request on a recording device with the strip font.
void drawOn(RecordingDevice& device, TraceStripDrawer& strip, int x, int w)
{
    QPainter painter(&device);
    painter.setFont(*strip.mFont);
    // The request covers the whole strip height at its mY, with a y offset of 0.
    strip.draw(&painter, x, strip.mY, w, strip.mHeight, 0);
}

// The recorded texts with their centres, rounded.
Labels labelsOf(const RecordingDevice& device)
{
    Labels labels;
    for (const auto& t : device.texts)
        labels.emplace_back(t.text, int(std::lround(t.centreX())));
    return labels;
}

// Compares labels, allowing half a pixel either way for the centring of an
// odd width.
bool sameLabels(const Labels& got, const Labels& expected)
{
    if (got.size() != expected.size())
        return false;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i].first != expected[i].first || std::abs(got[i].second - expected[i].second) > 1)
            return false;
    return true;
}

QString describe(const Labels& labels)
{
    QStringList parts;
    // Formats each label as "text@x" for the failure message.
    for (const auto& [text, x] : labels)
        parts << QStringLiteral("%1@%2").arg(text).arg(x);
    return parts.join(' ');
}

} // namespace

class TestBandDrawing : public QObject
{
    Q_OBJECT

private slots:
    void editedLettersBoldAndUnderlined();
    void baseNumbers_data();
    void baseNumbers();
    void scanNumbers_data();
    void scanNumbers();
    void labelSteps_data();
    void labelSteps();
    void qualityRequests_data();
    void qualityRequests();
    void pens_data();
    void pens();
    void printingPlacesFromTheStripEdge();
    void bandsOutsideTheRequestAreSkipped();
    void rawTracesAsReadInEveryOrientation();
    void nothingWithoutAnalysedATrace();
    void nothingAfterTheDocumentIsGone();
    void reverseWalkSkipsBasesWithoutPeaks();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestBandDrawing::editedLettersBoldAndUnderlined()
{
    auto doc = striptest::makeDocument("ACGT");
    // An 'R' and an 'I' status both mark a letter as edited. Base 2's count of 0 does not change
    // that.
    doc->mEditStatus[1].status = 'R';
    doc->mEditStatus[2].status = 'I';
    doc->mEditStatus[2].count = 0;
    striptest::AnalyzedRig rig(doc.get());
    RecordingDevice device;
    drawOn(device, rig.strip, 0, 55);

    QCOMPARE(device.texts.size(), size_t(4));
    const QFont plain = *rig.strip.mFont;
    for (int b = 0; b < 4; ++b) {
        const auto& t = device.texts[b];
        QCOMPARE(t.text, QString(QChar("ACGT"[b])));
        // At the default scale each letter is centred within a pixel of its base's peak scan.
        QVERIFY(std::abs(t.centreX() - doc->mPeakPositions[b]) <= 1);
        const bool edited = b == 1 || b == 2;
        QCOMPARE(t.font.bold(), edited);
        QCOMPARE(t.font.underline(), edited);
        QCOMPARE(t.font.pointSize(), plain.pointSize());
    }
    // The painter's font is restored.
    QPainter painter(&device);
    painter.setFont(plain);
    rig.strip.mBaseCallDrawer.draw(&painter, 0, 0, 55, 127, 0);
    QCOMPARE(painter.font(), plain);
}

void TestBandDrawing::baseNumbers_data()
{
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<Labels>("expected"); // number, base index (turned into x below)

    const QByteArray sixty = QByteArray("ACGT").repeated(15);
    QByteArray withDeleted = sixty;
    withDeleted[2] = '_';
    auto every = [](int step, int count, int shift) {
        Labels l;
        // Number n falls on base index n - 1 + shift. With shift 1, number 10 sits on index 10.
        for (int n = step; n <= count; n += step)
            l.emplace_back(QString::number(n), n - 1 + shift);
        return l;
    };
    // The base step grows with the scale: 10 up to 3 scans per pixel, 25 up to 8, 50 up to 12.5,
    // then 100 and 200. At 30 the step is 200, and 60 bases never reach it.
    QTest::newRow("2 per pixel: every 10th") << 2.0 << 0 << sixty << every(10, 60, 0);
    QTest::newRow("3 per pixel: every 10th") << 3.0 << 0 << sixty << every(10, 60, 0);
    QTest::newRow("3.5: every 25th") << 3.5 << 0 << sixty << every(25, 60, 0);
    QTest::newRow("12.5: every 50th") << 12.5 << 0 << sixty << every(50, 60, 0);
    QTest::newRow("30: every 200th") << 30.0 << 0 << sixty << Labels{};
    // A deleted base is not counted: the numbers move one base on.
    QTest::newRow("deleted base") << 2.0 << 0 << withDeleted << every(10, 59, 1);
    // Reversed, the first base on the left is 1: number k on base 60 - k.
    Labels reversed;
    for (int n = 10; n <= 60; n += 10)
        reversed.emplace_back(QString::number(n), 60 - n);
    QTest::newRow("reverse") << 2.0 << 1 << sixty << reversed;
}

void TestBandDrawing::baseNumbers()
{
    QFETCH(double, hScale);
    QFETCH(int, orientation);
    QFETCH(QByteArray, bases);
    QFETCH(Labels, expected);

    auto doc = striptest::makeDocument(bases);
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.hScale = hScale;
    options.orientation = orientation;
    // With base calls hidden, the recorded texts are the numbers alone.
    options.showBaseCalls = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    for (auto& [text, x] : expected) {
        const int peak = doc->mPeakPositions[x];
        // Turns a base index into a pixel. Reversed, the peak scan is mirrored as n - peak - 1:
        // with 55 scans, peak 10 becomes scan 44.
        x = rig.table[orientation ? n - peak - 1 : peak];
    }
    RecordingDevice device;
    drawOn(device, rig.strip, 0, rig.strip.mWidth);
    const Labels got = labelsOf(device);
    QVERIFY2(sameLabels(got, expected), qPrintable(describe(got) + " / " + describe(expected)));
}

void TestBandDrawing::scanNumbers_data()
{
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("w");
    QTest::addColumn<QVector<int>>("numbers");

    // Scan k stands at offset k - 1; labels end before the last offset - 1.
    QTest::newRow("1: every 100 from the start") << 1.0 << 0 << 600 << QVector<int>{100, 200, 300, 400, 500};
    // Offsets 100 to 399: 100 (offset 99) is before the request and 400 (offset 399) is the last
    // offset, so only 200 and 300 remain.
    QTest::newRow("1: from offset 100") << 1.0 << 100 << 300 << QVector<int>{200, 300};
    QTest::newRow("3: every 100") << 3.0 << 0 << 100 << QVector<int>{100, 200};
    QTest::newRow("3.5: every 250") << 3.5 << 0 << 400 << QVector<int>{250, 500, 750, 1000, 1250};
    QTest::newRow("12.5: every 500") << 12.5 << 0 << 240 << QVector<int>{500, 1000, 1500, 2000, 2500};
    QTest::newRow("30: every 2000") << 30.0 << 0 << 100 << QVector<int>{2000};
    // A one-pixel request has no room for any label.
    QTest::newRow("too short") << 1.0 << 0 << 1 << QVector<int>{};
}

void TestBandDrawing::scanNumbers()
{
    QFETCH(double, hScale);
    QFETCH(int, x);
    QFETCH(int, w);
    QFETCH(QVector<int>, numbers);

    auto chromat = FakeChromat::make("ACGT");
    // Only the raw A trace is given 3000 samples, which sets how many scan offsets the band
    // numbers.
    chromat->rawA = std::vector<short>(3000, 7);
    TraceData doc(chromat.get());
    striptest::RawRig rig(&doc, hScale);
    RecordingDevice device;
    {
        QPainter painter(&device);
        painter.setFont(*rig.strip.mFont);
        // Only the scan-number band is drawn, from x across w pixels.
        rig.strip.mPointNumDrawer.draw(&painter, x, 0, w, 250, 0);
    }
    Labels expected;
    for (int k : numbers)
        expected.emplace_back(QString::number(k), rig.table[k - 1] - x); // x is the painted origin
    const Labels got = labelsOf(device);
    QVERIFY2(sameLabels(got, expected), qPrintable(describe(got) + " / " + describe(expected)));
}

void TestBandDrawing::labelSteps_data()
{
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("baseStep");
    QTest::addColumn<int>("scanStep");

    // Each step holds up to and including its upper scale.
    QTest::newRow("0.5") << 0.5 << 10 << 100;
    QTest::newRow("3") << 3.0 << 10 << 100;
    QTest::newRow("3.01") << 3.01 << 25 << 250;
    QTest::newRow("8") << 8.0 << 25 << 250;
    QTest::newRow("8.5") << 8.5 << 50 << 500;
    QTest::newRow("12.5") << 12.5 << 50 << 500;
    QTest::newRow("13") << 13.0 << 100 << 1000;
    QTest::newRow("25") << 25.0 << 100 << 1000;
    QTest::newRow("25.5") << 25.5 << 200 << 2000;
    QTest::newRow("100") << 100.0 << 200 << 2000;
}

void TestBandDrawing::labelSteps()
{
    QFETCH(double, hScale);
    QFETCH(int, baseStep);
    QFETCH(int, scanStep);
    QCOMPARE(BaseNumDrawer::labelStep(hScale), baseStep);
    QCOMPARE(PointNumDrawer::labelStep(hScale), scanStep);
}

void TestBandDrawing::qualityRequests_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("lineFrom"); // -1: no line
    QTest::addColumn<int>("lineTo");

    // Label x of the bases at one scan per pixel: 10, 22, 34, 46 forward and
    // 44, 32, 20, 8 reversed (55 scans).
    QTest::newRow("whole") << 0 << 0 << 55 << 4 << 10 << 46;
    // Between bases 22 and 34 there is no bar, but the quality-20 line still crosses the whole
    // request, 24 to 30.
    QTest::newRow("between two bases") << 0 << 24 << 6 << 0 << 24 << 30;
    QTest::newRow("holding the last base") << 0 << 40 << 14 << 1 << 40 << 46;
    // Request 2 to 14 holds base 10, so the line runs from that base to the end of the request.
    QTest::newRow("holding the first base") << 0 << 2 << 12 << 1 << 10 << 14;
    // Nothing lies left of the first base or right of the last, so neither bars nor line are drawn
    // there.
    QTest::newRow("left of the first base") << 0 << 0 << 5 << 0 << -1 << -1;
    QTest::newRow("right of the last base") << 0 << 48 << 6 << 0 << -1 << -1;
    QTest::newRow("reverse, whole") << 1 << 0 << 55 << 4 << 8 << 44;
    QTest::newRow("reverse, between two bases") << 1 << 24 << 6 << 0 << 24 << 30;
    // Reversed, the last base is at 8, so request 0 to 12 draws its bar and a line from 8 to 12.
    QTest::newRow("reverse, holding the last base") << 1 << 0 << 12 << 1 << 8 << 12;
    QTest::newRow("reverse, right of the first base") << 1 << 46 << 8 << 0 << -1 << -1;
}

void TestBandDrawing::qualityRequests()
{
    QFETCH(int, orientation);
    QFETCH(int, x);
    QFETCH(int, w);
    QFETCH(int, bars);
    QFETCH(int, lineFrom);
    QFETCH(int, lineTo);

    auto doc = striptest::makeDocument("ACGT", {40, 20, 10, 30});
    striptest::StripOptions options;
    options.orientation = orientation;
    options.showQuality = true;
    striptest::AnalyzedRig rig(doc.get(), options);
    RecordingDevice device;
    {
        QPainter painter(&device);
        rig.strip.mQualHistDrawer.draw(&painter, x, 0, w, 127, 0);
    }
    int barCount = 0;
    for (const auto& f : device.fills)
        barCount += f.colour == QColor(160, 160, 164) && !f.rect.isEmpty();
    QCOMPARE(barCount, bars);
    if (lineFrom < 0) {
        QVERIFY(device.lines.empty());
        return;
    }
    QCOMPARE(device.lines.size(), size_t(1));
    const auto& line = device.lines.front();
    QCOMPARE(line.pen.style(), Qt::DotLine);
    QCOMPARE(line.pen.color(), QColor(0, 204, 204));
    // Painted from the request's x.
    QCOMPARE(line.line, QLine(lineFrom - x, 12, lineTo - x, 12));
}

void TestBandDrawing::pens_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("printer");
    QTest::addColumn<int>("traceWidth");
    QTest::addColumn<int>("baselineWidth");

    // On screen trace pens have width 0 (cosmetic) and the baseline is 2. Printer traces are 2
    // wide, and the baseline grows with resolution: 2 at 72 dpi, 6 at 300 and 600.
    QTest::newRow("screen") << 96 << false << 0 << 2;
    QTest::newRow("printer at 72 dpi") << 72 << true << 2 << 2;
    QTest::newRow("printer at 600 dpi") << 600 << true << 2 << 6;
    QTest::newRow("fine image") << 300 << false << 0 << 6;
}

void TestBandDrawing::pens()
{
    QFETCH(int, dpi);
    QFETCH(bool, printer);
    QFETCH(int, traceWidth);
    QFETCH(int, baselineWidth);

    auto doc = striptest::makeDocument("ACGT");
    striptest::AnalyzedRig rig(doc.get());
    RecordingDevice device(2000, 300, dpi, printer);
    drawOn(device, rig.strip, 0, 55);
    int traceLines = 0, baselines = 0;
    for (const auto& l : device.lines) {
        // The grey pen is the baseline, drawn once at row 122. Any other line counts as a trace
        // line.
        if (l.pen.color() == QColor(128, 128, 128)) {
            ++baselines;
            QCOMPARE(l.pen.width(), baselineWidth);
            QCOMPARE(l.line.y1(), 122);
        } else {
            ++traceLines;
            QCOMPARE(l.pen.width(), traceWidth);
        }
    }
    QCOMPARE(baselines, 1);
    QVERIFY(traceLines > 0);
}

void TestBandDrawing::printingPlacesFromTheStripEdge()
{
    // On paper table positions count from the strip's left edge at mX, and
    // the request is the strip itself.
    auto doc = striptest::makeDocument("ACGT");
    std::vector<int> table;
    // Scale 0.25, 55 scans from 0. The checks below expect scan k at 300 + 4k, so the last scan,
    // 54, is at 516.
    fillSamplePositions(table, 0.25, 55, 0);
    AnalyzedTraceStripDrawer strip;
    strip.setTraceData(doc.get(), &table, 300, 0, 220, 400, 0, 0, 55, 0.25, 1.0, false);
    RecordingDevice device(2000, 1000, 96, true);
    {
        QPainter painter(&device);
        painter.setFont(*strip.mFont);
        // The request starts at the strip's own x (300) with a y offset of -200. That moves
        // everything up by 200 rows, so letters land between rows 200 and 215.
        strip.draw(&painter, 300, 0, 220, 400, -200);
    }
    int minX = 1 << 30, maxX = -1;
    for (const auto& l : device.lines) {
        minX = std::min({minX, l.line.x1(), l.line.x2()});
        maxX = std::max({maxX, l.line.x1(), l.line.x2()});
    }
    QCOMPARE(minX, 300);
    QCOMPARE(maxX, 300 + 54 * 4);
    // Letters under their peaks, moved down by the y offset.
    QCOMPARE(device.texts.size(), size_t(4));
    // Base 1's peak is scan 22, four pixels per scan from the strip edge.
    QVERIFY(std::abs(device.texts[1].centreX() - (300 + 22 * 4)) <= 1);
    QVERIFY(device.texts[1].baseline.y() > 200 && device.texts[1].baseline.y() <= 200 + 15);
}

void TestBandDrawing::bandsOutsideTheRequestAreSkipped()
{
    // A request for rows 60 to 69 meets only the trace band (rows 27 to 117)
    // and the selection, which is always painted.
    auto doc = striptest::makeDocument("ACGT", {40, 20, 10, 30});
    striptest::StripOptions options;
    options.showQuality = true;
    options.showBaseline = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    rig.strip.mSelectionDrawer.setSelectionRange(16, 29);
    // With clipping on, the letter and quality bands outside rows 60 to 69 are skipped. With it
    // off, they are painted as well.
    for (bool clip : {true, false}) {
        rig.strip.mClipBands = clip;
        RecordingDevice device;
        {
            QPainter painter(&device);
            painter.setFont(*rig.strip.mFont);
            rig.strip.draw(&painter, 0, 60, 55, 10, 0);
        }
        QCOMPARE(device.texts.empty(), clip);
        int bars = 0, selection = 0;
        for (const auto& f : device.fills) {
            bars += f.colour == QColor(160, 160, 164);
            selection += f.colour == QColor(195, 220, 255);
        }
        QCOMPARE(bars == 0, clip);
        // Exactly one selection fill is drawn either way.
        QCOMPARE(selection, 1);
        QVERIFY(!device.lines.empty());
    }
}

void TestBandDrawing::rawTracesAsReadInEveryOrientation()
{
    // Raw traces map forward and keep the forward colours whatever the
    // orientation says.
    auto chromat = FakeChromat::make("ACGT");
    chromat->rawA = std::vector<short>(60, 0);
    chromat->rawT = std::vector<short>(60, 0);
    // Single 900 spikes: A at scan 10 and T at scan 46.
    chromat->rawA[10] = 900;
    chromat->rawT[46] = 900;
    TraceData doc(chromat.get());
    striptest::RawRig rig(&doc);
    // Reversed orientation is set on the raw drawer itself, yet the A spike must still be green at
    // x 10 and the T spike red at x 46.
    rig.strip.mRawPeakDrawer.mOrientation = 1;
    RecordingDevice device;
    drawOn(device, rig.strip, 0, 60);
    bool greenAt10 = false, redAt46 = false;
    for (const auto& l : device.lines) {
        greenAt10 |= l.pen.color() == QColor(0, 128, 0) && l.line.x2() == 10
                     && l.line.y2() == rig.strip.mRawPeakDrawer.mY;
        redAt46 |= l.pen.color() == QColor(255, 0, 0) && l.line.x2() == 46
                   && l.line.y2() == rig.strip.mRawPeakDrawer.mY;
    }
    QVERIFY(greenAt10);
    QVERIFY(redAt46);
}

void TestBandDrawing::nothingWithoutAnalysedATrace()
{
    auto chromat = FakeChromat::make("ACGTACGTACGT");
    // With the analysed A trace emptied, nothing is drawn, even though C is still analysed, as the
    // next line shows.
    chromat->traceA.clear();
    chromat->rawC = {1, 2, 3, 4, 5, 6, 7, 8};
    TraceData doc(chromat.get());
    QVERIFY(!doc.mAnalyzedTraceC.empty());
    striptest::StripOptions options;
    options.hScale = 0.2;
    options.showBaseline = false;
    striptest::AnalyzedRig rig(&doc, options);
    RecordingDevice device;
    drawOn(device, rig.strip, 0, rig.strip.mWidth);
    QVERIFY(device.texts.empty());
    QVERIFY(device.lines.empty());

    // Raw traces likewise hang on the raw A trace.
    striptest::RawRig raw(&doc);
    // The same device is reused, so it must still have no lines after the raw strip draws.
    drawOn(device, raw.strip, 0, raw.strip.mWidth);
    QVERIFY(device.lines.empty());
}

void TestBandDrawing::nothingAfterTheDocumentIsGone()
{
    auto doc = striptest::makeDocument("ACGTACGT", {40, 20, 10, 30, 40, 20, 10, 30});
    striptest::StripOptions options;
    options.showQuality = true;
    options.showBaseline = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    // Destroying the document clears the strip's pointer, and every band then draws nothing.
    doc.reset();
    QVERIFY(!rig.strip.mPeakDrawer.mTraceData);
    RecordingDevice device;
    drawOn(device, rig.strip, 0, rig.strip.mWidth);
    QVERIFY(device.texts.empty());
    QVERIFY(device.lines.empty());
    QVERIFY(device.fills.empty());
    // Without a document the scale is only stored.
    rig.strip.setHScale(3.0);
    // The vertical factor is still stored, ready for a document set later.
    rig.strip.setVScaleFactor(0.5);
    QCOMPARE(rig.strip.mVScaleFactor, 0.5);
}

void TestBandDrawing::reverseWalkSkipsBasesWithoutPeaks()
{
    // Twelve calls but peaks for the first eight only. Reversed, the four
    // calls without a peak come first on screen: they are counted by the
    // numbers but neither drawn nor read past the peak table.
    auto doc = striptest::makeDocument("ACGTACGTACGG");
    doc->mPeakPositions.resize(8);
    // A read past the eighth peak would leave the vector's storage.
    doc->mPeakPositions.shrink_to_fit(); // so that a read past the end is caught
    const int n = doc->mAnalyzedLength;
    striptest::StripOptions options;
    options.orientation = 1;
    options.hScale = 0.5;
    striptest::AnalyzedRig rig(doc.get(), options);
    RecordingDevice device;
    drawOn(device, rig.strip, 0, rig.strip.mWidth);

    Labels expected;
    for (int b = 7; b >= 0; --b) {
        const int x = rig.table[n - doc->mPeakPositions[b] - 1];
        // Reversed, analysed base b is shown as the complement letter held at mReverseBases[11 -
        // b], at its mirrored peak.
        expected.emplace_back(QString(QChar(doc->mReverseBases[11 - b])), x);
    }
    // Screen positions 1 to 4 have no peak: base 2 is number 10.
    expected.emplace_back(QStringLiteral("10"), rig.table[n - doc->mPeakPositions[2] - 1]);
    const Labels got = labelsOf(device);
    QVERIFY2(sameLabels(got, expected), qPrintable(describe(got) + " / " + describe(expected)));
}

QTEST_MAIN(TestBandDrawing)
#include "test_banddrawing.moc"

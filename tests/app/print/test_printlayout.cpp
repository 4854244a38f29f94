// The print job's layout: rows, scale, pages and the strips of each row,
// worked out on paint devices of any size and resolution.

#include "documents.h"
#include "drawcolors.h"
#include "fakechromat.h"
#include "printoptions.h"
#include "recordingdevice.h"
#include "traceprinter.h"

#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// A letter page at 1200 dpi, as the printer gives it.
constexpr int kLetterWidth = 10200;
constexpr int kLetterHeight = 13200;
constexpr int kDpi = 1200;

std::unique_ptr<TraceData> documentOf(int scans, int spacing = 12)
{
    QByteArray bases;
    for (int peak = 10; peak + 8 < scans; peak += spacing)
        bases += "ACGT"[bases.size() % 4];
    auto chromat = FakeChromat::make(bases, 10, spacing, scans);
    return std::make_unique<TraceData>(chromat.get());
}

std::unique_ptr<TraceData> documentWithPeaks(const QByteArray& bases, std::vector<int> peaks,
                                             int scans)
{
    FakeChromat chromat;
    chromat.bases = bases;
    chromat.peaks = std::move(peaks);
    chromat.setScans(scans);
    for (int i = 0; i < scans; ++i)
        chromat.traceA[size_t(i)] = static_cast<unsigned short>(100 + i % 50);
    return std::make_unique<TraceData>(&chromat);
}

// A job laid out on a device, the way print() lays it out.
struct Layout
{
    Layout(TraceData* doc, bool onePage, int panels = 8, int direction = 0, bool calledOnly = false,
           int width = kLetterWidth, int height = kLetterHeight, int dpi = kDpi)
        : device(width, height, dpi, true)
    {
        options.mOnePage = onePage;
        options.mCalledBasesOnly = calledOnly;
        options.mPanelsPerPage = panels; // any count, also above 20
        job = std::make_unique<TracePrinter>(&options, nullptr, doc, options.mPanelsPerPage,
                                             direction, 0, 0);
        QPainter painter(&device);
        laidOut = job->computeLayout(&painter);
        if (laidOut) {
            painter.setFont(QFont(QStringLiteral("Arial"),
                                  TracePrinter::printFontPointSize(double(job->mRowHeight) / dpi)));
            job->setupStrips(&painter);
            header = job->headerHeight(&painter);
        }
    }

    // Records every row drawn where the page loop puts it: under the header
    // of its page, one row under the other.
    void drawRows()
    {
        device.clear();
        QPainter painter(&device);
        painter.setFont(QFont(QStringLiteral("Arial"),
                              TracePrinter::printFontPointSize(double(job->mRowHeight) / kDpi)));
        const QRect area = TracePrinter::printableArea(&device);
        for (size_t i = 0; i < job->mStrips.size(); ++i) {
            const int y = job->mRowsTop + int(i % size_t(job->mPanelsPerPage)) * job->mRowHeight;
            job->mStrips[i].draw(&painter, area.left(), 0, area.width(), job->mRowHeight, -y);
        }
    }

    PrintOptions options;
    RecordingDevice device;
    std::unique_ptr<TracePrinter> job;
    bool laidOut = false;
    int header = 0;
};

// Draws a job's rows and checks that each base's letter, number and quality
// bar is drawn once: read row by row, the letters are the shown sequence, the
// numbers every multiple of the step once, one bar per base; no number
// crosses the frame's sides.
void checkEveryBaseLabelledOnce(Layout& layout, const TraceData& doc, const QString& what)
{
    layout.drawRows();
    const QString where = QStringLiteral("%1, %2 rows").arg(what).arg(layout.job->mRowCount);

    QString letters;
    QList<int> numbers;
    const QRect area = TracePrinter::printableArea(&layout.device);
    for (const RecordingDevice::Text& text : layout.device.texts) {
        bool isNumber = false;
        const int number = text.text.toInt(&isNumber);
        if (!isNumber) {
            letters += text.text;
            continue;
        }
        numbers.append(number);
        // A text is laid out to fractions of a unit, its centring box to
        // whole units.
        QVERIFY2(text.baseline.x() > area.left() - 1
                     && text.baseline.x() + text.width < area.left() + area.width() + 1,
                 qPrintable(where + QStringLiteral(": number ") + text.text));
    }
    const QByteArray shown = layout.job->mDirection == 0 ? doc.mBases : doc.mReverseBases;
    QVERIFY2(letters == QString::fromLatin1(shown),
             qPrintable(where + QStringLiteral(": %1 letters for %2 bases")
                                    .arg(letters.size())
                                    .arg(shown.size())));
    QList<int> expected;
    const int step = BaseNumDrawer::labelStep(layout.job->mScale);
    for (int n = step; n <= shown.size(); n += step)
        expected.append(n);
    QVERIFY2(numbers == expected, qPrintable(where));
    int bars = 0;
    for (const RecordingDevice::Fill& fill : layout.device.fills)
        bars += fill.colour.rgba() == QUALITY_BAR_COLOR ? 1 : 0;
    QVERIFY2(bars == shown.size(), qPrintable(where + QStringLiteral(": %1 bars").arg(bars)));
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void rowsCoverTheRange_data();
    void rowsCoverTheRange();
    void everyBaseLabelledOnce_data();
    void everyBaseLabelledOnce();
    void basesOnTheEndScansLabelledOnce_data();
    void basesOnTheEndScansLabelledOnce();
    void calledBasesRange_data();
    void calledBasesRange();
    void unprintableDocumentsAndPages_data();
    void unprintableDocumentsAndPages();
    void onePageTakesTheFewestRowsThatFit();
    void longTraceOnOnePageGoesOnToFurtherPages();
    void printFontFollowsRowHeight_data();
    void printFontFollowsRowHeight();
    void printedRowsShowLabelsAndQuality();
};

void TestPrintLayout::rowsCoverTheRange_data()
{
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<int>("panels");
    QTest::addColumn<int>("direction");

    QTest::newRow("one page, native") << true << 8 << 0;
    QTest::newRow("one page, reverse") << true << 8 << 1;
    QTest::newRow("8 panels, native") << false << 8 << 0;
    QTest::newRow("8 panels, reverse") << false << 8 << 1;
    QTest::newRow("1 panel, native") << false << 1 << 0;
    QTest::newRow("20 panels, reverse") << false << 20 << 1;
}

// For a sweep of range lengths: as many strips as rows counted, the first
// starting at the range's start (its end in reverse), each following on the
// last sample but one of the row before, none wider than the row, the last
// ending at the range's end; every page's rows stay above the footer.
void TestPrintLayout::rowsCoverTheRange()
{
    QFETCH(bool, onePage);
    QFETCH(int, panels);
    QFETCH(int, direction);

    for (int scans = 40; scans < 60000; scans += scans < 4000 ? 13 : 97 + scans / 20) {
        auto doc = documentOf(scans);
        Layout layout(doc.get(), onePage, panels, direction);
        QVERIFY2(layout.laidOut, qPrintable(QString::number(scans)));
        const TracePrinter& job = *layout.job;
        const int first = direction == 0 ? 0 : scans - 1;
        const int end = direction == 0 ? scans - 1 : 0;
        const QString where = QStringLiteral("%1 scans").arg(scans);

        QCOMPARE(int(job.mStrips.size()), int(job.mRowCount));
        QCOMPARE(job.mStrips.front().mFirstSample, first);
        QVERIFY2(job.mStrips.back().mLastSample == end, qPrintable(where));
        const QRect area = TracePrinter::printableArea(&layout.device);
        for (size_t i = 0; i < job.mStrips.size(); ++i) {
            const AnalyzedTraceStripDrawer& strip = job.mStrips[i];
            QCOMPARE(strip.mOrientation, direction);
            const int shown = std::abs(strip.mLastSample - strip.mFirstSample);
            QVERIFY2(shown >= 1 && shown <= int(job.mSamplePositions.size()), qPrintable(where));
            QVERIFY(job.mSamplePositions[size_t(shown - 1)] < area.width());
            if (i > 0) {
                const int previousEnd = job.mStrips[i - 1].mLastSample;
                QCOMPARE(strip.mFirstSample, direction == 0 ? previousEnd - 1 : previousEnd + 1);
            }
        }
        QCOMPARE(job.mPageCount, (job.mRowCount + job.mPanelsPerPage - 1) / job.mPanelsPerPage);
        if (!onePage)
            QCOMPARE(job.mPanelsPerPage, panels);
        const int footer = int(kDpi * 0.2 + kDpi * 0.08);
        QVERIFY(area.top() + layout.header + job.mPanelsPerPage * job.mRowHeight
                <= area.top() + area.height() - footer);
    }
}

void TestPrintLayout::everyBaseLabelledOnce_data()
{
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("spacing");

    for (bool onePage : {true, false}) {
        for (int direction : {0, 1}) {
            // A peak on every scan puts one on every scan two rows share.
            for (int spacing : {1, 5, 12}) {
                QTest::addRow("%s, %s, a peak every %d scans", onePage ? "one page" : "8 panels",
                              direction == 0 ? "native" : "reverse", spacing)
                    << onePage << direction << spacing;
            }
        }
    }
}

// Rows share the scan where one ends and the next begins, but each base's
// letter, number and quality bar is drawn in one row only: read row by row,
// the letters are the shown sequence, the numbers every multiple of the step
// once, one bar per base; no number crosses the frame's sides.
void TestPrintLayout::everyBaseLabelledOnce()
{
    QFETCH(bool, onePage);
    QFETCH(int, direction);
    QFETCH(int, spacing);

    for (int scans : {120, 1009, 4000, 12345}) {
        QByteArray bases;
        std::vector<unsigned char> qualities;
        for (int peak = 10; peak + 8 < scans; peak += spacing) {
            bases += "ACGT"[(bases.size() * 7 / 3) % 4];
            qualities.push_back(static_cast<unsigned char>(20 + bases.size() % 30));
        }
        auto doc = striptest::makeDocument(bases, qualities, 10, spacing);
        QVERIFY(doc->mHasQuality);
        Layout layout(doc.get(), onePage, 8, direction, true);
        QVERIFY(layout.laidOut);
        checkEveryBaseLabelledOnce(layout, *doc, QStringLiteral("%1 scans").arg(scans));
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPrintLayout::basesOnTheEndScansLabelledOnce_data()
{
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<int>("direction");

    for (bool onePage : {true, false})
        for (int direction : {0, 1})
            QTest::addRow("%s, %s", onePage ? "one page" : "8 panels",
                          direction == 0 ? "native" : "reverse")
                << onePage << direction;
}

// Peaks on the trace's first and last scans, where a print starts in one
// direction or the other, and on every scan between: each base is still
// labelled once. The lengths run through every way the last row can end,
// also on the last entry of the row's sample table.
void TestPrintLayout::basesOnTheEndScansLabelledOnce()
{
    QFETCH(bool, onePage);
    QFETCH(int, direction);

    bool fullLastRow = false;
    for (int spacing : {1, 3}) {
        for (int count = 40; count < 400; ++count) {
            QByteArray bases;
            std::vector<unsigned char> qualities;
            for (int i = 0; i < count; ++i) {
                bases += "ACGT"[(i * 7 / 3) % 4];
                qualities.push_back(static_cast<unsigned char>(20 + i % 30));
            }
            // The first peak on scan 0, the last on the trace's last scan.
            const int scans = (count - 1) * spacing + 1;
            auto chromat = FakeChromat::make(bases, 0, spacing, scans);
            chromat->qualities = qualities;
            TraceData doc(chromat.get());
            QVERIFY(doc.mHasQuality && doc.mAnalyzedLength == scans);
            Layout layout(&doc, onePage, 8, direction, true);
            QVERIFY(layout.laidOut);
            const AnalyzedTraceStripDrawer& last = layout.job->mStrips.back();
            const int perRow = int(layout.job->mScale
                                   * TracePrinter::printableArea(&layout.device).width());
            fullLastRow |= std::abs(last.mLastSample - last.mFirstSample) == perRow;
            checkEveryBaseLabelledOnce(
                layout, doc, QStringLiteral("%1 bases every %2 scans").arg(count).arg(spacing));
            if (QTest::currentTestFailed())
                return;
        }
    }
    QVERIFY(fullLastRow);
}

void TestPrintLayout::calledBasesRange_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<std::vector<int>>("peaks");
    QTest::addColumn<int>("scans");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // 10 scans before the first peak and after the last, within the trace.
    QTest::newRow("inside") << QByteArray("ACG") << std::vector<int>{100, 200, 300} << 1000 << 90
                            << 310;
    QTest::newRow("first peak at 5") << QByteArray("ACG") << std::vector<int>{5, 200, 300}
                                     << 1000 << 0 << 310;
    QTest::newRow("last peak 4 before the end") << QByteArray("ACG")
                                                << std::vector<int>{100, 200, 995} << 1000 << 90
                                                << 999;
    // Deleted bases count like any other.
    QTest::newRow("deleted ends") << QByteArray("_C_") << std::vector<int>{100, 200, 300} << 1000
                                  << 90 << 310;
    // Peaks that run backwards still give the range between them.
    QTest::newRow("peaks out of order") << QByteArray("ACG") << std::vector<int>{400, 100, 250}
                                        << 1000 << 240 << 410;
}

void TestPrintLayout::calledBasesRange()
{
    QFETCH(QByteArray, bases);
    QFETCH(std::vector<int>, peaks);
    QFETCH(int, scans);
    QFETCH(int, first);
    QFETCH(int, last);

    auto doc = documentWithPeaks(bases, peaks, scans);
    for (int direction : {0, 1}) {
        Layout layout(doc.get(), true, 8, direction, true);
        QVERIFY(layout.laidOut);
        const auto& strips = layout.job->mStrips;
        QCOMPARE(strips.front().mFirstSample, direction == 0 ? first : last);
        QCOMPARE(strips.back().mLastSample, direction == 0 ? last : first);
    }
}

void TestPrintLayout::unprintableDocumentsAndPages_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<std::vector<int>>("peaks");
    QTest::addColumn<int>("scans");
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<bool>("printable");

    const std::vector<int> noPeaks;
    const std::vector<int> atZero{0, 0, 0, 0};
    // Samples per base would be 0: 12 are taken.
    QTest::newRow("last peak at scan 0") << QByteArray("ACGT") << atZero << 500 << true
                                         << kLetterWidth << kLetterHeight << true;
    QTest::newRow("last peak at scan 0, panels") << QByteArray("ACGT") << atZero << 500 << false
                                                 << kLetterWidth << kLetterHeight << true;
    QTest::newRow("no bases") << QByteArray() << noPeaks << 3000 << true << kLetterWidth
                              << kLetterHeight << true;
    QTest::newRow("no bases, panels") << QByteArray() << noPeaks << 3000 << false << kLetterWidth
                                      << kLetterHeight << true;
    QTest::newRow("peaks out of order") << QByteArray("ACG") << std::vector<int>{2900, 100, 1500}
                                        << 3000 << false << kLetterWidth << kLetterHeight << true;
    QTest::newRow("no samples") << QByteArray() << noPeaks << 0 << true << kLetterWidth
                                << kLetterHeight << false;
    QTest::newRow("one sample") << QByteArray() << noPeaks << 1 << false << kLetterWidth
                                << kLetterHeight << false;
    // Half-inch margins leave no width, or the header no room below it.
    QTest::newRow("page one inch wide") << QByteArray() << noPeaks << 3000 << true << kDpi
                                        << kLetterHeight << false;
    QTest::newRow("page too low for the header") << QByteArray() << noPeaks << 3000 << true
                                                 << kLetterWidth << 2 * kDpi << false;
    QTest::newRow("page too low for 8 panels") << QByteArray() << noPeaks << 3000 << false
                                               << kLetterWidth << 2 * kDpi + 200 << false;
    // A peak table that claims thousands of bases in a few scans would need
    // more rows than can be counted: nothing is laid out rather than a row
    // count that wraps.
    QTest::newRow("too many rows") << QByteArray(2000, 'A') << std::vector<int>(2000, 50) << 200000
                                   << false << kLetterWidth << kLetterHeight << false;
}

void TestPrintLayout::unprintableDocumentsAndPages()
{
    QFETCH(QByteArray, bases);
    QFETCH(std::vector<int>, peaks);
    QFETCH(int, scans);
    QFETCH(bool, onePage);
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(bool, printable);

    auto doc = documentWithPeaks(bases, peaks, scans);
    for (int direction : {0, 1}) {
        Layout layout(doc.get(), onePage, 8, direction, false, pageWidth, pageHeight);
        QCOMPARE(layout.laidOut, printable);
        const TracePrinter& job = *layout.job;
        if (!printable) {
            QCOMPARE(job.mRowCount, short(0));
            QCOMPARE(job.mPageCount, 0);
            continue;
        }
        QVERIFY(job.mRowCount >= 1);
        QVERIFY(job.mScale > 0);
        QCOMPARE(int(job.mStrips.size()), int(job.mRowCount));
        QCOMPARE(job.mStrips.back().mLastSample, direction == 0 ? scans - 1 : 0);
    }
}

// One-page mode: the row height is that of the smallest r from 4 on for
// which the trace needs at most r rows of that height.
void TestPrintLayout::onePageTakesTheFewestRowsThatFit()
{
    for (int scans : {500, 5000, 20000, 60000}) {
        auto doc = documentOf(scans);
        Layout layout(doc.get(), true);
        QVERIFY(layout.laidOut);
        const TracePrinter& job = *layout.job;
        QCOMPARE(job.mPageCount, 1);
        QCOMPARE(job.mPanelsPerPage, int(job.mRowCount));
        const QRect area = TracePrinter::printableArea(&layout.device);
        const int available = area.height() - layout.header - int(kDpi * 0.2 + kDpi * 0.08);
        int r = 4;
        while (available / r != job.mRowHeight)
            ++r;
        QVERIFY(job.mRowCount <= r);
        if (r > 4) {
            // One row fewer would have needed more rows than that.
            Layout panels(doc.get(), false, r - 1);
            QVERIFY(!panels.laidOut || panels.job->mRowCount > r - 1);
        }
    }
}

// More rows than 53 fit: rather than running off the page they go on over
// further pages of as many rows.
void TestPrintLayout::longTraceOnOnePageGoesOnToFurtherPages()
{
    auto doc = striptest::makeLongDocument(32767 * 12);
    Layout layout(doc.get(), true);
    QVERIFY(layout.laidOut);
    const TracePrinter& job = *layout.job;
    QCOMPARE(job.mPanelsPerPage, 53);
    QVERIFY(job.mRowCount > 53);
    QCOMPARE(job.mPageCount, (job.mRowCount + 52) / 53);
    QCOMPARE(job.mStrips.back().mLastSample, doc->mAnalyzedLength - 1);
}

void TestPrintLayout::printFontFollowsRowHeight_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<int>("points");

    QTest::newRow("0.3") << 0.3 << 5;
    QTest::newRow("0.4") << 0.4 << 6;
    QTest::newRow("0.99") << 0.99 << 6;
    QTest::newRow("1") << 1.0 << 7;
    QTest::newRow("1.74") << 1.74 << 7;
    QTest::newRow("1.75") << 1.75 << 8;
    QTest::newRow("2.5") << 2.5 << 9;
    QTest::newRow("3.99") << 3.99 << 9;
    QTest::newRow("4") << 4.0 << 10;
    QTest::newRow("9") << 9.0 << 10;
}

void TestPrintLayout::printFontFollowsRowHeight()
{
    QFETCH(double, inches);
    QFETCH(int, points);
    QCOMPARE(TracePrinter::printFontPointSize(inches), points);
}

// Printed rows always show base calls and numbers, in bands as high as the
// print font, quality bars exactly when the document has qualities, and the
// trace band takes the rest.
void TestPrintLayout::printedRowsShowLabelsAndQuality()
{
    std::vector<unsigned char> qualities;
    QByteArray bases;
    for (int i = 0; i < 200; ++i) {
        bases += "ACGT"[i % 4];
        qualities.push_back(static_cast<unsigned char>(5 + i % 40));
    }
    for (bool withQuality : {false, true}) {
        auto doc = withQuality ? striptest::makeDocument(bases, qualities)
                               : striptest::makeDocument(bases);
        QCOMPARE(doc->mHasQuality, withQuality);
        Layout layout(doc.get(), false, 4);
        QVERIFY(layout.laidOut);
        const TracePrinter& job = *layout.job;
        QFont font(QStringLiteral("Arial"),
                   TracePrinter::printFontPointSize(double(job.mRowHeight) / kDpi));
        const int label = int(QFontMetrics(font, &layout.device).height() * 1.15);
        for (const AnalyzedTraceStripDrawer& strip : job.mStrips) {
            QVERIFY(strip.mShowBaseCalls && strip.mShowBaseNums);
            QCOMPARE(strip.mShowQuality, withQuality);
            QCOMPARE(strip.mBaseCallDrawer.mHeight, label);
            QCOMPARE(strip.mBaseNumDrawer.mHeight, label);
            QCOMPARE(strip.mMargin, int(0.05 * kDpi));
            const int quality = withQuality ? int(job.mRowHeight * 0.15) : 0;
            QCOMPARE(strip.mPeakDrawer.mY, 1 + quality + 2 * label);
            QCOMPARE(strip.mPeakDrawer.mHeight,
                     job.mRowHeight - quality - 2 * label - int(0.05 * kDpi));
            QVERIFY(!strip.mSubtractOffset);
            QCOMPARE(strip.mX, TracePrinter::printableArea(&layout.device).left());
        }
    }
}

QTEST_MAIN(TestPrintLayout)
#include "test_printlayout.moc"

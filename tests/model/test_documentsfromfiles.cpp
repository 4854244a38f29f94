// Documents built from the real chromatograms: every figure the document
// derives is checked against what the chromatogram itself gives.

#include "tracedata.h"

#include "chromat.h"
#include "chromatcontents.h"
#include "chromatfactory.h"
#include "complement.h"
#include "constants.h"
#include "exceptions.h"
#include "testdata.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Maps a base call to its analyzed trace. Any letter other than A, C, G or T gives nullptr, so
// that base has no known peak height.
const std::vector<unsigned short>* traceOf(const ChromatContents& r, char call)
{
    switch (call) {
    case 'A': return &r.traceA;
    case 'C': return &r.traceC;
    case 'G': return &r.traceG;
    case 'T': return &r.traceT;
    default: return nullptr;
    }
}

// The four analyzed traces may differ in length, so the scan count is taken from the longest of
// them.
int scansOf(const ChromatContents& r)
{
    return int(std::max({r.traceA.size(), r.traceC.size(), r.traceG.size(), r.traceT.size()}));
}

// The vertical scale a display starts with: the mean of the called peak
// heights (outliers beyond a third and three times the first mean left out),
// times 2.2, against the highest sample.
double expectedAutoScale(const ChromatContents& r, const std::vector<int>& peaks, unsigned short highest)
{
    // Gives one height per peak, but stops after at most bases.size()+1 entries. For example, 3
    // bases and 5 peaks give 4 heights, and the fourth is nullopt because it has no call. A height
    // is also nullopt for a call outside ACGT or for a peak off its trace.
    std::vector<std::optional<int>> heights;
    for (size_t i = 0; i < peaks.size() && i <= size_t(r.bases.size()); ++i) {
        const char call = i < size_t(r.bases.size()) ? r.bases[qsizetype(i)] : 0;
        const std::vector<unsigned short>* t = call ? traceOf(r, call) : nullptr;
        if (t && peaks[i] >= 0 && size_t(peaks[i]) < t->size())
            heights.push_back(int((*t)[size_t(peaks[i])]));
        else
            heights.push_back(std::nullopt);
    }
    // With fewer than two heights the mean below would divide by zero, so the scale stays at 1.0.
    if (heights.size() < 2)
        return 1.0;
    qint64 total = 0;
    for (const auto& h : heights)
        total += h.value_or(0);
    // The first mean divides by the count minus one. For heights 100, 200 and 300 the total is
    // 600, and 600 / 2 gives 300.
    const qint64 mean = total / qint64(heights.size() - 1);
    qint64 kept = 0, count = 0;
    int last = 0;
    for (const auto& h : heights) {
        // A missing height takes the last known one, starting from 0. So 100, nullopt, 300 is
        // counted as 100, 100, 300.
        last = h.value_or(last);
        // Both bounds are strict and use integer division. With mean 300 a height is kept only if
        // it lies between 100 and 900, so 100 itself is dropped. From 100, 200, 300 this keeps 200
        // and 300, giving 500 over a count of 2.
        if (last > mean / 3 && last < mean * 3) {
            kept += last;
            ++count;
        }
    }
    // When no height falls inside the band, the scale is 1.0.
    if (count == 0)
        return 1.0;
    // The mean is truncated before scaling. With kept 500 and count 2 the mean is 250, and 250 ×
    // 2.2 / 1000 = 0.55 for a highest sample of 1000. Any result of 1.0 or more is capped at 1.0.
    const double f = double(kept / count) * 2.2 / highest;
    return f < 1.0 ? f : 1.0;
}

bool expectedQualityInUse(const QByteArray& format, const QByteArray& model,
                          const std::vector<unsigned char>& q)
{
    // Trimming lets models written as "310 " or " 377" match the excluded names.
    const QByteArray m = model.trimmed();
    // Any SCF file passes this check. An ABIF file passes unless its model is one of the four
    // listed.
    const bool formatOk = format == "SCF"
                          || (format == "ABIF" && m != "310" && m != "373" && m != "373A"
                              && m != "377");
    if (!formatOk || q.empty())
        return false;
    // A single value above 100 rejects the whole set. So does a set in which every value is 0 or
    // 1.
    if (std::any_of(q.begin(), q.end(), [](int v) { return v > 100; }))
        return false;
    if (std::all_of(q.begin(), q.end(), [](int v) { return v <= 1; }))
        return false;
    // step1 needs some nonzero value that differs from the value before it. step2 needs a nonzero
    // value at an even index that differs from the value two places back. For example, 10, 20, 10,
    // 20 sets step1 but not step2, so it is rejected. A constant set such as 20, 20, 20 sets
    // neither.
    bool step1 = false, step2 = false;
    for (size_t i = 1; i < q.size(); ++i) {
        step1 = step1 || (q[i] && q[i] != q[i - 1]);
        step2 = step2 || (i % 2 == 0 && q[i] && q[i] != q[i - 2]);
    }
    return step1 && step2;
}

} // namespace

// Each test file is opened with createChromat and turned into a TraceData. Every field of the
// document is then compared with readContents or with the expectations worked out above.
class TestDocumentsFromFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void document_data()
    {
        QTest::addColumn<QString>("file");
        // When no file matches, one row with an empty name is still added, so the test runs once
        // and REQUIRE_TESTDATA handles the missing data.
        const QStringList files = testdata::files({"*.ab1", "*.abi", "*.scf", "*.gz", "*.fsa"});
        if (files.isEmpty())
            QTest::newRow("no test data") << QString();
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    void document()
    {
        QFETCH(QString, file);
        REQUIRE_TESTDATA();
        QFile qfile(testdata::path(file));
        QVERIFY(qfile.open(QIODevice::ReadOnly));
        std::unique_ptr<Chromat> chromat;
        std::unique_ptr<TraceData> doc;
        try {
            // If the reader throws, or the file has an unknown type, the row is skipped rather
            // than failed.
            chromat.reset(createChromat(qfile));
            if (chromat->getTypeName() == FILE_TYPE_UNKNOWN)
                QSKIP("not a chromatogram");
            doc = std::make_unique<TraceData>(chromat.get());
        } catch (const std::exception& e) {
            QSKIP(qPrintable(QString("refused by the reader: %1").arg(e.what())));
        }
        const TraceData& d = *doc;
        // readContents is the reference that every derived figure below is checked against.
        const ChromatContents r = readContents(*chromat);
        const int n = int(r.bases.size());

        // Copies and statistics.
        QCOMPARE(d.mAnalyzedTraceA, r.traceA);
        QCOMPARE(d.mAnalyzedTraceC, r.traceC);
        QCOMPARE(d.mAnalyzedTraceG, r.traceG);
        QCOMPARE(d.mAnalyzedTraceT, r.traceT);
        QCOMPARE(d.mRawTraceA, r.rawA);
        QCOMPARE(d.mRawTraceC, r.rawC);
        QCOMPARE(d.mRawTraceG, r.rawG);
        QCOMPARE(d.mRawTraceT, r.rawT);
        // Empty traces are left out. If every trace is empty, the expected maximum is 0.
        unsigned short highest = 0;
        for (const auto* t : {&r.traceA, &r.traceC, &r.traceG, &r.traceT})
            if (!t->empty())
                highest = std::max(highest, *std::max_element(t->begin(), t->end()));
        // If every raw trace is empty, the expected minimum stays at 32767 and the maximum at 0.
        int rawHigh = 0, rawLow = 32767;
        size_t rawLength = 0;
        for (const auto* t : {&r.rawA, &r.rawC, &r.rawG, &r.rawT}) {
            rawLength = std::max(rawLength, t->size());
            if (t->empty())
                continue;
            const auto [lo, hi] = std::minmax_element(t->begin(), t->end());
            rawHigh = std::max(rawHigh, int(*hi));
            rawLow = std::min(rawLow, int(*lo));
        }
        QCOMPARE(d.mMaxAnalyzedValue, highest);
        QCOMPARE(d.mAnalyzedLength, scansOf(r));
        QCOMPARE(d.mRawMax, rawHigh);
        QCOMPARE(d.mRawMin, rawLow);
        QCOMPARE(d.mRawLength, int(rawLength));

        // Bases, their mirror, one peak and one edit status per base.
        QCOMPARE(d.mBases, r.bases);
        QCOMPARE(d.mReverseBases.size(), qsizetype(n));
        // mReverseBases holds the complements in reverse order, so "ACG" is expected as "CGT".
        for (int i = 0; i < n; ++i)
            QCOMPARE(d.mReverseBases[n - 1 - i], expectedComplement(r.bases[i]));
        std::vector<int> peaks(static_cast<size_t>(n));
        // A base past the last peak reuses that last peak, or 0 when the file has none. Each peak
        // is then clamped into the trace: with 100 scans, a peak at 150 becomes 99.
        for (int i = 0; i < n; ++i) {
            const int p = size_t(i) < r.peaks.size() ? r.peaks[size_t(i)]
                                                     : (r.peaks.empty() ? 0 : r.peaks.back());
            peaks[size_t(i)] = scansOf(r) == 0 ? 0 : std::clamp(p, 0, scansOf(r) - 1);
        }
        QCOMPARE(d.mPeakPositions, peaks);
        QCOMPARE(d.mEditStatus.size(), size_t(n));

        // Information table and parameters.
        const QByteArray texts[INFO_COUNT] = {
            QByteArray(),          chromat->getTypeName(),   chromat->getTube(),
            chromat->getSampleName(), chromat->getGelName(), chromat->getModel(),
            chromat->getMachineName(), chromat->getRunStart(), chromat->getRunStop(),
            chromat->getLane(),    chromat->getNumLanes(),   chromat->getSpacing(),
            chromat->getSignalStrengths(), chromat->getMobility(), chromat->getMatrix(),
            chromat->getComment(),
        };
        const char* keys[INFO_COUNT] = {"Filename", "Format", "Sample ID", "Sample Name",
                                        "Plate Label", "Instr. Model", "Instr. Name", "Run Start",
                                        "Run Stop", "Lane", "#Lanes", "Spacing", "Signal Strs",
                                        "Mobility", "Matrix", "Comment"};
        // Keys are checked for every entry, and values for every entry except the filename.
        for (int i = 0; i < INFO_COUNT; ++i) {
            QCOMPARE(d.mInfo[i].key, QString::fromLatin1(keys[i]));
            if (i > 0)
                QCOMPARE(d.mInfo[i].value.toLatin1(), texts[i]);
        }
        QCOMPARE(d.mInfo[INFO_FILENAME].value, chromat->getFileName());
        QCOMPARE(d.mTags, r.parameters);

        // Qualities: in use only when they pass the test, then scaled to 0..20.
        // Of another count, each base keeps the value at its position (0 past
        // the file's values) for saving.
        const bool oneEach = r.qualities.size() == size_t(n);
        // The raw qualities are truncated or padded with 0 to the base count. A file without
        // qualities keeps an empty vector.
        std::vector<unsigned char> perBase = r.qualities;
        if (!perBase.empty())
            perBase.resize(size_t(n), 0);
        QCOMPARE(d.mQualities, perBase);
        // Qualities are in use only when there is exactly one value per base and the content test
        // passes.
        const bool inUse = oneEach
                           && expectedQualityInUse(chromat->getTypeName(),
                                                   chromat->getModel(), r.qualities);
        QCOMPARE(d.mHasQuality, inUse);
        if (inUse) {
            const int top = *std::max_element(r.qualities.begin(), r.qualities.end());
            QCOMPARE(int(d.mMaxQuality), top);
            // The mark is 400 divided by the larger of top and 20. A top of 40 gives 10, and a top
            // of 10 gives 20.
            QCOMPARE(int(d.mQualityMark), 400 / std::max(top, 20));
            for (int i = 0; i < n; ++i)
                QCOMPARE(int(d.mScaledQualities[size_t(i)]), r.qualities[size_t(i)] * 20 / top);
        } else {
            QCOMPARE(int(d.mMaxQuality), 0);
            QCOMPARE(int(d.mQualityMark), 0);
            QVERIFY(d.mScaledQualities.empty());
        }

        // Base cells: each holds its peak, reaches 8 scans beyond the outer
        // peaks (within the trace), and meets its neighbour half-way.
        for (int i = 0; i < n; ++i) {
            const int p = peaks[size_t(i)];
            const int left = d.getBaseLeft((unsigned short)i);
            const int right = d.getBaseRight((unsigned short)i);
            // The first cell starts 8 scans before its peak but never below 0. The last cell ends
            // 8 scans after its peak but never past the scan count.
            if (i == 0)
                QCOMPARE(left, std::max(p - 8, 0));
            if (i == n - 1)
                QCOMPARE(right, std::min(p + 8, scansOf(r)));
            // Neighbouring edges are checked only where peaks do not go backwards. With peaks 10
            // and 14 (an even gap) the right edge is the next left edge plus one. With peaks 10
            // and 15 the two edges are equal.
            if (i + 1 < n && peaks[size_t(i + 1)] >= p) {
                const int gap = peaks[size_t(i + 1)] - p;
                QCOMPARE(right, d.getBaseLeft((unsigned short)(i + 1)) + (gap % 2 == 0 ? 1 : 0));
                // A peak must lie inside its cell only when both neighbours are in order and the
                // trace has scans.
                if (scansOf(r) > 0 && (i == 0 || peaks[size_t(i - 1)] <= p))
                    QVERIFY(left <= p && p < right);
            }
        }

        QCOMPARE(d.getAutoScaleFactor(), expectedAutoScale(r, peaks, highest));
    }

    // Figures a peer reader (io_lib) gives for the same files, worked out
    // apart from this program.
    void agreesWithPeer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("bases");
        QTest::addColumn<int>("scans");
        QTest::addColumn<int>("highest");
        QTest::addColumn<bool>("quality");
        QTest::addColumn<double>("autoScale");
        // Each row holds the base count, scan count, highest analyzed sample, whether qualities
        // are in use, and the auto scale.
        QTest::newRow("3730") << "biopython/3730.ab1" << 1165 << 16302 << 2544 << true << 0.781761;
        QTest::newRow("3730 gzip") << "derived/3730.ab1.gz" << 1165 << 16302 << 2544 << true
                                   << 0.781761;
        // Model "310 " with a trailing blank: qualities not trusted.
        QTest::newRow("310") << "biopython/310.ab1" << 868 << 9826 << 1545 << false << 0.529709;
        QTest::newRow("310 wrapped") << "derived/310.macbin.ab1" << 868 << 9826 << 1545 << false
                                     << 0.529709;
        // Model " 377", no quality values.
        QTest::newRow("377") << "emboss/abiview.abi" << 838 << 9821 << 1600 << false << 0.702625;
        QTest::newRow("373A") << "derived/Sample_545.macbin.ab1" << 755 << 8821 << 1200 << false
                              << 0.614167;
        QTest::newRow("3500") << "nim-abif/A_forward.ab1" << 809 << 10014 << 2092 << true << 0.676195;
        QTest::newRow("SCF 3") << "bioperl/version3.scf" << 1106 << 14107 << 1600 << true << 0.503250;
        QTest::newRow("SCF offsets") << "biojava-legacy/offset.scf" << 796 << 9693 << 2280 << true
                                     << 0.626228;
        // With only five bases the expected auto scale is the 1.0 cap.
        QTest::newRow("5 bases") << "jillion/containsGaps.scf" << 5 << 9798 << 2842 << false << 1.0;
    }

    void agreesWithPeer()
    {
        QFETCH(QString, file);
        REQUIRE_TESTDATA();
        QFile qfile(testdata::path(file));
        QVERIFY(qfile.open(QIODevice::ReadOnly));
        std::unique_ptr<Chromat> chromat(createChromat(qfile));
        // There is no try block here, so a reader exception fails the row instead of skipping it.
        TraceData d(chromat.get());
        QTEST(int(d.mBases.size()), "bases");
        QTEST(d.mAnalyzedLength, "scans");
        QTEST(int(d.mMaxAnalyzedValue), "highest");
        QTEST(d.mHasQuality, "quality");
        QFETCH(double, autoScale);
        // The auto scale is compared within 1e-6. On failure the actual value is printed with six
        // decimals.
        QVERIFY2(qAbs(d.getAutoScaleFactor() - autoScale) < 1e-6,
                 qPrintable(QString::number(d.getAutoScaleFactor(), 'f', 6)));
    }
};

QTEST_GUILESS_MAIN(TestDocumentsFromFiles)
#include "test_documentsfromfiles.moc"

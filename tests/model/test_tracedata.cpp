/*
 * Exercises TraceData as built from a FakeChromat. The cases cover trace and raw-trace statistics,
 * the information table, whether qualities are accepted and how they scale, the automatic scale
 * factor, each base's scan cell, base numbering around deleted '_' bases, the extractors used for
 * saving, reverse complement and the base-count limit. Each case fills a FakeChromat, constructs a
 * TraceData from it and checks members or query results; most are data-driven, with the expected
 * numbers in the table rows. Out-of-range arguments are probed on the position queries, which
 * shows which queries return -1 and which leave their output arguments untouched.
 */
#include "tracedata.h"

#include "constants.h"
#include "exceptions.h"
#include "fakechromat.h"

#include <QTest>

#include <algorithm>

using Bytes = QList<int>;

// Narrows each int to a byte, so byte rows can be written as int lists.
static std::vector<unsigned char> toBytes(const Bytes& values)
{
    return std::vector<unsigned char>(values.begin(), values.end());
}

// Gives n bases cycling A, C, G, T; an n of zero or less gives none.
static QByteArray basesOfLength(int n)
{
    QByteArray bases;
    for (int i = 0; i < n; ++i)
        bases += "ACGT"[i % 4];
    return bases;
}

class TestTraceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the four analyzed traces and the raw samples, then the expected largest
    // analyzed value, analyzed length, raw maximum, raw minimum and raw length.
    void traceStatistics_data()
    {
        QTest::addColumn<Bytes>("a");
        QTest::addColumn<Bytes>("c");
        QTest::addColumn<Bytes>("g");
        QTest::addColumn<Bytes>("t");
        QTest::addColumn<Bytes>("raw");
        QTest::addColumn<int>("maxAnalyzed");
        QTest::addColumn<int>("analyzedLength");
        QTest::addColumn<int>("rawMax");
        QTest::addColumn<int>("rawMin");
        QTest::addColumn<int>("rawLength");

        // With no raw samples the raw minimum is 32767 and the maximum 0. The analyzed length is
        // that of the longest trace (3, from C, in the next row), and 65535 counts as the largest
        // value.
        QTest::newRow("nothing") << Bytes{} << Bytes{} << Bytes{} << Bytes{} << Bytes{} << 0 << 0
                                 << 0 << 32767 << 0;
        QTest::newRow("no raw traces (SCF)")
            << Bytes{1, 2} << Bytes{65535, 3, 9} << Bytes{4} << Bytes{} << Bytes{} << 65535 << 3
            << 0 << 32767 << 0;
        // All raw values are negative: the maximum stays at 0 while the minimum reaches -300.
        QTest::newRow("raw below zero") << Bytes{7} << Bytes{} << Bytes{} << Bytes{} << Bytes{-5, -300, -2}
                                        << 7 << 1 << 0 << -300 << 3;
        QTest::newRow("raw spanning") << Bytes{} << Bytes{} << Bytes{} << Bytes{8}
                                      << Bytes{-32768, 32767, 12, 40} << 8 << 1 << 32767 << -32768
                                      << 4;
        // All raw values are positive: the minimum comes down from 32767 to 20.
        QTest::newRow("raw all positive") << Bytes{} << Bytes{} << Bytes{} << Bytes{}
                                          << Bytes{500, 20, 900} << 0 << 0 << 900 << 20 << 3;
    }

    void traceStatistics()
    {
        QFETCH(Bytes, a);
        QFETCH(Bytes, c);
        QFETCH(Bytes, g);
        QFETCH(Bytes, t);
        QFETCH(Bytes, raw);
        FakeChromat chromat;
        chromat.traceA.assign(a.begin(), a.end());
        chromat.traceC.assign(c.begin(), c.end());
        chromat.traceG.assign(g.begin(), g.end());
        chromat.traceT.assign(t.begin(), t.end());
        // The raw samples are spread over the four dyes, the longest in G.
        for (int i = 0; i < raw.size(); ++i) {
            // C gets indexes 0, 2, 4 and so on, so for 3 samples C holds 2 and the raw length of 3
            // comes from G.
            chromat.rawG.push_back(short(raw[i]));
            if (i % 2 == 0)
                chromat.rawC.push_back(short(raw[i]));
        }
        TraceData data(&chromat);
        QTEST(int(data.mMaxAnalyzedValue), "maxAnalyzed");
        QTEST(data.mAnalyzedLength, "analyzedLength");
        QTEST(data.mRawMax, "rawMax");
        QTEST(data.mRawMin, "rawMin");
        QTEST(data.mRawLength, "rawLength");
        // TraceData keeps each trace at its own length; nothing is padded to the longest.
        QCOMPARE(data.mRawTraceG.size(), size_t(raw.size()));
        QCOMPARE(data.mAnalyzedTraceC.size(), size_t(c.size()));
    }

    void informationTableAndParameters()
    {
        FakeChromat chromat;
        chromat.typeName = "ABIF";
        // A path with non-Latin-1 characters; the stored value must equal this QString.
        chromat.fileName = QString::fromUtf8("/tmp/\xc3\xa9t\xc3\xa9/\xe6\x97\xa5.ab1");
        chromat.tube = "tube";
        // A single byte above 127, which must come back from toLatin1 unchanged.
        chromat.sampleName = "sample \xe9";
        chromat.gelName = "gel";
        chromat.model = "3730";
        chromat.machineName = "machine";
        chromat.runStart = "start";
        chromat.runStop = "stop";
        chromat.lane = "5";
        chromat.numLanes = "96";
        chromat.spacing = "12.5";
        chromat.signalStrengths = "A=1,C=2";
        chromat.mobility = "mob";
        chromat.matrix = "mat";
        chromat.comment = "comment";
        chromat.parameters = {{"TUBE1", "A1"}, {"LANE1", "5"}};
        // Six bytes with an embedded NUL, given with an explicit length so the data isn't cut at
        // it.
        chromat.setSourceData(QByteArray("ABIF\x00\x65", 6));

        TraceData data(&chromat);
        // Expected key and value of each information row in index order; a nullptr skips the value
        // check for the two rows compared separately below.
        const char* expected[INFO_COUNT][2] = {
            {"Filename", nullptr},        {"Format", "ABIF"},         {"Sample ID", "tube"},
            {"Sample Name", nullptr},     {"Plate Label", "gel"},     {"Instr. Model", "3730"},
            {"Instr. Name", "machine"},   {"Run Start", "start"},     {"Run Stop", "stop"},
            {"Lane", "5"},                {"#Lanes", "96"},           {"Spacing", "12.5"},
            {"Signal Strs", "A=1,C=2"},   {"Mobility", "mob"},        {"Matrix", "mat"},
            {"Comment", "comment"},
        };
        for (int i = 0; i < INFO_COUNT; ++i) {
            QCOMPARE(data.mInfo[i].key, QString::fromLatin1(expected[i][0]));
            if (expected[i][1])
                QCOMPARE(data.mInfo[i].value, QString::fromLatin1(expected[i][1]));
        }
        // A file name that is not Latin-1 arrives whole; file texts go back to the same bytes.
        QCOMPARE(data.mInfo[INFO_FILENAME].value, chromat.fileName);
        QCOMPARE(data.mInfo[INFO_SAMPLE_NAME].value.toLatin1(), chromat.sampleName);
        // Parameters pass through unchanged, and ABIF keeps its source bytes, NUL included.
        QCOMPARE(data.mTags, chromat.parameters);
        QCOMPARE(data.mSourceData, QByteArray("ABIF\x00\x65", 6));

        // Only ABIF documents keep their source bytes.
        chromat.typeName = "SCF";
        TraceData scf(&chromat);
        QVERIFY(scf.mSourceData.isEmpty());
        QCOMPARE(scf.mInfo[INFO_FORMAT].value, QStringLiteral("SCF"));
    }

    // Each row gives the format, the instrument model, the qualities and the base count, and
    // whether TraceData accepts the qualities.
    void qualityTest_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<Bytes>("qualities");
        QTest::addColumn<int>("baseCount"); // -1: one base per quality
        QTest::addColumn<bool>("accepted");

        const Bytes good{10, 20, 30, 40, 50};
        // SCF and ABIF are accepted unless the ABIF model, surrounding blanks ignored, is exactly
        // 310, 373, 373A or 377. Any other format, a lower-case format name included, is refused.
        QTest::newRow("SCF") << QByteArray("SCF") << QByteArray() << good << -1 << true;
        QTest::newRow("ABIF 3730") << QByteArray("ABIF") << QByteArray("3730") << good << -1 << true;
        QTest::newRow("ABIF no model") << QByteArray("ABIF") << QByteArray() << good << -1 << true;
        QTest::newRow("ABIF 3100 padded") << QByteArray("ABIF") << QByteArray("3100 ") << good << -1
                                          << true;
        // 1: the format and the instrument model
        QTest::newRow("1: ABIF 310") << QByteArray("ABIF") << QByteArray("310") << good << -1 << false;
        QTest::newRow("1: ABIF 310 padded") << QByteArray("ABIF") << QByteArray("310 ") << good << -1
                                            << false;
        QTest::newRow("1: ABIF 373") << QByteArray("ABIF") << QByteArray(" 373\t") << good << -1
                                     << false;
        QTest::newRow("1: ABIF 373A") << QByteArray("ABIF") << QByteArray("373A") << good << -1
                                      << false;
        QTest::newRow("1: ABIF 377") << QByteArray("ABIF") << QByteArray("377") << good << -1 << false;
        QTest::newRow("1: ABIF 377xl is not 377")
            << QByteArray("ABIF") << QByteArray("377XL") << good << -1 << true;
        QTest::newRow("1: format is case-sensitive")
            << QByteArray("abif") << QByteArray("3730") << good << -1 << false;
        QTest::newRow("1: ESD") << QByteArray("ESD") << QByteArray() << good << -1 << false;
        QTest::newRow("1: Unknown") << QByteArray("Unknown") << QByteArray() << good << -1 << false;
        // 2: every value at most 100
        QTest::newRow("2: 100 allowed") << QByteArray("SCF") << QByteArray() << Bytes{10, 20, 30, 40, 100}
                                        << -1 << true;
        QTest::newRow("2: 101 anywhere") << QByteArray("SCF") << QByteArray()
                                         << Bytes{10, 20, 30, 40, 101} << -1 << false;
        // 3: some value above 1 (conditions 4 and 5 hold: 1 follows 0 at an even index)
        QTest::newRow("3: only 0 and 1") << QByteArray("SCF") << QByteArray() << Bytes{0, 1, 1, 0, 1}
                                         << -1 << false;
        // 4: some non-zero value differs from the one before. Whenever this
        // fails, 5 fails too (a run of one value, then zeros).
        QTest::newRow("4: one value then zeros") << QByteArray("SCF") << QByteArray()
                                                 << Bytes{30, 30, 30, 0, 0} << -1 << false;
        // 5: some non-zero value at an even index differs from the one two before
        QTest::newRow("5: 20 0 20 0 20") << QByteArray("SCF") << QByteArray() << Bytes{20, 0, 20, 0, 20}
                                         << -1 << false;
        // Values at odd indexes change, but those at the even indexes 0, 2 and 4 are all 20, so
        // condition 5 fails.
        QTest::newRow("5: odd index changes only")
            << QByteArray("SCF") << QByteArray() << Bytes{20, 7, 20, 9, 20, 11} << -1 << false;
        // The 21 at index 2 differs from the 20 at index 0, which is enough.
        QTest::newRow("5: change at 2") << QByteArray("SCF") << QByteArray() << Bytes{20, 0, 21} << -1
                                        << true;
        // no values, or not one per base
        QTest::newRow("none") << QByteArray("SCF") << QByteArray() << Bytes{} << 5 << false;
        QTest::newRow("fewer than bases") << QByteArray("SCF") << QByteArray() << good << 6 << false;
        QTest::newRow("more than bases") << QByteArray("SCF") << QByteArray() << good << 4 << false;
    }

    void qualityTest()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, model);
        QFETCH(Bytes, qualities);
        QFETCH(int, baseCount);
        QFETCH(bool, accepted);
        // A baseCount of -1 gives one base per quality.
        auto chromat = FakeChromat::make(basesOfLength(baseCount < 0 ? int(qualities.size()) : baseCount));
        chromat->typeName = format;
        chromat->model = model;
        chromat->qualities = toBytes(qualities);
        TraceData data(chromat.get());
        QCOMPARE(data.mHasQuality, accepted);
        if (accepted) {
            // Accepted values are kept as given, with one scaled value per quality and a positive
            // largest value.
            QCOMPARE(data.mQualities, chromat->qualities);
            QCOMPARE(data.mScaledQualities.size(), data.mQualities.size());
            QVERIFY(data.mMaxQuality > 0);
        } else {
            // A refused set leaves no scaled values, a zero largest and mark, and nothing for
            // getQualitiesForSave to put out.
            QVERIFY(data.mScaledQualities.empty());
            QCOMPARE(int(data.mMaxQuality), 0);
            QCOMPARE(int(data.mQualityMark), 0);
            std::vector<unsigned char> saved;
            data.getQualitiesForSave(saved);
            QVERIFY(saved.empty());
        }
        // Whatever is kept is one quality per base.
        if (!data.mQualities.empty())
            QCOMPARE(data.mQualities.size(), size_t(data.mBases.size()));
    }

    // Each row gives the qualities, their scaled values, the largest quality and the mark.
    void qualityScaling_data()
    {
        QTest::addColumn<Bytes>("qualities");
        QTest::addColumn<Bytes>("scaled");
        QTest::addColumn<int>("maxQuality");
        QTest::addColumn<int>("mark");
        // Scaled values are quality × 20 / largest, truncated: with a largest of 60, 59 gives 1180
        // / 60 = 19 and 7 gives 2. The mark is 20 × 20 / largest, here 400 / 60 = 6. With a
        // largest of 15 the mark stays at 20 rather than 400 / 15 = 26, while the scaled values
        // rise to 20 (14 gives 18).
        QTest::newRow("largest 60") << Bytes{30, 59, 60, 0, 7} << Bytes{10, 19, 20, 0, 2} << 60 << 6;
        QTest::newRow("largest 40") << Bytes{40, 20, 39, 2, 1} << Bytes{20, 10, 19, 1, 0} << 40 << 10;
        QTest::newRow("largest 15") << Bytes{15, 3, 14, 8, 2} << Bytes{20, 4, 18, 10, 2} << 15 << 20;
        QTest::newRow("largest 20") << Bytes{20, 3, 19, 8, 2} << Bytes{20, 3, 19, 8, 2} << 20 << 20;
        QTest::newRow("largest 100") << Bytes{100, 99, 5, 4, 3} << Bytes{20, 19, 1, 0, 0} << 100 << 4;
        QTest::newRow("largest 21") << Bytes{21, 20, 2, 11, 5} << Bytes{20, 19, 1, 10, 4} << 21 << 19;
    }

    void qualityScaling()
    {
        QFETCH(Bytes, qualities);
        QFETCH(Bytes, scaled);
        auto chromat = FakeChromat::make(basesOfLength(int(qualities.size())));
        chromat->qualities = toBytes(qualities);
        TraceData data(chromat.get());
        QVERIFY(data.mHasQuality);
        QCOMPARE(data.mScaledQualities, toBytes(scaled));
        QTEST(int(data.mMaxQuality), "maxQuality");
        QTEST(int(data.mQualityMark), "mark");
    }

    void insertedQualityScalesAbove20WhenBelowMax()
    {
        auto chromat = FakeChromat::make("ACGT");
        chromat->qualities = {2, 5, 3, 4};
        TraceData data(chromat.get());
        QVERIFY(data.mHasQuality);
        // The largest quality here is 5, so 10 scales to 10 × 20 / 5 = 40; values above the
        // largest are not capped at 20.
        QCOMPARE(int(data.scaleQualityValue(10)), 40);
        QCOMPARE(int(data.scaleQualityValue(5)), 20);
    }

    void autoScaleFactor_data()
    {
        // Each call rises to its height at its peak (-1: no peak drawn); a
        // spike of `highest` lies far from every peak.
        QTest::addColumn<QByteArray>("bases");
        QTest::addColumn<Bytes>("heights");
        QTest::addColumn<int>("highest");
        QTest::addColumn<double>("factor");
        // One base gives 1.0, as do no drawn heights and all-zero heights.
        QTest::newRow("one base") << QByteArray("A") << Bytes{100} << 3000 << 1.0;
        QTest::newRow("no heights") << QByteArray("nNn_") << Bytes{-1, -1, -1, -1} << 3000 << 1.0;
        QTest::newRow("all heights zero") << QByteArray("ACGT") << Bytes{0, 0, 0, 0} << 3000 << 1.0;
        // Heights as high as the spike would give 1000 × 2.2 / 1000 = 2.2, yet the factor comes
        // out as 1.0.
        QTest::newRow("not below 1") << QByteArray("ACGT") << Bytes{1000, 1000, 1000, 1000} << 1000
                                     << 1.0;
        // sum 690 over 4 - 1 positions: mean 230; the N positions count with
        // the height before them: (90 + 90 + 90 + 600) / 4 = 217.
        QTest::newRow("height carried over") << QByteArray("ANNT") << Bytes{90, -1, -1, 600} << 3000
                                             << 217 * 2.2 / 3000;
        // mean 1800 / 5 = 360; only 200 and 300 lie strictly inside (120, 1080).
        QTest::newRow("outliers left out") << QByteArray("ACGTNN") << Bytes{100, 200, 300, 1200, -1, -1}
                                           << 3000 << 250 * 2.2 / 3000;
        // lower case has no height even where its dye's trace peaks.
        QTest::newRow("lower case ignored") << QByteArray("AaC") << Bytes{300, 2000, 900} << 3000
                                            << 500 * 2.2 / 3000;
    }

    void autoScaleFactor()
    {
        QFETCH(QByteArray, bases);
        QFETCH(Bytes, heights);
        QFETCH(int, highest);
        FakeChromat chromat;
        chromat.bases = bases;
        for (int i = 0; i < bases.size(); ++i) {
            // Peaks lie every 12 scans from scan 10; a height of -1 gives a peak position but no
            // drawn peak.
            chromat.peaks.push_back(10 + 12 * i);
            if (heights[i] >= 0)
                chromat.addPeak(bases[i], chromat.peaks.back(), (unsigned short)heights[i]);
        }
        // The spike sits 30 scans past where the next peak would be, and the trace runs 10 scans
        // beyond it. It therefore sets the highest value without raising any call's height.
        const int spike = 10 + 12 * int(bases.size()) + 30;
        chromat.setScans(spike + 10);
        chromat.traceG[size_t(spike)] = (unsigned short)highest;
        TraceData data(&chromat);
        // The factor is the kept mean height × 2.2 / highest, as the rows above work out.
        QTEST(data.getAutoScaleFactor(), "factor");
    }

    void autoScaleFactorPeakOutsideItsTrace()
    {
        // The T trace ends before the T's peak: that base has no height.
        FakeChromat chromat;
        chromat.bases = "AT";
        chromat.peaks = {10, 22};
        chromat.addPeak('A', 10, 500);
        chromat.setScans(60);
        chromat.traceA[50] = 3000;
        chromat.traceT.resize(15);
        TraceData data(&chromat);
        // Only A's 500 counts, against the spike of 3000 in A.
        QCOMPARE(data.getAutoScaleFactor(), 500 * 2.2 / 3000);
    }

    void baseCells_data()
    {
        QTest::addColumn<Bytes>("peaks");
        QTest::addColumn<int>("scans");
        QTest::addColumn<Bytes>("left");
        QTest::addColumn<Bytes>("right");
        // For a gap g between two peaks, the first base's right edge is its peak + g/2 + 1 and the
        // second's left edge is its peak - g/2, with integer division. So 100 and 110 give 106 and
        // 105, and 100 and 111 give 106 and 106; the outer edges lie 8 scans from their peak.
        QTest::newRow("even gap") << Bytes{100, 110} << 200 << Bytes{92, 105} << Bytes{106, 118};
        QTest::newRow("odd gap") << Bytes{100, 111} << 200 << Bytes{92, 106} << Bytes{106, 119};
        // Edges are clamped to 0 and to the scan count: 5 - 8 becomes 0 and 27 + 8 becomes 30.
        QTest::newRow("near both ends") << Bytes{5, 20, 27} << 30 << Bytes{0, 13, 24}
                                        << Bytes{13, 24, 30};
        QTest::newRow("last peak on the last scan") << Bytes{50} << 51 << Bytes{42} << Bytes{51};
        // A gap may be negative: from 40 to 20 the gap of -20 gives 40 - 10 + 1 = 31 and 20 + 10 =
        // 30, so the two cells cross.
        QTest::newRow("peaks not in order") << Bytes{40, 20, 60} << 100 << Bytes{32, 30, 40}
                                            << Bytes{31, 41, 68};
        // With one scan both bases span 0 to 1.
        QTest::newRow("one scan") << Bytes{0, 0} << 1 << Bytes{0, 0} << Bytes{1, 1};
    }

    void baseCells()
    {
        QFETCH(Bytes, peaks);
        QFETCH(int, scans);
        QFETCH(Bytes, left);
        QFETCH(Bytes, right);
        FakeChromat chromat;
        chromat.bases = basesOfLength(int(peaks.size()));
        chromat.peaks.assign(peaks.begin(), peaks.end());
        chromat.setScans(scans);
        TraceData data(&chromat);
        for (int i = 0; i < peaks.size(); ++i) {
            QCOMPARE(data.getBaseLeft((unsigned short)i), left[i]);
            QCOMPARE(data.getBaseRight((unsigned short)i), right[i]);
        }
        // No such base: the "none" of a selection (-1) arrives as 65535.
        for (unsigned short bad : {(unsigned short)peaks.size(), (unsigned short)-1}) {
            QCOMPARE(data.getBaseLeft(bad), -1);
            QCOMPARE(data.getBaseRight(bad), -1);
        }
    }

    void baseNumbers_data()
    {
        QTest::addColumn<QByteArray>("bases");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("number");
        // A base's number is its position + 1 minus the deleted bases before it. In 'AC_GT',
        // position 3 gives 3 + 1 - 1 = 3, and the deleted position 2 also gives 2 + 1 - 0 = 3.
        QTest::newRow("after a deletion") << QByteArray("AC_GT") << 3 << 3;
        QTest::newRow("deleted gets the next number") << QByteArray("AC_GT") << 2 << 3;
        QTest::newRow("first") << QByteArray("__GT") << 0 << 1;
        QTest::newRow("last") << QByteArray("A__T") << 3 << 2;
        // Positions outside the bases give -1.
        QTest::newRow("-1") << QByteArray("ACGT") << -1 << -1;
        QTest::newRow("end of string") << QByteArray("ACGT") << 4 << -1;
        QTest::newRow("far past the end") << QByteArray("ACGT") << 32767 << -1;
        QTest::newRow("no bases") << QByteArray() << 0 << -1;
    }

    void baseNumbers()
    {
        QFETCH(QByteArray, bases);
        auto chromat = FakeChromat::make(bases);
        TraceData data(chromat.get());
        QFETCH(int, pos);
        QTEST(int(data.getBaseNumber(short(pos))), "number");
    }

    // Counted in blocks of 16 bases: every start and end around the block
    // edges, a run of deleted bases longer than one counter holds, and
    // bounds outside the bases.
    void deletedCounts()
    {
        QByteArray bases;
        // Every 13th position is deleted, since 7919 is not a multiple of 13, and so is the run
        // from 4000 to 4699, which is 700 bases.
        for (int i = 0; i < 9000; ++i)
            bases += (i * 7919 % 13 == 0 || (i >= 4000 && i < 4700)) ? '_' : "ACGT"[i % 4];
        auto chromat = FakeChromat::make(bases, 10, 2);
        TraceData data(chromat.get());
        // Reference count of '_' in [from, to), with the end excluded.
        auto naive = [&bases](int from, int to) {
            return int(std::count(bases.begin() + from, bases.begin() + to, '_'));
        };
        for (int from : {0, 1, 15, 16, 17, 3999, 4001}) {
            // Steps of 1 near each start, then 97, reaching block edges without checking every
            // pair.
            for (int to = from; to <= bases.size(); to += (to < from + 40 ? 1 : 97))
                QCOMPARE(data.deletedCount(from, to), naive(from, to));
        }
        QCOMPARE(data.deletedCount(0, int(bases.size())), naive(0, int(bases.size())));
        // Bounds outside the bases are clamped, and a start past the end gives 0.
        QCOMPARE(data.deletedCount(-5, 100000), naive(0, int(bases.size())));
        QCOMPARE(data.deletedCount(50, 10), 0);
        // Checks getBaseNumber against the rule position + 1 minus the deletions before it.
        for (int pos = 0; pos < bases.size(); pos += 7)
            QCOMPARE(int(data.getBaseNumber(short(pos))), pos + 1 - naive(0, pos));
    }

    void nonDeletedRange_data()
    {
        QTest::addColumn<QByteArray>("bases");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("found");
        QTest::addColumn<Bytes>("result"); // firstPos, firstNumber, lastPos, lastNumber
        const Bytes none{-1, -1, -1, -1};
        // 'AC_GT' from 1 for 3 covers C, _ and G: the first kept base is at 1 with number 2, the
        // last at 3 with number 3.
        QTest::newRow("range over a deletion") << QByteArray("AC_GT") << 1 << 3 << true << Bytes{1, 2, 3, 3};
        QTest::newRow("every base deleted") << QByteArray("A___T") << 1 << 3 << false << none;
        // 'A_CG_T' from 1 for 4 covers _, C, G and _, and the deleted ends are trimmed away to
        // positions 2 and 3.
        QTest::newRow("trimmed both ends") << QByteArray("A_CG_T") << 1 << 4 << true << Bytes{2, 2, 3, 3};
        QTest::newRow("single base") << QByteArray("ACGT") << 2 << 1 << true << Bytes{2, 3, 2, 3};
        QTest::newRow("single deleted base") << QByteArray("AC_T") << 2 << 1 << false << none;
        QTest::newRow("whole string") << QByteArray("ACGT") << 0 << 4 << true << Bytes{0, 1, 3, 4};
        // A failed search, including one over a range that leaves the bases or holds only deleted
        // bases, sets all four outputs to -1.
        QTest::newRow("count 0") << QByteArray("ACGT") << 1 << 0 << false << none;
        QTest::newRow("count -1") << QByteArray("ACGT") << 1 << -1 << false << none;
        QTest::newRow("pos -1") << QByteArray("ACGT") << -1 << 1 << false << none;
        QTest::newRow("pos -1, range") << QByteArray("ACGT") << -1 << 3 << false << none;
        QTest::newRow("pos at the end") << QByteArray("ACGT") << 4 << 1 << false << none;
        QTest::newRow("reaching past the end") << QByteArray("ACGT") << 2 << 3 << false << none;
        QTest::newRow("count at short max") << QByteArray("ACGT") << 1 << 32767 << false << none;
        QTest::newRow("no bases") << QByteArray() << 0 << 1 << false << none;
    }

    void nonDeletedRange()
    {
        QFETCH(QByteArray, bases);
        QFETCH(int, pos);
        QFETCH(int, count);
        QFETCH(Bytes, result);
        auto chromat = FakeChromat::make(bases);
        TraceData data(chromat.get());
        // Outputs start at 9, so an untouched output would show.
        short firstPos = 9, firstNumber = 9, lastPos = 9, lastNumber = 9;
        QTEST(data.getNonDeletedRange(short(pos), short(count), firstPos, firstNumber, lastPos,
                                      lastNumber),
              "found");
        QCOMPARE((Bytes{firstPos, firstNumber, lastPos, lastNumber}), result);
    }

    void positions_data()
    {
        QTest::addColumn<QByteArray>("bases");
        QTest::addColumn<int>("startNumber");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("length");
        // In 'A_C_GT' the numbers 1 to 4 sit at positions 0, 2, 4 and 5. Numbers 2 and 3 span
        // positions 2 to 4, length 3, with the deleted position 3 included.
        QTest::newRow("range over deletions") << QByteArray("A_C_GT") << 2 << 2 << true << 2 << 3;
        QTest::newRow("count 1") << QByteArray("A_C_GT") << 3 << 1 << true << 4 << 1;
        // A count of 0 still gives the one base.
        QTest::newRow("count 0 is one base") << QByteArray("A_C_GT") << 1 << 0 << true << 0 << 1;
        QTest::newRow("to the last base") << QByteArray("A_C_GT") << 1 << 4 << true << 0 << 6;
        // On failure pos and length keep their values (7 here), unlike getNonDeletedRange, which
        // writes -1.
        QTest::newRow("count beyond the last") << QByteArray("A_C_GT") << 2 << 4 << false << 7 << 7;
        QTest::newRow("start beyond the last") << QByteArray("A_C_GT") << 5 << 1 << false << 7 << 7;
        QTest::newRow("start 0") << QByteArray("A_C_GT") << 0 << 2 << false << 7 << 7;
        QTest::newRow("start -1") << QByteArray("A_C_GT") << -1 << 3 << false << 7 << 7;
        QTest::newRow("largest numbers") << QByteArray("ACGT") << 32767 << 32767 << false << 7 << 7;
    }

    void positions()
    {
        QFETCH(QByteArray, bases);
        QFETCH(int, startNumber);
        QFETCH(int, count);
        auto chromat = FakeChromat::make(bases);
        TraceData data(chromat.get());
        short pos = 7, length = 7;
        // Gives where count kept bases starting at number startNumber lie, as a start and a length
        // that includes the deleted positions between them.
        QTEST(data.getPositionRange(short(startNumber), short(count), pos, length), "found");
        QTEST(int(pos), "pos");
        QTEST(int(length), "length");
        // Base number n sits where getPositionOfBase says, and nowhere else.
        short number = 0;
        for (int i = 0; i < bases.size(); ++i) {
            if (bases[i] != '_')
                QCOMPARE(int(data.getPositionOfBase(++number)), i);
        }
        // Numbers start at 1, so 0, one past the last and -1 have no position.
        QCOMPARE(int(data.getPositionOfBase(0)), -1);
        QCOMPARE(int(data.getPositionOfBase(short(number + 1))), -1);
        QCOMPARE(int(data.getPositionOfBase(-1)), -1);
    }

    void extractorsForSaving()
    {
        FakeChromat chromat;
        // The deleted positions 1 and 4 are skipped, leaving peaks 1, 3 and 4 and qualities 10, 30
        // and 40.
        chromat.bases = "A_CG_";
        chromat.peaks = {1, 2, 3, 4, 5};
        chromat.qualities = {10, 20, 30, 40, 50};
        chromat.setScans(10);
        {
            TraceData data(&chromat);
            QVERIFY(data.mHasQuality);
            // The 99s show that the output is replaced, not appended to.
            std::vector<int> peaks{99, 99, 99, 99, 99, 99, 99};
            std::vector<unsigned char> qualities;
            data.getPeakPositionsForSave(peaks);
            data.getQualitiesForSave(qualities);
            QCOMPARE(peaks, (std::vector<int>{1, 3, 4}));
            QCOMPARE(qualities, (std::vector<unsigned char>{10, 30, 40}));
        }
        // Five equal values fail condition 4, so the set is refused and getQualitiesForSave leaves
        // the vector's 7 in place.
        chromat.qualities = {10, 10, 10, 10, 10};
        TraceData rejected(&chromat);
        QVERIFY(!rejected.mHasQuality);
        std::vector<unsigned char> qualities{7};
        rejected.getQualitiesForSave(qualities);
        QCOMPARE(qualities, std::vector<unsigned char>{7});
    }

    void reverseComplementOf_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        // The string is reversed and then complemented with case kept: 'acgTN_' reversed is
        // '_NTgca', whose complement is '_NAcgt'.
        QTest::newRow("mixed case and marker") << QByteArray("acgTN_") << QByteArray("_NAcgt");
        // U complements to A while A complements to T. R and Y, M and K, B and V, and D and H
        // swap, while S, W, N and X map to themselves.
        QTest::newRow("every code") << QByteArray("ACGTURYMKSWBDHVNX")
                                    << QByteArray("XNBDHVWSMKRYAACGT");
        QTest::newRow("every code, lower case") << QByteArray("acgturymkswbdhvnx")
                                                << QByteArray("xnbdhvwsmkryaacgt");
        // Codes outside the table, bytes above 127 included, are only moved.
        QTest::newRow("others stay") << QByteArray("<>_0z-EeQ") << QByteArray("QeE-z0_><");
        QTest::newRow("bytes above 127 stay") << QByteArray("\xe1\x80") << QByteArray("\x80\xe1");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void reverseComplementOf()
    {
        QFETCH(QByteArray, in);
        QTEST(reverseComplement(in), "out");
    }

    // Per-base arrays agree with the bases whatever the file holds.
    void perBaseArraysFitTheBases_data()
    {
        QTest::addColumn<QByteArray>("bases");
        QTest::addColumn<Bytes>("peaks");
        QTest::addColumn<int>("scans");
        QTest::addColumn<Bytes>("expected");
        // Peaks are fitted to the bases: extra ones are dropped, missing ones repeat the last, and
        // none at all gives 0.
        QTest::newRow("peaks beyond the bases dropped") << QByteArray("AC") << Bytes{3, 9, 14, 20} << 30
                                                        << Bytes{3, 9};
        QTest::newRow("missing peaks repeat the last") << QByteArray("ACGT") << Bytes{3, 9} << 30
                                                       << Bytes{3, 9, 9, 9};
        QTest::newRow("no peaks at all") << QByteArray("ACG") << Bytes{} << 30 << Bytes{0, 0, 0};
        // Each peak is clamped to the scans, from 0 to scans - 1: -4 becomes 0, and 30 and 70000
        // become 29. With no scans every peak is 0.
        QTest::newRow("clamped to the trace") << QByteArray("ACGT") << Bytes{-4, 10, 30, 70000} << 30
                                              << Bytes{0, 10, 29, 29};
        QTest::newRow("no scans") << QByteArray("AC") << Bytes{5, 9} << 0 << Bytes{0, 0};
        QTest::newRow("no bases") << QByteArray() << Bytes{5, 9} << 30 << Bytes{};
    }

    void perBaseArraysFitTheBases()
    {
        QFETCH(QByteArray, bases);
        QFETCH(Bytes, peaks);
        QFETCH(int, scans);
        QFETCH(Bytes, expected);
        FakeChromat chromat;
        chromat.bases = bases;
        chromat.peaks.assign(peaks.begin(), peaks.end());
        chromat.setScans(scans);
        TraceData data(&chromat);
        QCOMPARE(data.mPeakPositions, std::vector<int>(expected.begin(), expected.end()));
        // Each base also gets an edit status starting at count 0 and status ' ', and mReverseBases
        // holds the reverse complement.
        QCOMPARE(data.mEditStatus.size(), size_t(bases.size()));
        QCOMPARE(data.mReverseBases, reverseComplement(bases));
        for (const EditStatus& s : data.mEditStatus) {
            QCOMPARE(s.count, short(0));
            QCOMPARE(s.status, ' ');
        }
    }

    void baseCountLimit()
    {
        auto chromat = FakeChromat::make(basesOfLength(MAX_BASES), 10, 2);
        TraceData full(chromat.get());
        QCOMPARE(int(full.mBases.size()), MAX_BASES);
        // With no deletions the last base, at position MAX_BASES - 1, has the number MAX_BASES.
        QCOMPARE(int(full.getBaseNumber(MAX_BASES - 1)), MAX_BASES);

        // One base over the limit makes the constructor throw.
        chromat->bases += 'A';
        QVERIFY_THROWS_EXCEPTION(InvalidChromatException, TraceData{chromat.get()});
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTraceData)
#include "test_tracedata.moc"

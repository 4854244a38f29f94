/*
 * Checks how the SCF reader handles files made in memory by ScfBuilder and the SCF files of the
 * test data. readScf passes the bytes to an ScfParser and the parser to an ScfChromat, and
 * readContents gathers what the getters return into a ChromatContents for comparison. Most tests
 * start from smallFile, change one header field or layout choice, and then either compare the
 * result with the constants below or expect the ScfParser constructor to throw
 * DataAccessException. The byte-order flag on DByteParser is static and shared by every parser, so
 * initTestCase sets it before any file is read. Only recognition calls ScfChromat::isScf without
 * parsing anything.
 */
#include "chromatcontents.h"
#include "dbyteparser.h"
#include "exceptions.h"
#include "scfbuilder.h"
#include "scfchromat.h"
#include "tempfiles.h"
#include "testdata.h"

#include <QTest>

#include <climits>
#include <functional>
#include <memory>

using Samples = std::vector<unsigned short>;
using Comments = std::map<QByteArray, QByteArray>;
using Edit = std::function<void(ScfBuilder&)>;
// Comments and Edit are registered so that QTest data rows can carry them through addColumn and
// QFETCH.
Q_DECLARE_METATYPE(Comments)
Q_DECLARE_METATYPE(Edit)

namespace {

// The fixed name "trace.scf" is what readsEveryLayout expects back from getFileName. A damaged
// input throws from the ScfParser constructor, so no chromat is made.
std::unique_ptr<ScfChromat> readScf(const QByteArray& bytes)
{
    return std::make_unique<ScfChromat>(new ScfParser(bytes, QStringLiteral("trace.scf")));
}

// Takes a path relative to the test data directory and returns the whole file as bytes.
QByteArray readFile(const QString& relative)
{
    return readFileBytes(testdata::path(relative));
}

// The traces, calls, peaks and qualities agree.
void compareSamples(const ChromatContents& a, const ChromatContents& b)
{
    // Vectors are checked with QVERIFY because QCOMPARE is used here only on the QByteArray of
    // calls. Parameters and file names are left out, so files with different comment blocks can
    // still agree.
    QVERIFY(a.traceA == b.traceA);
    QVERIFY(a.traceC == b.traceC);
    QVERIFY(a.traceG == b.traceG);
    QVERIFY(a.traceT == b.traceT);
    QCOMPARE(a.bases, b.bases);
    QVERIFY(a.peaks == b.peaks);
    QVERIFY(a.qualities == b.qualities);
}

// Six points whose values use the whole 16-bit range and wrap around in the
// second differences.
const Samples kTraceA = {0, 65535, 1, 40000, 3, 3};
// Every C value is below 256, so 8-bit and 16-bit files store the same C trace.
const Samples kTraceC = {5, 4, 3, 2, 1, 0};
// 356 and 611 need more than one byte, so an 8-bit file keeps 100 and 99 (0x164 and 0x263 cut to
// 0x64 and 0x63).
const Samples kTraceG = {100, 100, 356, 100, 611, 100};
// In 8-bit files T becomes 255, 0, 255, 0, 57, 49 (12345 is 0x3039 and 54321 is 0xD431).
const Samples kTraceT = {65535, 0, 65535, 0, 12345, 54321};

// The peak 70000 is past both the six sample points and 16 bits, yet readsEveryLayout expects it
// back unchanged. The four probability lists belong to A, C, G and T in that order.
ScfBuilder smallFile()
{
    ScfBuilder b;
    b.setTraces(kTraceA, kTraceC, kTraceG, kTraceT)
        .setBases("ACgtN", {1, 2, 3, 4, 70000})
        .setProbabilities({11, 12, 13, 14, 15}, {21, 22, 23, 24, 25}, {31, 32, 33, 34, 35},
                          {41, 42, 43, 44, 45})
        .setComments("NAME=clone\nLANE=4\n");
    return b;
}

// This is what a reader gives for any sample size other than 2: each value keeps its low byte, so
// 65535 becomes 255 and 40000 (0x9C40) becomes 64.
Samples lowBytes(const Samples& samples)
{
    Samples out;
    for (unsigned short v : samples)
        out.push_back(v & 0xFF);
    return out;
}

} // namespace

class TestScf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The flag is set to the host's byte order before any parse, so multi-byte fields decode the
    // same way on any machine.
    void initTestCase() { DByteParser::bigEndianHost = Q_BYTE_ORDER == Q_BIG_ENDIAN; }

    // The magic counts only at offset 0 of data at least 128 bytes long, or right after a 128-byte
    // wrapper. 127 bytes, a wrapper followed by only ".s", and the upper-case ".SCF" are all
    // refused.
    void recognition_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("scf");
        const QByteArray magic(".scf");
        QTest::newRow("magic, 128 bytes") << magic.leftJustified(128, '\0') << true;
        QTest::newRow("magic, 127 bytes") << magic.leftJustified(127, '\0') << false;
        QTest::newRow("wrapped, 130 bytes") << (QByteArray(128, 'x') + ".s") << false;
        QTest::newRow("wrapped, 132 bytes") << (QByteArray(128, 'x') + magic) << true;
        QTest::newRow("other magic") << QByteArray(".SCF").leftJustified(200, '\0') << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void recognition()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, scf);
        QCOMPARE(ScfChromat::isScf(data), scf);
    }

    // isScf accepts the wrapper plus magic alone, but the parser finds no header after it and
    // throws. Being recognised does not mean a file can be read.
    void wrappedMagicWithoutHeaderIsRefused()
    {
        const QByteArray data = QByteArray(128, 'x') + ".scf";
        QVERIFY(ScfChromat::isScf(data));
        QVERIFY_THROWS_EXCEPTION(DataAccessException, ScfParser(data, QString()));
    }

    // Each layout, sample width and placement reads back what was written.
    void readsEveryLayout_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("sampleSize");
        QTest::addColumn<bool>("wrapper");
        QTest::addColumn<bool>("basesFirst");
        // The version text and the layout number passed to setVersion can differ. The rows show
        // that "3.10" reads as layout 3, and that blank or non-numeric versions read as 2.
        QTest::newRow("2.00, 16-bit") << QByteArray("2.00") << 2 << 2 << false << false;
        QTest::newRow("2.00, 8-bit") << QByteArray("2.00") << 2 << 1 << false << false;
        QTest::newRow("2.02, 8-bit, wrapped") << QByteArray("2.02") << 2 << 1 << true << false;
        QTest::newRow("3.00, 16-bit") << QByteArray("3.00") << 3 << 2 << false << false;
        QTest::newRow("3.00, 8-bit") << QByteArray("3.00") << 3 << 1 << false << false;
        QTest::newRow("3.00, bases first, wrapped") << QByteArray("3.00") << 3 << 2 << true << true;
        QTest::newRow("3.10 reads as 3") << QByteArray("3.10") << 3 << 2 << false << false;
        QTest::newRow("blank version reads as 2") << QByteArray("    ") << 2 << 2 << false << false;
        QTest::newRow("text version reads as 2") << QByteArray("v3.0") << 2 << 2 << false << false;
        QTest::newRow("sample size 4 reads bytes") << QByteArray("3.00") << 3 << 4 << false << false;
        QTest::newRow("sample size 0 reads bytes, v2") << QByteArray("2.00") << 2 << 0 << true << false;
    }

    void readsEveryLayout()
    {
        QFETCH(QByteArray, version);
        QFETCH(int, layout);
        QFETCH(int, sampleSize);
        QFETCH(bool, wrapper);
        QFETCH(bool, basesFirst);
        ScfBuilder builder = smallFile();
        builder.setVersion(version, layout)
            .setSampleSize(sampleSize)
            .setWrapper(wrapper)
            .setBasesFirst(basesFirst);
        const auto chromat = readScf(builder.build());
        QVERIFY(chromat->isValid());
        QCOMPARE(chromat->getTypeName(), QByteArray("SCF"));
        QCOMPARE(chromat->getFileName(), QStringLiteral("trace.scf"));

        const ChromatContents read = readContents(*chromat);
        // Only a sample size of exactly 2 reads 16-bit values. The rows with sizes 0, 1 and 4 all
        // expect the low bytes.
        const bool wide = sampleSize == 2;
        QVERIFY(read.traceA == (wide ? kTraceA : lowBytes(kTraceA)));
        QVERIFY(read.traceC == (wide ? kTraceC : lowBytes(kTraceC)));
        QVERIFY(read.traceG == (wide ? kTraceG : lowBytes(kTraceG)));
        QVERIFY(read.traceT == (wide ? kTraceT : lowBytes(kTraceT)));
        QCOMPARE(read.bases, QByteArray("ACgtN"));
        QVERIFY(read.peaks == std::vector<int>({1, 2, 3, 4, 70000}));
        // Each quality is the probability, at that base's index, from the list of the called
        // letter, in either case. A at 0 gives 11, C at 1 gives 22, g at 2 gives 33, t at 3 gives
        // 44, and N has no list, so it gives 0.
        QVERIFY(read.qualities == std::vector<unsigned char>({11, 22, 33, 44, 0}));
        QCOMPARE(read.parameters, Comments({{"LANE", "4"}, {"NAME", "clone"}}));
        // SCF holds no raw dye data, so the raw traces stay empty.
        QVERIFY(read.rawA.empty() && read.rawC.empty() && read.rawG.empty() && read.rawT.empty());
    }

    // The stored values are pinned here so that the builder and the reader
    // cannot agree on a wrong coding.
    void version3SecondDifferences_data()
    {
        QTest::addColumn<int>("sampleSize");
        QTest::addColumn<Samples>("trace");
        QTest::addColumn<QByteArray>("stored");
        // 10, 20, 20 has first differences 10, 10, 0 and second differences 10, 0, -10, which is
        // 0x0a 0x00 0xf6 as signed bytes. In the 16-bit row, 0, 100, 100, 50 gives 0, 100, -100,
        // -50, stored as big-endian words.
        QTest::newRow("8-bit") << 1 << Samples{10, 20, 20} << QByteArray("\x0a\x00\xf6", 3);
        QTest::newRow("16-bit") << 2 << Samples{0, 100, 100, 50}
                                << QByteArray("\x00\x00\x00\x64\xff\x9c\xff\xce", 8);
    }

    void version3SecondDifferences()
    {
        QFETCH(int, sampleSize);
        QFETCH(Samples, trace);
        QFETCH(QByteArray, stored);
        ScfBuilder builder;
        builder.setSampleSize(sampleSize).setTraces(trace, trace, trace, trace);
        const QByteArray bytes = builder.build();
        // sections().samples is the offset of the sample section in the built bytes. Its first
        // bytes are trace A's, since all four traces are equal here.
        QCOMPARE(bytes.mid(builder.sections().samples, stored.size()), stored);
        Samples a;
        readScf(bytes)->getTraceA(a);
        QVERIFY(a == trace);
    }

    void comments_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<Comments>("expected");
        // Keys and values are trimmed of blanks and tabs, and a repeated key keeps its first
        // value. Reading stops at an empty line, at a line without '=', at a line with no line
        // feed, or at the first NUL.
        QTest::newRow("trimmed, first occurrence wins")
            << QByteArray("NAME= clone 7 \nNAME=other\nSIGN=A=12,C=7\n")
            << Comments{{"NAME", "clone 7"}, {"SIGN", "A=12,C=7"}};
        QTest::newRow("empty line ends the block")
            << QByteArray("LANE=3\n\nNAME=x\n") << Comments{{"LANE", "3"}};
        QTest::newRow("line without '=' ends the block")
            << QByteArray("LANE=3\nno pair here\nNAME=x\n") << Comments{{"LANE", "3"}};
        QTest::newRow("last line without line feed ignored")
            << QByteArray("LANE=3\nNAME=x") << Comments{{"LANE", "3"}};
        QTest::newRow("carriage returns")
            << QByteArray("NAME=x\r\nLANE=3\r\n") << Comments{{"LANE", "3"}, {"NAME", "x"}};
        QTest::newRow("tabs around key and value")
            << QByteArray("\tMACH \t=\tbox 1\t\n") << Comments{{"MACH", "box 1"}};
        // These two rows give the length explicitly because the literals contain NUL, which the
        // one-argument constructor would stop at. In the second row the NUL cuts "LA" before its
        // line feed, so that line is dropped.
        QTest::newRow("text ends at the first NUL")
            << QByteArray("NAME=x\nLANE=3\n\0SPAC=9\n", 21) << Comments{{"LANE", "3"}, {"NAME", "x"}};
        QTest::newRow("NUL inside a line")
            << QByteArray("NAME=x\nLA\0NE=3\n", 15) << Comments{{"NAME", "x"}};
        QTest::newRow("empty key") << QByteArray("=v\nK=\n") << Comments{{"", "v"}, {"K", ""}};
        QTest::newRow("no line feed at all") << QByteArray("NAME=x") << Comments{};
        QTest::newRow("no '=' at all") << QByteArray("some\ntext\n") << Comments{};
        QTest::newRow("only line feeds") << QByteArray("\n\n\n") << Comments{};
        QTest::newRow("only NULs") << QByteArray(40, '\0') << Comments{};
        QTest::newRow("empty block") << QByteArray() << Comments{};
    }

    void comments()
    {
        QFETCH(QByteArray, block);
        QFETCH(Comments, expected);
        ScfBuilder builder;
        builder.setComments(block);
        Comments read;
        readScf(builder.build())->getAllParameters(read);
        QCOMPARE(read, expected);
    }

    // Each alias row stores "KEY=v KEY" and expects "v KEY" from its getter, so a value read under
    // the wrong key would show.
    void runInformation_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("getter");
        QTest::addColumn<QByteArray>("expected");
        // getter: index into the table in runInformation()
        const struct
        {
            const char* key;
            int getter;
        } keys[] = {{"COMM", 0}, {"cmnt", 0}, {"NOTE", 0}, {"DYEP", 1}, {"dye_primer", 1},
                    {"SPAC", 3}, {"avg_spacing", 3}, {"STRT", 4}, {"STOP", 5}, {"GELN", 6},
                    {"gel_name", 6}, {"LANE", 7}, {"lane_number", 7}, {"NAME", 8},
                    {"sample_name", 8}, {"SRCE", 9}, {"source", 9}, {"MACH", 10},
                    {"machine_name", 10}};
        for (const auto& k : keys)
            QTest::newRow(k.key) << (QByteArray(k.key) + "=v " + k.key + "\n") << k.getter
                                 << (QByteArray("v ") + k.key);
        // The getter turns the '=' inside each signal pair into ':'.
        QTest::newRow("signal strengths") << QByteArray("SIGN=A=1,C=2,G=3,T=4\n") << 2
                                          << QByteArray("A:1,C:2,G:3,T:4");
        // The first alias in the getter's own order wins wherever it appears in the block: COMM
        // before cmnt before NOTE.
        QTest::newRow("key order beats file order")
            << QByteArray("NOTE=c\ncmnt=b\nCOMM=a\n") << 0 << QByteArray("a");
        QTest::newRow("second alias used") << QByteArray("NOTE=c\ncmnt=b\n") << 0 << QByteArray("b");
        QTest::newRow("keys are case-sensitive") << QByteArray("name=x\n") << 8 << QByteArray();
        QTest::newRow("absent") << QByteArray("OTHR=x\n") << 10 << QByteArray();
        // These three getters return empty even when a matching key is in the block.
        QTest::newRow("tube never read") << QByteArray("TUBE=x\n") << 11 << QByteArray();
        QTest::newRow("matrix never read") << QByteArray("MTXF=x\n") << 12 << QByteArray();
        QTest::newRow("lanes never read") << QByteArray("NLNE=x\n") << 13 << QByteArray();
    }

    void runInformation()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, getter);
        QFETCH(QByteArray, expected);
        using Getter = QByteArray (Chromat::*)() const;
        // The order of this table is the index used by runInformation_data, so moving an entry
        // makes those rows test a different getter.
        const Getter getters[] = {
            &Chromat::getComment, &Chromat::getMobility, &Chromat::getSignalStrengths,
            &Chromat::getSpacing, &Chromat::getRunStart, &Chromat::getRunStop,
            &Chromat::getGelName, &Chromat::getLane, &Chromat::getSampleName,
            &Chromat::getModel, &Chromat::getMachineName, &Chromat::getTube,
            &Chromat::getMatrix, &Chromat::getNumLanes};
        ScfBuilder builder;
        builder.setComments(block);
        const auto chromat = readScf(builder.build());
        const Getter read = getters[getter];
        // The getters are called through the Chromat base with a pointer to member.
        QCOMPARE((chromat.get()->*read)(), expected);
    }

    void basesEndAtNul()
    {
        // A NUL call ends the base text; the peak indexes are all kept.
        for (int layout : {2, 3}) {
            ScfBuilder builder = smallFile();
            builder.setVersion(layout == 2 ? "2.00" : "3.00", layout)
                .setBases(QByteArray("AC\0GT", 5), {1, 2, 3, 4, 5});
            const ChromatContents read = readContents(*readScf(builder.build()));
            QCOMPARE(read.bases, QByteArray("AC"));
            QCOMPARE(read.peaks.size(), size_t(5));
            QVERIFY(read.qualities == std::vector<unsigned char>({11, 22}));
        }
    }

    void baseCountUsesLowSixteenBits()
    {
        ScfBuilder builder = smallFile();
        // 0x10000 + 3 keeps only its low 16 bits, 3, so the first three calls and peaks are read.
        builder.setVersion("2.00", 2).setBaseCount(0x10000 + 3);
        const ChromatContents read = readContents(*readScf(builder.build()));
        QCOMPARE(read.bases, QByteArray("ACg"));
        QCOMPARE(read.peaks.size(), size_t(3));
    }

    void emptySections()
    {
        // A builder with nothing set still makes a valid file whose sections all read empty.
        ScfBuilder builder;
        const auto chromat = readScf(builder.build());
        const ChromatContents read = readContents(*chromat);
        QVERIFY(chromat->isValid());
        QVERIFY(read.traceA.empty() && read.peaks.empty() && read.qualities.empty());
        QVERIFY(read.bases.isEmpty() && read.parameters.empty());
    }

    // Counts, offsets and sizes from the header never lead to a read outside
    // the data nor to an allocation the data cannot back.
    void damagedHeadersAreRefused_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("wrapper");
        QTest::addColumn<Edit>("edit");
        const auto s = smallFile().sections();
        // In the default order the comment section starts where the base section ends, so placing
        // the bases here puts them past the data once the comments are empty.
        const int basesEnd = s.comments;
        for (int layout : {2, 3}) {
            const QByteArray v = "v" + QByteArray::number(layout) + ": ";
            auto row = [&](const char* name, bool wrapper, Edit edit) {
                QTest::newRow(v + name) << layout << wrapper << edit;
            };
            row("one sample point too many", false,
                [](ScfBuilder& b) {
                    // With the bases first and no comments, the samples are the last section, so
                    // one extra point runs exactly one sample past the end.
                    b.setSampleCount(int(kTraceA.size()) + 1).setBasesFirst(true).setComments("");
                });
            row("sample count INT_MAX", false, [](ScfBuilder& b) { b.setSampleCount(INT_MAX); });
            // Four times this count is 2^31, one past INT_MAX, so a size computed in int would
            // overflow.
            row("sample count INT_MAX / 4 + 1", false,
                [](ScfBuilder& b) { b.setSampleCount(INT_MAX / 4 + 1); });
            row("negative sample count", false, [](ScfBuilder& b) { b.setSampleCount(-1); });
            row("negative sample offset", false, [](ScfBuilder& b) { b.setSamplesOffset(-4); });
            // These offsets point inside the bytes only when the 128-byte wrapper is counted, so
            // they must be checked against the SCF data itself.
            row("sample offset into the wrapper", true,
                [](ScfBuilder& b) { b.setSamplesOffset(-128); });
            row("sample offset INT_MAX behind wrapper", true,
                [](ScfBuilder& b) { b.setSamplesOffset(INT_MAX); });
            row("sample offset near INT_MAX", false,
                [](ScfBuilder& b) { b.setSamplesOffset(INT_MAX - 7); });
            row("one base too many", false, [](ScfBuilder& b) { b.setBaseCount(6).setComments(""); });
            row("base section ends past the data", false,
                [basesEnd](ScfBuilder& b) { b.setBasesOffset(basesEnd).setComments(""); });
            row("negative base offset", false, [](ScfBuilder& b) { b.setBasesOffset(INT_MIN); });
            row("base offset near INT_MAX", true,
                [](ScfBuilder& b) { b.setBasesOffset(INT_MAX - 3).setBaseCount(0xFFFF); });
            // smallFile's comment block is 18 bytes, so 19 reads one byte past the end.
            row("comment size past the data", false,
                [](ScfBuilder& b) { b.setCommentsSize(19); });
            row("negative comment size", false, [](ScfBuilder& b) { b.setCommentsSize(-1); });
            row("comment size INT_MAX", false, [](ScfBuilder& b) { b.setCommentsSize(INT_MAX); });
            row("negative comment offset", false, [](ScfBuilder& b) { b.setCommentsOffset(-18); });
            row("comment offset past the data", true,
                [](ScfBuilder& b) { b.setCommentsOffset(INT_MAX - 1); });
        }
    }

    void damagedHeadersAreRefused()
    {
        QFETCH(int, layout);
        QFETCH(bool, wrapper);
        QFETCH(Edit, edit);
        ScfBuilder builder = smallFile();
        builder.setVersion(layout == 2 ? "2.00" : "3.00", layout).setWrapper(wrapper);
        edit(builder);
        // The refusal has to come from the ScfParser constructor itself, before any getter runs.
        QVERIFY_THROWS_EXCEPTION(DataAccessException, ScfParser(builder.build(), QString()));
    }

    void truncatedFilesAreRefused()
    {
        for (bool basesFirst : {false, true}) {
            ScfBuilder builder = smallFile();
            builder.setBasesFirst(basesFirst);
            const QByteArray whole = builder.build();
            const ScfBuilder::Sections s = builder.sections();
            // 100 and 127 are shorter than the 128-byte header. The other sizes end one byte into
            // the samples, one byte into the bases, or one byte short of the whole file. Both
            // section orders are tried, so samples and bases are each cut as the later section.
            for (int size : {100, 127, s.samples + 1, s.bases + 1, s.end - 1}) {
                QVERIFY_THROWS_EXCEPTION(DataAccessException, ScfParser(whole.left(size), QString()));
            }
            // The untouched file reads, so each refusal above comes from the cut alone.
            QVERIFY(ScfParser(whole, QString()).isValid());
        }
    }

    // Every SCF file of the test data reads, or is refused as damaged.
    void realFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("bases");
        QTest::addColumn<int>("comments");
        const struct
        {
            const char* file;
            int samples;
            int bases;
            int comments; // -1: refused with DataAccessException
        } files[] = {
            {"biojava-legacy/nocomment.scf", 11795, 990, 0},
            {"biojava-legacy/normal.scf", 11795, 990, 22},
            {"biojava-legacy/offset.scf", 9693, 796, 5},
            {"bioperl/13-pilE-F.scf", 8665, 427, 0},
            {"bioperl/chad100.scf", 8893, 761, 12},
            {"bioperl/version2.scf", 14107, 1106, 12},
            {"bioperl/version3.scf", 14107, 1106, 12},
            {"bioruby/test_chromatogram_scf_v2.scf", 5236, 436, 14},
            {"bioruby/test_chromatogram_scf_v3.scf", 5236, 436, 14},
            {"derived/310_from_abi.scf", 9826, 868, 14},
            {"derived/310_from_abi_v2.scf", 9826, 868, 14},
            {"derived/A01_8bit_v2.scf", 11025, 938, 13},
            {"derived/A01_8bit_v3.scf", 11025, 938, 13},
            {"jillion/GBKAK82TF.scf", 11833, 1019, 30},
            {"jillion/containsGaps.scf", 9798, 5, 13},
            {"jillion/version2.scf", 1488, 123, 0},
            {"jillion/version3.scf", 1488, 123, 2},
            {"seqtrace/forward.scf", 10757, 730, 12},
            {"seqtrace/forward_altcomments.scf", 10757, 730, 11},
            {"seqtrace/error-bad_codeset.scf", 0, 0, -1},
            {"seqtrace/error-bad_samp_size.scf", 0, 0, -1},
            {"seqtrace/error-base_call_locs.scf", 0, 0, -1},
            {"seqtrace/error-missing_bases.scf", 0, 0, -1},
            {"seqtrace/error-missing_comments.scf", 0, 0, -1},
            {"seqtrace/error-wrong_version.scf", 0, 0, -1},
        };
        for (const auto& f : files)
            QTest::newRow(f.file) << QString::fromLatin1(f.file) << f.samples << f.bases << f.comments;
    }

    void realFiles()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        QFETCH(int, samples);
        QFETCH(int, bases);
        QFETCH(int, comments);
        const QByteArray data = readFile(file);
        QVERIFY2(ScfChromat::isScf(data), qPrintable(file));
        if (comments < 0) {
            QVERIFY_THROWS_EXCEPTION(DataAccessException, ScfParser(data, file));
            return;
        }
        const auto chromat = readScf(data);
        const ChromatContents read = readContents(*chromat);
        for (const Samples* trace : {&read.traceA, &read.traceC, &read.traceG, &read.traceT})
            QCOMPARE(int(trace->size()), samples);
        QCOMPARE(int(read.bases.size()), bases);
        QCOMPARE(int(read.peaks.size()), bases);
        QCOMPARE(int(read.qualities.size()), bases);
        QCOMPARE(int(read.parameters.size()), comments);
        // Unlike the peak 70000 in smallFile, every peak of a real file must fall inside its
        // trace.
        for (int peak : read.peaks)
            QVERIFY(peak >= 0 && peak < samples);
    }

    // Files written in both layouts from the same trace read the same.
    void layoutPairsAgree_data()
    {
        QTest::addColumn<QString>("v2");
        QTest::addColumn<QString>("v3");
        QTest::newRow("bioperl") << "bioperl/version2.scf" << "bioperl/version3.scf";
        QTest::newRow("bioruby") << "bioruby/test_chromatogram_scf_v2.scf"
                                 << "bioruby/test_chromatogram_scf_v3.scf";
        QTest::newRow("jillion") << "jillion/version2.scf" << "jillion/version3.scf";
        QTest::newRow("8-bit") << "derived/A01_8bit_v2.scf" << "derived/A01_8bit_v3.scf";
        QTest::newRow("16-bit") << "derived/310_from_abi_v2.scf" << "derived/310_from_abi.scf";
    }

    // Each pair was written from one trace in layout 2 and in layout 3, so the samples must decode
    // to the same values.
    void layoutPairsAgree()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, v2);
        QFETCH(QString, v3);
        const auto a = readScf(readFile(v2));
        const auto b = readScf(readFile(v3));
        QVERIFY(a->isValid() && b->isValid());
        compareSamples(readContents(*a), readContents(*b));
    }

    void realFileBehindWrapper()
    {
        REQUIRE_TESTDATA();
        for (const char* file : {"seqtrace/forward.scf", "bioperl/chad100.scf"}) {
            const QByteArray plain = readFile(QString::fromLatin1(file));
            const ChromatContents a = readContents(*readScf(plain));
            // The 128 filler bytes of 0x7f are not a header, so the magic is only found behind
            // them, and the contents must match the plain read.
            const ChromatContents b = readContents(*readScf(QByteArray(128, '\x7f') + plain));
            QVERIFY(a.sameData(b));
        }
    }
};

QTEST_GUILESS_MAIN(TestScf)
#include "test_scf.moc"

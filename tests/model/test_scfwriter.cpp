/*
 * Checks ScfWriter::fileContents() on TraceData documents built from a FakeChromat or from an ABIF
 * image made by AbifBuilder, sometimes edited first. Two cases compare bytes and offsets directly,
 * pinning the section order: a 128-byte header, then bases, samples and comments. The others read
 * the output back through ScfParser or documentFrom and compare traces, bases, peaks, qualities
 * and comments. The comments cases are data-driven: each row sets the format, parameters and run
 * information before saving.
 */
#include "scfwriter.h"

#include "abifbuilder.h"
#include "fakechromat.h"
#include "writertesting.h"

#include <QTest>

using namespace writertesting;
using Comments = std::map<QByteArray, QByteArray>;
using Samples = std::vector<unsigned short>;

namespace {

// Joins the be16 encoding of each value in order, so a sample channel can be written as plain
// numbers, negatives included.
QByteArray be16s(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += be16(v);
    return out;
}

// The information a document converted from another format carries.
struct Info
{
    InfoIndex index;
    QString value;
};

} // namespace

// QTest columns and QFETCH need these types registered with Qt's meta-type system.
Q_DECLARE_METATYPE(Comments)
Q_DECLARE_METATYPE(std::vector<Info>)

class TestScfWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Header, base section, second differences and comment block, byte for
    // byte: deleted bases are left out, each quality stands in its call's
    // channel, a shorter trace is padded with zeros.
    void layout()
    {
        FakeChromat c;
        c.bases = "AcTN";
        c.peaks = {0, 1, 2, 3};
        c.qualities = {30, 20, 40, 5};
        c.traceA = {0, 100, 100, 50};
        c.traceC = {1, 2, 3, 4};
        c.traceG = {0, 0, 0, 0};
        c.traceT = {5};
        c.parameters = {{"NAME", "x"}};
        TraceData doc(&c);
        QVERIFY(doc.mHasQuality);
        TraceDataEditor(&doc).replaceBases(2, 1, QStringLiteral("_"), false);

        // Header: 4 samples at offset 155 (128 + 12 peak bytes + 12 probability bytes + 3 bases),
        // 3 bases at 128, and 7 comment bytes at 187 (155 + 4 channels × 4 samples × 2 bytes).
        // Then come version 3.00, 2-byte samples and zeros up to 128 bytes.
        QByteArray expected = ".scf" + be32(4) + be32(155) + be32(3) + be32(0) + be32(0)
                              + be32(128) + be32(7) + be32(187) + "3.00" + be32(2) + be32(0)
                              + be32(0) + be32(0) + QByteArray(72, '\0');
        // Peaks of the kept A, c and N; the deleted T's peak 2 is gone.
        expected += be32(0) + be32(1) + be32(3);
        // Probability rows for A, C, G and T: A's 30 under A, c's 20 under C, and nothing for N,
        // whose 5 is dropped.
        expected += QByteArray("\x1e\0\0" "\0\x14\0" "\0\0\0" "\0\0\0", 12) + "AcN";
        // Each channel holds differences of differences, counted from zero: A 0,100,100,50 gives
        // 0,100,0,-50 and then 0,100,-100,-50; T padded to 5,0,0,0 gives 5,-10,5,0.
        expected += be16s({0, 100, -100, -50}) + be16s({1, 0, 0, 0}) + be16s({0, 0, 0, 0})
                    + be16s({5, -10, 5, 0});
        expected += "NAME=x\n";

        QCOMPARE(ScfWriter(&doc).fileContents(), expected);
    }

    // What is written reads back as the document: traces (padded to the
    // longest), kept bases, their peaks, and the quality of each A, C, G or
    // T call.
    void readsBack()
    {
        const auto c = FakeChromat::make("ACGTNacgtRACGTACGTAC", 10, 12);
        c->qualities = {12, 40, 33, 8, 7, 50, 21, 19, 60, 5, 44, 30, 29, 3, 18, 9, 62, 14, 27, 36};
        // T ends 30 samples early and must come back padded.
        c->traceT.resize(c->traceT.size() - 30);
        // The largest 16-bit sample must survive the difference encoding.
        c->traceG[3] = 65535;
        EditedDocument e(std::make_unique<TraceData>(c.get()));
        TraceData& doc = *e.doc;
        QVERIFY(doc.mHasQuality);
        e.replace(3, "__");
        e.insertN(7, false);
        e.replace(0, "g");

        const auto back = documentFrom(ScfWriter(&doc).fileContents());
        Samples padded = doc.mAnalyzedTraceT;
        padded.resize(size_t(doc.mAnalyzedLength), 0);
        QVERIFY(back->mAnalyzedTraceA == doc.mAnalyzedTraceA);
        QVERIFY(back->mAnalyzedTraceC == doc.mAnalyzedTraceC);
        QVERIFY(back->mAnalyzedTraceG == doc.mAnalyzedTraceG);
        QVERIFY(back->mAnalyzedTraceT == padded);
        QCOMPARE(back->mBases, keptBases(doc));
        QCOMPARE(back->mPeakPositions, keptPeaks(doc));
        const QByteArray bases = keptBases(doc);
        const std::vector<unsigned char> qualities = e.expectedQualities();
        // SCF keeps a quality only in a called base's channel, so N, R and other codes read back
        // as 0.
        for (int i = 0; i < bases.size(); ++i) {
            const bool called = QByteArray("ACGTacgt").contains(bases[i]);
            QCOMPARE(int(back->mQualities[size_t(i)]), called ? int(qualities[size_t(i)]) : 0);
        }
    }

    // The comment block: the parameters, and for a document read from
    // another format the run information under the keys the reader looks up
    // first (empty values left out, a parameter of the same key kept). Line
    // breaks become blanks and '=' in a key becomes ':', so every key and
    // value reads back.
    void comments_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<Comments>("tags");
        QTest::addColumn<std::vector<Info>>("info");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<Comments>("readBack");

        QTest::newRow("read from SCF: parameters only")
            << "SCF" << Comments{{"NAME", "a"}, {"LANE", "3"}}
            << std::vector<Info>{{INFO_SAMPLE_NAME, "other"}, {INFO_COMMENT, "c"}}
            << QByteArray("LANE=3\nNAME=a\n") << Comments{{"LANE", "3"}, {"NAME", "a"}};
        // Values are written untrimmed and trimmed on reading (' s1 ' reads back as 's1'). The
        // blank model counts as empty, and the sample ID and matrix give no line.
        QTest::newRow("converted: run information added")
            << "ABIF" << Comments{{"LANE1", "    5 "}, {"TUBE1", "A1"}}
            << std::vector<Info>{{INFO_SAMPLE_NAME, " s1 "},
                                 {INFO_LANE, "5"},
                                 {INFO_SIGNAL_STRS, "A = 1, C = 2, G = 3, T = 4"},
                                 {INFO_INSTR_MODEL, "   "},
                                 {INFO_SAMPLE_ID, "tube"},
                                 {INFO_MATRIX, "matrix"},
                                 {INFO_RUN_START, "2004-15-03 09:05:30"}}
            << QByteArray("LANE=5\nLANE1=    5 \nNAME= s1 \nSIGN=A = 1, C = 2, G = 3, T = 4\n"
                          "STRT=2004-15-03 09:05:30\nTUBE1=A1\n")
            << Comments{{"LANE", "5"},
                        {"LANE1", "5"},
                        {"NAME", "s1"},
                        {"SIGN", "A = 1, C = 2, G = 3, T = 4"},
                        {"STRT", "2004-15-03 09:05:30"},
                        {"TUBE1", "A1"}};
        QTest::newRow("a parameter keeps its value")
            << "ABIF" << Comments{{"NAME", "from tags"}}
            << std::vector<Info>{{INFO_SAMPLE_NAME, "from info"}}
            << QByteArray("NAME=from tags\n") << Comments{{"NAME", "from tags"}};
        // Each '\r' and each '\n' becomes a blank, so 'x\r\ny\n' is written as 'x  y '; an '='
        // inside a value stays and reads back whole.
        QTest::newRow("line breaks and '=' made safe")
            << "SCF" << Comments{{"S/N=1", "a\nb"}, {"CMNT1", "x\r\ny\n"}, {"K", "v=w"}}
            << std::vector<Info>{} << QByteArray("CMNT1=x  y \nK=v=w\nS/N:1=a b\n")
            << Comments{{"CMNT1", "x  y"}, {"K", "v=w"}, {"S/N:1", "a b"}};
    }

    void comments()
    {
        QFETCH(QString, format);
        QFETCH(Comments, tags);
        QFETCH(std::vector<Info>, info);
        QFETCH(QByteArray, block);
        QFETCH(Comments, readBack);

        const auto c = FakeChromat::make("ACGT");
        TraceData doc(c.get());
        doc.mInfo[INFO_FORMAT].value = format;
        doc.mTags = tags;
        for (const Info& i : info)
            doc.mInfo[i.index].value = i.value;

        const QByteArray saved = ScfWriter(&doc).fileContents();
        // The comment block is written last, and its length is the header's comment size.
        QVERIFY(saved.endsWith(block));
        const ScfParser parser(saved, QString());
        QCOMPARE(parser.header().commentsSize, int(block.size()));
        QCOMPARE(parser.comments(), readBack);
    }

    // Run information an ABIF file stores as 32-bit integers and C strings
    // reaches the comment block with its values.
    void abifRunInformationKept()
    {
        AbifBuilder b;
        b.text("FWO_", 1, "GATC");
        for (int n = 9; n <= 12; ++n)
            b.shorts("DATA", n, {0, 50, 10});
        b.text("PBAS", 1, "A");
        b.shorts("PLOC", 1, {1});
        // SCAN and InVt are 4-byte big-endian integers, one of them negative; each comment key is
        // the tag name followed by its number.
        b.bytes("SCAN", 1, be32(16961), 5).elementSize = 4;
        b.bytes("InVt", 1, be32(-1500), 5).elementSize = 4;
        // CTOw's text ends at its NUL; HCFG has none and keeps all four bytes.
        b.bytes("CTOw", 1, QByteArray("1st BASE\0", 9), 19);
        b.bytes("HCFG", 2, "37XX", 19); // no NUL
        const auto doc = documentFrom(b.build());

        const ScfParser parser(ScfWriter(doc.get()).fileContents(), QString());
        const Comments comments = parser.comments();
        const std::pair<QByteArray, QByteArray> kept[] = {
            {"SCAN1", "16961"}, {"InVt1", "-1500"}, {"CTOw1", "1st BASE"}, {"HCFG2", "37XX"}};
        for (const auto& [key, value] : kept) {
            QVERIFY2(comments.count(key), key.constData());
            QCOMPARE(comments.at(key), value);
        }
    }

    // No bases: the samples follow the header directly.
    void emptyDocument()
    {
        const auto c = FakeChromat::make("A");
        c->bases.clear();
        c->peaks.clear();
        TraceData doc(c.get());
        const QByteArray saved = ScfWriter(&doc).fileContents();
        const ScfParser parser(saved, QString());
        // No bases: the samples start right after the 128-byte header, the four channels take 8
        // bytes per scan, and the file ends there with no comment bytes.
        QCOMPARE(parser.header().bases, 0);
        QCOMPARE(parser.header().samplesOffset, 128);
        QCOMPARE(parser.header().commentsOffset, 128 + 8 * doc.mAnalyzedLength);
        QCOMPARE(saved.size(), qsizetype(128 + 8 * doc.mAnalyzedLength));
        QVERIFY(parser.samplesA() == doc.mAnalyzedTraceA);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestScfWriter)
#include "test_scfwriter.moc"

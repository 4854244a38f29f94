#include "abiwriter.h"
#include "scfwriter.h"

#include "exceptions.h"
#include "tempfiles.h"
#include "testdata.h"
#include "tracedump.h"
#include "writertesting.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace writertesting;

namespace {

const QString PYTHON = QStringLiteral("/usr/bin/python3");

// For each file: "path TAB tag TAB values" for PBAS1, PCON1 and PLOC1 as
// Biopython reads them (bytes as numbers, "-" for a missing tag), or
// "path TAB ERROR".
const char BIOPYTHON_ITEMS[] = R"(
import sys
from Bio import SeqIO
for path in sys.argv[1:]:
    try:
        raw = SeqIO.read(path, "abi").annotations["abif_raw"]
    except Exception as e:
        print(path + "\tERROR\t" + type(e).__name__)
        continue
    for tag in ("PBAS1", "PCON1", "PLOC1"):
        if tag not in raw:
            print(path + "\t" + tag + "\t-")
            continue
        v = raw[tag]
        if isinstance(v, (bytes, str)):
            v = list(v.encode("latin-1") if isinstance(v, str) else v)
        elif not isinstance(v, (tuple, list)):
            v = [v]
        print(path + "\t" + tag + "\t" + ",".join(str(x % 256 if tag != "PLOC1" else x) for x in v))
)";

using BiopythonItems = std::map<QString, std::map<QByteArray, QByteArray>>;

bool haveBiopython()
{
    static const bool have =
        QProcess::execute(PYTHON, {QStringLiteral("-c"), QStringLiteral("import Bio.SeqIO")}) == 0;
    return have;
}

BiopythonItems biopythonItems(const QStringList& paths)
{
    BiopythonItems items;
    QProcess p;
    p.start(PYTHON, QStringList{QStringLiteral("-c"), QString::fromLatin1(BIOPYTHON_ITEMS)} + paths);
    if (!p.waitForFinished(120000))
        return items;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() == 3)
            items[QString::fromLocal8Bit(f[0])][f[1]] = f[2];
    }
    return items;
}

template <typename T>
QByteArray joined(const std::vector<T>& values)
{
    QByteArray out;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + QByteArray::number(int(values[i]));
    return out;
}

// The chromatogram files of the test data that open as one of the types.
void addRows(const QStringList& types)
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("type");
    int rows = 0;
    for (const QString& file : testdata::files()) {
        const auto doc = loadDocument(testdata::path(file));
        if (!doc)
            continue;
        const QByteArray type = doc->mInfo[INFO_FORMAT].value.toLatin1();
        if (types.contains(QString::fromLatin1(type))) {
            QTest::newRow(qPrintable(file)) << file << type;
            ++rows;
        }
    }
    if (rows == 0)
        QTest::newRow("none") << QString() << QByteArray();
}

struct Scenario
{
    const char* name;
    std::function<void(EditedDocument&)> edit;
};

// Edits as the user makes them, to longer, shorter, four bases or fewer,
// and empty sequences.
const Scenario SCENARIOS[] = {
    {"longer",
     [](EditedDocument& e) {
         const int n = int(e.doc->mBases.size());
         e.insertN(0, true);
         e.insertN(n, false);
         e.insertN(n / 2, true);
         e.insertN(n / 2, false);
         e.replace(n / 3, "A");
     }},
    {"shorter",
     [](EditedDocument& e) {
         const int n = int(e.doc->mBases.size());
         const int run = std::min(10, n / 2);
         e.replace(n / 2, QByteArray(run, '_'));
         e.replace(0, "_");
         e.replace(n - 1, "G");
     }},
    {"four bases",
     [](EditedDocument& e) {
         const int n = int(e.doc->mBases.size());
         e.keepOnly({0, n / 3, n / 2, n - 1});
     }},
    {"two bases",
     [](EditedDocument& e) {
         const int n = int(e.doc->mBases.size());
         e.insertN(n / 2, true);
         e.keepOnly({n / 2, n / 2 + 1});
     }},
    {"empty", [](EditedDocument& e) { e.keepOnly({}); }},
};

// io_lib shows the same bases ('-' for N), peaks and the quality of every
// A, C, G or T call.
void checkTraceDump(const QString& path, const QByteArray& bases, const std::vector<int>& peaks,
                    const std::vector<unsigned char>& qualities, TraceDump& peer)
{
    QString why;
    QVERIFY2(runTraceDump(path, peer, &why), qPrintable(why));
    QCOMPARE(peer.bases.size(), size_t(bases.size()));
    for (size_t i = 0; i < peer.bases.size(); ++i) {
        const char call = bases.at(qsizetype(i));
        if (peer.bases[i].call != '-' || (call != 'N' && call != 'n'))
            QCOMPARE(peer.bases[i].call, call);
        QCOMPARE(peer.bases[i].peak, peaks[i]);
        const int quality = peer.quality(i);
        if (quality >= 0)
            QCOMPARE(quality, qualities.empty() ? 0 : int(qualities[i]));
    }
}

// Comments as reading them back gives them: lines whole, ends trimmed.
QByteArray commentText(QByteArray text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    }
    return text.trimmed();
}

// What an edited ABIF save must hold.
struct Expected
{
    QByteArray bases;
    std::vector<int> peaks;
    std::vector<unsigned char> qualities;
    bool hasQualities = false;
};

} // namespace

class TestWriterPeers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An unedited ABIF save is the file it was read from, decompressed.
    void abifUnedited_data() { addRows({QStringLiteral("ABIF")}); }

    void abifUnedited()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        const QString path = testdata::path(file);
        const auto doc = loadDocument(path);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString saved = dir.filePath("copy.ab1");
        AbiWriter writer(doc.get(), false);
        writeChromatFile(writer, saved);
        QCOMPARE(readFileBytes(saved), readFileBytes(path));
    }

    // Edited ABIF saves (longer, shorter, four bases or fewer, empty) read
    // back as the document in this program and in io_lib, with every other
    // tag unchanged; the saves are kept for biopythonReadsEditedSaves.
    void abifEdited_data() { addRows({QStringLiteral("ABIF")}); }

    void abifEdited()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        const QString path = testdata::path(file);
        const QByteArray source = readFileBytes(path);
        const AbiParser sourceParser(source, path);
        const bool hasQualities = sourceParser.findEntry("PCON1") != nullptr;

        if (!sourceParser.findEntry("PBAS1") || !sourceParser.findEntry("PLOC1")) {
            // nothing to patch: an edited save is refused
            EditedDocument e(loadDocument(path));
            QVERIFY_THROWS_EXCEPTION(InvalidChromatException,
                                     AbiWriter(e.doc.get(), true).fileContents());
            return;
        }

        QVERIFY(mSaves.isValid());
        const QString dir = mSaves.filePath(QString::number(mFileCount++));
        QVERIFY(QDir().mkpath(dir));
        // the source's bytes as Biopython sees them (it reads no gzip)
        const QString plainSource = dir + "/source.ab1";
        QVERIFY(writeFile(plainSource, source));
        const bool traceDump = testdata::haveProgram(QStringLiteral("trace_dump"));
        for (const Scenario& s : SCENARIOS) {
            EditedDocument e(loadDocument(path));
            QVERIFY(e.doc);
            s.edit(e);
            const QString saved = dir + "/" + QString::fromLatin1(s.name) + ".ab1";
            AbiWriter writer(e.doc.get(), true);
            writeChromatFile(writer, saved);
            const QByteArray bytes = readFileBytes(saved);

            checkReadsBackAs(bytes, e, hasQualities);
            QVERIFY2(!QTest::currentTestFailed(), s.name);
            checkOtherTagsUnchanged(source, bytes);
            QVERIFY2(!QTest::currentTestFailed(), s.name);
            const Expected x{keptBases(*e.doc), keptPeaks(*e.doc),
                             hasQualities ? e.expectedQualities() : std::vector<unsigned char>(),
                             hasQualities};
            // io_lib reads PBAS1 from its offset field even when the entry
            // holds the bases themselves (4 or fewer), as ABIF stores them, and
            // so refuses such a file whoever wrote it.
            const bool basesInEntry = x.bases.size() > 0 && x.bases.size() <= 4;
            if (traceDump && !basesInEntry) {
                TraceDump peer;
                checkTraceDump(saved, x.bases, x.peaks, x.qualities, peer);
                QVERIFY2(!QTest::currentTestFailed(), s.name);
            }
            mEditedSaves[plainSource][saved] = x;
        }
    }

    // Biopython reads PBAS1, PCON1 and PLOC1 of the edited saves as the
    // documents' bases, qualities and peaks, for every source it reads.
    void biopythonReadsEditedSaves()
    {
        if (!haveBiopython())
            QSKIP("Biopython (/usr/bin/python3) is not installed: its comparison is skipped");
        if (mEditedSaves.empty())
            QSKIP("no edited saves: abifEdited makes them");
        QStringList paths;
        for (const auto& [source, saves] : mEditedSaves) {
            paths << source;
            for (const auto& [saved, x] : saves)
                paths << saved;
        }
        const BiopythonItems items = biopythonItems(paths);
        int compared = 0;
        for (const auto& [source, saves] : mEditedSaves) {
            // Biopython refuses a few files (see the test data's notes)
            if (items.count(source) == 0 || items.at(source).count("ERROR"))
                continue;
            for (const auto& [saved, x] : saves) {
                QVERIFY2(items.count(saved), qPrintable(saved));
                const auto& tags = items.at(saved);
                QVERIFY2(tags.count("ERROR") == 0, qPrintable(saved));
                QCOMPARE(tags.at("PBAS1"), joined(std::vector<char>(x.bases.begin(), x.bases.end())));
                QCOMPARE(tags.at("PLOC1"), joined(x.peaks));
                QCOMPARE(tags.at("PCON1"), x.hasQualities ? joined(x.qualities) : QByteArray("-"));
                ++compared;
            }
        }
        QVERIFY(compared > 0);
    }

    // A file whose PCON1 counts one quality more or fewer than it has bases:
    // the document does not use them, but an edited save keeps every base's
    // own quality (the file's first values, in order), 0 where the file has
    // none, with as many values as bases; here and in Biopython.
    void qualityCountOtherThanBaseCount_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("delta");
        for (const char* file : {"biopython/3730.ab1", "biopython/3100.ab1",
                                 "nim-abif/A_forward.ab1", "jillion/5565810.ab1"}) {
            QTest::newRow(qPrintable(QString("%1 +1").arg(file))) << QString(file) << 1;
            QTest::newRow(qPrintable(QString("%1 -1").arg(file))) << QString(file) << -1;
        }
    }

    void qualityCountOtherThanBaseCount()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        QFETCH(int, delta);
        const QByteArray source = readFileBytes(testdata::path(file));
        std::vector<unsigned char> fileQualities;
        AbiParser(source, file).readByteArray("PCON1", fileQualities);
        const QByteArray patched = withQualityCountChanged(source, delta);
        QVERIFY(!patched.isEmpty());

        EditedDocument e(documentFrom(patched));
        const int n = int(e.doc->mBases.size());
        QVERIFY(n > 10);
        QCOMPARE(fileQualities.size(), size_t(n)); // the unpatched file has one each
        QVERIFY(!e.doc->mHasQuality);
        e.replace(n / 2, e.doc->mBases.at(n / 2) == 'A' ? "C" : "A");
        e.insertN(3, false);
        e.replace(0, "_");

        // the first min(bases, qualities) values belong to the bases in order
        std::vector<unsigned char> perBase = fileQualities;
        perBase.resize(size_t(std::min(n, n + delta)));
        perBase.resize(size_t(n), 0);
        std::vector<unsigned char> expected(perBase.begin() + 1, perBase.begin() + 4);
        expected.push_back(0); // the inserted base
        expected.insert(expected.end(), perBase.begin() + 4, perBase.end());

        AbiWriter writer(e.doc.get(), true);
        const QByteArray saved = writer.fileContents();
        const std::unique_ptr<TraceData> back = documentFrom(saved);
        QCOMPARE(back->mBases, keptBases(*e.doc));
        QCOMPARE(back->mQualities, expected);
        QVERIFY(std::count(expected.begin(), expected.end(), 0) < n / 2);

        if (!haveBiopython())
            QSKIP("Biopython (/usr/bin/python3) is not installed: its reading is not compared");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("saved.ab1");
        QVERIFY(writeFile(path, saved));
        const BiopythonItems items = biopythonItems({path});
        QVERIFY(items.count(path) && items.at(path).count("ERROR") == 0);
        QCOMPARE(items.at(path).at("PCON1"), joined(expected));
    }

    // The SCF save of every readable file reads back in io_lib's trace_dump
    // and scf_dump with the same bases, peaks and samples, and in this
    // program with the same information entries and parameters.
    void scfSave_data() { addRows({QStringLiteral("ABIF"), QStringLiteral("SCF")}); }

    void scfSave()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        QFETCH(QByteArray, type);
        const auto doc = loadDocument(testdata::path(file));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString saved = dir.filePath("saved.scf");
        ScfWriter writer(doc.get());
        writeChromatFile(writer, saved);

        const QByteArray bases = keptBases(*doc);
        const std::vector<int> peaks = keptPeaks(*doc);
        std::vector<unsigned short> traces[] = {doc->mAnalyzedTraceA, doc->mAnalyzedTraceC,
                                                doc->mAnalyzedTraceG, doc->mAnalyzedTraceT};
        for (auto& t : traces)
            t.resize(size_t(doc->mAnalyzedLength), 0);

        const auto back = loadDocument(saved);
        QVERIFY(back);
        QVERIFY(back->mAnalyzedTraceA == traces[0] && back->mAnalyzedTraceC == traces[1]
                && back->mAnalyzedTraceG == traces[2] && back->mAnalyzedTraceT == traces[3]);
        QCOMPARE(back->mBases, bases);
        QCOMPARE(back->mPeakPositions, peaks);

        // information and parameters
        std::map<QByteArray, QByteArray> tags;
        for (const auto& [key, value] : doc->mTags)
            tags.emplace(commentText(key).replace('=', ':'), commentText(value));
        const struct
        {
            InfoIndex index;
            const char* key;
        } written[] = {
            {INFO_SAMPLE_NAME, "NAME"}, {INFO_PLATE_LABEL, "GELN"}, {INFO_INSTR_MODEL, "SRCE"},
            {INFO_INSTR_NAME, "MACH"},  {INFO_RUN_START, "STRT"},   {INFO_RUN_STOP, "STOP"},
            {INFO_LANE, "LANE"},        {INFO_SPACING, "SPAC"},     {INFO_SIGNAL_STRS, "SIGN"},
            {INFO_MOBILITY, "DYEP"},    {INFO_COMMENT, "COMM"},
        };
        QCOMPARE(back->mInfo[INFO_FORMAT].value, QStringLiteral("SCF"));
        if (type == "SCF") {
            for (int i = INFO_SAMPLE_ID; i < INFO_COUNT; ++i)
                QCOMPARE(back->mInfo[i].value, doc->mInfo[i].value);
        } else {
            for (const auto& w : written) {
                QByteArray value = commentText(doc->mInfo[w.index].value.toLatin1());
                if (!value.isEmpty())
                    tags.emplace(w.key, value);
                if (w.index == INFO_SIGNAL_STRS)
                    value.replace('=', ':');
                QCOMPARE(back->mInfo[w.index].value, QString::fromLatin1(value));
            }
            for (InfoIndex unwritten : {INFO_SAMPLE_ID, INFO_NUM_LANES, INFO_MATRIX})
                QCOMPARE(back->mInfo[unwritten].value, QString());
        }
        QCOMPARE(back->mTags, tags);

        // io_lib
        if (!testdata::haveProgram(QStringLiteral("trace_dump"))
            || !testdata::haveProgram(QStringLiteral("scf_dump")))
            QSKIP("io_lib's trace_dump and scf_dump are not installed: their comparison is skipped");
        std::vector<unsigned char> qualities;
        doc->getQualitiesForSave(qualities);
        TraceDump peer;
        checkTraceDump(saved, bases, peaks, qualities, peer);
        QVERIFY(!QTest::currentTestFailed());
        for (size_t k = 0; k < 4; ++k)
            QVERIFY(std::equal(traces[k].begin(), traces[k].end(), peer.traces[k].begin(),
                               peer.traces[k].end()));
        QString why;
        QVERIFY2(runScfDump(saved, peer, &why), qPrintable(why));
        QCOMPARE(peer.points, doc->mAnalyzedLength);
        QCOMPARE(peer.bases.size(), size_t(bases.size()));
        for (size_t i = 0; i < peer.bases.size(); ++i) {
            QCOMPARE(peer.bases[i].call, bases.at(qsizetype(i)));
            QCOMPARE(peer.bases[i].peak, peaks[i]);
        }
        for (size_t k = 0; k < 4; ++k)
            QVERIFY(std::equal(traces[k].begin(), traces[k].end(), peer.traces[k].begin(),
                               peer.traces[k].end()));
    }

    // A 3730 file keeps its run information stored as 32-bit integers and C
    // strings in the comment block of its SCF save: the values Biopython
    // reads from the file.
    void scfSaveKeepsRunInformation()
    {
        REQUIRE_TESTDATA();
        const auto doc = loadDocument(testdata::path(QStringLiteral("biopython/3730.ab1")));
        if (!doc)
            QSKIP("biopython/3730.ab1 is not there");
        const ScfParser saved(ScfWriter(doc.get()).fileContents(), QString());
        const std::map<QByteArray, QByteArray>& comments = saved.comments();
        const std::pair<QByteArray, QByteArray> expected[] = {
            // 32-bit integers
            {"ARTN1", "0"}, {"EPVt1", "8500"}, {"InSc1", "8"}, {"InVt1", "1500"},
            {"LsrP1", "25000"}, {"PSZE1", "96"}, {"PXLB1", "3"}, {"SCAN1", "16961"},
            // C strings
            {"APrN1", "3730BDTv3-KB-DeNovo_v5.2"}, {"CTID1", "Run4582"}, {"CTOw1", "1st BASE"},
            {"HCFG1", "CE"}, {"HCFG2", "37XX"},
        };
        for (const auto& [key, value] : expected) {
            QVERIFY2(comments.count(key), key.constData());
            QCOMPARE(comments.at(key), value);
        }
    }

private:
    // The edited saves, by the plain copy of their source.
    QTemporaryDir mSaves;
    int mFileCount = 0;
    std::map<QString, std::map<QString, Expected>> mEditedSaves;
};

QTEST_GUILESS_MAIN(TestWriterPeers)
#include "test_writerpeers.moc"

#include "abiparser.h"
#include "chromat.h"
#include "chromatcontents.h"
#include "chromatfactory.h"
#include "dbyteparser.h"
#include "testdata.h"
#include "tracedump.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <map>
#include <memory>

namespace {

const QString PYTHON = QStringLiteral("/usr/bin/python3");

// For every file named, a line "=" TAB path, then every tag Biopython reads
// from it as bytes or numbers (key TAB hex of the bytes, or key TAB "#" and
// the numbers separated by blanks), then for each of A, C, G and T the raw
// trace Biopython reads from the tag that the dye order (FWO_1) gives the
// letter: DATA1 to DATA4 in that order (letter TAB "-" when there is none).
// A file Biopython does not read has only its "=" line. One run for all
// files: starting Python costs more than reading a file.
const char BIOPYTHON_DUMP[] = R"(
import sys
from Bio import SeqIO
for path in sys.argv[1:]:
    print("=\t" + path)
    try:
        raw = SeqIO.read(path, "abi").annotations["abif_raw"]
    except Exception:
        continue
    for key, value in raw.items():
        if isinstance(value, bytes):
            print(key + "\t" + value.hex())
        elif isinstance(value, (int, float)) and not isinstance(value, bool):
            print(key + "\t#" + repr(value))
        elif isinstance(value, tuple) and all(isinstance(v, (int, float)) for v in value):
            print(key + "\t#" + " ".join(repr(v) for v in value))
    order = raw.get("FWO_1", b"")
    if isinstance(order, bytes):
        order = order.decode("latin-1")
    for base in "ACGT":
        i = order.find(base)
        v = raw.get("DATA%d" % (i + 1)) if i >= 0 else None
        print(base + "\t" + ("-" if v is None else ",".join(str(x) for x in v)))
)";

// What Biopython reads from one file: its tags and the raw traces by letter.
struct BiopythonRead
{
    std::map<QByteArray, QByteArray> tags;
    std::map<char, QByteArray> raw;
};

// The chromatogram files of the test data, by what they read as.
QStringList chromatogramFiles(bool abifOnly)
{
    QStringList result;
    for (const QString& file : testdata::files()) {
        QFile f(testdata::path(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray type = readOutcome(f);
        if (type == "ABIF" || (!abifOnly && type == "SCF"))
            result << file;
    }
    return result;
}

void addRows(bool abifOnly)
{
    QTest::addColumn<QString>("file");
    const QStringList files = chromatogramFiles(abifOnly);
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << file;
    if (files.isEmpty())
        QTest::newRow("none") << QString();
}

// Biopython's reading of every file, by path; empty when Biopython is not
// there. A file it does not read is missing.
std::map<QString, BiopythonRead> biopythonReads(const QStringList& paths)
{
    std::map<QString, BiopythonRead> reads;
    if (paths.isEmpty())
        return reads;
    QProcess p;
    p.start(PYTHON, QStringList{QStringLiteral("-c"), QString::fromLatin1(BIOPYTHON_DUMP)} + paths);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return reads;
    BiopythonRead* read = nullptr;
    QString path;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        const QByteArray key = line.left(tab), value = line.mid(tab + 1);
        if (key == "=") {
            path = QString::fromLocal8Bit(value);
            read = nullptr;
        } else if (!read) {
            read = &reads[path];
        }
        if (!read)
            continue;
        if (key.size() == 1 && QByteArrayLiteral("ACGT").contains(key.at(0)))
            read->raw[key.at(0)] = value;
        else
            read->tags[key] = value.startsWith('#') ? value : QByteArray::fromHex(value);
    }
    return reads;
}

} // namespace

class TestPeers : public QObject
{
    Q_OBJECT

    bool mHaveBiopython = false;
    std::map<QString, BiopythonRead> mBiopython;

    // Biopython's reading of a file; null, with the reason, when there is
    // none.
    const BiopythonRead* biopython(const QString& path, const char*& why) const
    {
        why = "Biopython (/usr/bin/python3) is not installed: the comparison is skipped";
        if (!mHaveBiopython)
            return nullptr;
        why = "Biopython does not read it";
        const auto it = mBiopython.find(path);
        return it == mBiopython.end() ? nullptr : &it->second;
    }

private Q_SLOTS:
    void initTestCase()
    {
        mHaveBiopython = QProcess::execute(PYTHON, {QStringLiteral("-c"),
                                                    QStringLiteral("import Bio.SeqIO")}) == 0;
        if (!mHaveBiopython || testdata::dir().isEmpty())
            return;
        QStringList paths;
        for (const QString& file : chromatogramFiles(true))
            paths << testdata::path(file);
        mBiopython = biopythonReads(paths);
    }

    // Bases, peaks, the quality of every A, C, G or T call, the trace lengths
    // and every sample equal io_lib's, for every file both read.
    void traceDump_data() { addRows(false); }

    void traceDump()
    {
        REQUIRE_TESTDATA();
        if (!testdata::haveProgram(QStringLiteral("trace_dump")))
            QSKIP("io_lib's trace_dump is not installed: the comparison is skipped");
        QFETCH(QString, file);
        const QString path = testdata::path(file);
        TraceDump peer;
        QString why;
        if (!runTraceDump(path, peer, &why))
            QSKIP(qPrintable("trace_dump does not read it: " + why));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ChromatContents ours;
        readOutcome(f, &ours);

        const std::vector<unsigned short>* traces[] = {&ours.traceA, &ours.traceC, &ours.traceG,
                                                       &ours.traceT};
        for (size_t k = 0; k < 4; ++k) {
            QCOMPARE(int(traces[k]->size()), peer.points);
            QVERIFY(std::equal(traces[k]->begin(), traces[k]->end(), peer.traces[k].begin()));
        }
        QCOMPARE(ours.bases.size(), qsizetype(peer.bases.size()));
        for (size_t i = 0; i < peer.bases.size(); ++i) {
            const char call = ours.bases[qsizetype(i)];
            const char theirs = peer.bases[i].call;
            // io_lib shows an N call as '-'
            if (theirs != '-' || (call != 'N' && call != 'n'))
                QCOMPARE(call, theirs);
            QCOMPARE(ours.peaks[i], peer.bases[i].peak);
            const int quality = peer.quality(i);
            // a file without qualities shows 0 for every call there
            if (quality >= 0)
                QCOMPARE(ours.qualities.empty() ? 0 : int(ours.qualities[i]), quality);
        }
    }

    // Every tag under 100 bytes that is shown as text reads as Biopython reads
    // it: the characters of each string type up to the first NUL, and the
    // values of each integer and double type (bytes taken unsigned, as the
    // format defines them, where Biopython takes them signed).
    void biopythonTexts_data() { addRows(true); }

    void biopythonTexts()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        const QString path = testdata::path(file);
        const char* why = nullptr;
        const BiopythonRead* read = biopython(path, why);
        if (!read)
            QSKIP(why);
        const std::map<QByteArray, QByteArray>& theirs = read->tags;

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const std::unique_ptr<Chromat> chromat(createChromat(f));
        const AbiParser parser(chromat->sourceData(), path);
        std::map<int, int> compared; // by element type
        for (const auto& [key, entry] : parser.directory()) {
            const auto it = theirs.find(key);
            if (quint32(entry.dataSize) >= 100 || it == theirs.end())
                continue;
            const QByteArray ours = parser.tagAsText(key);
            switch (entry.elementType) {
            case ABI_TYPE_CHAR:
            case ABI_TYPE_PSTRING:
            case ABI_TYPE_CSTRING:
                QCOMPARE(ours, cutAtNul(it->second));
                break;
            case ABI_TYPE_BYTE:
            case ABI_TYPE_WORD:
            case ABI_TYPE_SHORT:
            case ABI_TYPE_LONG:
            case ABI_TYPE_DOUBLE: {
                QVERIFY2(it->second.startsWith('#'), key.constData());
                const QList<QByteArray> expected = it->second.mid(1).split(' ');
                const QList<QByteArray> read = ours.simplified().split(' ');
                QCOMPARE(read.size(), expected.size());
                for (qsizetype i = 0; i < read.size(); ++i) {
                    if (entry.elementType == ABI_TYPE_DOUBLE) {
                        const double e = expected[i].toDouble();
                        QVERIFY2(qAbs(read[i].toDouble() - e) <= 1e-5 * qAbs(e), key.constData());
                    } else {
                        const qint64 e = expected[i].toLongLong();
                        QCOMPARE(read[i].toLongLong(),
                                 entry.elementType == ABI_TYPE_BYTE ? e & 0xFF : e);
                    }
                }
                break;
            }
            default:
                continue;
            }
            ++compared[entry.elementType];
        }
        QVERIFY(compared[ABI_TYPE_CHAR] + compared[ABI_TYPE_PSTRING] > 0);
        // a file of a modern sequencer holds run information of both kinds
        const QByteArray model = parser.tagAsText("MODL1");
        if (model == "3730" || model == "3130" || model == "3500") {
            QVERIFY(compared[ABI_TYPE_LONG] > 0);
            QVERIFY(compared[ABI_TYPE_CSTRING] > 0);
        }
    }

    // Every raw trace getter reads the tag of its own dye, as Biopython
    // reads it.
    void biopythonRawTraces_data() { addRows(true); }

    void biopythonRawTraces()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        const QString path = testdata::path(file);
        const char* why = nullptr;
        const BiopythonRead* read = biopython(path, why);
        if (!read)
            QSKIP(why);
        const std::map<char, QByteArray>& theirs = read->raw;
        QCOMPARE(theirs.size(), size_t(4));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ChromatContents ours;
        QCOMPARE(readOutcome(f, &ours), QByteArray("ABIF"));
        const std::pair<char, const std::vector<short>*> traces[] = {
            {'A', &ours.rawA}, {'C', &ours.rawC}, {'G', &ours.rawG}, {'T', &ours.rawT}};
        for (const auto& [base, trace] : traces) {
            QByteArray text;
            for (size_t i = 0; i < trace->size(); ++i)
                text += (i ? "," : "") + QByteArray::number((*trace)[i]);
            QCOMPARE(text.isEmpty() ? QByteArray("-") : text, theirs.at(base));
        }
    }
};

QTEST_GUILESS_MAIN(TestPeers)
#include "test_peers.moc"

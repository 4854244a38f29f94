/*
 * Exercises createChromat, which takes an already opened QFile, inspects its bytes, possibly
 * through gzip, and returns a Chromat whose type name is the recognized format or "Unknown". Each
 * test writes its input with writeFile or writeGzipFile into a temporary directory owned by the
 * test object, opens it through the local open() helper, and checks the type name, the decoded
 * bases or sample name, and the state the caller's QFile is left in. Further tests drive the gzip
 * reader directly: its output cap, its header probe and many concatenated members. The last test
 * checks that a default Chromat yields nothing.
 */
#include "abifbuilder.h"
#include "chromat.h"
#include "chromatcontents.h"
#include "chromatfactory.h"
#include "dbyteparser.h"
#include "exceptions.h"
#include "gzip.h"
#include "scfbuilder.h"
#include "tempfiles.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Tests below compare against "ACGTN" and "sample", so these texts must stay in step with those
// assertions.
QByteArray smallAbif()
{
    AbifBuilder b;
    b.text("PBAS", 1, "ACGTN");
    b.text("SMPL", 1, "sample");
    return b.build();
}

// Returns null only when the file cannot be opened; otherwise the unique_ptr owns whatever
// createChromat returns, and recognitionByContent expects that to be non-null even for "Unknown"
// input.
std::unique_ptr<Chromat> open(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::unique_ptr<Chromat>(createChromat(file));
}

} // namespace

class TestChromatFactory : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    QString path(const QString& name) const { return mDir.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(mDir.isValid()); }

    void recognitionByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("gzip");
        QTest::addColumn<QByteArray>("type");
        const QByteArray abif = smallAbif();
        QTest::newRow("ABIF") << abif << false << QByteArray("ABIF");
        QTest::newRow("ABIF, gzip") << abif << true << QByteArray("ABIF");
        // 128 zero bytes precede the ABIF data, so after decompressing, the factory has to find
        // the ABIF mark at offset 128 as well as at 0.
        QTest::newRow("ABIF behind a wrapper, gzip")
            << QByteArray(128, '\0') + abif << true << QByteArray("ABIF");
        QByteArray both = abif;
        // Bytes 128 to 131 become ".scf" so both marks are present; the expected "ABIF" shows the
        // mark at offset 0 wins.
        both.replace(128, 4, ".scf");
        QTest::newRow("ABIF at 0 and .scf at 128") << both << false << QByteArray("ABIF");
        // An SCF file with no samples or bases whose comments start with an
        // "ABIF..." key has "ABIF" at 128, where a wrapped ABIF file has it.
        const QByteArray scfWithAbifAt128 =
            ScfBuilder().setComments("ABIF2=01:02:03\nSPAC=12.3\n").build();
        QCOMPARE(scfWithAbifAt128.mid(128, 4), QByteArray("ABIF"));
        // The expected "SCF" shows a mark at offset 0 is again chosen over "ABIF" at 128;
        // leftJustified pads the file to 300 bytes with NULs.
        QTest::newRow(".scf at 0 and ABIF at 128")
            << scfWithAbifAt128.leftJustified(300, '\0') << false << QByteArray("SCF");
        QTest::newRow("0 bytes") << QByteArray() << false << QByteArray("Unknown");
        QTest::newRow("1 byte") << QByteArray("\x1f") << false << QByteArray("Unknown");
        QTest::newRow("gzip magic only") << QByteArray("\x1f\x8b") << false << QByteArray("Unknown");
        // A gzip header followed by bytes that are not deflate data, padded to 400 bytes with
        // 0xff; the failed decompression must end in an "Unknown" Chromat, not an exception or
        // null.
        QTest::newRow("corrupt gzip")
            << QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03garbage that is no deflate data")
                   .leftJustified(400, '\xff')
            << false << QByteArray("Unknown");
        // Compressing zero bytes gives a gzip stream with empty output, which also reads as
        // "Unknown".
        QTest::newRow("empty gzip stream") << QByteArray() << true << QByteArray("Unknown");
        QTest::newRow("text") << QByteArray("This is a fake trace file.\n") << false
                              << QByteArray("Unknown");
    }

    void recognitionByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, gzip);
        QFETCH(QByteArray, type);
        // The data tag doubles as the file name, so each row writes its own file.
        const QString name = path(QTest::currentDataTag());
        QVERIFY(gzip ? writeGzipFile(name, bytes) : writeFile(name, bytes));
        QFile file(name);
        const auto chromat = open(file);
        QVERIFY(chromat);
        QCOMPARE(chromat->getTypeName(), type);
        // the caller's file is open for reading again, whatever path the bytes took
        QVERIFY(file.isOpen());
        QCOMPARE(file.openMode(), QIODevice::ReadOnly);
        // Only ABIF rows carry known bases; the name check shows the path reaches the Chromat for
        // plain and gzip input alike.
        if (type == "ABIF") {
            QByteArray bases;
            chromat->getBases(bases);
            QCOMPARE(bases, QByteArray("ACGTN"));
            QCOMPARE(chromat->getFileName(), name);
        }
    }

    // A name that is not ASCII reaches the chromatogram intact, for a plain
    // file and through the gzip reader alike.
    void nonAsciiFileName_data()
    {
        QTest::addColumn<bool>("gzip");
        QTest::newRow("plain") << false;
        QTest::newRow("gzip") << true;
    }

    void nonAsciiFileName()
    {
        QFETCH(bool, gzip);
        const QString name =
            path(QStringLiteral("Spur \u00c4\u00f6\u00df \u00e9 \u540d\u524d %1.ab1").arg(gzip));
        QVERIFY(gzip ? writeGzipFile(name, smallAbif()) : writeFile(name, smallAbif()));
        QFile file(name);
        const auto chromat = open(file);
        QVERIFY(chromat);
        QCOMPARE(chromat->getTypeName(), QByteArray("ABIF"));
        QCOMPARE(chromat->getFileName(), name);
        QCOMPARE(chromat->getSampleName(), QByteArray("sample"));
    }

    // An ABIF tag name the reader refuses makes createChromat throw InvalidChromatException, and
    // the test expects it to reach the caller rather than become an "Unknown" result.
    void readerFailuresLeaveFactory()
    {
        AbifBuilder b;
        b.text("SM\x01L", 1, "x");
        const QString name = path("invalid.ab1");
        QVERIFY(writeFile(name, b.build()));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY_THROWS_EXCEPTION(InvalidChromatException, createChromat(file));
    }

    void hostByteOrder()
    {
        // Sets the shared flag to the opposite of this host's order; the check after open()
        // expects createChromat to reset it from the real host order, so the bases still decode.
        DByteParser::bigEndianHost = QSysInfo::ByteOrder != QSysInfo::BigEndian;
        QFile file(path("order.ab1"));
        QVERIFY(writeFile(file.fileName(), smallAbif()));
        const auto chromat = open(file);
        QCOMPARE(DByteParser::bigEndianHost, QSysInfo::ByteOrder == QSysInfo::BigEndian);
        QByteArray bases;
        chromat->getBases(bases);
        QCOMPARE(bases, QByteArray("ACGTN"));
    }

    // Decompressed output is capped: a stream that decompresses beyond the
    // limit fails like a corrupt one, and the file reads as "Unknown".
    void decompressionLimit()
    {
        const QByteArray text(1000, 'a');
        const QString name = path("limit.gz");
        QVERIFY(writeGzipFile(name, text));
        // A limit equal to the 1000 decompressed bytes succeeds; 999 makes readAll return false
        // and leaves the output buffer as it was.
        for (const qint64 limit : {qint64(1000), qint64(999)}) {
            QFile file(name);
            zlib::CGZip gzip;
            QVERIFY(gzip.open(file, zlib::CGZip::ModeRead));
            gzip.setOutputLimit(limit);
            QByteArray out("untouched");
            QCOMPARE(gzip.readAll(out), limit == 1000);
            QCOMPARE(out, limit == 1000 ? text : QByteArray("untouched"));
        }
    }

    void gzipBombIsUnknown()
    {
        // 257 gzip members of 1 MiB each: a small file that decompresses
        // beyond 256 MiB.
        const QString member = path("member.gz");
        // 257 copies of a 1 MiB member decompress to 257 MiB, one MiB past the cap.
        QVERIFY(writeGzipFile(member, QByteArray(1 << 20, '\0')));
        QFile memberFile(member);
        QVERIFY(memberFile.open(QIODevice::ReadOnly));
        const QByteArray one = memberFile.readAll();
        QByteArray bomb;
        for (int i = 0; i < 257; ++i)
            bomb += one;
        const QString name = path("bomb.ab1.gz");
        QVERIFY(writeFile(name, bomb));
        QFile file(name);
        const auto chromat = open(file);
        // Exceeding the cap is handled like corrupt data: a Chromat typed "Unknown" comes back and
        // the file stays open.
        QCOMPARE(chromat->getTypeName(), QByteArray("Unknown"));
        QVERIFY(file.isOpen());
    }

    void isGzipRewinds()
    {
        QFile file(path("rewind.gz"));
        QVERIFY(writeGzipFile(file.fileName(), "abc"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // From offset 1 the probe sees no gzip magic, yet afterwards the position is 0, so isGzip
        // seeks to the start instead of restoring the caller's position; the second probe from 0
        // then succeeds.
        QVERIFY(file.seek(1));
        QVERIFY(!zlib::CGZip::isGzip(file)); // reads from the current position
        QCOMPARE(file.pos(), 0);
        QVERIFY(zlib::CGZip::isGzip(file));
        QCOMPARE(file.pos(), 0);
    }

    void unknownChromatYieldsNothing()
    {
        const Chromat unknown;
        QVERIFY(!unknown.isValid());
        ChromatContents c;
        c.traceA = {1};
        c.rawT = {2};
        c.bases = "x";
        c.peaks = {3};
        c.qualities = {4};
        c.parameters = {{"k", "v"}};
        // The copy taken before the getters lets sameData show that each getter leaves its output
        // argument untouched rather than clearing it.
        const ChromatContents before = c;
        unknown.getTraceA(c.traceA);
        unknown.getRawTraceT(c.rawT);
        unknown.getBases(c.bases);
        unknown.getPeakLocations(c.peaks);
        unknown.getQualities(c.qualities);
        unknown.getAllParameters(c.parameters);
        QVERIFY(c.sameData(before));
        // readContents gathers every getter's result; for the empty Chromat only the type name is
        // set.
        const ChromatContents all = readContents(unknown);
        QCOMPARE(all.typeName, QByteArray("Unknown"));
        QVERIFY(all.fileName.isEmpty());
        for (const QByteArray& text : all.texts)
            QVERIFY(text.isEmpty());
        QVERIFY(unknown.sourceData().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChromatFactory)
#include "test_chromatfactory.moc"

#include "abifbuilder.h"
#include "chromatcontents.h"
#include "exceptions.h"
#include "tempfiles.h"
#include "testdata.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// What reading a file of the test data gives by its name: ABIF and SCF
// files read as their format, everything else as "Unknown"...
QByteArray expectedByName(const QString& file)
{
    QString name = file;
    if (name.endsWith(".gz"))
        name.chop(3);
    for (const char* ext : {".ab1", ".abi", ".abd", ".abf", ".fsa"}) {
        if (name.endsWith(QLatin1String(ext)))
            return "ABIF";
    }
    return name.endsWith(".scf") ? "SCF" : "Unknown";
}

// ...except for these, whose content says otherwise.
const std::map<QString, QByteArray>& exceptions()
{
    const QByteArray dataAccess = DataAccessException().what();
    static const std::map<QString, QByteArray> table{
        {"biopython/fake.ab1", "Unknown"}, // a line of text
        // directory wholly past the end of the file
        {"seqtrace/error-wrong_version.ab1", dataAccess},
        // SCF files cut short: a section runs past the end
        {"seqtrace/error-bad_codeset.scf", dataAccess},
        {"seqtrace/error-bad_samp_size.scf", dataAccess},
        {"seqtrace/error-base_call_locs.scf", dataAccess},
        {"seqtrace/error-missing_bases.scf", dataAccess},
        {"seqtrace/error-missing_comments.scf", dataAccess},
        {"seqtrace/error-wrong_version.scf", dataAccess},
    };
    return table;
}

QByteArray expectedOutcome(const QString& file)
{
    const auto it = exceptions().find(file);
    return it != exceptions().end() ? it->second : expectedByName(file);
}

// One row per file of the test data; only the readable chromatograms when
// asked (a placeholder row where there are none, so that the test skips).
void addFileRows(bool chromatogramsOnly)
{
    QTest::addColumn<QString>("file");
    const QStringList files = testdata::files();
    for (const QString& file : files) {
        const QByteArray type = expectedOutcome(file);
        if (!chromatogramsOnly || type == "ABIF" || type == "SCF")
            QTest::newRow(qPrintable(file)) << file;
    }
    if (files.isEmpty())
        QTest::newRow("none") << QString();
}

} // namespace

class TestRealFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private Q_SLOTS:
    void initTestCase() { QVERIFY(mDir.isValid()); }

    // Every file is read as its format or refused with the right exception;
    // never a crash or a hang (the test's time-out).
    void everyFile_data() { addFileRows(false); }

    void everyFile()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        QFile f(testdata::path(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        ChromatContents c;
        QCOMPARE(readOutcome(f, &c), expectedOutcome(file));
        if (c.typeName == "ABIF" || c.typeName == "SCF") {
            QCOMPARE(c.fileName, f.fileName());
            QCOMPARE(c.peaks.size(), size_t(c.bases.size()));
        }
    }

    // A fragment-analysis run names no dye order: it has no base traces,
    // although its file holds DATA1 to DATA8 (raw dye signals and the run's
    // logs, the temperature in DATA8).
    void fragmentRunHasNoTraces()
    {
        REQUIRE_TESTDATA();
        QFile f(testdata::path(QStringLiteral("biopython/test.fsa")));
        if (!f.open(QIODevice::ReadOnly))
            QSKIP("biopython/test.fsa is not there");
        ChromatContents c;
        QCOMPARE(readOutcome(f, &c), QByteArray("ABIF"));
        QVERIFY(!c.parameters.count("FWO_1"));
        for (const auto* trace : {&c.traceA, &c.traceC, &c.traceG, &c.traceT})
            QVERIFY(trace->empty());
        for (const auto* trace : {&c.rawA, &c.rawC, &c.rawG, &c.rawT})
            QVERIFY(trace->empty());
    }

    // The same chromatogram plain, gzip-compressed, behind a 128-byte
    // wrapper, or both, reads identically.
    void packagings_data() { addFileRows(true); }

    void packagings()
    {
        REQUIRE_TESTDATA();
        QFETCH(QString, file);
        const QByteArray type = expectedOutcome(file);
        QFile original(testdata::path(file));
        QVERIFY(original.open(QIODevice::ReadOnly));
        ChromatContents expected;
        QCOMPARE(readOutcome(original, &expected), type);

        QByteArray core = readFileBytes(original.fileName());
        const QByteArray magic = type == "ABIF" ? "ABIF" : ".scf";
        if (!core.startsWith(magic))
            core.remove(0, 128);
        QVERIFY(core.startsWith(magic));
        const QByteArray wrapped = AbifBuilder::wrapperBytes() + core;

        const QString base = mDir.filePath(QString(file).replace('/', '_'));
        const struct
        {
            const char* suffix;
            const QByteArray& bytes;
            bool gzip;
        } variants[] = {{".plain", core, false},
                        {".gz", core, true},
                        {".wrapped", wrapped, false},
                        {".wrapped.gz", wrapped, true}};
        for (const auto& v : variants) {
            const QString name = base + QLatin1String(v.suffix);
            QVERIFY(v.gzip ? writeGzipFile(name, v.bytes) : writeFile(name, v.bytes));
            QFile f(name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            ChromatContents c;
            QCOMPARE(readOutcome(f, &c), type);
            QVERIFY2(c.sameData(expected), v.suffix);
            QCOMPARE(c.fileName, name);
            QFile::remove(name);
        }
    }
};

QTEST_GUILESS_MAIN(TestRealFiles)
#include "test_realfiles.moc"

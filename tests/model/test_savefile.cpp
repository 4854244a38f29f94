#include "abiwriter.h"
#include "chromatwriter.h"

#include "exceptions.h"
#include "failingcommit.h"
#include "filesizelimit.h"
#include "readonlyfolder.h"
#include "scfwriter.h"
#include "tempfiles.h"
#include "writertesting.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace writertesting;

namespace {

// An ABIF document of 300 bases (about 30 KB), edited so that its save
// differs from its source.
EditedDocument editedDocument()
{
    AbiFixture f;
    f.bases = longBases(300);
    EditedDocument e(documentFrom(abiFile(f)));
    e.insertN(10, true);
    e.replace(20, "__");
    return e;
}

// Runs a save and returns the text of the exception it ended with (empty
// when it succeeded).
QByteArray saveOutcome(ChromatWriter& writer, const QString& target)
{
    try {
        writeChromatFile(writer, target);
    } catch (const std::exception& e) {
        return e.what();
    }
    return QByteArray();
}

bool isCharacterDevice(const char* path)
{
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A save over a longer file leaves exactly the new file, through the
    // save entry point and through a device written directly.
    void overLongerFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        EditedDocument e = editedDocument();
        const QString target = dir.filePath("target.ab1");
        const QByteArray longer(200 * 1024, 'x');

        QVERIFY(writeFile(target, longer));
        AbiWriter writer(e.doc.get(), true);
        const QByteArray contents = writer.fileContents();
        QVERIFY(contents.size() < longer.size());
        writeChromatFile(writer, target);
        QCOMPARE(readFileBytes(target), contents);

        QVERIFY(writeFile(target, longer));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        ScfWriter scf(e.doc.get());
        scf.write(&file);
        file.close();
        QCOMPARE(readFileBytes(target), scf.fileContents());
    }

    // A save that cannot be completed is an error and leaves the target as
    // it was: no file where the file system takes none, the old contents of
    // an existing file, a device still a device; the document keeps its
    // source bytes.
    void failedSaveLeavesTarget_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("error");
        const QByteArray writeError = FileWriteException().what();
        QTest::newRow("read-only file system") << "proc" << writeError;
        QTest::newRow("full device") << "devfull" << writeError;
        QTest::newRow("disk full while writing") << "fsize" << writeError;
        // a file that fits the write buffer reaches the disk only at the end
        QTest::newRow("disk full, small file") << "fsize-small" << writeError;
        QTest::newRow("named pipe") << "fifo" << writeError;
        // the file is written whole, then replacing the target fails
        QTest::newRow("commit fails") << "commit" << writeError;
        QTest::newRow("writer refuses the document")
            << "refused" << QByteArray(InvalidChromatException().what());
    }

    void failedSaveLeavesTarget()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, error);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString target = dir.filePath("target.ab1");
        const QByteArray old = "the file as it was";
        EditedDocument e = editedDocument();
        const QByteArray sourceBefore = e.doc->mSourceData;

        QByteArray outcome;
        if (kind == "proc") {
            // no file can be created here, not even by root
            target = QStringLiteral("/proc/morvane-save-%1.ab1").arg(::getpid());
            AbiWriter writer(e.doc.get(), true);
            outcome = saveOutcome(writer, target);
            QVERIFY(!QFileInfo::exists(target));
        } else if (kind == "devfull") {
            if (!isCharacterDevice("/dev/full"))
                QSKIP("/dev/full is not there");
            AbiWriter writer(e.doc.get(), true);
            outcome = saveOutcome(writer, QStringLiteral("/dev/full"));
            QVERIFY(isCharacterDevice("/dev/full"));
        } else if (kind == "fsize") {
            QVERIFY(writeFile(target, old));
            AbiWriter writer(e.doc.get(), true);
            {
                FileSizeLimit limit(8192);
                outcome = saveOutcome(writer, target);
            }
            QCOMPARE(readFileBytes(target), old);
        } else if (kind == "fsize-small") {
            QVERIFY(writeFile(target, old));
            EditedDocument small(documentFrom(abiFile(AbiFixture())));
            small.replace(0, "_");
            AbiWriter writer(small.doc.get(), true);
            QVERIFY(writer.fileContents().size() > 1024);
            {
                FileSizeLimit limit(1024);
                outcome = saveOutcome(writer, target);
            }
            QCOMPARE(readFileBytes(target), old);
        } else if (kind == "fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
            AbiWriter writer(e.doc.get(), true);
            outcome = saveOutcome(writer, target); // must not wait for a reader
            QVERIFY(QFileInfo(target).isFile() == false);
        } else if (kind == "commit") {
            QVERIFY(writeFile(target, old));
            AbiWriter writer(e.doc.get(), true);
            FailingCommit failing;
            outcome = saveOutcome(writer, target);
            QCOMPARE(failing.commits, 1);
            QCOMPARE(readFileBytes(target), old);
        } else if (kind == "refused") {
            AbiFixture f;
            f.withPeaks = false;
            EditedDocument noPeaks(documentFrom(abiFile(f)));
            noPeaks.replace(0, "T");
            QVERIFY(writeFile(target, old));
            AbiWriter writer(noPeaks.doc.get(), true);
            outcome = saveOutcome(writer, target);
            QCOMPARE(readFileBytes(target), old);
        }
        QCOMPARE(outcome, error);
        QCOMPARE(e.doc->mSourceData, sourceBefore);
        // no temporary file stays behind
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System);
        QVERIFY2(left.size() <= 1, qPrintable(left.join(' ')));
    }

    // A user who may write a file but not its folder saves it under its own
    // name: no file can be made beside it, so the bytes go into the file
    // itself, which keeps its owner and permissions and ends where the new
    // contents end. A file that is not writable itself, or a new file, is
    // still refused there.
    void readOnlyFolder_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("saved");
        QTest::newRow("the document's own file") << "document" << true;
        QTest::newRow("over a longer file") << "longer" << true;
        QTest::newRow("new file") << "none" << false;
        QTest::newRow("read-only file") << "read-only" << false;
    }

    void readOnlyFolder()
    {
        QFETCH(QString, existing);
        QFETCH(bool, saved);

        ReadOnlyFolder folder;
        const QString target = folder.filePath(QStringLiteral("run.scf"));
        AbiFixture f;
        f.bases = longBases(300);
        const QByteArray scf = ScfWriter(documentFrom(abiFile(f)).get()).fileContents();
        EditedDocument e(documentFrom(scf, target));
        e.insertN(10, true);
        e.replace(20, "__");
        ScfWriter writer(e.doc.get());
        const QByteArray contents = writer.fileContents();

        QByteArray old = scf;
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        if (existing == "longer")
            old = QByteArray(200 * 1024, 'x');
        else if (existing == "read-only")
            permissions = QFile::ReadOwner | QFile::ReadGroup;
        if (existing != "none")
            QVERIFY(folder.addFile(QStringLiteral("run.scf"), old, permissions));
        struct stat before = {};
        ::stat(QFile::encodeName(target).constData(), &before);

        QByteArray outcome;
        {
            ReadOnlyFolder::Closed closed(folder);
            if (!closed.why().isEmpty())
                QSKIP(qPrintable(closed.why()));
            outcome = saveOutcome(writer, target);
        }

        struct stat after = {};
        const bool exists = ::stat(QFile::encodeName(target).constData(), &after) == 0;
        if (saved) {
            QCOMPARE(outcome, QByteArray());
            QCOMPARE(readFileBytes(target), contents);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, folder.userId());
            QCOMPARE(after.st_gid, before.st_gid);
        } else {
            QCOMPARE(outcome, QByteArray(FileWriteException().what()));
            QCOMPARE(exists, existing != "none");
            if (exists)
                QCOMPARE(readFileBytes(target), old);
        }
        const QStringList left =
            QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(left, existing == "none" ? QStringList() : QStringList{"run.scf"});
    }

    // A device that refuses data makes the direct write fail too.
    void deviceWriteIsChecked()
    {
        EditedDocument e = editedDocument();
        ScfWriter writer(e.doc.get());
        QBuffer readOnly;
        readOnly.open(QIODevice::ReadOnly);
        QVERIFY_THROWS_EXCEPTION(FileWriteException, writer.write(&readOnly));

        if (!isCharacterDevice("/dev/full"))
            QSKIP("/dev/full is not there");
        QFile full(QStringLiteral("/dev/full"));
        QVERIFY(full.open(QIODevice::WriteOnly));
        QVERIFY_THROWS_EXCEPTION(FileWriteException, writer.write(&full));
    }

    // The ABIF save copies the bytes the document was read from: the file it
    // was read from may be changed or deleted meanwhile, and saving over it
    // works like saving anywhere else.
    void sourceFileChangedOrGone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "none";
        QTest::newRow("replaced by another file") << "replace";
        QTest::newRow("deleted") << "delete";
    }

    void sourceFileChangedOrGone()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("run.ab1");
        AbiFixture f;
        f.bases = longBases(40);
        const QByteArray source = abiFile(f);
        QVERIFY(writeGzipFile(path, source));

        EditedDocument e(loadDocument(path));
        QVERIFY(e.doc);
        e.insertN(3, false);
        e.replace(7, "_");
        if (change == "replace") {
            AbiFixture other;
            other.bases = longBases(90);
            other.model = "other";
            QVERIFY(writeFile(path, abiFile(other)));
        } else if (change == "delete") {
            QVERIFY(QFile::remove(path));
        }

        AbiWriter writer(e.doc.get(), true);
        writeChromatFile(writer, path);
        const QByteArray saved = readFileBytes(path);
        QCOMPARE(e.doc->mSourceData, saved);
        checkReadsBackAs(saved, e, true);
        QVERIFY(!QTest::currentTestFailed());
        checkOtherTagsUnchanged(source, saved);
    }
};

QTEST_GUILESS_MAIN(TestSaveFile)
#include "test_savefile.moc"

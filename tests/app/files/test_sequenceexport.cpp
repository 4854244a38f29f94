// The FASTA export: its text, the name it proposes, the question before
// overwriting, and exports that fail.

#include "sequenceexport.h"
#include "testhost.h"

#include "failingcommit.h"
#include "fakechromat.h"
#include "filesizelimit.h"
#include "readonlyfolder.h"
#include "tempfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace filetest;

namespace {

// A document of the bases (an "SCF" one) read from the named file.
std::unique_ptr<TraceData> document(const QByteArray& bases, const QString& fileName)
{
    auto chromat = FakeChromat::make(bases);
    chromat->fileName = fileName;
    return std::make_unique<TraceData>(chromat.get());
}

// n bases of a pattern that shows where each line starts.
QByteArray pattern(int n)
{
    // Each base is taken from a 12-character cycle, so index 50 is 'G' (50 % 12 = 2) and index 100
    // is 'A' (100 % 12 = 4); a misplaced line break then shows in the text.
    QByteArray bases;
    for (int i = 0; i < n; ++i)
        bases += "ACGTAACCGGTT"[i % 12];
    return bases;
}

} // namespace

class TestSequenceExport : public QObject
{
    Q_OBJECT

private slots:
    void fastaText_data();
    void fastaText();
    void exportAsShown_data();
    void exportAsShown();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void cancelled();
    void failedExport_data();
    void failedExport();
    void readOnlyFolder_data();
    void readOnlyFolder();
};

void TestSequenceExport::fastaText_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QByteArray>("text");

    // 120 bases split into lines of 50, 50 and 20, so three lines are enough to test the width.
    const QByteArray p = pattern(120);
    QTest::newRow("no bases") << QByteArray() << false << QByteArray(">run\n");
    // Underscores mark deleted bases and are dropped, so two of them give the same text as no
    // bases: only the header.
    QTest::newRow("only deleted bases") << QByteArray("__") << false << QByteArray(">run\n");
    QTest::newRow("one base") << QByteArray("a") << false << QByteArray(">run\na\n");
    QTest::newRow("50 bases") << p.left(50) << false << ">run\n" + p.left(50) + "\n";
    // Fifty bases fill exactly one line, and the 51st starts a second line, which fixes the line
    // width at 50.
    QTest::newRow("51 bases") << p.left(51) << false
                              << ">run\n" + p.left(50) + "\n" + p.mid(50, 1) + "\n";
    QTest::newRow("100 bases") << p.left(100) << false
                               << ">run\n" + p.left(50) + "\n" + p.mid(50, 50) + "\n";
    QTest::newRow("120 bases") << p << false
                               << ">run\n" + p.left(50) + "\n" + p.mid(50, 50) + "\n"
                                      + p.mid(100) + "\n";
    // The underscores go in one after another, each at an index of the array as it has already
    // grown; dropping them gives back p.left(100).
    QByteArray withDeleted = p.left(100);
    for (int at : {0, 3, 50, 51, 99})
        withDeleted.insert(at, '_');
    QTest::newRow("deleted bases left out")
        << withDeleted << false << ">run\n" + p.left(50) + "\n" + p.mid(50, 50) + "\n";
    QTest::newRow("case kept, reverse complement")
        << QByteArray("acGT_n") << true << QByteArray(">run Reverse Complement\nacGTn\n");
}

void TestSequenceExport::fastaText()
{
    QFETCH(QByteArray, bases);
    QFETCH(bool, reverse);
    QFETCH(QByteArray, text);
    // "run" becomes the header name after '>'.
    QCOMPARE(SequenceExport::fastaText(QStringLiteral("run"), bases, reverse), text);
}

// The export proposes the base name ("_rc" in the reverse-complement view)
// with ".seq" in the last directory, writes the sequence as shown to the name
// chosen (no extension added) and names that file in the status bar.
void TestSequenceExport::exportAsShown_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("text");

    // the document: "AACGTTGCAN" with its fourth base deleted
    QTest::newRow("as read") << 0 << QString::fromUtf8("séq.seq") << QString::fromUtf8("séq.seq")
                             << QByteArray(QString::fromUtf8(">séq\nAACTTGCAN\n").toUtf8());
    QTest::newRow("reverse complement, name changed")
        << 1 << QString::fromUtf8("séq_rc.seq") << "other name.txt"
        << QByteArray(QString::fromUtf8(">séq Reverse Complement\nNTGCAAGTT\n").toUtf8());
}

void TestSequenceExport::exportAsShown()
{
    QFETCH(int, direction);
    QFETCH(QString, proposed);
    QFETCH(QString, chosen);
    QFETCH(QByteArray, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Writing into a subdirectory, rather than the last directory, lets the test show that the
    // last directory follows the written file.
    const QString sub = dir.filePath("out");
    QVERIFY(QDir().mkpath(sub));
    Dialogs dialogs;
    TestHost host;
    host.data = document("AACGTTGCAN", QString::fromUtf8("/data/séq.scf"));
    host.dir = dir.path();
    host.shownDirection = direction;
    // This pushes a command that types '_' at index 3, so the undo stack is not clean before the
    // export.
    host.deleteBase(3);
    dialogs.choose(sub + "/" + chosen);

    SequenceExport::fileExportSequence(host);
    const UserDialogs::FileRequest& r = dialogs.fileRequests.at(0);
    QCOMPARE(r.kind, UserDialogs::FileRequest::Save);
    QCOMPARE(r.parent, static_cast<QWidget*>(&host));
    QCOMPARE(r.objectName, QString());
    QCOMPARE(r.caption, QStringLiteral("Save Sequence Text File As"));
    QCOMPARE(r.startPath, dir.path() + "/" + proposed);
    QCOMPARE(r.filter, QStringLiteral("Sequence (*.seq)"));
    // A null selectedFilter means the dialog offers no choice of filter.
    QVERIFY(!r.selectedFilter);

    const QString written = sub + "/" + chosen;
    QCOMPARE(readFileBytes(written), text);
    // One file only: no temporary file is left, and no second copy with ".seq" is made.
    QCOMPARE(QDir(sub).entryList(QDir::Files).size(), 1);
    QCOMPARE(host.status(), QStringLiteral("File %1 saved").arg(written));
    QCOMPARE(host.dir, sub);
    // the document and its edits are untouched
    QCOMPARE(host.data->mBases, QByteArray("AAC_TTGCAN"));
    QVERIFY(!host.stack->isClean());
    // The export never calls refreshAfterSave, because it is not a save of the document.
    QCOMPARE(host.refreshes, 0);
    QVERIFY(dialogs.questions.empty() && dialogs.errors.isEmpty());
}

void TestSequenceExport::overwriteQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(QMessageBox::Ok);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel);
}

void TestSequenceExport::overwriteQuestion()
{
    QFETCH(int, answer);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath("there.seq");
    // An existing file at the chosen name is what makes the export ask before overwriting.
    QVERIFY(writeFile(target, "old"));
    Dialogs dialogs;
    dialogs.answer = QMessageBox::StandardButton(answer);
    TestHost host;
    host.data = document("ACGT", "/d/run.scf");
    dialogs.choose(target);

    SequenceExport::fileExportSequence(host);
    QCOMPARE(dialogs.questions.size(), size_t(1));
    const UserDialogs::Question& q = dialogs.questions[0];
    QCOMPARE(q.text, QStringLiteral("The file %1 already exists.\nWould you like to overwrite it?")
                         .arg(target));
    QCOMPARE(q.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(q.defaultButton, QMessageBox::Ok);
    const bool ok = answer == QMessageBox::Ok;
    QCOMPARE(readFileBytes(target), ok ? QByteArray(">run\nACGT\n") : QByteArray("old"));
    // host.dir starts at "."; it moves to the target's directory only when the file is written.
    QCOMPARE(host.dir, ok ? dir.path() : QStringLiteral("."));
    QCOMPARE(host.status().isEmpty(), !ok);
}

void TestSequenceExport::cancelled()
{
    Dialogs dialogs;
    TestHost host;
    host.data = document("ACGT", "/d/run.scf");
    // No name is queued, so the file handler returns an empty name, and the export treats that as
    // a cancel.
    SequenceExport::fileExportSequence(host);
    QCOMPARE(dialogs.fileRequests.size(), size_t(1));
    QCOMPARE(host.status(), QString());
    QCOMPARE(host.dir, QStringLiteral("."));
    QVERIFY(dialogs.questions.empty() && dialogs.errors.isEmpty());
}

// An export that cannot be written whole writes nothing: the file-error
// message with the chosen name and the system's reason, the target as it was,
// no "saved" notice, the last directory kept.
void TestSequenceExport::failedExport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("unwritable directory") << "proc";
    QTest::newRow("full device") << "devfull";
    QTest::newRow("target is a directory") << "directory";
    QTest::newRow("disk full while writing") << "fsize";
    QTest::newRow("replacing the target fails") << "commit";
}

void TestSequenceExport::failedExport()
{
    QFETCH(QString, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString target = dir.filePath("run.seq");
    const QByteArray old = "the file as it was";
    if (kind == "proc") {
        // New regular files cannot be created under /proc; the process id keeps the name apart
        // from other test runs.
        target = QStringLiteral("/proc/morvane-export-%1.seq").arg(::getpid());
    } else if (kind == "devfull") {
        if (!isCharacterDevice(QStringLiteral("/dev/full")))
            QSKIP("/dev/full is not there");
        // Writes to /dev/full fail because the device reports no space left.
        target = QStringLiteral("/dev/full");
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(target));
    } else {
        QVERIFY(writeFile(target, old));
    }
    Dialogs dialogs;
    TestHost host;
    // 3000 bases make ">run\n" (5 bytes) plus 60 lines of 51 bytes, 3065 bytes in all, more than
    // the 1024 given to FileSizeLimit.
    host.data = document(pattern(3000), "/d/run.scf");
    dialogs.choose(target);

    QString reason; // the system's, when the test knows it
    if (kind == "fsize") {
        // The limit object ends with this branch, so it covers only this one export.
        FileSizeLimit limit(1024);
        SequenceExport::fileExportSequence(host);
    } else if (kind == "commit") {
        FailingCommit failing;
        SequenceExport::fileExportSequence(host);
        // Exactly one attempt to replace the target is counted, and its reason must be the text
        // that ends the message.
        QCOMPARE(failing.commits, 1);
        reason = failing.reason;
        QVERIFY(!reason.isEmpty());
    } else {
        SequenceExport::fileExportSequence(host);
    }

    QCOMPARE(dialogs.errors.size(), 1);
    const QString prefix = "File error.\n\nUnable to write to file " + target + "\n\n";
    // The message must carry something after the prefix, the system's reason, even when the test
    // cannot know its text.
    QVERIFY2(dialogs.errors[0].startsWith(prefix) && dialogs.errors[0].size() > prefix.size(),
             qPrintable(dialogs.errors[0]));
    if (!reason.isEmpty())
        QCOMPARE(dialogs.errors[0], prefix + reason);
    QCOMPARE(host.status(), QString());
    // A failed export leaves the last directory at its starting ".".
    QCOMPARE(host.dir, QStringLiteral("."));
    if (kind == "proc")
        QVERIFY(!QFileInfo::exists(target));
    else if (kind == "devfull")
        QVERIFY(isCharacterDevice(target));
    else if (kind == "directory")
        QVERIFY(QFileInfo(target).isDir());
    else
        QCOMPARE(readFileBytes(target), old);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System);
    // System is included so special files would also be listed; at most one entry may remain, the
    // target itself.
    QVERIFY2(left.size() <= 1, qPrintable(left.join(' ')));
}

// In a folder the user cannot write, an export over a file of theirs is
// written into that file, which keeps its permissions; a new file cannot be
// made there and is reported.
void TestSequenceExport::readOnlyFolder_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("over a file of the user's") << true;
    QTest::newRow("new file") << false;
}

void TestSequenceExport::readOnlyFolder()
{
    QFETCH(bool, existing);

    ReadOnlyFolder folder;
    const QString target = folder.filePath(QStringLiteral("run.seq"));
    // 5000 bytes is far longer than the 11 bytes of the new text, so writing into the file must
    // also cut it short.
    const QByteArray old(5000, 'x');
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther;
    if (existing)
        QVERIFY(folder.addFile(QStringLiteral("run.seq"), old, permissions));
    const QFile::Permissions before = QFileInfo(target).permissions();
    Dialogs dialogs;
    // Ok answers the overwrite question that an existing target raises.
    dialogs.answer = QMessageBox::Ok; // overwrite
    TestHost host;
    host.data = document("ACGTN", "/d/run.scf");
    dialogs.choose(target);
    {
        ReadOnlyFolder::Closed closed(folder);
        if (!closed.why().isEmpty())
            QSKIP(qPrintable(closed.why()));
        // The export runs only while closed lives, inside this block.
        SequenceExport::fileExportSequence(host);
    }

    if (existing) {
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join('\n')));
        QCOMPARE(readFileBytes(target), QByteArray(">run\nACGTN\n"));
        QCOMPARE(QFileInfo(target).permissions(), before);
        // The file still belongs to the folder's user, so the file was written in place, not
        // replaced.
        QCOMPARE(QFileInfo(target).ownerId(), folder.userId());
        QCOMPARE(host.status(), QStringLiteral("File %1 saved").arg(target));
    } else {
        QCOMPARE(dialogs.errors.size(), 1);
        QVERIFY2(dialogs.errors[0].startsWith("File error.\n\nUnable to write to file " + target
                                              + "\n\n"),
                 qPrintable(dialogs.errors[0]));
        // Nothing is created in the folder when the new file cannot be made there.
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(host.status(), QString());
    }
    // Hidden is included so a dot-named temporary file left by the export would show here.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, existing ? QStringList{"run.seq"} : QStringList());
}

QTEST_MAIN(TestSequenceExport)
#include "test_sequenceexport.moc"

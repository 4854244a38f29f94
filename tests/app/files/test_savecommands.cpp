// Save and Save As with a stand-in window: the names and formats they offer
// and write, the question before overwriting, the edited state taken from the
// undo stack, and saves that fail. test_windowsaving saves a real file
// through the window.

#include "savecommands.h"
#include "saveerrors.h"
#include "testhost.h"

#include "exceptions.h"
#include "failingcommit.h"
#include "filesizelimit.h"
#include "filetypes.h"
#include "readonlyfolder.h"
#include "scfwriter.h"
#include "tempfiles.h"
#include "writertesting.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace filetest;
using namespace writertesting;

namespace {

// A document of the type ("ABIF" or "SCF") named by the file name; the ABIF
// one holds 300 bases (some 30 KB).
std::unique_ptr<TraceData> document(const QByteArray& type, const QString& fileName)
{
    AbiFixture f;
    f.bases = longBases(300);
    const QByteArray abif = abiFile(f);
    if (type == FILE_TYPE_ABIF)
        return documentFrom(abif, fileName);
    return documentFrom(ScfWriter(documentFrom(abif).get()).fileContents(), fileName);
}

QByteArray fileType(const QString& path)
{
    const QByteArray head = readFileBytes(path).left(4);
    return head == "ABIF" ? FILE_TYPE_ABIF : head == ".scf" ? FILE_TYPE_SCF : head;
}

QByteArray nAsUpper(QByteArray bases)
{
    return bases.replace('n', 'N');
}

// What a failed save must leave as it was.
struct WindowState
{
    explicit WindowState(const TestHost& h)
        : fileName(h.data->mInfo[INFO_FILENAME].value), format(h.data->mInfo[INFO_FORMAT].value),
          bases(h.data->mBases), edits(h.stack->count()), clean(h.stack->isClean()),
          ownName(h.ownName), dir(h.dir), caption(h.windowTitle())
    {
    }
    bool operator==(const WindowState& o) const
    {
        return fileName == o.fileName && format == o.format && bases == o.bases
               && edits == o.edits && clean == o.clean && ownName == o.ownName && dir == o.dir
               && caption == o.caption;
    }
    QString fileName, format;
    QByteArray bases;
    int edits;
    bool clean, ownName;
    QString dir, caption;
};

} // namespace

class TestSaveCommands : public QObject
{
    Q_OBJECT

private slots:
    void saveAsOffers_data();
    void saveAsOffers();
    void saveAsNameAndFormat_data();
    void saveAsNameAndFormat();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void saveThenSaveAgain();
    void saveInReadOnlyFolder();
    void editedStateFromUndoStack_data();
    void editedStateFromUndoStack();
    void failedSave_data();
    void failedSave();
    void errorMessages_data();
    void errorMessages();
    void saveAfterSourceDeleted();
    void saveDialogLeavesOverwritingToTheCommand();
};

// The dialog proposes the last directory, the base name with its dots made
// '_' and "_copy", with the filters of the document's format; cancelling it
// changes nothing.
void TestSaveCommands::saveAsOffers_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("lastDir");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QString>("selected");

    const QString both = QStringLiteral("ABI (*.ab1);;SCF (*.scf)");
    const QString scf = QStringLiteral("SCF (*.scf)");
    QTest::newRow("ABIF") << QByteArray("ABIF") << "/data/run1/sample.1.ab1" << "/data/run1"
                          << "/data/run1/sample_1_copy" << both << "ABI (*.ab1)";
    QTest::newRow("start directory") << QByteArray("ABIF") << "/data/run1/sample.ab1.gz" << "."
                                     << "./sample_copy" << both << "ABI (*.ab1)";
    QTest::newRow("SCF: only SCF") << QByteArray("SCF") << "/w/trace.scf" << "/w"
                                   << "/w/trace_copy" << scf << scf;
    QTest::newRow("not ASCII") << QByteArray("SCF") << QString::fromUtf8("/d/séq.2.scf") << "/d"
                               << QString::fromUtf8("/d/séq_2_copy") << scf << scf;
}

void TestSaveCommands::saveAsOffers()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, fileName);
    QFETCH(QString, lastDir);
    QFETCH(QString, proposed);
    QFETCH(QString, filters);
    QFETCH(QString, selected);

    Dialogs dialogs;
    TestHost host;
    host.data = document(type, fileName);
    host.dir = lastDir;
    host.typeOver(3, 'N');
    host.setWindowTitle(QStringLiteral("before"));
    const WindowState before(host);

    QVERIFY(!SaveCommands::fileSave(host)); // cancelled
    QCOMPARE(dialogs.fileRequests.size(), size_t(1));
    const UserDialogs::FileRequest& r = dialogs.fileRequests[0];
    QCOMPARE(r.kind, UserDialogs::FileRequest::Save);
    QCOMPARE(r.parent, static_cast<QWidget*>(&host));
    QCOMPARE(r.objectName, QString());
    QCOMPARE(r.caption, QStringLiteral("Save Sequence File As"));
    QCOMPARE(r.startPath, proposed);
    QCOMPARE(r.filter, filters);
    QCOMPARE(dialogs.shownFilters[0], selected);

    QVERIFY(WindowState(host) == before);
    QVERIFY(dialogs.questions.empty() && dialogs.errors.isEmpty());
    QCOMPARE(host.status(), QString());
    QCOMPARE(host.refreshes, 0);
}

// The filter chosen decides the format; its extension is added unless the
// name ends in one of that format's, never looking at the other format's.
void TestSaveCommands::saveAsNameAndFormat_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");

    const QString abi = SaveCommands::ABI_FILTER;
    const QString scf = SaveCommands::SCF_FILTER;
    const QByteArray ABIF = FILE_TYPE_ABIF;
    const QByteArray SCF = FILE_TYPE_SCF;
    QTest::newRow("ABI adds .ab1") << ABIF << "run" << abi << "run.ab1" << ABIF;
    QTest::newRow(".AB1 kept") << ABIF << "x.AB1" << abi << "x.AB1" << ABIF;
    QTest::newRow(".abi kept") << ABIF << "x.abi" << abi << "x.abi" << ABIF;
    QTest::newRow(".Abd kept") << ABIF << "x.Abd" << abi << "x.Abd" << ABIF;
    QTest::newRow(".abf gets .ab1") << ABIF << "trace.abf" << abi << "trace.abf.ab1" << ABIF;
    QTest::newRow("ABI on a .scf name") << ABIF << "run.scf" << abi << "run.scf.ab1" << ABIF;
    QTest::newRow("SCF adds .scf") << ABIF << "run" << scf << "run.scf" << SCF;
    QTest::newRow("SCF on a .ab1 name") << ABIF << "run.ab1" << scf << "run.ab1.scf" << SCF;
    QTest::newRow(".SCF kept") << ABIF << "x.SCF" << scf << "x.SCF" << SCF;
    QTest::newRow("SCF document") << SCF << "again" << QString() << "again.scf" << SCF;
    QTest::newRow("not ASCII") << ABIF << QString::fromUtf8("séquence ü") << abi
                               << QString::fromUtf8("séquence ü.ab1") << ABIF;
}

void TestSaveCommands::saveAsNameAndFormat()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sub = dir.filePath(QString::fromUtf8("répertoire"));
    QVERIFY(QDir().mkpath(sub));
    Dialogs dialogs;
    TestHost host;
    host.data = document(type, dir.filePath("source.x"));
    host.typeOver(0, 'T');
    host.insertN(5);
    const QByteArray kept = keptBases(*host.data);
    dialogs.choose(sub + "/" + typed, filter);

    QVERIFY(SaveCommands::fileSaveAs(host));
    const QString path = sub + "/" + written;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(QDir(sub).entryList(QDir::Files).size(), 1);
    QCOMPARE(fileType(path), format);
    QCOMPARE(nAsUpper(documentFrom(readFileBytes(path))->mBases), nAsUpper(kept));

    // the document stands for the new file
    QCOMPARE(host.data->mInfo[INFO_FILENAME].value, path);
    QCOMPARE(host.data->mInfo[INFO_FORMAT].value, QString::fromLatin1(format));
    QCOMPARE(host.windowTitle(), QStringLiteral("Morvane - ") + written);
    QCOMPARE(host.dir, sub);
    QCOMPARE(host.status(), QStringLiteral("File %1 saved").arg(path));
    QVERIFY(host.stack->isClean() && host.stack->count() == 0);
    QCOMPARE(host.refreshes, 1);
    QVERIFY(dialogs.questions.empty() && dialogs.errors.isEmpty());
    QVERIFY(!host.ownName); // Save As alone does not make Save write without asking
}

// The question comes once, about the name that will be written, after the
// extension is added.
void TestSaveCommands::overwriteQuestion_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("saved");

    QTest::newRow("final name exists, OK") << "x.ab1" << int(QMessageBox::Ok) << true << true;
    QTest::newRow("final name exists, Cancel")
        << "x.ab1" << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("only the typed name exists") << "x" << int(QMessageBox::Cancel) << false << true;
}

void TestSaveCommands::overwriteQuestion()
{
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, saved);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray old = "the file as it was";
    QVERIFY(writeFile(dir.filePath(existing), old));
    Dialogs dialogs;
    dialogs.answer = QMessageBox::StandardButton(answer);
    TestHost host;
    host.data = document(FILE_TYPE_ABIF, dir.filePath("source.ab1"));
    host.deleteBase(7);
    const WindowState before(host);
    dialogs.choose(dir.filePath("x"));

    QCOMPARE(SaveCommands::fileSave(host), saved);
    const QString target = dir.filePath("x.ab1");
    QCOMPARE(dialogs.questions.size(), size_t(asked ? 1 : 0));
    if (asked) {
        const UserDialogs::Question& q = dialogs.questions[0];
        QCOMPARE(q.text, QStringLiteral("The file %1 already exists.\nWould you like to overwrite it?")
                             .arg(target));
        QCOMPARE(q.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(q.defaultButton, QMessageBox::Ok);
        QCOMPARE(q.parent, static_cast<QWidget*>(&host));
    }
    QCOMPARE(readFileBytes(dir.filePath(existing)) == old, !saved || existing != "x.ab1");
    QCOMPARE(fileType(target) == FILE_TYPE_ABIF, saved);
    QCOMPARE(host.ownName, saved);
    if (!saved) {
        QVERIFY(WindowState(host) == before);
        QCOMPARE(host.status(), QString());
    }
}

// The first Save asks for a name; once it has written there, Save writes to
// that file without a dialog, with every edit made since.
void TestSaveCommands::saveThenSaveAgain()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Dialogs dialogs;
    TestHost host;
    host.data = document(FILE_TYPE_ABIF, dir.filePath(QString::fromUtf8("séquence.1.ab1")));
    host.dir = dir.path();
    host.typeOver(2, 'G');
    host.insertN(10);
    host.deleteBase(20);
    const QString proposed = dir.filePath(QString::fromUtf8("séquence_1_copy"));
    dialogs.choose(proposed); // the proposal as it stands

    QVERIFY(SaveCommands::fileSave(host));
    const QString copy = proposed + ".ab1";
    QCOMPARE(dialogs.fileRequests.size(), size_t(1));
    QCOMPARE(dialogs.fileRequests[0].startPath, proposed);
    QCOMPARE(dialogs.shownFilters[0], QStringLiteral("ABI (*.ab1)"));
    QVERIFY(host.ownName);
    QCOMPARE(host.windowTitle(), QString::fromUtf8("Morvane - séquence_1_copy.ab1"));
    QCOMPARE(documentFrom(readFileBytes(copy))->mBases, keptBases(*host.data));

    host.typeOver(30, 'C');
    host.deleteBase(31);
    QVERIFY(SaveCommands::fileSave(host));
    QCOMPARE(dialogs.fileRequests.size(), size_t(1)); // no second dialog
    QCOMPARE(host.status(), QStringLiteral("File %1 saved").arg(copy));
    QCOMPARE(documentFrom(readFileBytes(copy))->mBases, keptBases(*host.data));
    QVERIFY(host.stack->isClean() && host.stack->count() == 0);
    QCOMPARE(host.refreshes, 2);

    // nothing edited since: the same bytes again
    const QByteArray saved = readFileBytes(copy);
    QVERIFY(SaveCommands::fileSave(host));
    QCOMPARE(readFileBytes(copy), saved);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    QVERIFY(dialogs.questions.empty() && dialogs.errors.isEmpty());
}

// A user who owns an SCF file in a folder they cannot write opens it, edits
// it and saves it under its own name, first through the save dialog, then
// with Save alone: no error, the file holds the edits and keeps its owner and
// permissions.
void TestSaveCommands::saveInReadOnlyFolder()
{
    ReadOnlyFolder folder;
    const QString path = folder.filePath(QStringLiteral("run.scf"));
    QVERIFY(folder.addFile(QStringLiteral("run.scf"),
                           ScfWriter(document(FILE_TYPE_ABIF, path).get()).fileContents(),
                           QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    Dialogs dialogs;
    TestHost host;
    host.data = loadDocument(path);
    QVERIFY(host.data);
    host.dir = folder.path();
    host.typeOver(2, 'G');
    host.insertN(10);
    dialogs.choose(path); // its own name, over itself
    {
        ReadOnlyFolder::Closed closed(folder);
        if (!closed.why().isEmpty())
            QSKIP(qPrintable(closed.why()));
        QVERIFY2(SaveCommands::fileSave(host), qPrintable(dialogs.errors.join('\n')));
        QCOMPARE(loadDocument(path)->mBases, keptBases(*host.data));
        host.deleteBase(20);
        QVERIFY2(SaveCommands::fileSave(host), qPrintable(dialogs.errors.join('\n')));
    }
    QCOMPARE(loadDocument(path)->mBases, keptBases(*host.data));
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(dialogs.fileRequests.size(), size_t(1));
    QCOMPARE(dialogs.questions.size(), size_t(1)); // overwrite it? OK
    QCOMPARE(host.status(), QStringLiteral("File %1 saved").arg(path));
    QVERIFY(host.stack->isClean() && host.stack->count() == 0);
    QCOMPARE(QFileInfo(path).ownerId(), folder.userId());
    QCOMPARE(QFileInfo(path).permissions(), permissions);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"run.scf"});
}

// Whether the document counts as edited is read from the undo stack: after
// undoing every edit (clean again) an ABIF save is a byte copy of the file the
// document was read from; a change that is not on the stack is not written.
void TestSaveCommands::editedStateFromUndoStack_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<bool>("copy");

    QTest::newRow("edited") << "edit" << false;
    QTest::newRow("every edit undone") << "undo" << true;
    QTest::newRow("changed but not on the stack") << "aside" << true;
}

void TestSaveCommands::editedStateFromUndoStack()
{
    QFETCH(QString, history);
    QFETCH(bool, copy);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Dialogs dialogs;
    TestHost host;
    host.data = document(FILE_TYPE_ABIF, dir.filePath("run.ab1"));
    const QByteArray source = host.data->mSourceData;
    if (history == "aside") {
        TraceDataEditor(host.data.get()).replaceBases(4, 1, QStringLiteral("_"), false);
    } else {
        host.insertN(4);
        host.deleteBase(9);
        if (history == "undo") {
            host.stack->undo();
            host.stack->undo();
        }
    }
    const QString target = dir.filePath("saved.ab1");
    QVERIFY(SaveCommands::saveChromatFile(host, target, FILE_TYPE_ABIF));
    QCOMPARE(readFileBytes(target) == source, copy);
    if (!copy)
        QCOMPARE(documentFrom(readFileBytes(target))->mBases, keptBases(*host.data));
}

// A save that fails shows the file-error message with the file's name and
// the system's reason (or the writer's fixed message), leaves the target as
// it was, and changes nothing in the window or the document: no "saved"
// notice, the undo stack intact.
void TestSaveCommands::failedSave_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty: the file-error message

    QTest::newRow("unwritable directory") << "proc" << QString();
    QTest::newRow("full device") << "devfull" << QString();
    QTest::newRow("target is a directory") << "directory" << QString();
    QTest::newRow("disk full while writing") << "fsize" << QString();
    QTest::newRow("replacing the target fails") << "commit" << QString();
    QTest::newRow("writer refuses the document")
        << "refused" << "Bad Data Error.\n\nCannot parse original data file.";
}

void TestSaveCommands::failedSave()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Dialogs dialogs;
    TestHost host;
    host.data = document(FILE_TYPE_ABIF, dir.filePath("run.ab1"));
    QString target = dir.filePath("target.ab1");
    const QByteArray old = "the file as it was";
    auto saveUnderOwnName = [&] {
        host.data->mInfo[INFO_FILENAME].value = target;
        host.ownName = true;
    };

    if (kind == "proc") {
        // nothing can be created here, not even by root
        target = QStringLiteral("/proc/morvane-save-%1.ab1").arg(::getpid());
        dialogs.choose(target.chopped(4));
    } else if (kind == "devfull") {
        if (!isCharacterDevice(QStringLiteral("/dev/full")))
            QSKIP("/dev/full is not there");
        target = QStringLiteral("/dev/full");
        saveUnderOwnName();
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(target));
        dialogs.choose(target);
    } else if (kind == "fsize" || kind == "commit") {
        QVERIFY(writeFile(target, old));
        saveUnderOwnName();
    } else if (kind == "refused") {
        AbiFixture f;
        f.withPeaks = false;
        host.data = documentFrom(abiFile(f), target);
        QVERIFY(writeFile(target, old));
        saveUnderOwnName();
    }
    host.insertN(3);
    const WindowState before(host);

    bool saved = true;
    QString reason; // the system's, when the test knows it
    if (kind == "fsize") {
        FileSizeLimit limit(8192);
        saved = SaveCommands::fileSave(host);
    } else if (kind == "commit") {
        FailingCommit failing;
        saved = SaveCommands::fileSave(host);
        QCOMPARE(failing.commits, 1);
        reason = failing.reason;
        QVERIFY(!reason.isEmpty());
    } else {
        saved = SaveCommands::fileSave(host);
    }

    if (kind == "proc")
        QVERIFY(!QFileInfo::exists(target));
    else if (kind == "devfull")
        QVERIFY(isCharacterDevice(target));
    else if (kind == "directory")
        QVERIFY(QFileInfo(target).isDir() && dialogs.questions.size() == 1); // asked: it exists
    else
        QCOMPARE(readFileBytes(target), old);
    QVERIFY(!saved);
    QCOMPARE(dialogs.errors.size(), 1);
    const QString shown = dialogs.errors[0];
    if (message.isEmpty()) {
        const QString prefix = "File error.\n\nUnable to write to file " + target + "\n\n";
        QVERIFY2(shown.startsWith(prefix) && shown.size() > prefix.size(), qPrintable(shown));
        if (!reason.isEmpty())
            QCOMPARE(shown, prefix + reason);
    } else {
        QCOMPARE(shown, message);
    }
    QCOMPARE(host.status(), QString());
    QCOMPARE(host.refreshes, 0);
    QVERIFY(!host.stack->isClean() && host.stack->count() == 1);
    QVERIFY(WindowState(host) == before);
    // no temporary file stays behind
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System);
    QVERIFY2(left.size() <= 1, qPrintable(left.join(' ')));
}

// Each failure of a save gets its message; the write failure names the file
// and the reason.
void TestSaveCommands::errorMessages_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");

    QTest::newRow("write failure") << "write"
                                   << "File error.\n\nUnable to write to file /t/x.ab1\n\n"
                                      "No space left on device";
    QTest::newRow("write failure, no reason") << "write-bare"
                                              << "File error.\n\nUnable to write to file /t/x.ab1";
    QTest::newRow("out of memory") << "memory" << "Out of Memory Error.\n\nCannot save trace.";
    QTest::newRow("source") << "origin" << "Couldn't open original data file for copying or parsing.";
    QTest::newRow("invalid") << "invalid" << "Bad Data Error.\n\nCannot parse original data file.";
    QTest::newRow("type") << "type" << "Unexpected Data Type Error.\n\nPlease contact Dovrenta.";
    QTest::newRow("access") << "access" << "Data access exception.\n\nCannot parse original data file.";
    QTest::newRow("other") << "other" << "Unknown Error.\n\nCannot copy original data file.";
}

void TestSaveCommands::errorMessages()
{
    QFETCH(QString, error);
    QFETCH(QString, message);

    const QString name = QStringLiteral("/t/x.ab1");
    auto shown = [&](const std::exception& e) { return saveErrorMessage(e, name); };
    QString text;
    if (error == "write")
        text = shown(FileWriteException("No space left on device"));
    else if (error == "write-bare")
        text = shown(FileWriteException());
    else if (error == "memory")
        text = shown(std::bad_alloc());
    else if (error == "origin")
        text = shown(OriginFileException());
    else if (error == "invalid")
        text = shown(InvalidChromatException());
    else if (error == "type")
        text = shown(UnexpectedDataTypeException());
    else if (error == "access")
        text = shown(DataAccessException());
    else
        text = shown(std::runtime_error("something else"));
    QCOMPARE(text, message);
}

// The ABIF save copies the bytes read at loading: the file the document came
// from may be gone, and saving over its name works as any other save.
void TestSaveCommands::saveAfterSourceDeleted()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("gone.ab1");
    AbiFixture f;
    f.bases = longBases(60);
    QVERIFY(writeGzipFile(path, abiFile(f)));
    Dialogs dialogs;
    TestHost host;
    host.data = loadDocument(path);
    QVERIFY(host.data);
    QVERIFY(QFile::remove(path));
    host.typeOver(1, 'A');
    host.insertN(2);

    dialogs.choose(path); // the name it was read from
    QVERIFY(SaveCommands::fileSave(host));
    QVERIFY(dialogs.errors.isEmpty() && dialogs.questions.empty());
    QCOMPARE(loadDocument(path)->mBases, keptBases(*host.data));
}

// The save dialog itself never asks about overwriting: given an existing
// file it returns it at once, and the command asks once it knows the final
// name.
void TestSaveCommands::saveDialogLeavesOverwritingToTheCommand()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath("there.ab1");
    QVERIFY(writeFile(existing, "x"));

    bool confirmsOverwrite = true;
    bool saveMode = false;
    QStringList otherBoxes;
    int ticks = 0;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            saveMode = dialog->acceptMode() == QFileDialog::AcceptSave;
            // typed as a user would
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(existing);
            else
                dialog->selectFile(existing);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (modal) {
            otherBoxes << modal->metaObject()->className();
            modal->close();
        }
        if (++ticks > 250) { // give up, whatever is open
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
            }
        }
    });
    poll.start();
    UserDialogs::FileRequest request;
    request.kind = UserDialogs::FileRequest::Save;
    request.caption = QStringLiteral("Save Sequence File As");
    request.startPath = dir.filePath("proposed");
    request.filter = QStringLiteral("ABI (*.ab1);;SCF (*.scf)");
    const QString chosen = UserDialogs::chooseFile(request);
    poll.stop();

    QVERIFY(saveMode);
    QVERIFY(!confirmsOverwrite);
    QVERIFY2(otherBoxes.isEmpty(), qPrintable(otherBoxes.join(' ')));
    QCOMPARE(QFileInfo(chosen).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
}

QTEST_MAIN(TestSaveCommands)
#include "test_savecommands.moc"

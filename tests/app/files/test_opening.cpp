// Opening files through the main window: every real file either shows its
// document or the message of its failure, a failure changes nothing, the
// unsaved-changes questions of opening and exiting, Cancel paths, revert,
// what a load brings into line, the loading flag, and drag and drop.

#include "appwindow.h"
#include "chromatcontents.h"
#include "displaypage.h"
#include "exceptions.h"
#include "opening.h"
#include "rawdatawindow.h"
#include "stripharness.h"
#include "testdata.h"
#include "traceview.h"
#include "traceviewstandard.h"
#include "windowtesting.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDropEvent>
#include <QTimer>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <new>
#include <stdexcept>

using windowtest::Answers;
using windowtest::TestWindow;

namespace {

// These texts are compared word for word with the questions and messages that Answers records.
const char kUnsavedOpen[] =
    "You have unsaved changes.\nDo you wish to save the file before opening another one?";
const char kUnsavedExit[] =
    "You have unsaved changes.\nDo you wish to save the file before exiting?";
const char kCannotOpen[] = "File error.\n\nUnable to open file.";

// What the user sees of the window and what a save would write: compared
// before and after a command that must change nothing.
struct Shown
{
    // Records what a command must leave alone. The document and file are kept as pointers, so a
    // command that swaps in another object, even one with equal content, makes two snapshots
    // differ.
    explicit Shown(AppWindow& w)
        : document(w.mTraceData),
          file(w.mFile),
          caption(w.windowTitle()),
          undoCount(w.undoStack()->count()),
          undoIndex(w.undoStack()->index()),
          direction(w.direction()),
          lastDir(w.mLastDir)
    {
        // Each action becomes one string, so an enabled, unchecked action named x gives "x+off".
        // The lists are compared in order, so they are equal only if the same actions appear in
        // the same order with the same states.
        for (QAction* action : w.findChildren<QAction*>())
            actions << action->objectName() + (action->isEnabled() ? "+" : "-")
                           + (action->isChecked() ? "on" : "off");
    }
    bool operator==(const Shown& o) const
    {
        return document == o.document && file == o.file && caption == o.caption
               && undoCount == o.undoCount && undoIndex == o.undoIndex
               && direction == o.direction && lastDir == o.lastDir && actions == o.actions;
    }

    const TraceData* document;
    const QFile* file;
    QString caption;
    int undoCount;
    int undoIndex;
    int direction;
    QString lastDir;
    QStringList actions;
};

// The message the window must show for a reader outcome (a type name or the
// text of the exception that ended the reading); empty when the file must
// show its document.
QString expectedMessage(const QByteArray& outcome)
{
    // Only the two type names that readers accept must show the document. Any outcome not matched
    // below falls through to the unknown-error message.
    if (outcome == "ABIF" || outcome == "SCF")
        return QString();
    if (outcome == "Unknown")
        return Opening::unrecognisedFileMessage();
    if (outcome == "Invalid Chromat")
        return QStringLiteral("Bad Data Error.\n\nCannot parse file.");
    if (outcome == "Unexpected Data Type")
        return QStringLiteral("Unexpected Data Type Error.\n\nPlease contact Dovrenta.");
    if (outcome == "DByteParser encountered an invalid data access")
        return QStringLiteral("Data access exception.\n\nCannot parse file.");
    return QStringLiteral("Unknown Error.\n\nCannot display trace.");
}

// A window whose load throws what it is told to, noting whether it ran
// while the loading flag was set.
class ThrowingWindow : public TestWindow
{
public:
    // The flag is read on entry, which shows whether fileOpen set mLoading before it called the
    // load.
    void loadChromatFile(QFile* file) override
    {
        loadingWhileLoading = mLoading;
        // The throw comes before the base class loads anything, so the shown document is never
        // replaced.
        if (toThrow)
            toThrow();
        TestWindow::loadChromatFile(file);
    }
    std::function<void()> toThrow;
    bool loadingWhileLoading = false;
};

} // namespace

class TestOpening : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function. mDir belongs to the test object, so every test writes into
    // one temporary directory and overwrites files of the same name.
    void init();
    void everyTestFile();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void anyExceptionIsReported_data();
    void anyExceptionIsReported();
    void unsavedChangesOnOpen_data();
    void unsavedChangesOnOpen();
    void openDialog();
    void revert();
    void failedRevert_data();
    void failedRevert();
    void exitAndClose_data();
    void exitAndClose();
    void exitEndsTheEventLoop_data();
    void exitEndsTheEventLoop();
    void loadBringsWindowIntoLine();
    void nonAsciiFileName();
    void dragAndDrop();
    void dropWhileInformationDialogRuns();

private:
    // Writes an SCF file under mDir and returns its path. By default it holds ten bases with
    // qualities.
    QString scf(const QString& name, const QByteArray& bases = "ACGTACGTAC",
                bool qualities = true);
    QString abi(const QString& name);
    // The window shows a document, edited or not, and saves as told.
    void showDocument(TestWindow& window, bool edited, bool saveSucceeds);

    striptest::OffscreenPixmapScope mPixmap;
    QTemporaryDir mDir;
};

void TestOpening::init()
{
    QVERIFY(mDir.isValid());
}

QString TestOpening::scf(const QString& name, const QByteArray& bases, bool qualities)
{
    const QString path = mDir.filePath(name);
    windowtest::writeScf(path, bases, qualities);
    return path;
}

QString TestOpening::abi(const QString& name)
{
    const QString path = mDir.filePath(name);
    windowtest::writeAbi(path);
    return path;
}

void TestOpening::showDocument(TestWindow& window, bool edited, bool saveSucceeds)
{
    // With false as the second argument, opening asks no unsaved-changes question, as the revert
    // row of unsavedChangesOnOpen shows.
    window.fileOpen(scf(QStringLiteral("first.scf")), false);
    if (edited)
        window.makeEdited();
    // saveResult decides whether the test window's save, if asked for, succeeds.
    window.saveResult = saveSucceeds;
}

void TestOpening::everyTestFile()
{
    REQUIRE_TESTDATA();
    Answers answers;
    TestWindow window;
    const QString first = scf(QStringLiteral("first.scf"));
    // A document is opened first, so every failure below is compared against a window that shows
    // one.
    window.fileOpen(first, false);
    int shownCount = 0;
    for (const QString& relative : testdata::files()) {
        const QString path = testdata::path(relative);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expected outcome comes from reading the file separately, not from anything the
        // window reports.
        const QString expected = expectedMessage(readOutcome(file));

        // An edited document is on screen when the file is opened.
        window.makeEdited();
        // The window is marked edited and snapshotted anew on each pass, because a successful open
        // leaves a clean undo stack.
        const Shown before(window);
        answers.messages.clear();
        window.fileOpen(path, false);
        // The loading flag must be clear again after both success and failure.
        QVERIFY(!window.mLoading);
        if (expected.isEmpty()) {
            QVERIFY2(answers.messages.isEmpty(), qPrintable(relative));
            QCOMPARE(window.mTraceData->mInfo[INFO_FILENAME].value, path);
            // The caption is "Morvane - " followed by the file name without its directory.
            QCOMPARE(window.windowTitle(), "Morvane - " + QFileInfo(path).fileName());
            QVERIFY(window.undoStack()->isClean());
            QCOMPARE(window.undoStack()->count(), 0);
            ++shownCount;
        } else {
            QVERIFY2(answers.messages == QStringList({expected}), qPrintable(relative));
            QVERIFY2(Shown(window) == before, qPrintable(relative));
        }
    }
    // Requiring more than 40 shown files keeps the loop from passing with nearly every file
    // failing.
    QVERIFY(shownCount > 40);
}

void TestOpening::failureChangesNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes"); // what the file holds; none: it does not exist
    QTest::addColumn<QString>("message");

    // Cutting the ABIF bytes in half makes a file that is recognised but whose data access fails.
    const QByteArray abif = windowtest::abiBytes();
    // A null byte array means no file is written. In the "empty" row, QByteArray("") is not null,
    // so an empty file is written and reported as unrecognised rather than as unable to open.
    QTest::newRow("missing") << "missing.ab1" << QByteArray() << kCannotOpen;
    QTest::newRow("not a chromatogram")
        << "notes.ab1" << QByteArray("This is no trace at all\n")
        << Opening::unrecognisedFileMessage();
    QTest::newRow("ABIF cut short") << "cut.ab1" << abif.left(abif.size() / 2)
                                    << "Data access exception.\n\nCannot parse file.";
    QTest::newRow("empty") << "empty.scf" << QByteArray("") << Opening::unrecognisedFileMessage();
}

void TestOpening::failureChangesNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = mDir.filePath(fileName);
    if (!bytes.isNull())
        QVERIFY(writeFile(path, bytes));

    Answers answers;
    TestWindow window;
    window.fileOpen(abi(QStringLiteral("shown.ab1")), false);
    // Reverse complement and the quality toggle move the window away from its state as loaded, so
    // a failed open that reset them would change the snapshot.
    window.viewReverseCompAction->trigger();
    window.viewQualityAction->trigger();
    window.makeEdited();
    const Shown before(window);
    // Reverse complement sets the direction to 1.
    QCOMPARE(before.direction, 1);

    window.fileOpen(path, false);
    QCOMPARE(answers.messages, QStringList({message}));
    QVERIFY(Shown(window) == before);
    QVERIFY(!window.mLoading);
    // Both display pages must still show the old document, in reversed orientation.
    for (DisplayPage* page : {static_cast<DisplayPage*>(window.displayPageStandard1),
                              static_cast<DisplayPage*>(window.displayPageWrapped1)}) {
        QCOMPARE(page->mTraceView->traceData(), window.mTraceData);
        QCOMPARE(page->mTraceView->mOrientation, 1);
    }
}

void TestOpening::anyExceptionIsReported_data()
{
    QTest::addColumn<std::function<void()>>("toThrow");
    QTest::addColumn<QString>("message");
    // Only std::bad_alloc gets its own message. Other standard exceptions and thrown non-exception
    // values such as an int both give the unknown-error message.
    QTest::newRow("out of memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                   << "Out of Memory Error.\n\nCannot display trace.";
    QTest::newRow("other standard exception")
        << std::function<void()>([] { throw std::runtime_error("disk on fire"); })
        << "Unknown Error.\n\nCannot display trace.";
    QTest::newRow("not a standard exception") << std::function<void()>([] { throw 42; })
                                              << "Unknown Error.\n\nCannot display trace.";
    QTest::newRow("unexpected data type")
        << std::function<void()>([] { throw UnexpectedDataTypeException(); })
        << "Unexpected Data Type Error.\n\nPlease contact Dovrenta.";
    QTest::newRow("invalid chromatogram")
        << std::function<void()>([] { throw InvalidChromatException(); })
        << "Bad Data Error.\n\nCannot parse file.";
}

void TestOpening::anyExceptionIsReported()
{
    QFETCH(std::function<void()>, toThrow);
    QFETCH(QString, message);
    Answers answers;
    ThrowingWindow window;
    window.fileOpen(scf(QStringLiteral("first.scf")), false);
    const Shown before(window);
    // The throw is set after the first open, so only the second load throws.
    window.toThrow = toThrow;
    window.fileOpen(scf(QStringLiteral("second.scf")), false);
    // The throw happened while mLoading was set, and the flag is clear again afterwards.
    QVERIFY(window.loadingWhileLoading);
    QVERIFY(!window.mLoading);
    QCOMPARE(answers.messages, QStringList({message}));
    QVERIFY(Shown(window) == before);
}

void TestOpening::unsavedChangesOnOpen_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("answer"); // the button chosen, when asked
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("opened");

    // The columns are: document edited, question enabled, answer, save result, then the expected
    // question, save count and whether the second file opened.
    QTest::newRow("nothing edited") << false << true << 0 << true << false << 0 << true;
    QTest::newRow("edited, Yes, saved")
        << true << true << int(QMessageBox::Yes) << true << true << 1 << true;
    // Worked example: the user answers Yes, the one save attempt fails, and the second file is not
    // opened.
    QTest::newRow("edited, Yes, save fails or is cancelled")
        << true << true << int(QMessageBox::Yes) << false << true << 1 << false;
    QTest::newRow("edited, No") << true << true << int(QMessageBox::No) << true << true << 0
                                << true;
    QTest::newRow("edited, Cancel")
        << true << true << int(QMessageBox::Cancel) << true << true << 0 << false;
    QTest::newRow("edited, not checked (revert)") << true << false << 0 << true << false << 0
                                                   << true;
}

void TestOpening::unsavedChangesOnOpen()
{
    QFETCH(bool, edited);
    QFETCH(bool, check);
    QFETCH(int, answer);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, asked);
    QFETCH(int, saves);
    QFETCH(bool, opened);

    Answers answers;
    TestWindow window;
    showDocument(window, edited, saveSucceeds);
    // An answer is queued on every row; rows that ask nothing leave it unused.
    answers.buttons.push_back(QMessageBox::StandardButton(answer));
    const QString second = scf(QStringLiteral("second.scf"));
    window.fileOpen(second, check);

    QCOMPARE(answers.questions,
             asked ? QStringList({QString::fromLatin1(kUnsavedOpen)}) : QStringList());
    if (asked) {
        // The open question offers Yes, No and Cancel.
        QCOMPARE(answers.questionButtons.constFirst(),
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QCOMPARE(window.saves, saves);
    // Whether the second file opened is judged by the caption.
    QCOMPARE(window.windowTitle() == QLatin1String("Morvane - second.scf"), opened);
    QVERIFY(answers.messages.isEmpty());
}

void TestOpening::openDialog()
{
    Answers answers;
    TestWindow window;
    // It starts true, so if the file request never reached the handler, the later check that it is
    // false fails.
    bool loadingWhileAsked = true;
    answers.onFileRequest = [&](const UserDialogs::FileRequest&) {
        loadingWhileAsked = window.mLoading;
    };

    // Cancelled: nothing happens, and the window never counted as loading.
    window.fileOpenAction->trigger();
    QCOMPARE(answers.fileRequests.size(), 1);
    const UserDialogs::FileRequest request = answers.fileRequests.constFirst();
    QCOMPARE(request.kind, UserDialogs::FileRequest::Open);
    QCOMPARE(request.parent, &window);
    QCOMPARE(request.objectName, QStringLiteral("open file dialog"));
    QCOMPARE(request.caption, QStringLiteral("Choose a file to open"));
    // Before any file has been opened, the dialog starts in ".".
    QCOMPARE(request.startPath, QStringLiteral("."));
    QCOMPARE(request.filter, QStringLiteral("All (*);;ABI (*.abi *.ab1 *.abd);;SCF (*.scf)"));
    // The request points at the window's own filter string, so the filter the user picks is stored
    // back into the window.
    QCOMPARE(request.selectedFilter, window.mSelectedFilter);
    QCOMPARE(*window.mSelectedFilter, QStringLiteral("All (*)"));
    QVERIFY(!loadingWhileAsked);
    QVERIFY(!window.mTraceData);
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane"));

    // A chosen file opens, and the next dialog starts in its directory.
    answers.fileNames.push_back(abi(QStringLiteral("chosen.ab1")));
    // With no path given, fileOpen takes the queued file name. The second call below finds none
    // queued, acts as a cancelled dialog, and leaves the caption as it is.
    window.fileOpen();
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - chosen.ab1"));
    window.fileOpen();
    // After a file has been opened, the dialog starts in that file's directory.
    QCOMPARE(answers.fileRequests.last().startPath, mDir.path());
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - chosen.ab1"));
    QVERIFY(answers.messages.isEmpty());
}

void TestOpening::revert()
{
    Answers answers;
    TestWindow window;
    const QString first = scf(QStringLiteral("first.scf"));
    window.fileOpen(first, false);
    // The pointer is kept so the checks can tell the same document object from a reloaded one.
    TraceData* shown = window.mTraceData;
    window.makeEdited();

    answers.buttons = {QMessageBox::Cancel};
    window.fileRevert();
    QCOMPARE(answers.questions,
             QStringList({"Are you sure you want to revert and lose your changes?"}));
    QCOMPARE(answers.questionButtons.constFirst(), QMessageBox::Yes | QMessageBox::Cancel);
    // After Cancel the document object is the same one and is still edited.
    QCOMPARE(window.mTraceData, shown);
    QVERIFY(!window.undoStack()->isClean());

    // Yes reopens without the unsaved-changes question.
    answers.buttons = {QMessageBox::Yes};
    window.fileRevert();
    QCOMPARE(answers.questions.size(), 2);
    // Yes reloads, giving a new document object with a clean undo stack and no save.
    QVERIFY(window.mTraceData != shown);
    QVERIFY(window.undoStack()->isClean());
    QCOMPARE(window.saves, 0);

    // After a Save As the document stands for the new file.
    const QString copy = scf(QStringLiteral("copy.scf"), "GGGGCCCC");
    // Changing the stored file name stands in for a Save As. The revert then reads copy.scf and so
    // shows GGGGCCCC.
    window.mTraceData->mInfo[INFO_FILENAME].value = copy;
    window.makeEdited();
    answers.buttons = {QMessageBox::Yes};
    window.fileRevert();
    QCOMPARE(window.mTraceData->mBases, QByteArray("GGGGCCCC"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - copy.scf"));
    QVERIFY(answers.messages.isEmpty());
}

// A revert whose file has gone bad since it was loaded shows why and keeps
// the edited document: its bases, the undo stack (every edit can still be
// undone), the caption's edit mark and the actions.
void TestOpening::failedRevert_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("file gone") << "gone" << QString(kCannotOpen);
    QTest::newRow("cut short") << "cut"
                               << QStringLiteral("Data access exception.\n\nCannot parse file.");
    QTest::newRow("replaced by text") << "text" << Opening::unrecognisedFileMessage();
}

void TestOpening::failedRevert()
{
    QFETCH(QString, change);
    QFETCH(QString, message);

    Answers answers;
    TestWindow window;
    const QString path = abi(QStringLiteral("reverted.ab1"));
    window.fileOpen(path, false);
    const QByteArray loaded = window.mTraceData->mBases;
    // Deleting two single bases leaves two undo steps, which the count check confirms.
    for (short base : {3, 7}) {
        windowtest::selectBase(window, base);
        window.editDeleteAction->trigger();
    }
    const QByteArray edited = window.mTraceData->mBases;
    QCOMPARE(window.undoStack()->count(), 2);
    QVERIFY(edited != loaded);
    const Shown before(window);

    // The file is removed, cut short, or replaced by plain text after loading, matching the three
    // rows of the data table.
    if (change == "gone")
        QVERIFY(QFile::remove(path));
    else if (change == "cut")
        QVERIFY(writeFile(path, windowtest::abiBytes().left(windowtest::abiBytes().size() / 2)));
    else
        QVERIFY(writeFile(path, "Some notes, no trace.\n"));
    answers.buttons = {QMessageBox::Yes};
    window.fileRevert();

    QCOMPARE(answers.questions,
             QStringList({"Are you sure you want to revert and lose your changes?"}));
    QCOMPARE(answers.messages, QStringList({message}));
    // The snapshot, bases, edit mark '~' and enabled revert all show the edited document survived
    // the failed revert.
    QVERIFY(Shown(window) == before);
    QCOMPARE(window.mTraceData->mBases, edited);
    QVERIFY(window.windowTitle().endsWith(QLatin1Char('~')));
    QVERIFY(window.fileRevertAction->isEnabled());
    // Two undos bring back the bases as loaded and a clean undo stack.
    window.editUndoAction->trigger();
    window.editUndoAction->trigger();
    QCOMPARE(window.mTraceData->mBases, loaded);
    QVERIFY(window.undoStack()->isClean());
}

void TestOpening::exitAndClose_data()
{
    QTest::addColumn<bool>("byClosing"); // the window's close control, else the Exit command
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("ends");

    // The same five answers are tried on the Exit command and on closing the window.
    for (bool closing : {false, true}) {
        const char* how = closing ? "close: " : "exit: ";
        QTest::addRow("%snothing edited", how) << closing << false << 0 << true << 0 << true;
        QTest::addRow("%sYes, saved", how)
            << closing << true << int(QMessageBox::Yes) << true << 1 << true;
        QTest::addRow("%sYes, save fails", how)
            << closing << true << int(QMessageBox::Yes) << false << 1 << false;
        QTest::addRow("%sNo", how) << closing << true << int(QMessageBox::No) << true << 0 << true;
        QTest::addRow("%sCancel", how)
            << closing << true << int(QMessageBox::Cancel) << true << 0 << false;
    }
}

void TestOpening::exitAndClose()
{
    QFETCH(bool, byClosing);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, saveSucceeds);
    QFETCH(int, saves);
    QFETCH(bool, ends);

    Answers answers;
    TestWindow window;
    showDocument(window, edited, saveSucceeds);
    answers.buttons.push_back(QMessageBox::StandardButton(answer));
    if (byClosing) {
        // The window never closes by itself: the program ends, or nothing
        // changes. The question is asked once.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
    } else {
        window.fileExitAction->trigger();
    }
    QCOMPARE(answers.questions,
             edited ? QStringList({QString::fromLatin1(kUnsavedExit)}) : QStringList());
    QCOMPARE(window.saves, saves);
    // programEnds counts requests to end the program: one on success, none after Cancel or a
    // failed save.
    QCOMPARE(window.programEnds, ends ? 1 : 0);
    // The test window's save is expected to leave the undo stack untouched, so it is clean exactly
    // when nothing was edited.
    QCOMPARE(window.undoStack()->isClean(), !edited);
}

void TestOpening::exitEndsTheEventLoop_data()
{
    QTest::addColumn<bool>("byClosing");
    QTest::addColumn<bool>("edited");
    QTest::newRow("Exit") << false << false;
    QTest::newRow("Exit, edited and saved") << false << true;
    QTest::newRow("close control") << true << false;
    QTest::newRow("close control, edited and saved") << true << true;
}

void TestOpening::exitEndsTheEventLoop()
{
    QFETCH(bool, byClosing);
    QFETCH(bool, edited);
    Answers answers;
    answers.buttons = {QMessageBox::Yes, QMessageBox::Yes};
    TestWindow window;
    showDocument(window, edited, true);
    // With reallyEnd set, the exit must end the event loop, because exec() below is required to
    // return 0.
    window.reallyEnd = true;
    // The zero-delay timer runs the command only after exec() has started the loop.
    QTimer::singleShot(0, &window, [&] {
        if (byClosing)
            window.close();
        else
            window.fileExitAction->trigger();
    });
    // Only should the loop never end: a minute is far beyond any machine's pace.
    QTimer watchdog;
    // If the loop never ends, the watchdog ends it with 99, so the compare fails instead of the
    // test hanging.
    watchdog.callOnTimeout([] { QCoreApplication::exit(99); });
    watchdog.start(60000);
    // The program's own event loop, as main runs it.
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(window.programEnds, 1);
    QCOMPARE(answers.questions.size(), edited ? 1 : 0);
    QCOMPARE(window.saves, edited ? 1 : 0);
}

void TestOpening::loadBringsWindowIntoLine()
{
    Answers answers;
    TestWindow window;
    const QString abif = abi(QStringLiteral("first.ab1"));
    window.fileOpen(abif, false);
    // mLastDir becomes the directory of the file just opened.
    QCOMPARE(window.mLastDir, mDir.path());
    QVERIFY(window.viewBaseCallsAction->isChecked());
    QVERIFY(window.viewNumbersAction->isChecked());
    QVERIFY(window.viewQualityAction->isChecked());
    QVERIFY(window.exportMenu->menuAction()->isEnabled());
    for (QAction* action :
         {window.viewStandardAction, window.viewWrappedAction, window.viewChromatInfoAction,
          window.viewReverseCompAction, window.viewRawDataAction, window.filePrintAction,
          window.filePrintOptionsAction, window.fileExportAction,
          window.fileExportSequenceAction, window.fileSaveAction, window.fileSaveAsAction,
          window.editSelectAllAction, window.editFindSequenceAction})
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));

    // The user's choices stay; the direction goes back to the one as read.
    window.viewBaseCallsAction->trigger();
    // Reverse complement, the raw-data window and mSavedUnderOwnName are all set here so the next
    // load can be seen resetting them.
    window.viewReverseCompAction->trigger();
    window.viewRawDataAction->trigger();
    QPointer<RawDataWindow> raw = window.mRawDataWindow;
    QVERIFY(raw);
    window.mSavedUnderOwnName = true;

    // An SCF document without qualities: no raw data, no quality display.
    const QString gz = mDir.filePath(QStringLiteral("sample.ab1.gz"));
    const QString plain = scf(QStringLiteral("plain.scf"), "ACGTTGCA", false);
    QVERIFY(writeGzipFile(gz, readFileBytes(plain)));
    window.fileOpen(gz, false);
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - sample.ab1.gz"));
    // Base calls stays off as the user chose it. The quality action is off and disabled because
    // this document has no qualities.
    QVERIFY(!window.viewBaseCallsAction->isChecked());
    QVERIFY(window.viewNumbersAction->isChecked());
    QVERIFY(!window.viewQualityAction->isChecked());
    QVERIFY(!window.viewQualityAction->isEnabled());
    QVERIFY(!window.viewRawDataAction->isEnabled());
    QVERIFY(!window.viewRawDataAction->isChecked());
    QVERIFY(!window.viewReverseCompAction->isChecked());
    QCOMPARE(window.direction(), 0);
    QVERIFY(!window.mSavedUnderOwnName);
    for (DisplayPage* page : {static_cast<DisplayPage*>(window.displayPageStandard1),
                              static_cast<DisplayPage*>(window.displayPageWrapped1)}) {
        QCOMPARE(page->mTraceView->traceData(), window.mTraceData);
        QCOMPARE(page->mTraceView->mOrientation, 0);
    }
    // The raw-data window was closed, and heard of the new document before
    // it went.
    QVERIFY(raw && !raw->isVisible());
    QCOMPARE(raw->mTraceView->traceData(), window.mTraceData);
    QTRY_VERIFY(!raw);

    // Qualities again: the quality display comes back.
    window.fileOpen(abif, false);
    QVERIFY(window.viewQualityAction->isEnabled());
    QVERIFY(window.viewQualityAction->isChecked());
    QVERIFY(answers.messages.isEmpty());
}

void TestOpening::nonAsciiFileName()
{
    Answers answers;
    TestWindow window;
    // Non-ASCII letters in both the directory and the file name must survive in the caption, the
    // stored file name, mLastDir and revert.
    const QString dir = mDir.filePath(QString::fromUtf8("Läufe ü"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QString::fromUtf8("/séquence Ω.scf");
    windowtest::writeScf(path, "ACGTACGT");
    window.fileOpen(path, true);
    QCOMPARE(window.windowTitle(), QString::fromUtf8("Morvane - séquence Ω.scf"));
    QCOMPARE(window.mTraceData->mInfo[INFO_FILENAME].value, path);
    QCOMPARE(window.mLastDir, dir);
    // chromatBaseName is the file name without its extension.
    QCOMPARE(window.chromatBaseName(), QString::fromUtf8("séquence Ω"));
    window.makeEdited();
    answers.buttons = {QMessageBox::Yes};
    window.fileRevert();
    QVERIFY(window.undoStack()->isClean());
    QCOMPARE(window.mTraceData->mInfo[INFO_FILENAME].value, path);
    QVERIFY(answers.messages.isEmpty());
}

void TestOpening::dragAndDrop()
{
    Answers answers;
    TestWindow window;
    const QString first = abi(QStringLiteral("first.ab1"));
    const QString second = scf(QStringLiteral("second.scf"));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});

    // Only the first of the two dragged files is shown in the status bar while the drag is over
    // the window.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    window.dragEnterEvent(&enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(window.statusBar()->currentMessage(), first);
    QDragLeaveEvent leave;
    window.dragLeaveEvent(&leave);
    QCOMPARE(window.statusBar()->currentMessage(), QString());

    // The path stays 2000 ms: the status bar's own timer takes it away.
    window.dragEnterEvent(&enter);
    QCOMPARE(window.statusBar()->currentMessage(), first);
    // The status bar's own child timer is found, and it is checked to be running with a 2000 ms
    // interval.
    const QTimer* shown = window.statusBar()->findChild<QTimer*>();
    QVERIFY(shown && shown->isActive());
    QCOMPARE(shown->interval(), 2000);

    // A drop opens the first file once the drop is over.
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    window.dropEvent(&drop);
    QVERIFY(drop.isAccepted());
    // Nothing is open yet right after the drop, so QTRY_COMPARE waits for the queued open to
    // finish.
    QVERIFY(!window.mTraceData);
    QTRY_COMPARE(window.windowTitle(), QStringLiteral("Morvane - first.ab1"));

    // With unsaved changes the drop asks first.
    window.makeEdited();
    answers.buttons = {QMessageBox::Cancel};
    window.dropEvent(&drop);
    QTRY_COMPARE(answers.questions, QStringList({QString::fromLatin1(kUnsavedOpen)}));
    // Cancel to the unsaved-changes question keeps the edits.
    QVERIFY(!window.undoStack()->isClean());

    // A URI that names no local file gives the open dialog.
    window.undoStack()->clear();
    QMimeData web;
    // A URL that names no local file leads to the open dialog instead of a load.
    web.setUrls({QUrl(QStringLiteral("https://www.example.org/run.ab1"))});
    QDropEvent webDrop(QPointF(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    window.dropEvent(&webDrop);
    QTRY_COMPARE(answers.fileRequests.size(), 1);

    // Text without URIs is not taken.
    QMimeData text;
    // The drag carries plain text and no URLs, so it is refused.
    text.setText(QStringLiteral("ACGT"));
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton,
                              Qt::NoModifier);
    window.dragEnterEvent(&textEnter);
    QVERIFY(!textEnter.isAccepted());
    QVERIFY(answers.messages.isEmpty());
}

void TestOpening::dropWhileInformationDialogRuns()
{
    Answers answers;
    TestWindow window;
    QDialog information;
    // While the window's information dialog is set, drags and drops are refused. The short wait
    // gives any queued open time to run.
    window.mChromatInfoDlog = &information;
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(scf(QStringLiteral("first.scf")))});

    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    window.dragEnterEvent(&enter);
    QVERIFY(!enter.isAccepted());
    QCOMPARE(window.statusBar()->currentMessage(), QString());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    window.dropEvent(&drop);
    QVERIFY(!drop.isAccepted());
    QTest::qWait(20);
    QVERIFY(!window.mTraceData);
    // information is destroyed before window because it was declared later, so the pointer is
    // cleared first.
    window.mChromatInfoDlog = nullptr;
}

QTEST_MAIN(TestOpening)
#include "test_opening.moc"

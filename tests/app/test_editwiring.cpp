// The edit controller wired into the main window: the edit actions reach it
// and its undo stack decides what counts as edited, a click on the window or
// a page clears the selection, keys reach it only while a trace view has the
// edit focus, the search boxes search, and a view switch scrolls by the
// selection.

#include "appwindow.h"
#include "displaypage.h"
#include "editmanager.h"
#include "pagecontrols.h"
#include "stripharness.h"
#include "traceview.h"
#include "windowtesting.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using windowtest::Answers;
using windowtest::TestWindow;

namespace {

// One base selected, its cell 6 scans either side of the sample.
SelectionData baseAt(short base, int sample)
{
    SelectionData s;
    // The anchor and the first selected base are the same base, so the selection holds that one
    // base alone.
    s.firstBase = s.anchorBase = base;
    // The cell spans 12 scans around the sample: baseAt(3, 46) gives 40 to 52, which is base 3's
    // cell in the document that open writes, since its peaks fall at 10 + 12 b.
    s.anchorCellLeft = s.selectionLeft = sample - 6;
    s.anchorCellRight = s.selectionRight = sample + 6;
    return s;
}

} // namespace

// Each slot builds its own TestWindow, most with an Answers that records the questions and
// messages the window would show; open fills the window from a file in the shared temporary
// directory.
class TestEditWiring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editActionsReachTheController();
    void clicksClearTheSelection();
    void keysNeedTheEditFocus();
    void searchBoxesSearch();
    void viewSwitchScrollsBySelection_data();
    void viewSwitchScrollsBySelection();

private:
    // Shows a document of 400 bases, a peak every 12 scans from scan 10.
    void open(TestWindow& window);

    striptest::OffscreenPixmapScope mPixmap;
    // One directory serves every slot; open rewrites doc.scf in it each time.
    QTemporaryDir mDir;
};

// Runs before each slot, so a slot fails at once if the directory could not be made.
void TestEditWiring::init()
{
    QVERIFY(mDir.isValid());
}

void TestEditWiring::open(TestWindow& window)
{
    QByteArray bases;
    // The i / 7 term keeps the sequence from repeating every four bases: i = 1 gives 5 % 4 = 1, C;
    // i = 3 gives 15 % 4 = 3, T; i = 7 gives 36 % 4 = 0, A.
    for (int i = 0; i < 400; ++i)
        bases += "ACGT"[(i * 5 + i / 7) % 4];
    const QString file = mDir.filePath(QStringLiteral("doc.scf"));
    windowtest::writeScf(file, bases);
    window.resize(800, 500);
    window.fileOpen(file, false);
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - doc.scf"));
}

void TestEditWiring::editActionsReachTheController()
{
    Answers answers;
    TestWindow window;
    open(window);
    EditManager* edits = window.mEditManager;
    QCOMPARE(edits->traceData(), window.mTraceData);
    QVERIFY(!window.editDeleteAction->isEnabled());

    edits->onSelectionChanged(baseAt(3, 46), SelectionManager::eNoMove);
    QVERIFY(window.editDeleteAction->isEnabled());
    // Base 3 is T, as traced in open; the message shows it as number 4.
    QCOMPARE(window.statusBar()->currentMessage().left(17), QStringLiteral("Selected Base T:4"));
    const QByteArray before = window.mTraceData->mBases;

    // Deleting writes '_' in place of the base, so mBases keeps its length and later indices stay
    // valid.
    window.editDeleteAction->trigger();
    QCOMPARE(window.mTraceData->mBases.at(3), '_');
    // A stack that is not clean counts as edited: the title gains a '~' and revert becomes
    // possible.
    QVERIFY(!window.undoStack()->isClean());
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - doc.scf~"));
    QVERIFY(window.fileRevertAction->isEnabled());
    QVERIFY(window.editUndoAction->isEnabled());

    // Edited: opening asks first.
    window.fileOpen(mDir.filePath(QStringLiteral("doc.scf")), true);
    // Because the document is edited, this open records one question before it goes on.
    QCOMPARE(answers.questions.size(), 1);

    // Undoing back to the clean state drops the '~', disables revert and leaves the delete
    // available to redo.
    window.editUndoAction->trigger();
    QCOMPARE(window.mTraceData->mBases, before);
    QVERIFY(window.undoStack()->isClean());
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - doc.scf"));
    QVERIFY(!window.fileRevertAction->isEnabled());
    QVERIFY(window.editRedoAction->isEnabled());
    window.editRedoAction->trigger();
    QCOMPARE(window.mTraceData->mBases.at(3), '_');

    // Every edit undone: clean again, and opening asks nothing.
    window.editUndoAction->trigger();
    window.fileOpen(mDir.filePath(QStringLiteral("doc.scf")), true);
    // The count stays at one: once every edit is undone the stack is clean again, and this open
    // asks nothing.
    QCOMPARE(answers.questions.size(), 1);
    QVERIFY(answers.messages.isEmpty());
}

void TestEditWiring::clicksClearTheSelection()
{
    Answers answers;
    TestWindow window;
    // Without a document a click does nothing.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // With no document loaded, this call must only return; there is no selection to check.
    window.mousePressEvent(&press);

    open(window);
    EditManager* edits = window.mEditManager;
    edits->onSelectionChanged(baseAt(5, 70), SelectionManager::eNoMove);
    // A click on the window empties the selection, and copy goes off with it.
    window.mousePressEvent(&press);
    QVERIFY(edits->selection().isEmpty());
    QVERIFY(!window.editCopyAction->isEnabled());

    for (DisplayPage* page : {static_cast<DisplayPage*>(window.displayPageStandard1),
                              static_cast<DisplayPage*>(window.displayPageWrapped1)}) {
        // The selection is set again for each page, so each page's signal is shown to clear it by
        // itself.
        edits->onSelectionChanged(baseAt(5, 70), SelectionManager::eNoMove);
        emit page->displayPageClicked();
        QVERIFY(edits->selection().isEmpty());
    }
}

void TestEditWiring::keysNeedTheEditFocus()
{
    Answers answers;
    TestWindow window;
    open(window);
    window.mEditManager->onSelectionChanged(baseAt(3, 46), SelectionManager::eNoMove);
    // Opening gives no trace view the edit focus, so Delete is left unaccepted and the base stays
    // as it was.
    QVERIFY(!window.mEditManager->traceViewHasFocus());
    QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    window.keyPressEvent(&remove);
    QVERIFY(!remove.isAccepted());
    QVERIFY(window.undoStack()->isClean());
    QVERIFY(window.mTraceData->mBases.at(3) != '_');
}

void TestEditWiring::searchBoxesSearch()
{
    Answers answers;
    TestWindow window;
    open(window);
    EditManager* edits = window.mEditManager;
    const QByteArray pattern = window.mTraceData->mBases.mid(200, 9);
    // indexOf finds the pattern's first place, which can come before 200 if the nine bases also
    // occur earlier.
    const int at = int(window.mTraceData->mBases.indexOf(pattern));
    for (DisplayPage* page : {static_cast<DisplayPage*>(window.displayPageStandard1),
                              static_cast<DisplayPage*>(window.displayPageWrapped1)}) {
        edits->onSelectionChanged(SelectionData(), SelectionManager::eNoMove);
        // The text is lowercased to show that the search ignores case against the uppercase bases.
        page->mSearchEditBox->setText(QString::fromLatin1(pattern).toLower());
        emit page->mSearchEditBox->sequenceSearchEnter(page->mSearchEditBox, true);
        // A nine-base match is selected from its first base to the eighth base after it.
        QCOMPARE(int(edits->selection().lowBase()), at);
        QCOMPARE(int(edits->selection().highBase()), at + 8);
    }
    QVERIFY(answers.messages.isEmpty());
}

void TestEditWiring::viewSwitchScrollsBySelection_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("expected"); // the first sample the new view shows
    // Base b has its peak at 10 + 12 b and its cell from 6 scans before.
    QTest::newRow("selection from sample 40") << 0 << 3 << 0;
    QTest::newRow("selection from sample 1000") << 0 << 83 << 900;
    // Base 396 peaks at 4762; -1 stands for the last sample and is resolved once the document is
    // loaded.
    QTest::newRow("reverse, within 100 of the last sample") << 1 << 396 << -1;
}

void TestEditWiring::viewSwitchScrollsBySelection()
{
    QFETCH(int, direction);
    QFETCH(int, base);
    QFETCH(int, expected);
    Answers answers;
    TestWindow window;
    open(window);
    const int lastSample = window.mTraceData->mAnalyzedLength - 1;
    if (expected < 0)
        expected = lastSample;
    if (direction == 1)
        window.viewReverseCompAction->trigger();
    const int peak = 10 + 12 * base;
    SelectionData selection = baseAt(short(base), peak);
    // On the reversed view the selection's left edge is the cell's higher sample, 6 scans after
    // the peak.
    if (direction == 1)
        std::swap(selection.selectionLeft, selection.selectionRight);
    QCOMPARE(selection.selectionLeft, direction == 0 ? peak - 6 : peak + 6);
    window.mEditManager->onSelectionChanged(selection, SelectionManager::eNoMove);
    // Scrolling far from the selection first shows that the new view's place comes from the
    // selection, not from the old scroll.
    window.displayPageStandard1->mTraceView->scrollToSample(2500);

    window.viewWrappedAction->trigger();
    // A difference of up to two samples is accepted.
    QVERIFY(qAbs(window.displayPageWrapped1->mTraceView->firstVisibleSample() - expected) <= 2);
    window.viewStandardAction->trigger();
    QVERIFY(qAbs(window.displayPageStandard1->mTraceView->firstVisibleSample() - expected) <= 2);
    // Switching views back and forth leaves the selection exactly as it was set.
    QCOMPARE(window.mEditManager->selection(), selection);
}

QTEST_MAIN(TestEditWiring)
#include "test_editwiring.moc"

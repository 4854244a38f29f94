// Edits through the controller, step by step, in both directions: after each
// step the bases, their reverse complement, the edit statuses, the selection,
// the status text, the caption and what can be undone and redone.

#include "complement.h"
#include "constants.h"
#include "editfixture.h"
#include "insertbasecommand.h"
#include "replacebasescommand.h"
#include "selectionmodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

using edittest::EditFixture;

namespace {

// Ten kept bases with nothing deleted, so stored positions and forward base numbers differ by
// exactly one.
const QByteArray kBases = "ACGTACGTAC";

// Builds the reverse complement without the document by walking the bytes from the end and
// complementing each one; "ACG" becomes "CGT".
QByteArray expectedReverse(const QByteArray& bases)
{
    QByteArray reverse;
    for (auto it = bases.crbegin(); it != bases.crend(); ++it)
        reverse += expectedComplement(*it);
    return reverse;
}

// What the document and the controller show after a step. The selection is
// "-", "F" or "F..L" in screen order; a single base carries its own cell.
struct Expect
{
    QByteArray bases;
    QByteArray statuses;
    QString selection;
    QString status;
    // Also covers revert and the "~" in the caption, which here go together with undo.
    bool undo;
    bool redo;
};

// The comparisons run inside a lambda because a failing QCOMPARE returns from the function it is
// in. check then reports the failure through currentTestFailed so that STEP can end the test.
bool check(const EditFixture& fx, const Expect& e)
{
    const TraceData& d = *fx.document;
    [&] {
        QCOMPARE(d.mBases, e.bases);
        QCOMPARE(d.mReverseBases, expectedReverse(e.bases));
        QCOMPARE(edittest::statuses(d), e.statuses);
        QCOMPARE(edittest::selectionText(fx.manager.selection()), e.selection);
        const SelectionData s = fx.manager.selection();
        // A single-base selection must equal one rebuilt for the current direction, so its cell
        // bounds are checked as well as its position.
        if (s.isSingleBase())
            QCOMPARE(s, singleBaseSelection(&d, s.firstBase, fx.manager.direction()));
        QCOMPARE(fx.status(), e.status);
        QCOMPARE(fx.undo.isEnabled(), e.undo);
        QCOMPARE(fx.revert.isEnabled(), e.undo);
        QCOMPARE(fx.redo.isEnabled(), e.redo);
        QCOMPARE(fx.services.caption, e.undo ? QStringLiteral("Morvane - sample.ab1~")
                                             : QStringLiteral("Morvane - sample.ab1"));
    }();
    return !QTest::currentTestFailed();
}

// The do/while makes the macro a single statement. At the first step that fails it returns from
// the test function, so later steps do not pile up follow-on failures.
#define STEP(fx, ...)                                                                        \
    do {                                                                                     \
        if (!check(fx, Expect{__VA_ARGS__}))                                                 \
            return;                                                                          \
    } while (false)

} // namespace

class TestEditScenarios : public QObject
{
    Q_OBJECT

private slots:
    void typingForward();
    void typingInTheReverseComplement();
    void typingOverTheLastBaseOnScreen();
    void typingNeverReachesARange();
    void undoAfterSwitchingDirection();
    void insertRedoneInTheOtherDirection();
    void insertInTheReverseComplement();
    void insertAtBothEnds();
    void rangeDeleteAndCaseChangesInTheReverseComplement();
    void replaceWithNsAndXs();
    void newCommandDropsTheRedo();
    void viewsAreUpdatedAfterEveryCommand();
    void fullDocument();
};

void TestEditScenarios::typingForward()
{
    EditFixture fx(kBases);
    fx.select(5);
    // The arguments are, in order: bases, statuses, selection, status text, undo enabled, redo
    // enabled.
    STEP(fx, kBases, "          ", "5", "Selected Base C:6", false, false);
    fx.manager.onBaseEdited(QLatin1Char('g'));
    // After typing, the selection moves on from 5 to 6, and the status text describes the new
    // base.
    STEP(fx, "ACGTAgGTAC", "     R    ", "6", "Selected Base G:7", true, false);
    fx.manager.onUndo();
    STEP(fx, kBases, "          ", "5", "Selected Base C:6", false, true);
    // Only the first run moves on.
    fx.manager.onRedo();
    STEP(fx, "ACGTAgGTAC", "     R    ", "5", "Selected Base g:6", true, false);
}

void TestEditScenarios::typingInTheReverseComplement()
{
    EditFixture fx(kBases);
    fx.manager.setDirection(REVERSE_COMPLEMENT);
    fx.select(5);
    STEP(fx, kBases, "          ", "5", "Selected Base G:5", false, false);
    // A typed over the shown G is a T over the forward C; the next base on
    // screen is the one before it.
    fx.manager.onBaseEdited(QLatin1Char('A'));
    STEP(fx, "ACGTATGTAC", "     R    ", "4", "Selected Base T:6", true, false);
    fx.manager.onUndo();
    STEP(fx, kBases, "          ", "5", "Selected Base G:5", false, true);
    fx.manager.onRedo();
    // Redo restores the selection from 5 and shows the typed A over the forward T.
    STEP(fx, "ACGTATGTAC", "     R    ", "5", "Selected Base A:5", true, false);
}

void TestEditScenarios::typingOverTheLastBaseOnScreen()
{
    for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)}) {
        EditFixture fx(kBases);
        fx.manager.setDirection(dir);
        // The last base on screen is position 9 forward and position 0 in reverse; typing over it
        // leaves the selection in place. In reverse the t is stored as its complement a.
        const int last = dir == FORWARD ? 9 : 0;
        fx.select(last);
        fx.manager.onBaseEdited(QLatin1Char('t'));
        QCOMPARE(fx.manager.selection().firstBase, short(last));
        QCOMPARE(fx.document->mBases.at(last), dir == FORWARD ? 't' : 'a');
    }
}

void TestEditScenarios::typingNeverReachesARange()
{
    EditFixture fx(kBases);
    fx.select(2, 4);
    fx.manager.onBaseEdited(QLatin1Char('g'));
    // A typed letter over a range changes nothing and adds no undo step.
    STEP(fx, kBases, "          ", "2..4", "Selected Bases G:3 - A:5  (Length:3)", false, false);
    // Nor does anything that is no accepted letter reach a single base.
    fx.select(2);
    for (const QChar c : {QChar(u'7'), QChar(u' '), QChar(u'_'), QChar(u'>'), QChar(0)})
        fx.manager.onBaseEdited(c);
    STEP(fx, kBases, "          ", "2", "Selected Base G:3", false, false);
    // Typing over a deleted base brings a letter back.
    fx.manager.onDelete();
    fx.manager.onBaseEdited(QLatin1Char('a'));
    STEP(fx, "ACaTACGTAC", "  R       ", "3", "Selected Base T:4", true, false);
    // Position 2 has been edited twice, deleted and then retyped, and its count shows both.
    QCOMPARE(fx.document->mEditStatus[2].count, short(2));
}

void TestEditScenarios::undoAfterSwitchingDirection()
{
    EditFixture fx(kBases);
    fx.manager.setDirection(REVERSE_COMPLEMENT);
    fx.select(5);
    fx.manager.onBaseEdited(QLatin1Char('A'));
    STEP(fx, "ACGTATGTAC", "     R    ", "4", "Selected Base T:6", true, false);
    fx.manager.setDirection(FORWARD);
    // The selection stays at stored position 4; only its description changes, forward A:5.
    STEP(fx, "ACGTATGTAC", "     R    ", "4", "Selected Base A:5", true, false);
    // Undo and redo act on the same forward base and show the selection made
    // at the time, in forward screen order.
    fx.manager.onUndo();
    STEP(fx, kBases, "          ", "5", "Selected Base C:6", false, true);
    fx.manager.onRedo();
    STEP(fx, "ACGTATGTAC", "     R    ", "5", "Selected Base T:6", true, false);
}

void TestEditScenarios::insertRedoneInTheOtherDirection()
{
    EditFixture fx(kBases);
    fx.select(0);
    fx.manager.onInsert();
    STEP(fx, "NACGTACGTAC", "I          ", "0", "Selected Base N:1", true, false);
    fx.manager.onUndo();
    STEP(fx, kBases, "          ", "0", "Selected Base A:1", false, true);
    fx.manager.setDirection(REVERSE_COMPLEMENT);
    fx.manager.onRedo();
    // The redone insertion lands at stored position 0 again. In reverse, that base is the eleventh
    // on screen.
    STEP(fx, "NACGTACGTAC", "I          ", "0", "Selected Base N:11", true, false);
    QCOMPARE(fx.document->mPeakPositions[0], fx.document->mPeakPositions[1] - 8);
    fx.manager.onUndo();
    // The selection returns to position 0, whose A reads as T, the tenth base on screen.
    STEP(fx, kBases, "          ", "0", "Selected Base T:10", false, true);
}

void TestEditScenarios::insertInTheReverseComplement()
{
    EditFixture fx(kBases);
    fx.manager.setDirection(REVERSE_COMPLEMENT);
    fx.select(4);
    fx.manager.onInsert();
    // Left of the selected base on screen: after it forward.
    STEP(fx, "ACGTANCGTAC", "     I     ", "5", "Selected Base N:6", true, false);
    // Its peak is the right bound base 4's cell had: half-way to base 5's.
    QCOMPARE(fx.document->mPeakPositions[5], 65);
    fx.manager.onUndo();
    STEP(fx, kBases, "          ", "4", "Selected Base T:6", false, true);
}

void TestEditScenarios::insertAtBothEnds()
{
    EditFixture fx(kBases);
    // The last scan index; a base inserted after the last base on screen gets this as its peak.
    const int lastScan = fx.document->mAnalyzedLength - 1;
    fx.select(9);
    fx.manager.onInsert();
    // Forward, the N goes in before the selected base at 9, pushing the C to 10, and the new base
    // is selected.
    STEP(fx, "ACGTACGTANC", "         I ", "9", "Selected Base N:10", true, false);
    fx.select(0);
    fx.manager.onInsert();
    STEP(fx, "NACGTACGTANC", "I         I ", "0", "Selected Base N:1", true, false);
    QCOMPARE(fx.document->mPeakPositions[0], 2);

    fx.manager.setDirection(REVERSE_COMPLEMENT);
    fx.select(11); // first on screen
    fx.manager.onInsert();
    // In reverse, an insertion lands after the selected base in forward order, here at 12, which
    // is the left side on screen.
    STEP(fx, "NACGTACGTANCN", "I         I I", "12", "Selected Base N:1", true, false);
    QCOMPARE(fx.document->mPeakPositions[12], lastScan);
    fx.select(0); // last on screen
    fx.manager.onInsert();
    // Inserting at position 0 in reverse puts the N at 1, and it becomes the thirteenth base on
    // screen.
    STEP(fx, "NNACGTACGTANCN", "II         I I", "1", "Selected Base N:13", true, false);
    for (int i = 0; i < 4; ++i)
        fx.manager.onUndo();
    // After four undos, the selection is the one from before the first insertion, position 9. In
    // reverse its C shows as G, the first base on screen.
    STEP(fx, kBases, "          ", "9", "Selected Base G:1", false, true);
}

void TestEditScenarios::rangeDeleteAndCaseChangesInTheReverseComplement()
{
    EditFixture fx(kBases);
    fx.manager.setDirection(REVERSE_COMPLEMENT);
    fx.select(7, 5);
    STEP(fx, kBases, "          ", "7..5", "Selected Bases A:3 - G:5  (Length:3)", false, false);
    fx.manager.onDelete();
    // The range still covers 7..5, but it now holds only deleted bases, so it reads as empty and
    // all eight selection actions are off.
    STEP(fx, "ACGTA___AC", "     RRR  ", "7..5", "Empty Selection", true, false);
    QCOMPARE(fx.selectionActionStates(), QByteArray("00000000"));
    fx.manager.onUndo();
    STEP(fx, kBases, "          ", "7..5", "Selected Bases A:3 - G:5  (Length:3)", false, true);

    // Lower-casing a range with a deleted base inside keeps it deleted.
    fx.select(6);
    fx.manager.onDelete();
    fx.select(8, 3);
    fx.manager.onLowercase();
    STEP(fx, "ACGtac_taC", "   RRRRRR ", "8..3", "Selected Bases t:2 - a:6  (Length:5)", true,
         false);
    fx.manager.onUppercase();
    STEP(fx, "ACGTAC_TAC", "   RRRRRR ", "8..3", "Selected Bases T:2 - A:6  (Length:5)", true,
         false);
    // Position 6 was deleted, lower-cased and upper-cased, three edits in all, yet it still holds
    // '_'.
    QCOMPARE(fx.document->mEditStatus[6].count, short(3));
    fx.manager.onUndo();
    fx.manager.onUndo();
    // Two undos take back both case changes but not the deletion, so only position 6 stays edited
    // and undo remains available.
    STEP(fx, "ACGTAC_TAC", "      R   ", "8..3", "Selected Bases T:2 - A:6  (Length:5)", true,
         true);
}

void TestEditScenarios::replaceWithNsAndXs()
{
    EditFixture fx(kBases);
    fx.select(1, 3);
    fx.manager.onReplaceWithNs();
    STEP(fx, "ANNNACGTAC", " RRR      ", "1..3", "Selected Bases N:2 - N:4  (Length:3)", true,
         false);
    fx.manager.setDirection(REVERSE_COMPLEMENT);
    fx.select(2);
    fx.manager.onReplaceWithXs();
    // X is stored as X, not complemented. Position 2 is the eighth base on screen in reverse, and
    // it has now been edited twice.
    STEP(fx, "ANXNACGTAC", " RRR      ", "2", "Selected Base X:8", true, false);
    QCOMPARE(fx.document->mEditStatus[2].count, short(2));
}

void TestEditScenarios::newCommandDropsTheRedo()
{
    EditFixture fx(kBases);
    fx.select(3);
    fx.manager.onDelete();
    fx.manager.onUndo();
    QVERIFY(fx.redo.isEnabled());
    fx.manager.onUppercase();
    // Upper-casing a T that is already upper case leaves the bytes unchanged but still records an
    // edit. It also discards the undone delete, so redo goes off.
    STEP(fx, kBases, "   R      ", "3", "Selected Base T:4", true, false);
    fx.manager.onUndo();
    STEP(fx, kBases, "          ", "3", "Selected Base T:4", false, true);
    // Undoing back to where the stack was cleared makes it clean again.
    QVERIFY(fx.manager.undoStack()->isClean());
}

void TestEditScenarios::viewsAreUpdatedAfterEveryCommand()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("t"));
    EditFixture fx(kBases);
    const auto countUpdates = [&fx](const char* manager) {
        return fx.log.filter(QString::fromLatin1(manager) + QLatin1String(" updateView")).size();
    };
    // Each on a base of its own, after the insertion at base 1.
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"insert", [&] { fx.manager.onInsert(); }},
        {"paste", [&] { fx.manager.onPaste(); }},
        {"typing", [&] { fx.manager.onBaseEdited(QLatin1Char('c')); }},
        {"delete", [&] { fx.manager.onDelete(); }},
        {"uppercase", [&] { fx.manager.onUppercase(); }},
        {"lowercase", [&] { fx.manager.onLowercase(); }},
        {"N", [&] { fx.manager.onReplaceWithNs(); }},
        {"X", [&] { fx.manager.onReplaceWithXs(); }},
        {"undo", [&] { fx.manager.onUndo(); }},
        {"redo", [&] { fx.manager.onRedo(); }},
    };
    int base = 1;
    for (const auto& [name, run] : commands) {
        fx.select(base++);
        fx.log.clear();
        run();
        QVERIFY2(countUpdates("standard") == 1 && countUpdates("wrapped") == 1, name);
    }
}

void TestEditScenarios::fullDocument()
{
    EditFixture fx(QByteArray(MAX_BASES, 'C'));
    fx.select(100);
    fx.manager.onReplaceWithNs();
    // Replacing a base does not change the document's size, so it works even at MAX_BASES.
    QCOMPARE(fx.document->mBases.at(100), 'N');

    // An insertion the document refuses never reaches the stack, so the next
    // undo takes back the replacement and deletes nothing.
    QUndoStack& stack = *fx.manager.undoStack();
    stack.push(new InsertBaseCommand(&fx.manager, fx.manager.selection(), fx.document.get()));
    // The count stays at 1, so the refused insertion was not kept on the stack.
    QCOMPARE(stack.count(), 1);
    QCOMPARE(fx.document->mBases.size(), qsizetype(MAX_BASES));
    fx.manager.onUndo();
    QCOMPARE(fx.document->mBases, QByteArray(MAX_BASES, 'C'));
    QVERIFY(!fx.undo.isEnabled());
}

QTEST_MAIN(TestEditScenarios)
#include "test_editscenarios.moc"

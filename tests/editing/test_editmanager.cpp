// The edit controller without views: the action-state table, paste with
// every kind of clipboard text, copy in both directions, the status texts,
// keys, the managers it keeps in step, a change of direction, select all and
// selections made from the sequence text.

#include "constants.h"
#include "editfixture.h"
#include "selectionmodel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTest>

using edittest::EditFixture;

namespace {

// Eleven bases, three of them deleted (5, 8, 9); eight kept, numbered 1 to 8:
// A C G T a c G T at positions 0 1 2 3 4 6 7 10. Qualities 20 + position.
const QByteArray kBases = "ACGTa_cG__T";

// Gives one quality for every stored position, deleted ones included, with value 20 + position.
// Position 7 therefore gets 27, which the status rows expect as "Q27".
std::vector<unsigned char> qualities()
{
    std::vector<unsigned char> q;
    for (int i = 0; i < kBases.size(); ++i)
        q.push_back((unsigned char)(20 + i));
    return q;
}

// The paste action's enabled state follows this text through the clipboard's change signal, which
// is why pasteFollowsTheClipboard blocks that signal to make the action and the clipboard
// disagree.
void setClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

class TestEditManager : public QObject
{
    Q_OBJECT

private slots:
    void actionStates_data();
    void actionStates();
    void insertIsOffInAFullDocument();
    void nothingWithoutADocument();
    void paste_data();
    void paste();
    void pasteFollowsTheClipboard();
    void copy_data();
    void copy();
    void statusTexts_data();
    void statusTexts();
    void statusWithoutQualities();
    void keys_data();
    void keys();
    void managersFollowTheSelection();
    void directionChange();
    void selectAll();
    void sequenceTextSelections_data();
    void sequenceTextSelections();
    void focusClicks();
};

// first and last are stored positions, with last -1 for a single base. In the reverse complement a
// range is given in screen order, so its first position is the higher one.
void TestEditManager::actionStates_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QByteArray>("states"); // copy paste insert delete upper lower N X

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    // With no base selected, every selection-dependent action is off.
    QTest::newRow("none") << f << -1 << -1 << QByteArray("00000000");
    // Position 5 is deleted: insert next to it stays possible, but there is nothing to copy, paste
    // over or change.
    QTest::newRow("one deleted base") << f << 5 << -1 << QByteArray("00100000");
    QTest::newRow("one base") << f << 3 << -1 << QByteArray("11111111");
    // A range never enables paste or insert. Copy, delete and the four replacements stay on.
    QTest::newRow("range") << f << 1 << 3 << QByteArray("10011111");
    // Positions 7 to 9 hold G followed by two deleted bases. The one kept base is enough to enable
    // the range actions.
    QTest::newRow("range with a base among deleted ones") << f << 7 << 9 << QByteArray("10011111");
    // Positions 8 and 9 are both deleted, so the range has no content and behaves like no
    // selection at all.
    QTest::newRow("range of deleted bases only") << f << 8 << 9 << QByteArray("00000000");
    QTest::newRow("R one deleted base") << r << 8 << -1 << QByteArray("00100000");
    QTest::newRow("R one base") << r << 10 << -1 << QByteArray("11111111");
    QTest::newRow("R range") << r << 10 << 7 << QByteArray("10011111");
    QTest::newRow("R range of deleted bases only") << r << 9 << 8 << QByteArray("00000000");
}

void TestEditManager::actionStates()
{
    QFETCH(int, dir);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QByteArray, states);

    // One accepted letter on the clipboard makes the paste column depend only on the selection.
    setClipboard(QStringLiteral("g"));
    EditFixture fx(kBases);
    fx.manager.setDirection(dir);
    if (first >= 0)
        fx.select(first, last);
    else
        fx.manager.onSelectionChanged(SelectionData(), SelectionManager::eNoMove);
    QCOMPARE(fx.selectionActionStates(), states);
    // Neither select all nor view sequence is the controller's to set; with
    // nothing done there is nothing to undo, redo or revert.
    QVERIFY(fx.selectAll.isEnabled());
    QVERIFY(fx.viewSequence.isEnabled());
    QVERIFY(!fx.undo.isEnabled());
    QVERIFY(!fx.redo.isEnabled());
    QVERIFY(!fx.revert.isEnabled());
    // The caption has no trailing "~" because nothing has been edited; the scenario tests expect
    // "~" once there is something to undo.
    QCOMPARE(fx.services.caption, QStringLiteral("Morvane - sample.ab1"));
}

void TestEditManager::insertIsOffInAFullDocument()
{
    // A document of exactly MAX_BASES bases is at its size limit, so no base can be inserted.
    EditFixture fx(QByteArray(MAX_BASES, 'A'));
    fx.select(100);
    QVERIFY(!fx.insert.isEnabled());
    // Calling the handler directly, past the disabled action, must still change neither the
    // document nor the undo stack.
    fx.manager.onInsert();
    QCOMPARE(fx.document->mBases.size(), qsizetype(MAX_BASES));
    QVERIFY(!fx.manager.undoStack()->canUndo());

    // Deleting only marks bases, so the document keeps MAX_BASES entries and insert stays off next
    // to the deleted bases too.
    fx.select(100, 101);
    fx.manager.onDelete();
    fx.select(100);
    QVERIFY(!fx.insert.isEnabled()); // a deleted base still counts
}

void TestEditManager::nothingWithoutADocument()
{
    EditFixture fx(kBases);
    // After the document is detached, each handler below must do nothing: no selection, status
    // text, caption, undo entry or edit focus.
    fx.manager.setTraceData(nullptr);
    fx.services.statusMessages.clear();
    fx.services.caption.clear();
    fx.manager.onSelectAll();
    fx.manager.onDeselectClick();
    fx.manager.onMyFocusClick();
    fx.manager.onSequenceTextSelected(0, 2);
    fx.manager.onDelete();
    fx.manager.updateActions();
    fx.manager.updateStatusText();
    QVERIFY(fx.manager.selection().isEmpty());
    QCOMPARE(fx.manager.actionStates().insert, false);
    QVERIFY(fx.services.statusMessages.isEmpty());
    QVERIFY(fx.services.caption.isEmpty());
    QVERIFY(!fx.manager.undoStack()->canUndo());
    QVERIFY(!fx.log.join(QLatin1Char('\n')).contains(QLatin1String("setEditFocus 1")));
}

// bases is what the document must hold after a paste over position 3, the T; wherever paste is
// disabled it is kBases unchanged.
void TestEditManager::paste_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("bases");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    QTest::newRow("upper-case letter") << f << "G" << true << QByteArray("ACGGa_cG__T");
    QTest::newRow("lower-case letter") << f << "g" << true << QByteArray("ACGga_cG__T");
    QTest::newRow("ambiguity code") << f << "r" << true << QByteArray("ACGra_cG__T");
    // In the reverse complement the shown letter g is stored as its complement c at the same
    // stored position.
    QTest::newRow("reverse complement stores the complement")
        << r << "g" << true << QByteArray("ACGca_cG__T");
    // The clipboard must hold exactly one accepted letter; even two accepted letters disable
    // paste.
    QTest::newRow("two letters") << f << "GA" << false << kBases;
    QTest::newRow("two accepted letters in their order") << f << "AC" << false << kBases;
    QTest::newRow("letter not accepted") << f << "Z" << false << kBases;
    QTest::newRow("digit") << f << "7" << false << kBases;
    QTest::newRow("blank") << f << " " << false << kBases;
    QTest::newRow("NUL") << f << QString(QChar(0)) << false << kBases;
    QTest::newRow("empty") << f << "" << false << kBases;
    QTest::newRow("deleted-base marker") << f << "_" << false << kBases;
    QTest::newRow("case marker") << f << ">" << false << kBases;
    QTest::newRow("letter upper-casing to an accepted one")
        << f << QString(QChar(0x17f)) << false << kBases; // long s
}

void TestEditManager::paste()
{
    QFETCH(int, dir);
    QFETCH(QString, clipboard);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, bases);

    // The clipboard is filled before the fixture exists, so the paste action's state already
    // reflects it when the fixture is built.
    setClipboard(clipboard);
    EditFixture fx(kBases);
    fx.manager.setDirection(dir);
    fx.select(3);
    QCOMPARE(fx.paste.isEnabled(), enabled);
    fx.manager.onPaste();
    QCOMPARE(fx.document->mBases, bases);
    // A paste that was allowed leaves exactly one undoable step; a refused paste leaves none.
    QCOMPARE(fx.manager.undoStack()->canUndo(), enabled);
    // A range never takes a paste.
    fx.select(1, 2);
    QVERIFY(!fx.paste.isEnabled());
    fx.manager.onPaste();
    QCOMPARE(fx.document->mBases, bases);
}

void TestEditManager::pasteFollowsTheClipboard()
{
    setClipboard(QStringLiteral("T"));
    EditFixture fx(kBases);
    fx.select(0);
    QVERIFY(fx.paste.isEnabled());
    setClipboard(QStringLiteral("12"));
    QVERIFY(!fx.paste.isEnabled());
    setClipboard(QStringLiteral("c"));
    QVERIFY(fx.paste.isEnabled());

    // The action was enabled for "c"; whatever the clipboard holds when the
    // paste runs is checked again.
    {
        // With the clipboard's signals blocked, the action keeps the state it had for "c". Only
        // the check inside onPaste stands between the "7" and the document.
        const QSignalBlocker quiet(QGuiApplication::clipboard());
        setClipboard(QStringLiteral("7"));
    }
    QVERIFY(fx.paste.isEnabled());
    fx.manager.onPaste();
    QCOMPARE(fx.document->mBases, kBases);
    QVERIFY(!fx.manager.undoStack()->canUndo());
    {
        const QSignalBlocker quiet(QGuiApplication::clipboard());
        setClipboard(QStringLiteral("t"));
    }
    fx.manager.onPaste();
    // The "t" is pasted over position 0. It also bypassed the action's update, so onPaste reads
    // the clipboard at the moment it runs.
    QCOMPARE(fx.document->mBases, QByteArray("tCGTa_cG__T"));
}

// copied is the clipboard text after onCopy. Deleted bases are skipped and case is kept. In the
// reverse complement the complements are written in screen order, e.g. 3..1 holds T G C, which is
// copied as "ACG".
void TestEditManager::copy_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("copied");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    QTest::newRow("one base") << f << 4 << -1 << "a";
    QTest::newRow("range without deleted bases") << f << 0 << 3 << "ACGT";
    QTest::newRow("deleted bases left out") << f << 3 << 8 << "TacG";
    QTest::newRow("R one base") << r << 4 << -1 << "t";
    QTest::newRow("R range as shown") << r << 3 << 1 << "ACG";
    // Positions 8 down to 3 hold _ G c _ a T. Skipping the deleted ones and complementing gives C
    // g t A.
    QTest::newRow("R deleted bases left out") << r << 8 << 3 << "CgtA";
    QTest::newRow("R everything") << r << 10 << 0 << "ACgtACGT";
}

void TestEditManager::copy()
{
    QFETCH(int, dir);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, copied);

    setClipboard(QStringLiteral("unchanged"));
    EditFixture fx(kBases);
    fx.manager.setDirection(dir);
    fx.select(first, last);
    fx.manager.onCopy();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // What was copied can be pasted when it is one letter.
    QCOMPARE(fx.paste.isEnabled(), last < 0);

    // Nothing to copy: the clipboard keeps its text.
    setClipboard(QStringLiteral("unchanged"));
    // A range made only of deleted bases, written in each direction's screen order, gives onCopy
    // nothing to write.
    fx.select(dir == FORWARD ? 8 : 9, dir == FORWARD ? 9 : 8);
    fx.manager.onCopy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("unchanged"));
}

// Base numbers count only kept bases. Forward, position 7 is the seventh kept base, hence G:7 with
// quality 20 + 7 = 27. In the reverse complement the count starts at position 10, and letters are
// shown complemented.
void TestEditManager::statusTexts_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("status");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    QTest::newRow("one base") << f << 7 << -1 << "Selected Base G:7  (Q27)";
    QTest::newRow("one deleted base") << f << 5 << -1 << "Selected Base: Deleted  (Q25)";
    QTest::newRow("range") << f << 0 << 3 << "Selected Bases A:1 - T:4  (Length:4)";
    QTest::newRow("range ending on deleted bases")
        << f << 5 << 9 << "Selected Bases c:6 - G:7  (Length:2)";
    QTest::newRow("range of deleted bases only") << f << 8 << 9 << "Empty Selection";
    QTest::newRow("R one base") << r << 7 << -1 << "Selected Base C:2  (Q27)";
    QTest::newRow("R first base on screen") << r << 10 << -1 << "Selected Base A:1  (Q30)";
    // A deleted base still reports the quality stored for its position, here 20 + 9.
    QTest::newRow("R one deleted base") << r << 9 << -1 << "Selected Base: Deleted  (Q29)";
    // In reverse, 9 down to 4 is _ _ G c _ a. Its first kept base is position 7, G shown as C,
    // second from the right end; its last is position 4, a shown as t, fourth. Three bases are
    // kept.
    QTest::newRow("R range") << r << 9 << 4 << "Selected Bases C:2 - t:4  (Length:3)";
    QTest::newRow("R range of deleted bases only") << r << 9 << 8 << "Empty Selection";
}

void TestEditManager::statusTexts()
{
    QFETCH(int, dir);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, status);

    EditFixture fx(kBases, qualities());
    QVERIFY(fx.document->mHasQuality);
    fx.manager.setDirection(dir);
    fx.select(first, last);
    QCOMPARE(fx.status(), status);

    // Emptying the selection leaves the text as it was.
    fx.manager.onDeselectClick();
    QCOMPARE(fx.status(), status);
    // A selection still being dragged is described as it goes.
    SelectionData dragged = fx.manager.selection();
    // A one-base selection at the first position on screen, position 0 forward or 10 in reverse.
    // It is reported as still being dragged, and the status text is updated right away.
    dragged = makeRangeSelection(fx.document.get(), dir == FORWARD ? 0 : 10, 1, dir);
    fx.manager.onSelectionChanging(dragged);
    QCOMPARE(fx.status(), dir == FORWARD ? QStringLiteral("Selected Base A:1  (Q20)")
                                         : QStringLiteral("Selected Base A:1  (Q30)"));
}

// Without qualities, the "(Qnn)" part is left out of the status text.
void TestEditManager::statusWithoutQualities()
{
    EditFixture fx(kBases);
    QVERIFY(!fx.document->mHasQuality);
    fx.select(7);
    QCOMPARE(fx.status(), QStringLiteral("Selected Base G:7"));
    fx.select(5);
    QCOMPARE(fx.status(), QStringLiteral("Selected Base: Deleted"));
}

// Forward, Right goes to the next stored position and Left to the previous one; in the reverse
// complement the two are swapped. At either end the selection stays where it is. Shift grows the
// selection in the arrow's direction, so forward shift-right from 3 gives 3..4.
void TestEditManager::keys_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<int>("expectedLast");
    QTest::addColumn<QByteArray>("bases");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const int left = Qt::Key_Left, right = Qt::Key_Right;
    QTest::newRow("right") << f << 3 << -1 << right << none << 4 << -1 << kBases;
    QTest::newRow("left") << f << 3 << -1 << left << none << 2 << -1 << kBases;
    QTest::newRow("right on the last base") << f << 10 << -1 << right << none << 10 << -1 << kBases;
    QTest::newRow("left on the first base") << f << 0 << -1 << left << none << 0 << -1 << kBases;
    QTest::newRow("shift right") << f << 3 << -1 << right << shift << 3 << 4 << kBases;
    QTest::newRow("shift left") << f << 3 << -1 << left << shift << 2 << 3 << kBases;
    QTest::newRow("R right") << r << 3 << -1 << right << none << 2 << -1 << kBases;
    QTest::newRow("R left on the first base") << r << 10 << -1 << left << none << 10 << -1 << kBases;
    QTest::newRow("R shift right") << r << 3 << -1 << right << shift << 3 << 2 << kBases;
    // Delete and Backspace both mark the selected bases deleted, and the selection stays on them.
    QTest::newRow("delete") << f << 2 << -1 << int(Qt::Key_Delete) << none << 2 << -1
                            << QByteArray("AC_Ta_cG__T");
    QTest::newRow("backspace over a range") << f << 1 << 2 << int(Qt::Key_Backspace) << none << 1
                                            << 2 << QByteArray("A__Ta_cG__T");
    // Keys that would delete only already-deleted bases leave both the document and the selection
    // as they were.
    QTest::newRow("delete on a deleted base does nothing")
        << f << 5 << -1 << int(Qt::Key_Delete) << none << 5 << -1 << kBases;
    QTest::newRow("delete on deleted bases only does nothing")
        << f << 8 << 9 << int(Qt::Key_Delete) << none << 8 << 9 << kBases;
}

void TestEditManager::keys()
{
    QFETCH(int, dir);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expectedFirst);
    QFETCH(int, expectedLast);
    QFETCH(QByteArray, bases);

    EditFixture fx(kBases);
    fx.manager.setDirection(dir);
    fx.select(first, last);
    // The key event is built by hand and passed straight to handleKeyPress, so no widget or focus
    // is involved.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    fx.manager.handleKeyPress(&event);
    QCOMPARE(fx.manager.selection().firstBase, short(expectedFirst));
    QCOMPARE(fx.manager.selection().lastBase, short(expectedLast));
    QCOMPARE(fx.document->mBases, bases);
}

// The log records calls on the two fake managers. The manager of the current view gets
// updateSelection with a move kind; the other one only gets setSelectionData.
void TestEditManager::managersFollowTheSelection()
{
    EditFixture fx(kBases);
    fx.standard->editBox = std::make_unique<QLineEdit>(QStringLiteral("G"));
    fx.select(2);
    const QString two = describe(fx.manager.selection());
    QCOMPARE(fx.log, QStringList({QStringLiteral("standard updateSelection ") + two + " move 0",
                                  QStringLiteral("wrapped setSelectionData ") + two}));
    // On a new single-base selection, the controller selects the text in the standard manager's
    // edit box.
    QCOMPARE(fx.standard->editBox->selectedText(), QStringLiteral("G"));

    // With the wrapped view current, the roles change.
    fx.manager.setCurrentView(&fx.wrappedView);
    fx.log.clear();
    // Moving the selection from the wrapped view reverses the roles: now the wrapped manager is
    // the one that gets updateSelection.
    fx.manager.onMoveSelectionRight();
    const QString three = describe(fx.manager.selection());
    QCOMPARE(fx.log, QStringList({QStringLiteral("wrapped updateSelection ") + three + " move 3",
                                  QStringLiteral("standard setSelectionData ") + three}));

    // An empty selection takes the edit focus from both views.
    fx.log.clear();
    fx.manager.onDeselectClick();
    QCOMPARE(fx.log, QStringList({QStringLiteral("wrapped updateSelection none move 0"),
                                  QStringLiteral("standard setSelectionData none"),
                                  QStringLiteral("standard setEditFocus 0"),
                                  QStringLiteral("wrapped setEditFocus 0")}));

    // A new document starts both managers with an empty selection.
    fx.select(4);
    fx.log.clear();
    // Setting the document again, even the same one, resets both managers in turn: each gets the
    // document, then an empty selection.
    fx.manager.setTraceData(fx.document.get());
    QVERIFY(fx.manager.selection().isEmpty());
    QCOMPARE(fx.log, QStringList({QStringLiteral("standard setTraceData"),
                                  QStringLiteral("standard updateSelection none move 0"),
                                  QStringLiteral("wrapped setTraceData"),
                                  QStringLiteral("wrapped updateSelection none move 0")}));
}

// The selection 3..7 is turned into reverse screen order. First and last swap, and each cell's
// left bound becomes the base's right bound, because the reversed view mirrors the scan axis.
void TestEditManager::directionChange()
{
    EditFixture fx(kBases, qualities());
    fx.select(3, 7);
    QCOMPARE(fx.status(), QStringLiteral("Selected Bases T:4 - G:7  (Length:4)"));
    // copy is switched off by hand, so the later isEnabled check shows that setDirection
    // recomputes the action states.
    fx.copy.setEnabled(false);
    fx.log.clear();

    fx.manager.setDirection(REVERSE_COMPLEMENT);
    const TraceData& d = *fx.document;
    SelectionData converted;
    converted.firstBase = 7;
    converted.lastBase = 3;
    converted.anchorBase = 3;
    converted.anchorCellLeft = d.getBaseRight(3);
    converted.anchorCellRight = d.getBaseLeft(3);
    converted.selectionLeft = d.getBaseRight(7);
    converted.selectionRight = d.getBaseLeft(3);
    QCOMPARE(fx.manager.selection(), converted);
    // Both managers hold the converted selection (and repaint later); the
    // status text and the actions follow at once.
    const QString shown = describe(fx.manager.selection());
    QCOMPARE(fx.log, QStringList({QStringLiteral("standard setSelectionData ") + shown,
                                  QStringLiteral("wrapped setSelectionData ") + shown}));
    // Positions 3 to 7 are T a _ c G. In reverse, G at 7 is the second kept base from the right
    // end, shown as C, and T at 3 is the fifth, shown as A; the length is still 4.
    QCOMPARE(fx.status(), QStringLiteral("Selected Bases C:2 - A:5  (Length:4)"));
    QVERIFY(fx.copy.isEnabled());

    // The same direction again changes nothing.
    fx.log.clear();
    // setDirection with the direction already in use returns without calling either manager.
    fx.manager.setDirection(REVERSE_COMPLEMENT);
    QVERIFY(fx.log.isEmpty());
}

// In both directions, select all runs from the first base on screen to the last, with the anchor
// on the first. The status text is the same for both because position 10's T shows as A:1 in
// reverse.
void TestEditManager::selectAll()
{
    for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)}) {
        EditFixture fx(kBases);
        fx.manager.setDirection(dir);
        fx.log.clear();
        fx.manager.onSelectAll();
        const SelectionData all = fx.manager.selection();
        QCOMPARE(all.firstBase, short(dir == FORWARD ? 0 : 10));
        QCOMPARE(all.lastBase, short(dir == FORWARD ? 10 : 0));
        QCOMPARE(all.anchorBase, all.firstBase);
        // Forward T at the end shows as A at the start of the reverse.
        QCOMPARE(fx.status(), QStringLiteral("Selected Bases A:1 - T:8  (Length:8)"));
        QVERIFY(fx.log.first().endsWith(QLatin1String(" move 0")));
    }
    // Select all on an empty document leaves the selection empty.
    EditFixture empty("");
    empty.manager.onSelectAll();
    QVERIFY(empty.manager.selection().isEmpty());
}

// start and count index the letters of the sequence text, which holds only kept bases. Forward,
// start 5 count 3 picks kept positions 6, 7 and 10, so the selection spans the deleted 8 and 9. A
// request outside the eight letters leaves the old selection at 1, while a count of 0 empties it.
void TestEditManager::sequenceTextSelections_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const int f = FORWARD, r = REVERSE_COMPLEMENT;
    QTest::newRow("one letter") << f << 0 << 1 << 0 << -1;
    QTest::newRow("two letters") << f << 5 << 2 << 6 << 7;
    QTest::newRow("over deleted bases") << f << 5 << 3 << 6 << 10;
    QTest::newRow("R over deleted bases") << r << 7 << 3 << 10 << 6;
    QTest::newRow("R one letter") << r << 0 << 1 << 0 << -1;
    QTest::newRow("nothing chosen") << f << -1 << 0 << -1 << -1;
    QTest::newRow("no letters") << f << 3 << 0 << -1 << -1;
    QTest::newRow("past the end: selection stays") << f << 7 << 2 << 1 << -1;
    QTest::newRow("far past the end: selection stays") << f << 70000 << 2 << 1 << -1;
    QTest::newRow("before the start: selection stays") << f << -5 << 2 << 1 << -1;
}

void TestEditManager::sequenceTextSelections()
{
    QFETCH(int, dir);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);

    EditFixture fx(kBases);
    fx.manager.setDirection(dir);
    fx.select(1);
    fx.log.clear();
    fx.manager.onSequenceTextSelected(start, count);
    QCOMPARE(fx.manager.selection().firstBase, short(first));
    QCOMPARE(fx.manager.selection().lastBase, short(last));
    // The move-kind check applies only when a new selection was actually made, not when it stayed
    // at 1 or was emptied.
    if (first >= 0 && first != 1)
        QVERIFY(fx.log.first().endsWith(QLatin1String(" move 2")));
}

// A focus click gives edit focus to both managers and sets traceViewHasFocus; an unfocus click
// takes both back. A traceFocusClick from a manager goes through the same path and produces two
// calls.
void TestEditManager::focusClicks()
{
    EditFixture fx(kBases);
    QVERIFY(!fx.manager.traceViewHasFocus());
    fx.manager.onMyFocusClick();
    QCOMPARE(fx.log, QStringList({QStringLiteral("standard setEditFocus 1"),
                                  QStringLiteral("wrapped setEditFocus 1")}));
    QVERIFY(fx.manager.traceViewHasFocus());
    // The managers' own focus clicks arrive the same way.
    fx.log.clear();
    emit fx.wrapped->traceFocusClick();
    QCOMPARE(fx.log.size(), 2);
    fx.log.clear();
    fx.manager.onMyUnfocusClick();
    QCOMPARE(fx.log, QStringList({QStringLiteral("standard setEditFocus 0"),
                                  QStringLiteral("wrapped setEditFocus 0")}));
    QVERIFY(!fx.manager.traceViewHasFocus());
    fx.log.clear();
    // Toggling base calls asks both managers to refresh their edit boxes.
    fx.manager.onBaseCallsToggled(false);
    QCOMPARE(fx.log, QStringList({QStringLiteral("standard updateEditBox"),
                                  QStringLiteral("wrapped updateEditBox")}));
}

QTEST_MAIN(TestEditManager)
#include "test_editmanager.moc"

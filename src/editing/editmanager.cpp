/*
 * Implements the edit controller. A finished selection change goes through onSelectionChanged,
 * which stores the selection, refreshes the action states, status text and caption, updates the
 * manager of the view on top, and gives the other manager the data only. Edit actions are checked
 * against actionStates() again when triggered, then become commands pushed on the undo stack; a
 * command's selectionChanged signal feeds back into onSelectionChanged. Positions are indices into
 * the forward base array. In the reverse complement a range starts at its highest index and
 * letters come from the reversed array. Deleted bases stay in the array as DELETED_BASE and are
 * skipped when copying, numbering and measuring.
 */
#include "editmanager.h"

#include "appservices.h"
#include "baseeditvalidator.h"
#include "constants.h"
#include "displaypage.h"
#include "insertbasecommand.h"
#include "replacebasescommand.h"
#include "selectionmodel.h"
#include "tracedata.h"
#include "traceviewstandard.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace {

// Skips any action that setEditActions was not given, or that has since been deleted, because the
// members are QPointers.
void enable(QAction* action, bool on)
{
    if (action)
        action->setEnabled(on);
}

} // namespace

EditManager::EditManager(AppServices* window, TraceViewStandard* standardView,
                         TraceViewWrapped* wrappedView)
    : mAppWindow(window), mCurrentView(standardView)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        // The clipboard text is cached so actionStates can decide paste without reading the
        // clipboard; onClipboardChanged keeps the cache current.
        mClipboardText = clipboard->text();
        connect(clipboard, &QClipboard::dataChanged, this, &EditManager::onClipboardChanged);
    }
    connectViews(standardView, wrappedView);
    if (window && window->appFont())
        mContextMenu.setFont(*window->appFont());
}

EditManager::~EditManager()
{
    // The managers go first, while the controller still knows none of them:
    // taking their edit boxes away moves keyboard focus, which reaches the
    // controller's focus slots.
    std::unique_ptr<SelectionManager> standard = std::move(mStandard);
    // The locals are destroyed at the end of the body, wrapped first and then standard, before any
    // member. By then mStandard and mWrapped are already null.
    std::unique_ptr<SelectionManager> wrapped = std::move(mWrapped);
}

void EditManager::setEditActions(QAction* copy, QAction* paste, QAction* insert, QAction* remove,
                                 QAction* selectAll, QAction* uppercase, QAction* lowercase,
                                 QAction* replaceNs, QAction* replaceXs, QAction* undo,
                                 QAction* redo, QAction* revert, QAction* viewSequence)
{
    mCopyAction = copy;
    mPasteAction = paste;
    mInsertAction = insert;
    mDeleteAction = remove;
    mSelectAllAction = selectAll;
    mUppercaseAction = uppercase;
    mLowercaseAction = lowercase;
    mReplaceNsAction = replaceNs;
    mReplaceXsAction = replaceXs;
    mUndoAction = undo;
    mRedoAction = redo;
    mRevertAction = revert;
    mViewSequenceAction = viewSequence;
}

void EditManager::setTraceData(TraceData* data)
{
    mTraceData = data;
    mSelection = SelectionData();
    forEachManager([data](SelectionManager* m) {
        m->setTraceData(data);
        m->updateSelection(SelectionData(), SelectionManager::eNoMove);
    });
    // Nothing of the document before stays described in the status bar.
    if (data && mAppWindow)
        mAppWindow->showStatusMessage(QString());
}

TraceData* EditManager::traceData() const
{
    return mTraceData;
}

void EditManager::setDirection(int direction)
{
    if (direction == mDirection)
        return;
    // Converted before mDirection changes, because the conversion needs the old direction and the
    // new one.
    mSelection = convertSelectionDirection(mSelection, mDirection, direction);
    mDirection = direction;
    const SelectionData selection = mSelection;
    forEachManager([&selection](SelectionManager* m) { m->setSelectionData(selection); });
    updateActions();
    updateStatusText();
}

void EditManager::setCurrentView(TraceView* view)
{
    mCurrentView = view;
}

// ---- Action states, status text and caption

EditManager::SelectionKind EditManager::selectionKind() const
{
    const TraceData* data = mTraceData;
    // A non-null kind below therefore implies a document, which actionStates relies on.
    if (!data || mSelection.isEmpty() || !isSelectionValid(mSelection, data))
        return SelectionKind::None;
    const char* bases = data->mBases.constData();
    if (mSelection.isSingleBase())
        return bases[mSelection.firstBase] == DELETED_BASE ? SelectionKind::DeletedBase
                                                           : SelectionKind::Base;
    const char* low = bases + mSelection.lowBase();
    // lowBase and highBase order the ends whatever the direction, so high points one past the last
    // selected byte.
    const char* high = bases + mSelection.highBase() + 1;
    const bool allDeleted =
        std::all_of(low, high, [](char c) { return c == DELETED_BASE; });
    // A range counts as deleted only when every base in it is deleted. With indices 3..5 where
    // only 4 is deleted, the kind is Range and the range can be edited; with all three deleted, it
    // is DeletedRange.
    return allDeleted ? SelectionKind::DeletedRange : SelectionKind::Range;
}

EditActionStates EditManager::actionStates() const
{
    EditActionStates s;
    const SelectionKind kind = selectionKind();
    // Copy, delete, case changes and N/X replacement need at least one base that is not deleted.
    const bool edit = kind == SelectionKind::Base || kind == SelectionKind::Range;
    s.copy = s.remove = s.uppercase = s.lowercase = s.replaceNs = s.replaceXs = edit;
    const bool single = kind == SelectionKind::Base || kind == SelectionKind::DeletedBase;
    // Insert needs one selected base, deleted or not, and room below MAX_BASES. mTraceData is
    // non-null here because None was ruled out.
    s.insert = single && mTraceData->mBases.size() < MAX_BASES;
    // Paste needs one live base, and the cached clipboard must hold exactly one accepted letter:
    // "G" passes, "GA" does not.
    s.paste = kind == SelectionKind::Base && mClipboardText.size() == 1
              && isAcceptedBaseLetter(mClipboardText.at(0));
    return s;
}

void EditManager::updateActions()
{
    if (!mTraceData)
        return;
    const EditActionStates s = actionStates();
    enable(mCopyAction, s.copy);
    enable(mPasteAction, s.paste);
    enable(mInsertAction, s.insert);
    enable(mDeleteAction, s.remove);
    enable(mUppercaseAction, s.uppercase);
    enable(mLowercaseAction, s.lowercase);
    enable(mReplaceNsAction, s.replaceNs);
    enable(mReplaceXsAction, s.replaceXs);
    const bool canUndo = mUndoStack.canUndo();
    enable(mUndoAction, canUndo);
    // Revert follows undo: both need at least one change on the stack.
    enable(mRevertAction, canUndo);
    enable(mRedoAction, mUndoStack.canRedo());
    if (mAppWindow)
        mAppWindow->setCaption(caption());
}

QString EditManager::caption() const
{
    // Only the file name, without its folder, goes into the caption; "traces/a.scf" gives "a.scf".
    // This dereferences mTraceData, which updateActions has already checked.
    const QString name = QFileInfo(mTraceData->mInfo[INFO_FILENAME].value).fileName();
    return QStringLiteral("Morvane - ") + name
           + (mUndoStack.canUndo() ? QStringLiteral("~") : QString());
}

QChar EditManager::shownLetter(short pos) const
{
    const TraceData* data = mTraceData;
    // pos still indexes the forward array; the shown letter comes from the reversed array, counted
    // from its end. With 10 bases, pos 2 reads mReverseBases[7].
    if (mDirection == REVERSE_COMPLEMENT)
        return QLatin1Char(data->mReverseBases.at(data->mReverseBases.size() - 1 - pos));
    return QLatin1Char(data->mBases.at(pos));
}

int EditManager::shownNumber(short pos) const
{
    // The bases that are not deleted from the start of the screen up to pos.
    const TraceData* data = mTraceData;
    if (mDirection != REVERSE_COMPLEMENT)
        return data->getBaseNumber(pos);
    const int len = int(data->mBases.size());
    // len - pos bases lie from pos to the end; the deleted ones from pos to len are subtracted.
    // With 10 bases and none deleted, pos 2 gives 8.
    return len - pos - data->deletedCount(pos, len);
}

void EditManager::updateStatusText()
{
    const TraceData* data = mTraceData;
    if (!data || !mAppWindow || mSelection.isEmpty() || !isSelectionValid(mSelection, data))
        return;
    QString text;
    if (mSelection.isSingleBase()) {
        const short base = mSelection.firstBase;
        if (data->mBases.at(base) == DELETED_BASE)
            text = QStringLiteral("Selected Base: Deleted");
        else
            text = QStringLiteral("Selected Base %1:%2")
                       .arg(shownLetter(base))
                       .arg(shownNumber(base));
        // The bounds check keeps a quality table shorter than the bases from being read past its
        // end.
        if (data->mHasQuality && size_t(base) < data->mQualities.size())
            text += QStringLiteral("  (Q%1)").arg(data->mQualities[size_t(base)]);
    } else {
        short firstPos, firstNumber, lastPos, lastNumber;
        // When every selected base is deleted there are no live ends, so the range is reported as
        // empty.
        if (!getSelectedRange(firstPos, firstNumber, lastPos, lastNumber))
            text = QStringLiteral("Empty Selection");
        else
            text = QStringLiteral("Selected Bases %1:%2 - %3:%4  (Length:%5)")
                       .arg(shownLetter(firstPos))
                       .arg(shownNumber(firstPos))
                       .arg(shownLetter(lastPos))
                       .arg(shownNumber(lastPos))
                       .arg(std::abs(lastNumber - firstNumber) + 1);
    }
    mAppWindow->showStatusMessage(text);
}

bool EditManager::getSelectedRange(short& firstPos, short& firstNumber, short& lastPos,
                                   short& lastNumber) const
{
    firstPos = firstNumber = lastPos = lastNumber = -1;
    const TraceData* data = mTraceData;
    if (!data || mSelection.isEmpty())
        return false;
    const short low = mSelection.lowBase();
    // Span in array indices, deleted bases included: low 3 and high 7 give 5.
    const short count = short(mSelection.highBase() - low + 1);
    if (!data->getNonDeletedRange(low, count, firstPos, firstNumber, lastPos, lastNumber))
        return false;
    if (mDirection == REVERSE_COMPLEMENT) {
        // getNonDeletedRange answers in forward order; the swap makes "first" the end that the
        // reverse complement shows first, the higher index.
        std::swap(firstPos, lastPos);
        std::swap(firstNumber, lastNumber);
    }
    return true;
}

void EditManager::onClipboardChanged()
{
    mClipboardText = QGuiApplication::clipboard()->text();
    updateActions();
}

// ---- Selection changes

TraceView* EditManager::shownView() const
{
    DisplayPage* page = mAppWindow ? mAppWindow->currentDisplayPage() : nullptr;
    // Without a window or a page, the view last passed to setCurrentView stands in; the QPointer
    // turns null once that view is destroyed.
    return page ? page->mTraceView : mCurrentView.data();
}

void EditManager::onSelectionChanged(SelectionData selection,
                                     SelectionManager::EFocusMove move)
{
    mSelection = selection;
    updateActions();
    updateStatusText();

    const bool standardShown = mStandard && mStandard->view() == shownView();
    // When the standard manager is missing or shows another view, the wrapped manager is treated
    // as the shown one.
    SelectionManager* shown = standardShown ? mStandard.get() : mWrapped.get();
    SelectionManager* other = standardShown ? mWrapped.get() : mStandard.get();
    if (shown)
        shown->updateSelection(selection, move);
    // Only the shown manager gets the focus move; the other just keeps the same selection data.
    if (other)
        other->setSelectionData(selection);
    if (QLineEdit* box = shown ? shown->getBaseEditBox() : nullptr) {
        // A hidden widget would take the focus when it is shown next.
        if (!box->isHidden())
            box->setFocus();
        box->setSelection(0, 1);
    }
    // An empty selection leaves nothing to edit, so edit focus is taken from both managers.
    if (selection.isEmpty())
        forEachManager([](SelectionManager* m) { m->setEditFocus(false); });
}

void EditManager::onSelectionChanging(SelectionData selection)
{
    // Actions are not refreshed here; only onSelectionChanged does that.
    mSelection = selection;
    updateStatusText();
}

void EditManager::clearSelection()
{
    mSelection = SelectionData();
    // Unlike onSelectionChanged, both managers are updated and redrawn alike, whichever view is on
    // top.
    forEachManager([](SelectionManager* m) {
        m->updateSelection(SelectionData(), SelectionManager::eNoMove);
        m->updateView();
    });
    updateActions();
    updateStatusText();
}

SelectionData EditManager::rangeSelection(short start, short count) const
{
    // The standard manager builds the range when it exists; otherwise the free function builds it
    // from the data.
    if (mStandard)
        return mStandard->makeRangeSelection(start, count, mDirection);
    return makeRangeSelection(mTraceData, start, count, mDirection);
}

void EditManager::onSelectAll()
{
    const TraceData* data = mTraceData;
    if (!data || data->mBases.isEmpty())
        return;
    const short len = short(data->mBases.size());
    // A reverse range starts at its highest index, so select all starts at len - 1 and covers len
    // bases downward.
    const short start = mDirection == REVERSE_COMPLEMENT ? short(len - 1) : short(0);
    onSelectionChanged(rangeSelection(start, len), SelectionManager::eNoMove);
}

void EditManager::onSequenceTextSelected(int start, int count)
{
    const TraceData* data = mTraceData;
    if (!data)
        return;
    if (start == -1 || count == 0) {
        onSelectionChanged(SelectionData(), SelectionManager::eNoMove);
        return;
    }
    // first is the 1-based number of the lowest base. Forward, start 4 and count 3 give numbers
    // 5..7. Reverse, start 9 and count 3 give first 8, numbers 8..10, with 10 shown first.
    const int first = mDirection == REVERSE_COMPLEMENT ? start - count + 2 : start + 1;
    // A text selection outside 1..MAX_BASES or with a non-positive count is ignored, and the
    // current selection stays.
    if (first < 1 || count < 1 || first + count - 1 > MAX_BASES)
        return;
    short pos, span;
    if (!data->getPositionRange(short(first), short(count), pos, span))
        return;
    if (mDirection == REVERSE_COMPLEMENT)
        pos = short(pos + span - 1);
    onSelectionChanged(rangeSelection(pos, span), SelectionManager::eJumpTo);
}

void EditManager::onMoveSelectionRight()
{
    const SelectionData moved = moveSelectionRight(mSelection, mTraceData, mDirection);
    // A move that leaves the selection as it is, or empty, is dropped without any refresh.
    if (mTraceData && moved != mSelection && !moved.isEmpty())
        onSelectionChanged(moved, SelectionManager::eMoveRight);
}

void EditManager::onMoveSelectionLeft()
{
    const SelectionData moved = moveSelectionLeft(mSelection, mTraceData, mDirection);
    if (mTraceData && moved != mSelection && !moved.isEmpty())
        onSelectionChanged(moved, SelectionManager::eMoveLeft);
}

void EditManager::onExtendSelectionRight()
{
    const SelectionData extended = extendSelectionRight(mSelection, mTraceData, mDirection);
    // Only an empty result is dropped; an extension that changes nothing still refreshes.
    if (mTraceData && !extended.isEmpty())
        onSelectionChanged(extended, SelectionManager::eMoveRight);
}

void EditManager::onExtendSelectionLeft()
{
    const SelectionData extended = extendSelectionLeft(mSelection, mTraceData, mDirection);
    if (mTraceData && !extended.isEmpty())
        onSelectionChanged(extended, SelectionManager::eMoveLeft);
}

void EditManager::handleKeyPress(QKeyEvent* event)
{
    if (!event)
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    if (modifiers & Qt::ShiftModifier) {
        if (key == Qt::Key_Left)
            onExtendSelectionLeft();
        else if (key == Qt::Key_Right)
            onExtendSelectionRight();
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (actionStates().remove)
            onDelete();
    } else if (key == Qt::Key_Left) {
        onMoveSelectionLeft();
    } else if (key == Qt::Key_Right) {
        onMoveSelectionRight();
    }
    // Every key falls through to onType unless Control is held, arrows and Delete included, as
    // well as Shift with other keys.
    if (!(modifiers & Qt::ControlModifier))
        onType(event);
}

// ---- Commands

void EditManager::pushCommand(TraceEditCommand* command)
{
    // Connected before the push, because QUndoStack::push runs the command's redo at once, and a
    // selection reported there must already reach this controller.
    connect(command, &TraceEditCommand::selectionChanged, this,
            &EditManager::onSelectionChanged);
    // The undo stack takes ownership of the command.
    mUndoStack.push(command);
    updateViews();
    updateActions();
}

void EditManager::updateViews()
{
    forEachManager([](SelectionManager* m) { m->updateView(); });
}

void EditManager::replaceSelection(QChar newBase, bool typing)
{
    pushCommand(new ReplaceBasesCommand(this, mSelection, newBase, typing, mTraceData));
}

void EditManager::onCopy()
{
    const TraceData* data = mTraceData;
    if (!actionStates().copy)
        return;
    const short low = mSelection.lowBase();
    const int count = mSelection.highBase() - low + 1;
    QByteArray text = mDirection == REVERSE_COMPLEMENT
                          ? data->mReverseBases.mid(data->mBases.size() - low - count, count)
                          : data->mBases.mid(low, count);
    // Deleted bases are dropped, so the clipboard holds only live letters.
    text.replace(DELETED_BASE, QByteArray());
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
    updateActions();
}

void EditManager::onPaste()
{
    if (!actionStates().paste)
        return;
    // The clipboard may have changed since the action was enabled.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.size() == 1 && isAcceptedBaseLetter(text.at(0)))
        replaceSelection(text.at(0), false);
}

void EditManager::onInsert()
{
    if (actionStates().insert)
        pushCommand(new InsertBaseCommand(this, mSelection, mTraceData));
}

void EditManager::onDelete()
{
    // Deleting is a replacement by DELETED_BASE through the same command, marking bases rather
    // than shortening the array here.
    if (actionStates().remove)
        replaceSelection(QLatin1Char(DELETED_BASE), false);
}

void EditManager::onUppercase()
{
    // Case changes travel as marker characters through the same replace command.
    if (actionStates().uppercase)
        replaceSelection(QLatin1Char(MAKE_UPPER_CASE), false);
}

void EditManager::onLowercase()
{
    if (actionStates().lowercase)
        replaceSelection(QLatin1Char(MAKE_LOWER_CASE), false);
}

void EditManager::onReplaceWithNs()
{
    if (actionStates().replaceNs)
        replaceSelection(QLatin1Char('N'), false);
}

void EditManager::onReplaceWithXs()
{
    if (actionStates().replaceXs)
        replaceSelection(QLatin1Char('X'), false);
}

void EditManager::onBaseEdited(QChar base)
{
    // Typing goes over one selected base only, and only an accepted letter.
    const SelectionKind kind = selectionKind();
    const bool single = kind == SelectionKind::Base || kind == SelectionKind::DeletedBase;
    // A single deleted base also takes a typed letter.
    if (single && isAcceptedBaseLetter(base))
        replaceSelection(base, true);
}

void EditManager::onUndo()
{
    // Undo does not pass through pushCommand, so the views and actions are refreshed here; a
    // command's selectionChanged may already have moved the selection.
    mUndoStack.undo();
    updateViews();
    updateActions();
}

void EditManager::onRedo()
{
    mUndoStack.redo();
    updateViews();
    updateActions();
}

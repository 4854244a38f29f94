/*
 * Inserts an N at a stored forward position on redo through TraceDataEditor, and deletes the base
 * at that same position on undo. Each run then selects a single base and jumps the view to it. In
 * the reverse complement the constructor raises the stored first base by one, so insertionIndex is
 * always the forward index that the new base takes.
 */
#include "insertbasecommand.h"

#include "constants.h"
#include "selectionmodel.h"
#include "tracedata.h"
#include "tracedataeditor.h"

InsertBaseCommand::InsertBaseCommand(EditManager* editManager, const SelectionData& selection,
                                     TraceData* data)
    : TraceEditCommand(editManager, selection, data), mSelectedBase(selection.firstBase)
{
    if (mDirection == REVERSE_COMPLEMENT)
        mSelection.firstBase = short(mSelection.firstBase + 1);
}

InsertBaseCommand::~InsertBaseCommand() = default;

void InsertBaseCommand::redo()
{
    TraceData* data = mTraceData;
    if (!data)
        return;
    const short at = insertionIndex();
    TraceDataEditor editor(data);
    const QChar n = QLatin1Char('N');
    // Forward, the base goes in before the selected one. In the reverse complement, with base 10
    // selected the stored index is 11, and inserting after 10 puts the N at 11, which is left of
    // base 10 on screen.
    const int peak = mDirection == REVERSE_COMPLEMENT ? editor.insertBaseAfter(short(at - 1), n)
                                                      : editor.insertBaseBefore(at, n);
    // A negative result means the editor refused the insertion, so nothing changed. The command
    // marks itself obsolete and selects nothing.
    if (peak < 0) {
        setObsolete(true);
        return;
    }
    emit selectionChanged(singleBaseSelection(data, at, currentDirection()),
                          SelectionManager::eJumpTo);
}

void InsertBaseCommand::undo()
{
    TraceData* data = mTraceData;
    if (!data)
        return;
    // Once the inserted base is deleted, the originally selected base is back at its old index, so
    // mSelectedBase can be selected again.
    TraceDataEditor(data).deleteBase(insertionIndex());
    emit selectionChanged(singleBaseSelection(data, mSelectedBase, currentDirection()),
                          SelectionManager::eJumpTo);
}

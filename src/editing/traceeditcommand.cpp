/*
 * Base of undoable trace edits: it keeps the controller, the document and the selection made at
 * creation. It converts that selection into the direction the controller shows at the moment it is
 * asked for.
 */
#include "traceeditcommand.h"

#include "constants.h"
#include "editmanager.h"
#include "selectionmodel.h"
#include "tracedata.h"

TraceEditCommand::TraceEditCommand(EditManager* editManager, const SelectionData& selection,
                                   TraceData* data)
    : mEditManager(editManager), mTraceData(data), mSelection(selection),
      mDirection(editManager ? editManager->direction() : int(FORWARD))
{
}

TraceEditCommand::~TraceEditCommand() = default;

void TraceEditCommand::redo() {}

void TraceEditCommand::undo() {}

int TraceEditCommand::currentDirection() const
{
    return mEditManager ? mEditManager->direction() : mDirection;
}

SelectionData TraceEditCommand::creationSelectionNow() const
{
    return convertSelectionDirection(mSelection, mDirection, currentDirection());
}

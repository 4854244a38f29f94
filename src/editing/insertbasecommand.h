#pragma once

#include "traceeditcommand.h"

// Inserts an N on screen immediately left of the single selected base. A
// command whose insertion the document refuses (it is full) marks itself
// obsolete on its first run, so the undo stack drops it.
class InsertBaseCommand : public TraceEditCommand
{
    Q_OBJECT

public:
    InsertBaseCommand(EditManager* editManager, const SelectionData& selection, TraceData* data);
    ~InsertBaseCommand() override;

    void redo() override;
    void undo() override;

private:
    // The forward position of the new base: the selected base forward, the
    // one after it in the reverse complement.
    short insertionIndex() const { return mSelection.firstBase; }

    short mSelectedBase;
};

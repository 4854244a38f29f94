#pragma once

#include "selectiondata.h"
#include "selectionmanager.h"

#include <QObject>
#include <QPointer>
#include <QUndoCommand>

class EditManager;
class TraceData;

// An undoable change of the open document's bases. A command changes the
// document only through TraceDataEditor and then reports the selection to
// show; it stores forward positions and forward letters, so that undo and
// redo act on the same bases whichever direction is shown when they run. The
// undo stack owns it; it never merges with another.
class TraceEditCommand : public QObject, public QUndoCommand
{
    Q_OBJECT

public:
    // The controller (whose direction is read at every run), its selection
    // when the command is made, and the document.
    TraceEditCommand(EditManager* editManager, const SelectionData& selection, TraceData* data);
    ~TraceEditCommand() override;

    void redo() override;
    void undo() override;

signals:
    void selectionChanged(SelectionData selection, SelectionManager::EFocusMove move);

protected:
    // The controller's direction now (the direction at creation once it is
    // gone).
    int currentDirection() const;
    // The selection made at creation, in screen order of the direction now.
    SelectionData creationSelectionNow() const;

    QPointer<EditManager> mEditManager;
    QPointer<TraceData> mTraceData;
    SelectionData mSelection;
    int mDirection;
};

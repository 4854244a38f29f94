#pragma once

class QMainWindow;
class QString;
class QUndoStack;
class TraceData;

// What the save and export commands need of the main window. The window
// implements it; the commands reach nothing else of it.
class FileCommandHost
{
public:
    virtual ~FileCommandHost();

    // The shown document; null while there is none.
    virtual TraceData* traceData() const = 0;
    // The stack of the document's edits: clean exactly while the document is
    // as it was loaded or last saved. May be null (then every save counts as
    // one of an edited document).
    virtual QUndoStack* undoStack() const = 0;
    // The shown direction: 0 as read, 1 reverse complement.
    virtual int direction() const = 0;
    // The document's file name without directory and chromatogram extension.
    virtual QString chromatBaseName() const = 0;
    // The window itself: parent of the questions and file dialogs, owner of
    // the status bar and the caption.
    virtual QMainWindow* hostWindow() = 0;
    // After a save has cleared the undo stack: the Save action enabled, the
    // edit actions and the caption brought in line with the clean stack.
    virtual void refreshAfterSave() = 0;

    // The directory in which Save As and the export propose their names.
    virtual QString lastDir() const = 0;
    virtual void setLastDir(const QString& dir) = 0;
    // Whether Save writes to the document's own name (set by a successful
    // Save, cleared by every load) or asks for one first.
    virtual bool savedUnderOwnName() const = 0;
    virtual void setSavedUnderOwnName(bool saved) = 0;
};

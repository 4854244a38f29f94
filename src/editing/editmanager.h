#pragma once

#include "selectiondata.h"
#include "selectionmanager.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>

#include <memory>

class AppServices;
class QAction;
class QKeyEvent;
class SequenceSearchBox;
class TraceData;
class TraceEditCommand;
class TraceView;
class TraceViewStandard;
class TraceViewWrapped;

// Which edit actions the current selection allows.
struct EditActionStates
{
    bool copy = false;
    bool paste = false;
    bool insert = false;
    bool remove = false;
    bool uppercase = false;
    bool lowercase = false;
    bool replaceNs = false;
    bool replaceXs = false;
};

// The one object through which every selection change and every edit of the
// open document passes. It holds the current selection and the direction
// shown, turns edit actions and keys into commands on its undo stack, keeps
// the edit actions' enabled states, the status text and the window caption in
// step with the selection and the undo state, and searches the sequence. The
// main window makes it once and hands it the actions and each document.
class EditManager : public QObject
{
    Q_OBJECT

public:
    EditManager(AppServices* window, TraceViewStandard* standardView,
                TraceViewWrapped* wrappedView);
    ~EditManager() override;

    // The managers of the standard and the wrapped view, owned from here on;
    // their selection and edit signals are connected to this controller.
    void setSelectionManagers(std::unique_ptr<SelectionManager> standard,
                              std::unique_ptr<SelectionManager> wrapped);
    // The main window's actions, in this order; the controller sets their
    // enabled states (never those of select all and view sequence).
    void setEditActions(QAction* copy, QAction* paste, QAction* insert, QAction* remove,
                        QAction* selectAll, QAction* uppercase, QAction* lowercase,
                        QAction* replaceNs, QAction* replaceXs, QAction* undo, QAction* redo,
                        QAction* revert, QAction* viewSequence);
    // Fills the edit context menu; does nothing yet, there is no context menu
    // without the managers' widgets.
    void buildContextMenu();

    // A new document, with an empty selection in both managers. The main
    // window then clears the undo stack and calls updateActions.
    void setTraceData(TraceData* data);
    TraceData* traceData() const;
    SelectionData selection() const { return mSelection; }
    // The Direction shown. A change converts the selection to the new
    // direction's screen order and refreshes actions and status text.
    int direction() const { return mDirection; }
    void setDirection(int direction);
    // The trace view of the page just raised.
    void setCurrentView(TraceView* view);
    QUndoStack* undoStack() { return &mUndoStack; }
    SelectionManager* standardSelectionManager() const { return mStandard.get(); }
    SelectionManager* wrappedSelectionManager() const { return mWrapped.get(); }

    // What the current selection allows (all off without a document).
    EditActionStates actionStates() const;
    // Enables the edit actions for the selection and undo state and sets the
    // caption ("~" while a change can be undone). Only with a document.
    void updateActions();
    // Describes the selection in the status bar; an empty selection leaves it
    // as it is. Only with a document.
    void updateStatusText();
    void clearSelection();
    // A key on the trace view while it has edit focus: Shift with Left or
    // Right extends, Left and Right move, Backspace and Delete delete; the
    // key is then typed over the base unless Control is held.
    void handleKeyPress(QKeyEvent* event);
    // The first and last bases of the selection that are not deleted, in
    // screen order, with their forward base numbers (1-based); false, all -1,
    // when nothing is selected or every selected base is deleted.
    bool getSelectedRange(short& firstPos, short& firstNumber, short& lastPos,
                          short& lastNumber) const;

public slots:
    void onCopy();
    void onPaste();
    void onInsert();
    void onDelete();
    void onSelectAll();
    void onUndo();
    void onRedo();
    void onUppercase();
    void onLowercase();
    void onReplaceWithNs();
    void onReplaceWithXs();
    void onBaseEdited(QChar base);
    void onMoveSelectionRight();
    void onMoveSelectionLeft();
    void onExtendSelectionRight();
    void onExtendSelectionLeft();
    void onBaseCallsToggled(bool on);
    void onBaseNumsToggled(bool on);
    void onQualityToggled(bool on);
    // Gives a key to the visible view's edit box; does nothing yet, there is
    // no edit box without the managers' widgets.
    void onType(QKeyEvent* event);
    // Makes a selection current: actions, status text, both managers.
    void onSelectionChanged(SelectionData selection, SelectionManager::EFocusMove move);
    // A selection still being dragged: stored and described.
    void onSelectionChanging(SelectionData selection);
    // Opens the context menu; does nothing yet (see buildContextMenu).
    void onExecContextMenu();
    // Selects count bases chosen as text: start is the 0-based place among
    // the bases that are not deleted, in forward order, of the first letter as
    // shown (the highest in the reverse complement).
    void onSequenceTextSelected(int start, int count);
    // Searches the shown sequence for the box's regular expression, forward
    // from the selection or backward.
    void onSearchSequenceEntered(SequenceSearchBox* box, bool forward);
    bool traceViewHasFocus();
    void updateEditBoxes();
    void onDeselectClick();
    void onMyUnfocusClick();
    void onMyFocusClick();

private slots:
    void onClipboardChanged();

private:
    enum class SelectionKind { None, DeletedBase, Base, Range, DeletedRange };
    SelectionKind selectionKind() const;

    // Pushes a command made from the current selection, then updates the
    // views and the actions.
    void pushCommand(TraceEditCommand* command);
    void replaceSelection(QChar newBase, bool typing);
    void updateViews();
    // The view whose manager shows selections: the page on top's (the
    // current view without a page).
    TraceView* shownView() const;
    SelectionData rangeSelection(short start, short count) const;
    // A base's letter and number as the shown direction shows them.
    QChar shownLetter(short pos) const;
    int shownNumber(short pos) const;
    QString caption() const;

    template <typename F>
    void forEachManager(F f)
    {
        for (SelectionManager* m : {mStandard.get(), mWrapped.get()}) {
            if (m)
                f(m);
        }
    }

    QUndoStack mUndoStack;
    QPointer<TraceData> mTraceData;
    QPointer<QAction> mCopyAction;
    QPointer<QAction> mPasteAction;
    QPointer<QAction> mInsertAction;
    QPointer<QAction> mDeleteAction;
    QPointer<QAction> mSelectAllAction;
    QPointer<QAction> mUppercaseAction;
    QPointer<QAction> mLowercaseAction;
    QPointer<QAction> mReplaceNsAction;
    QPointer<QAction> mReplaceXsAction;
    QPointer<QAction> mUndoAction;
    QPointer<QAction> mRedoAction;
    QPointer<QAction> mRevertAction;
    QPointer<QAction> mViewSequenceAction;
    SelectionData mSelection;
    AppServices* mAppWindow;
    std::unique_ptr<SelectionManager> mStandard;
    std::unique_ptr<SelectionManager> mWrapped;
    QPointer<TraceView> mCurrentView;
    int mDirection = 0;
    // The clipboard's text, read when it changes.
    QString mClipboardText;
};

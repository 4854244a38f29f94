// The window's side of the edit controller: creating and wiring it, and what
// the view commands and the file commands ask of it.

#include "appwindow.h"
#include "displaypage.h"
#include "editmanager.h"
#include "pagecontrols.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"

#include <QAction>
#include <QLineEdit>

// Both display pages and their trace views must exist first. The manager is built on the views,
// and the pages' signals are connected here.
void AppWindow::createEditManager()
{
    // qobject_cast yields null for a page whose view is not of the expected kind.
    mEditManager = new EditManager(
        this, qobject_cast<TraceViewStandard*>(displayPageStandard1->mTraceView),
        qobject_cast<TraceViewWrapped*>(displayPageWrapped1->mTraceView));
    // The manager receives these actions to enable and disable them, though only the edit actions'
    // triggers are connected here.
    mEditManager->setEditActions(editCopyAction, editPasteAction, editInsertAction,
                                 editDeleteAction, editSelectAllAction, editUppercaseAction,
                                 editLowercaseAction, editReplaceNsAction, editReplaceXsAction,
                                 editUndoAction, editRedoAction, fileRevertAction,
                                 viewSequenceAction);
    // Pairs each action with a pointer to a member function, so a single connect loop wires every
    // edit.
    const struct
    {
        QAction* action;
        void (EditManager::*slot)();
    } edits[] = {
        {editCopyAction, &EditManager::onCopy},
        {editPasteAction, &EditManager::onPaste},
        {editInsertAction, &EditManager::onInsert},
        {editDeleteAction, &EditManager::onDelete},
        {editSelectAllAction, &EditManager::onSelectAll},
        {editUppercaseAction, &EditManager::onUppercase},
        {editLowercaseAction, &EditManager::onLowercase},
        {editReplaceNsAction, &EditManager::onReplaceWithNs},
        {editReplaceXsAction, &EditManager::onReplaceWithXs},
        {editUndoAction, &EditManager::onUndo},
        {editRedoAction, &EditManager::onRedo},
    };
    for (const auto& edit : edits)
        connect(edit.action, &QAction::triggered, mEditManager, edit.slot);
    mEditManager->buildContextMenu();

    // A click on either display page clears the selection.
    for (DisplayPage* page : {static_cast<DisplayPage*>(displayPageStandard1),
                              static_cast<DisplayPage*>(displayPageWrapped1)})
        connect(page, &DisplayPage::displayPageClicked, mEditManager,
                &EditManager::onDeselectClick);
    // The search boxes of both pages send their entered text to the same manager.
    for (DisplayPage* page : {static_cast<DisplayPage*>(displayPageStandard1),
                              static_cast<DisplayPage*>(displayPageWrapped1)})
        connect(page->mSearchEditBox, &SequenceSearchBox::sequenceSearchEnter, mEditManager,
                &EditManager::onSearchSequenceEntered);
    connect(viewQualityAction, &QAction::toggled, mEditManager, &EditManager::onQualityToggled);
    connect(viewBaseCallsAction, &QAction::toggled, mEditManager,
            &EditManager::onBaseCallsToggled);
    connect(viewNumbersAction, &QAction::toggled, mEditManager, &EditManager::onBaseNumsToggled);
}

void AppWindow::releaseEditManager()
{
    delete mEditManager;
    mEditManager = nullptr;
}

// mEditManager is dereferenced directly here and in the forwarders below. They are valid only
// between createEditManager and releaseEditManager.
QUndoStack* AppWindow::undoStack() const
{
    return mEditManager->undoStack();
}

int AppWindow::direction() const
{
    return mEditManager->direction();
}

void AppWindow::setDirection(int direction)
{
    mEditManager->setDirection(direction);
}

int AppWindow::selectionLeft() const
{
    const SelectionData selection = mEditManager->selection();
    // -1 stands for an empty selection.
    return selection.isEmpty() ? -1 : selection.selectionLeft;
}

void AppWindow::setEditDocument(TraceData* data)
{
    mEditManager->setTraceData(data);
    // Cleared after the switch, so the new document starts clean and no undo reaches into the old
    // one.
    undoStack()->clear();
    mEditManager->updateActions();
}

void AppWindow::showViewForEditing(TraceView* view, bool editFocus)
{
    mEditManager->setCurrentView(view);
    // The view's manager shows the selection made while the other view was
    // up, and places or hides its edit box for it.
    for (SelectionManager* manager :
         {mEditManager->standardSelectionManager(), mEditManager->wrappedSelectionManager()}) {
        // Only the manager that belongs to the view being shown is touched.
        if (!manager || manager->view() != view)
            continue;
        manager->resetSelection();
        manager->updateEditBox();
        // Editing goes on in this view: its box, or the view itself when no
        // box shows, takes the keys.
        if (editFocus) {
            QLineEdit* box = manager->getBaseEditBox();
            if (box && !box->isHidden())
                box->setFocus();
            else
                view->setFocus();
            // Reports the focus change to the manager after focus has moved.
            mEditManager->onMyFocusClick();
        }
    }
}

bool AppWindow::viewsHaveEditFocus() const
{
    return mEditManager->traceViewHasFocus();
}

bool AppWindow::forwardKeyToEditing(QKeyEvent* event)
{
    // false tells the caller that the key was not used here, so the caller handles it.
    if (!viewsHaveEditFocus())
        return false;
    mEditManager->handleKeyPress(event);
    return true;
}

void AppWindow::clearSelectionByClick()
{
    mEditManager->onDeselectClick();
}

// The window's side of the edit controller: creating it, and what the view
// commands and the file commands ask of it.
//
// Until the edit controller is part of the program, the window keeps the undo
// stack and the shown direction itself, nothing can be selected, and keys and
// clicks have nothing to reach.

#include "appwindow.h"

#include <QUndoStack>

void AppWindow::createEditManager()
{
    mUndoStack = new QUndoStack(this);
}

void AppWindow::releaseEditManager()
{
    delete mUndoStack;
    mUndoStack = nullptr;
}

QUndoStack* AppWindow::undoStack() const
{
    return mUndoStack;
}

int AppWindow::direction() const
{
    return mDirection;
}

void AppWindow::setDirection(int direction)
{
    mDirection = direction;
}

int AppWindow::selectionLeft() const
{
    return -1;
}

void AppWindow::setEditDocument(TraceData* /*data*/)
{
    mUndoStack->clear();
}

void AppWindow::showViewForEditing(TraceView* /*view*/) {}

bool AppWindow::forwardKeyToEditing(QKeyEvent* /*event*/)
{
    return false;
}

void AppWindow::clearSelectionByClick() {}

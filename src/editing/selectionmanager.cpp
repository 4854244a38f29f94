#include "selectionmanager.h"

#include "constants.h"
#include "editmanager.h"
#include "selectionmodel.h"
#include "tracedata.h"
#include "traceview.h"

SelectionManager::SelectionManager(EditManager* editManager, TraceView* view)
    : mEditManager(editManager), mView(view)
{
}

SelectionManager::~SelectionManager() = default;

void SelectionManager::setTraceData(TraceData* data)
{
    mTraceData = data;
}

TraceData* SelectionManager::traceData() const
{
    return mTraceData;
}

TraceView* SelectionManager::view() const
{
    return mView;
}

SelectionData SelectionManager::makeSelection(short base, int cellLeft, int cellRight,
                                              bool extend) const
{
    const int dir = mEditManager ? mEditManager->direction() : int(FORWARD);
    return ::makeSelection(mSelection, base, cellLeft, cellRight, extend, dir);
}

SelectionData SelectionManager::makeRangeSelection(short start, short count, int dir) const
{
    return ::makeRangeSelection(mTraceData, start, count, dir);
}

void SelectionManager::setSelectionData(SelectionData selection)
{
    mSelection = selection;
}

void SelectionManager::onMousePress(QMouseEvent* /*event*/)
{
    mMouseDown = true;
}

void SelectionManager::onMouseRelease(QMouseEvent* /*event*/)
{
    mMouseDown = false;
}

QLineEdit* SelectionManager::getBaseEditBox() const
{
    return nullptr;
}

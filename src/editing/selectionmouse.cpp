// The mouse side of a selection manager: presses and the drag loop.

#include "selectionmanager.h"

#include "baseeditbox.h"
#include "constants.h"
#include "dragpacer.h"
#include "tracestripdrawer.h"
#include "tracedata.h"
#include "traceview.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// How long the drag loop waits for the pointer before it looks again, and
// the least time between two auto-scroll steps.
constexpr int kDragTickMs = 10;

} // namespace

void SelectionManager::onMousePress(QMouseEvent* event)
{
    if (mInDragLoop)
        return;
    emit traceFocusClick();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    if (!mTraceData || !mView || (mSelection.isEmpty() && extend))
        return;
    mMouseDown = true;
    const std::vector<QRect> old = selectionRects();
    short base = -1;
    int cellLeft = -1, cellRight = -1;
    if (!baseAt(event->position().toPoint(), base, cellLeft, cellRight))
        return;
    const bool inside = !mSelection.isEmpty() && mSelection.lowBase() <= base
                        && base <= mSelection.highBase();
    const bool menu = event->button() == Qt::RightButton;
    if (menu && inside) {
        emit execContextMenu();
        return;
    }
    mSelection = makeSelection(base, cellLeft, cellRight, extend);
    showSelectionChange(old, true);
    emit selectionChanged(mSelection, eNoMove);
    updateEditBox();
    if (menu)
        emit execContextMenu();
}

void SelectionManager::onMouseRelease(QMouseEvent* /*event*/)
{
    mMouseDown = false;
    if (mDragPacer)
        mDragPacer->wake();
}

void SelectionManager::onMouseMove(QMouseEvent* event)
{
    if (!mTraceData || !mView || mSelection.anchorBase == -1)
        return;
    mDragPos = event->position().toPoint();
    if (mInDragLoop) {
        // The running loop takes the new position at once.
        if (mDragPacer)
            mDragPacer->wake();
        return;
    }
    if (!mMouseDown || !mView->isVisible())
        return;

    // The loop waits for the pointer in an event loop of its own, woken by a
    // move or a release and at least every tick (to go on scrolling while the
    // pointer rests beyond an edge). It ends when the drag is over, however
    // that comes: the release, no button held any more (a menu or another
    // window took the release), the view hidden or gone, the document
    // replaced or gone. Deleting this manager wakes it, and it then touches
    // nothing of the manager.
    QPointer<SelectionManager> self(this);
    const QPointer<TraceData> document(mTraceData);
    DragPacer pacer(kDragTickMs);
    mInDragLoop = true;
    mDragPacer = &pacer;
    do {
        dragStep(pacer);
        pacer.wait();
        if (!self)
            return;
    } while (dragGoesOn(document));
    mDragPacer = nullptr;
    mInDragLoop = false;
    // However it ended, the drag is over: only a new press starts another.
    mMouseDown = false;
    if (document && mTraceData == document && mView)
        emit selectionChanged(mSelection, eNoMove);
}

bool SelectionManager::dragGoesOn(const QPointer<TraceData>& document) const
{
    return mMouseDown && QGuiApplication::mouseButtons() != Qt::NoButton && mView
           && mView->isVisible() && document && mTraceData == document;
}

void SelectionManager::dragStep(DragPacer& pacer)
{
    if (!mView || !mTraceData || mSelection.anchorBase == -1)
        return;
    autoScroll(mDragPos, pacer);
    const std::vector<QRect> old = selectionRects();
    short base = -1;
    int cellLeft = -1, cellRight = -1;
    if (!baseAt(mDragPos, base, cellLeft, cellRight))
        return;
    const SelectionData& s = mSelection;
    const bool reverse = direction() == REVERSE_COMPLEMENT;
    // Left and right of the anchor on screen.
    auto leftOfAnchor = [&](short b) { return reverse ? b > s.anchorBase : b < s.anchorBase; };
    auto rightOfAnchor = [&](short b) { return reverse ? b < s.anchorBase : b > s.anchorBase; };
    if ((base == s.firstBase && base == s.anchorBase && s.lastBase == -1)
        || (base == s.firstBase && leftOfAnchor(s.firstBase))
        || (base == s.lastBase && rightOfAnchor(s.lastBase)))
        return;
    const SelectionData next = dragSelection(base, cellLeft, cellRight);
    if (next == mSelection)
        return;
    mSelection = next;
    showSelectionChange(old, false);
    // The box follows the selection at once, so that nothing typed during
    // the drag can go over a range.
    updateEditBox();
    emit selectionChanging(mSelection);
}

SelectionData SelectionManager::dragSelection(short base, int cellLeft, int cellRight) const
{
    SelectionData s = mSelection;
    const short anchor = s.anchorBase;
    if (direction() == REVERSE_COMPLEMENT) {
        s.firstBase = std::max(anchor, base);
        s.lastBase = std::min(anchor, base);
        s.selectionLeft = std::max(s.anchorCellLeft, cellLeft);
        s.selectionRight = std::min(s.anchorCellRight, cellRight);
    } else {
        s.firstBase = std::min(anchor, base);
        s.lastBase = std::max(anchor, base);
        s.selectionLeft = std::min(s.anchorCellLeft, cellLeft);
        s.selectionRight = std::max(s.anchorCellRight, cellRight);
    }
    return s;
}

QRect SelectionManager::changedSelectionRect(const QRect& old, const QRect& now)
{
    if (old == now)
        return QRect();
    if (old.isNull() || old.isEmpty())
        return now;
    if (now.isNull() || now.isEmpty())
        return old;
    const bool sameLeft = old.left() == now.left();
    const bool sameRight = old.right() == now.right();
    if (!sameLeft && !sameRight)
        return old | now;
    const int oldWidth = old.width();
    const int newWidth = now.width();
    int left = 0;
    if (oldWidth > newWidth)
        left = sameRight ? old.left() : now.right();
    else if (newWidth > oldWidth)
        left = sameRight ? now.left() : old.right();
    return QRect(left, old.top(), std::abs(newWidth - oldWidth), old.height());
}

void SelectionManager::scrollAtEdge(int pointer, int extent, int contentsPos,
                                    int contentsExtent, const QPoint& step,
                                    DragPacer& pacer)
{
    int direction = 0;
    if (pointer > extent - 2 && contentsPos + extent < contentsExtent)
        direction = 1;
    else if (pointer <= 1 && contentsPos > 0)
        direction = -1;
    if (direction == 0 || !pacer.stepDue())
        return;
    mView->scrollBy(direction * step.x(), direction * step.y());
}

bool SelectionManager::baseAt(const QPoint& viewPos, short& base, int& cellLeft,
                              int& cellRight) const
{
    if (!mView)
        return false;
    const QPoint at = mView->viewportToContents(viewPos);
    const AnalyzedTraceStripDrawer* strip = stripAt(at);
    if (!isStripReady(strip))
        return false;
    int b = -1;
    strip->baseAtX(at, b, cellLeft, cellRight);
    if (b < 0)
        return false;
    base = short(b);
    return true;
}

void SelectionManager::showSelectionChange(const std::vector<QRect>& old, bool press)
{
    applySelectionToStrips();
    repaintSelectionChange(old, press);
}

// ---- What a manager without strips does

const AnalyzedTraceStripDrawer* SelectionManager::stripAt(const QPoint& /*contentsPos*/) const
{
    return nullptr;
}

void SelectionManager::applySelectionToStrips() {}

std::vector<QRect> SelectionManager::selectionRects() const
{
    return {};
}

void SelectionManager::repaintSelectionChange(const std::vector<QRect>& /*old*/,
                                              bool /*press*/)
{
}

void SelectionManager::autoScroll(QPoint& /*dragPos*/, DragPacer& /*pacer*/) {}

const AnalyzedTraceStripDrawer* SelectionManager::stripOfBase(short /*base*/) const
{
    return nullptr;
}

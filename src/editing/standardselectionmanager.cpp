#include "standardselectionmanager.h"

#include "constants.h"
#include "tracedata.h"
#include "tracestripdrawer.h"
#include "traceviewstandard.h"

#include <algorithm>

namespace {

// Pixels the view scrolls per auto-scroll step.
constexpr int kScrollStep = 5;

} // namespace

StandardSelectionManager::StandardSelectionManager(EditManager* editManager,
                                                   TraceViewStandard* view)
    : SelectionManager(editManager, view)
{
    if (!view)
        return;
    connect(view, &TraceViewStandard::standardTraceSetup, this,
            &StandardSelectionManager::onTraceSetup);
    // However the scale changed (slider, keys, wheel), the box goes back
    // over its base.
    connect(view, &TraceView::horizontalScaleChanged, this, &SelectionManager::updateEditBox);
}

StandardSelectionManager::~StandardSelectionManager() = default;

AnalyzedTraceStripDrawer* StandardSelectionManager::strip() const
{
    auto* view = static_cast<TraceViewStandard*>(mView.data());
    return view ? qobject_cast<AnalyzedTraceStripDrawer*>(view->mStrip.get()) : nullptr;
}

const AnalyzedTraceStripDrawer* StandardSelectionManager::stripOfBase(short /*base*/) const
{
    return strip();
}

short StandardSelectionManager::leftMarginBase(short base) const
{
    return marginLeftOf(base);
}

short StandardSelectionManager::rightMarginBase(short base) const
{
    if (direction() == REVERSE_COMPLEMENT)
        return short(std::max(base - 8, 0));
    const int last = mTraceData ? int(mTraceData->mBases.size()) - 1 : base;
    return short(std::min(base + 8, last));
}

void StandardSelectionManager::applySelectionToStrips()
{
    AnalyzedTraceStripDrawer* s = strip();
    if (!s)
        return;
    // A strip not laid out for the document yet keeps no band: what it holds
    // belongs to the document before. The set-up brings a selection back.
    if (mSelection.isEmpty() || !isStripReady(s))
        s->mSelectionDrawer.clearSelection();
    else
        s->mSelectionDrawer.setSelectionRange(mSelection.selectionLeft, mSelection.selectionRight);
}

const AnalyzedTraceStripDrawer* StandardSelectionManager::stripAt(const QPoint& /*at*/) const
{
    // Anywhere over the view: the strip fills it.
    return strip();
}

std::vector<QRect> StandardSelectionManager::selectionRects() const
{
    const AnalyzedTraceStripDrawer* s = strip();
    return {s ? s->mSelectionDrawer.getSelectionRect() : QRect()};
}

void StandardSelectionManager::repaintSelectionChange(const std::vector<QRect>& old,
                                                      bool press)
{
    const AnalyzedTraceStripDrawer* s = strip();
    if (!isStripReady(s) || !mView)
        return;
    const QRect before = old.empty() ? QRect() : old.front();
    const QRect now = s->mSelectionDrawer.getSelectionRect();
    const QRect changed = press ? before | now : changedSelectionRect(before, now);
    if (!changed.isEmpty())
        mView->repaintContents(changed, false);
}

void StandardSelectionManager::autoScroll(QPoint& dragPos, DragPacer& pacer)
{
    const TraceView* view = mView;
    scrollAtEdge(dragPos.x(), view->visibleWidth(), view->contentsX(), view->contentsWidth(),
                 QPoint(kScrollStep, 0), pacer);
}

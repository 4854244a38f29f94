/*
 * Maps the editor's selection onto the rows of the wrapped view, giving each row's strip drawer
 * its own selection band. Hit tests and base lookups search the rows from the bottom up, and
 * repaints compare bands row by row. Auto-scroll moves only vertically. Strip lookups and band
 * updates first check that the rows are laid out for the document. The view's wrappedTraceSetup
 * signal is routed to onTraceSetup.
 */
#include "wrappedselectionmanager.h"

#include "tracedata.h"
#include "tracestripdrawer.h"
#include "traceviewwrapped.h"

namespace {

// Pixels the view scrolls per auto-scroll step.
constexpr int kScrollStep = 8;

} // namespace

WrappedSelectionManager::WrappedSelectionManager(EditManager* editManager,
                                                 TraceViewWrapped* view)
    : SelectionManager(editManager, view)
{
    if (view)
        connect(view, &TraceViewWrapped::wrappedTraceSetup, this,
                &WrappedSelectionManager::onTraceSetup);
}

WrappedSelectionManager::~WrappedSelectionManager() = default;

TraceViewWrapped* WrappedSelectionManager::wrappedView() const
{
    return static_cast<TraceViewWrapped*>(mView.data());
}

bool WrappedSelectionManager::rowsReady() const
{
    const TraceViewWrapped* view = wrappedView();
    // The first row's readiness is taken for the whole layout.
    return view && isStripReady(&view->mStrips.front());
}

int WrappedSelectionManager::lastRowOf(short base) const
{
    const std::vector<AnalyzedTraceStripDrawer>& rows = wrappedView()->mStrips;
    // Searching from the bottom picks the later row when a base shows at the end of one row and
    // the start of the next; e.g. a base visible in rows 1 and 2 gives 2.
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (rows[size_t(i)].isBaseVisible(base))
            return i;
    return -1;
}

const AnalyzedTraceStripDrawer* WrappedSelectionManager::stripOfBase(short base) const
{
    if (!rowsReady())
        return nullptr;
    const int row = lastRowOf(base);
    return row < 0 ? nullptr : &wrappedView()->mStrips[size_t(row)];
}

void WrappedSelectionManager::applySelectionToRows()
{
    TraceViewWrapped* view = wrappedView();
    if (!view)
        return;
    std::vector<AnalyzedTraceStripDrawer>& rows = view->mStrips;
    // Rows not laid out for the document yet keep no band either: what they
    // hold belongs to the document before. The set-up brings a selection back.
    for (AnalyzedTraceStripDrawer& row : rows)
        row.mSelectionDrawer.clearSelection();
    const SelectionData& s = mSelection;
    if (s.isEmpty() || !rowsReady())
        return;
    const int firstRow = lastRowOf(s.firstBase);
    const int lastRow = s.lastBase == -1 ? -1 : lastRowOf(s.lastBase);
    // If no row shows the first base, every band stays cleared.
    if (firstRow < 0)
        return;
    // With lastBase -1, or both ends in one row, the band lies in that single row from
    // selectionLeft to selectionRight.
    if (lastRow < 0 || lastRow == firstRow) {
        rows[size_t(firstRow)].mSelectionDrawer.setSelectionRange(s.selectionLeft,
                                                                  s.selectionRight);
        return;
    }
    // e.g. first base in row 2 and last base in row 4: row 2 runs from selectionLeft to its
    // mLastSample, row 3 covers its whole sample range, and row 4 runs from mFirstSample to
    // selectionRight.
    for (int i = firstRow; i <= lastRow; ++i) {
        AnalyzedTraceStripDrawer& row = rows[size_t(i)];
        row.mSelectionDrawer.setSelectionRange(i == firstRow ? s.selectionLeft : row.mFirstSample,
                                               i == lastRow ? s.selectionRight : row.mLastSample);
    }
}

const AnalyzedTraceStripDrawer* WrappedSelectionManager::stripAt(const QPoint& at) const
{
    if (!rowsReady())
        return nullptr;
    const std::vector<AnalyzedTraceStripDrawer>& rows = wrappedView()->mStrips;
    // The last row that holds the point, edges included: the bottom edge of
    // a row is the top of the next.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (QRect(row->mX, row->mY, row->mWidth + 1, row->mHeight + 1).contains(at))
            return &*row;
    return nullptr;
}

std::vector<QRect> WrappedSelectionManager::selectionRects() const
{
    std::vector<QRect> rects;
    if (const TraceViewWrapped* view = wrappedView()) {
        rects.reserve(view->mStrips.size());
        for (const AnalyzedTraceStripDrawer& row : view->mStrips)
            rects.push_back(row.mSelectionDrawer.getSelectionRect());
    }
    return rects;
}

void WrappedSelectionManager::repaintSelectionChange(const std::vector<QRect>& old,
                                                     bool /*press*/)
{
    TraceViewWrapped* view = wrappedView();
    if (!view)
        return;
    const std::vector<AnalyzedTraceStripDrawer>& rows = view->mStrips;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows with no old rect compare against an empty one, so their whole new band is
        // repainted.
        const QRect before = i < old.size() ? old[i] : QRect();
        const QRect r =
            changedSelectionRect(before, rows[i].mSelectionDrawer.getSelectionRect());
        if (!r.isEmpty())
            view->repaintContents(r.translated(0, int(i) * rows[i].mHeight), false);
    }
}

void WrappedSelectionManager::autoScroll(QPoint& dragPos, DragPacer& pacer)
{
    const TraceView* view = mView;
    const int w = view->visibleWidth();
    // Beside the rows counts as at their edge.
    if (dragPos.x() < 0)
        dragPos.setX(2);
    else if (dragPos.x() > w)
        dragPos.setX(w - 2);
    // The step is (0, kScrollStep), so only the drag's y against the visible height can scroll.
    scrollAtEdge(dragPos.y(), view->visibleHeight(), view->contentsY(), view->contentsHeight(),
                 QPoint(0, kScrollStep), pacer);
}

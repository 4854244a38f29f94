#pragma once

#include "selectionmanager.h"

class AnalyzedTraceStripDrawer;
class TraceViewWrapped;

// The selection manager of the wrapped view: the trace cut into rows, one
// strip each, scrolled vertically. A selection spreads over the rows from
// its first base's to its last base's. Rows are always looked up afresh by
// their index: every re-wrap lays the row vector out anew.
class WrappedSelectionManager : public SelectionManager
{
    Q_OBJECT

public:
    WrappedSelectionManager(EditManager* editManager, TraceViewWrapped* view);
    ~WrappedSelectionManager() override;

    // Rows scroll without a margin.
    short leftMarginBase(short base) const override { return base; }
    short rightMarginBase(short base) const override { return base; }
    // Sets every row's selection band: the first base's row from the
    // selection's left bound on, the last base's row up to its right bound,
    // the rows between them whole.
    void applySelectionToRows();

protected:
    const AnalyzedTraceStripDrawer* stripAt(const QPoint& contentsPos) const override;
    void applySelectionToStrips() override { applySelectionToRows(); }
    std::vector<QRect> selectionRects() const override;
    // Row by row.
    void repaintSelectionChange(const std::vector<QRect>& old, bool press) override;
    void autoScroll(QPoint& dragPos, DragPacer& pacer) override;
    const AnalyzedTraceStripDrawer* stripOfBase(short base) const override;

private:
    TraceViewWrapped* wrappedView() const;
    // Whether the rows have been laid out for the document.
    bool rowsReady() const;
    // The last row that holds a base's peak, -1 when none does.
    int lastRowOf(short base) const;
};

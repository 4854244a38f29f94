#pragma once

#include "selectionmanager.h"

class AnalyzedTraceStripDrawer;
class TraceViewStandard;

// The selection manager of the standard view: one long strip, scrolled
// horizontally. The view keeps a margin of 8 bases beyond the moving end of
// a selection on either side.
class StandardSelectionManager : public SelectionManager
{
    Q_OBJECT

public:
    StandardSelectionManager(EditManager* editManager, TraceViewStandard* view);
    ~StandardSelectionManager() override;

    short leftMarginBase(short base) const override;
    short rightMarginBase(short base) const override;

protected:
    const AnalyzedTraceStripDrawer* stripAt(const QPoint& contentsPos) const override;
    void applySelectionToStrips() override;
    std::vector<QRect> selectionRects() const override;
    void repaintSelectionChange(const std::vector<QRect>& old, bool press) override;
    void autoScroll(QPoint& dragPos, DragPacer& pacer) override;
    const AnalyzedTraceStripDrawer* stripOfBase(short base) const override;

private:
    // The view's analysed strip, null without one.
    AnalyzedTraceStripDrawer* strip() const;
};

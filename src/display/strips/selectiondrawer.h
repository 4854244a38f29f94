#pragma once

#include "tracedrawer.h"

#include <QRect>

// The highlight of the selected bases: a light-blue column over the whole
// strip between the selection's scan bounds, a darker foot line, and a lighter
// treatment of the base-call band inside the column. Painted first, under
// every other band.
class SelectionDrawer : public TraceDrawer
{
public:
    using TraceDrawer::TraceDrawer;

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 127; }

    // The selection's bounds in scans, in screen order (in the reverse display
    // the left bound is the larger scan). Bounds outside the strip's range are
    // clamped to it.
    void setSelectionRange(int leftSample, int rightSample);
    // Re-reads the x positions after the sample position table was rebuilt.
    void updateSelectionX();
    void clearSelection();
    // The area to repaint, in table (contents) coordinates; empty without a
    // selection.
    QRect getSelectionRect() const;

    int mStartOffset = -1;
    int mEndOffset = -1;
    int mStartX = -1;
    int mEndX = -1;

private:
    // The offset of a scan, clamped to the strip's range and to the table;
    // -1 when there is no offset at all.
    int clampedOffset(int offset) const;
};

/*
 * Holds the selection as sample offsets plus their table x positions. setSelectionRange turns
 * scans into offsets and caches the positions, updateSelectionX refreshes the positions after the
 * table changes, and draw paints from the offsets. Every path goes through clampedOffset, and a
 * failure there resets all four fields to -1, so a -1 marks no selection.
 */
#include "selectiondrawer.h"

#include "drawcolors.h"
#include "tracestripdrawer.h"

#include <QPainter>

#include <algorithm>

int SelectionDrawer::clampedOffset(int offset) const
{
    const std::vector<int>* table = samplePositions();
    // Usable offsets end at the smaller of the band's range and the table length; no table or an
    // empty range gives end 0 and so -1.
    const int end = std::min(sampleRange(), table ? int(table->size()) : 0);
    if (end <= 0)
        return -1;
    // With end 500, offset 700 becomes 499 and -3 becomes 0.
    if (offset >= end)
        offset = end - 1;
    return std::max(offset, 0);
}

void SelectionDrawer::setSelectionRange(int leftSample, int rightSample)
{
    // The reverse orientation counts down from mFirstSample: with mFirstSample 1000, left scan 900
    // gives offset 100.
    const int a = clampedOffset(reversed() ? mFirstSample - leftSample : leftSample - mFirstSample);
    const int b = clampedOffset(reversed() ? mFirstSample - rightSample : rightSample - mFirstSample);
    if (a < 0 || b < 0) {
        clearSelection();
        return;
    }
    // The table exists here because clampedOffset returned offsets only when it has entries.
    const std::vector<int>& table = *samplePositions();
    mStartOffset = a;
    mEndOffset = b;
    mStartX = table[a];
    mEndX = table[b];
}

void SelectionDrawer::updateSelectionX()
{
    if (mStartX == -1 || mEndX == -1)
        return;
    const int a = clampedOffset(mStartOffset);
    const int b = clampedOffset(mEndOffset);
    if (a < 0 || b < 0) {
        clearSelection();
        return;
    }
    mStartX = (*samplePositions())[a];
    mEndX = (*samplePositions())[b];
}

void SelectionDrawer::clearSelection()
{
    mStartOffset = mEndOffset = mStartX = mEndX = -1;
}

QRect SelectionDrawer::getSelectionRect() const
{
    if (mStartX == -1 || mEndX == -1)
        return QRect();
    // The right edge is one past mEndX so that the end column is repainted too.
    return QRect(QPoint(mStartX, 0), QPoint(mEndX + 1, mHeight));
}

void SelectionDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (mStartOffset == -1 || mEndOffset == -1)
        return;
    // These x values go through mapX with the request's x, unlike the raw table entries kept in
    // mStartX and mEndX.
    const int x1 = getSamplePoint(mStartOffset, 0, x).x();
    const int x2 = getSamplePoint(mEndOffset, 0, x).x();
    const QRect column(QPoint(x1, mY - yOffset), QPoint(x2, mY + mHeight - yOffset));
    // Clipped to the request's columns; a column starting on the first row
    // ends on the band's last row, a lower one on its bottom coordinate.
    const QRect f = column & QRect(0, column.top(), w, column.bottom());
    if (f.isEmpty())
        return;

    painter->fillRect(f, argbColor(LIGHT_BLUE_3));
    // The foot line covers the two rows just above the clipped column's last row.
    painter->fillRect(QRect(f.left(), f.bottom() - 2, f.width(), 2), argbColor(LIGHT_BLUE_4));

    // Only an analysed strip has a base-call band; for any other owner the cast gives null and
    // only the column is painted.
    const auto* strip = qobject_cast<const AnalyzedTraceStripDrawer*>(mOwner);
    if (!strip || !strip->mShowBaseCalls)
        return;
    const TraceDrawer& calls = strip->mBaseCallDrawer;
    const int ct = calls.mY - yOffset;
    const int cb = calls.mY + calls.mHeight - yOffset;
    // Inside the clipped width the base-call band gets a two-row line at its top, a lighter body
    // down to cb, and a two-row line from cb down.
    painter->fillRect(QRect(f.left(), ct, f.width(), 2), argbColor(LIGHT_BLUE_1));
    painter->fillRect(QRect(QPoint(f.left(), ct + 2), QPoint(f.right(), cb)), argbColor(LIGHT_BLUE_2));
    painter->fillRect(QRect(f.left(), cb, f.width(), 2), argbColor(LIGHT_BLUE_4));
}

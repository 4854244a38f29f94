/*
 * Selections over a document's bases are built and moved here, always expressed in the screen
 * order of the shown direction. Each operation copies the selection it gets and returns a new one.
 * The helpers in the anonymous namespace turn a step right or left on screen into an index change,
 * and it runs backwards in the reverse complement. screenCell supplies a base's pixel bounds for
 * the stored cells. firstBase is the screen-left end, lastBase the screen-right end or -1 for a
 * single base, and anchorBase is the fixed end that extending keeps.
 */
#include "selectionmodel.h"

#include "constants.h"
#include "tracedata.h"

#include <algorithm>

namespace {

int baseCount(const TraceData* data)
{
    // A null document counts as no bases, so the neighbour checks below find no neighbour and
    // moves leave the selection as it is.
    return data ? int(data->mBases.size()) : 0;
}

bool reversed(int dir)
{
    return dir == REVERSE_COMPLEMENT;
}

short stepRight(short base, int dir)
{
    // Base 5 steps to 4 in the reverse complement and to 6 forward.
    return short(reversed(dir) ? base - 1 : base + 1);
}

short stepLeft(short base, int dir)
{
    return short(reversed(dir) ? base + 1 : base - 1);
}

// Whether a base has a neighbour on screen to its right or left.
bool hasRightNeighbour(short base, int len, int dir)
{
    // With 10 bases, base 9 has no right neighbour forward, while base 0 has none reversed, since
    // index 0 is then the rightmost on screen.
    return reversed(dir) ? base > 0 : base < len - 1;
}

bool hasLeftNeighbour(short base, int len, int dir)
{
    return reversed(dir) ? base < len - 1 : base > 0;
}

int screenLeftOf(const TraceData* data, short base, int dir)
{
    int left, right;
    screenCell(data, base, dir, left, right);
    return left;
}

int screenRightOf(const TraceData* data, short base, int dir)
{
    int left, right;
    screenCell(data, base, dir, left, right);
    return right;
}

// The smaller of two values first forward, the larger first reversed.
void orderForScreen(int& left, int& right, int dir)
{
    // With 10 and 30 in either order, forward gives left 10 and right 30, and reversed gives left
    // 30 and right 10.
    const int low = std::min(left, right);
    const int high = std::max(left, right);
    left = reversed(dir) ? high : low;
    right = reversed(dir) ? low : high;
}

} // namespace

void screenCell(const TraceData* data, short base, int dir, int& left, int& right)
{
    // Both bounds stay -1 without a document or for a base outside 0 up to the base count, so
    // callers can store them unchecked.
    left = right = -1;
    if (!data || base < 0 || base >= data->mBases.size())
        return;
    const int l = data->getBaseLeft((unsigned short)base);
    const int r = data->getBaseRight((unsigned short)base);
    // In the reverse complement getBaseRight bounds the cell on its screen-left side.
    left = reversed(dir) ? r : l;
    right = reversed(dir) ? l : r;
}

SelectionData singleBaseSelection(const TraceData* data, short base, int dir)
{
    SelectionData s;
    s.firstBase = s.anchorBase = base;
    screenCell(data, base, dir, s.anchorCellLeft, s.anchorCellRight);
    s.selectionLeft = s.anchorCellLeft;
    s.selectionRight = s.anchorCellRight;
    return s;
}

SelectionData makeSelection(const SelectionData& current, short base, int cellLeft,
                            int cellRight, bool extend, int dir)
{
    if (!extend) {
        SelectionData s;
        s.firstBase = s.anchorBase = base;
        s.anchorCellLeft = s.selectionLeft = cellLeft;
        s.anchorCellRight = s.selectionRight = cellRight;
        return s;
    }
    SelectionData s = current;
    const short anchor = current.anchorBase;
    // With the anchor at 10, base 7 lies right of it reversed but left of it forward.
    const bool rightOfAnchor = reversed(dir) ? base < anchor : base > anchor;
    // A Shift-click on the anchor itself collapses the range back to the anchor's own cell.
    if (base == anchor) {
        s.firstBase = base;
        s.lastBase = -1;
        s.selectionLeft = current.anchorCellLeft;
        s.selectionRight = current.anchorCellRight;
    } else if (rightOfAnchor) {
        s.firstBase = anchor;
        s.lastBase = base;
        s.selectionLeft = current.anchorCellLeft;
        s.selectionRight = cellRight;
    } else {
        s.firstBase = base;
        s.lastBase = anchor;
        s.selectionLeft = cellLeft;
        s.selectionRight = current.anchorCellRight;
    }
    return s;
}

SelectionData makeRangeSelection(const TraceData* data, short start, short count, int dir)
{
    if (count < 1)
        return SelectionData();
    SelectionData s = singleBaseSelection(data, start, dir);
    if (count == 1)
        return s;
    // From start 20 with count 3, lastBase is 18 reversed and 22 forward; selectionLeft keeps the
    // start's cell.
    s.lastBase = short(reversed(dir) ? start - count + 1 : start + count - 1);
    s.selectionRight = screenRightOf(data, s.lastBase, dir);
    return s;
}

SelectionData moveSelectionRight(const SelectionData& sel, const TraceData* data, int dir)
{
    // For a range the neighbour test looks at firstBase, not at the end the selection collapses
    // onto.
    if (sel.isEmpty() || !hasRightNeighbour(sel.firstBase, baseCount(data), dir))
        return sel;
    // A range lands on its screen-right end without a further step, while a single base steps one
    // place on.
    const short base = sel.isRange() ? sel.lastBase : stepRight(sel.firstBase, dir);
    return singleBaseSelection(data, base, dir);
}

SelectionData moveSelectionLeft(const SelectionData& sel, const TraceData* data, int dir)
{
    if (sel.isEmpty() || !hasLeftNeighbour(sel.firstBase, baseCount(data), dir))
        return sel;
    const short base = sel.isRange() ? sel.firstBase : stepLeft(sel.firstBase, dir);
    return singleBaseSelection(data, base, dir);
}

SelectionData extendSelectionRight(const SelectionData& sel, const TraceData* data, int dir)
{
    if (sel.isEmpty())
        return sel;
    SelectionData s = sel;
    // The anchor differs from firstBase only when it is the range's right end, so the left end is
    // the one that moves.
    if (sel.anchorBase != sel.firstBase) {
        // The anchor is the right end: the left end moves towards it.
        s.firstBase = stepRight(sel.firstBase, dir);
        // Once the moving end reaches the anchor, the range becomes the anchor alone with its own
        // cell.
        if (s.firstBase == sel.lastBase) {
            s.lastBase = -1;
            s.selectionLeft = sel.anchorCellLeft;
            s.selectionRight = sel.anchorCellRight;
        } else {
            s.selectionLeft = screenLeftOf(data, s.firstBase, dir);
        }
        return s;
    }
    // Otherwise the anchor is on the left, so the right end, or the single base, moves outward.
    const short end = sel.isRange() ? sel.lastBase : sel.firstBase;
    if (!hasRightNeighbour(end, baseCount(data), dir))
        return sel;
    s.lastBase = stepRight(end, dir);
    s.selectionRight = screenRightOf(data, s.lastBase, dir);
    return s;
}

SelectionData extendSelectionLeft(const SelectionData& sel, const TraceData* data, int dir)
{
    if (sel.isEmpty())
        return sel;
    SelectionData s = sel;
    if (sel.isRange() && sel.anchorBase != sel.lastBase) {
        // The anchor is the left end: the right end moves back towards it.
        s.lastBase = stepLeft(sel.lastBase, dir);
        if (s.lastBase == sel.firstBase) {
            s.lastBase = -1;
            s.selectionRight = sel.anchorCellRight;
        } else {
            s.selectionRight = screenRightOf(data, s.lastBase, dir);
        }
        return s;
    }
    if (!hasLeftNeighbour(sel.firstBase, baseCount(data), dir))
        return sel;
    // A single base becomes a range whose right end is that base, which stays the anchor.
    if (!sel.isRange())
        s.lastBase = sel.firstBase;
    s.firstBase = stepLeft(sel.firstBase, dir);
    s.selectionLeft = screenLeftOf(data, s.firstBase, dir);
    return s;
}

SelectionData convertSelectionDirection(const SelectionData& sel, int from, int to)
{
    // Converting between equal or unknown directions would leave the order unchanged, so these
    // return at once.
    const bool known = (from == FORWARD && to == REVERSE_COMPLEMENT)
                       || (from == REVERSE_COMPLEMENT && to == FORWARD);
    if (!known || sel.isEmpty())
        return sel;
    SelectionData s = sel;
    if (sel.isRange()) {
        // Going to the reverse complement, the higher index becomes the screen-left end.
        s.firstBase = reversed(to) ? sel.highBase() : sel.lowBase();
        s.lastBase = reversed(to) ? sel.lowBase() : sel.highBase();
    }
    // A single base's cell changes sides as well as a range's.
    orderForScreen(s.selectionLeft, s.selectionRight, to);
    orderForScreen(s.anchorCellLeft, s.anchorCellRight, to);
    return s;
}

bool isSelectionValid(const SelectionData& sel, const TraceData* data)
{
    const int len = baseCount(data);
    // firstBase may be -1, which is the empty selection.
    const bool firstOk = sel.firstBase >= -1 && sel.firstBase < len;
    const bool lastOk = sel.lastBase == -1 || (sel.lastBase >= 0 && sel.lastBase < len);
    // Without a document the count is 0, so only -1 ends pass the range checks anyway.
    return (data || sel.isEmpty()) && firstOk && lastOk;
}

#pragma once

#include "selectiondata.h"

class TraceData;

// The selection operations. Each takes a selection by value and returns a new
// one; `dir` is the Direction shown, in whose screen order the selection is
// expressed. "Right on screen" is the next index forward and the previous one
// in the reverse complement. Deleted bases are bases like any other here.

// The cell of a base in screen order: (getBaseLeft, getBaseRight) forward,
// swapped in the reverse complement; -1 for a position that is not a base.
void screenCell(const TraceData* data, short base, int dir, int& left, int& right);

// The single base with its own cell as the anchor cell.
SelectionData singleBaseSelection(const TraceData* data, short base, int dir);

// The selection after a mouse press on a base with the given cell (in screen
// order); with extend (Shift held) it runs from the current anchor to the base.
SelectionData makeSelection(const SelectionData& current, short base, int cellLeft,
                            int cellRight, bool extend, int dir);

// count bases from start on in screen order, start being the anchor; the
// empty selection for a count below 1.
SelectionData makeRangeSelection(const TraceData* data, short start, short count, int dir);

// One base further on screen: a range collapses onto its end in the direction
// of the move. Unchanged at the end of the sequence and for the empty
// selection.
SelectionData moveSelectionRight(const SelectionData& sel, const TraceData* data, int dir);
SelectionData moveSelectionLeft(const SelectionData& sel, const TraceData* data, int dir);

// The end away from the anchor moves one base; the anchor and its cell never
// change. Unchanged where that end would leave the sequence.
SelectionData extendSelectionRight(const SelectionData& sel, const TraceData* data, int dir);
SelectionData extendSelectionLeft(const SelectionData& sel, const TraceData* data, int dir);

// The same bases in screen order of another direction: a range's ends and
// every selection's scan bounds change places. Unchanged for the same
// direction, for anything but the two directions, and for the empty
// selection.
SelectionData convertSelectionDirection(const SelectionData& sel, int from, int to);

// Whether the selection lies in the document: only the empty selection is
// valid without one.
bool isSelectionValid(const SelectionData& sel, const TraceData* data);

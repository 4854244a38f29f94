/*
 * Orders a selection's ends as forward positions, and compares selections field by field, scan
 * bounds included. Two selections of the same bases with different cells are therefore unequal.
 */
#include "selectiondata.h"

#include <algorithm>

short SelectionData::lowBase() const
{
    return isRange() ? std::min(firstBase, lastBase) : firstBase;
}

short SelectionData::highBase() const
{
    return isRange() ? std::max(firstBase, lastBase) : firstBase;
}

bool SelectionData::operator==(const SelectionData& o) const
{
    return firstBase == o.firstBase && lastBase == o.lastBase && anchorBase == o.anchorBase
           && anchorCellLeft == o.anchorCellLeft && anchorCellRight == o.anchorCellRight
           && selectionLeft == o.selectionLeft && selectionRight == o.selectionRight;
}

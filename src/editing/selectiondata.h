#pragma once

#include <QMetaType>

// The base selection of a trace view, passed by value. Bases are positions in
// the document's forward base string (deleted bases included) in both
// directions, but "first", "last", "left" and "right" are in screen order of
// the direction shown: in the reverse complement the first base is the larger
// index and the left scan bounds are the larger scans. All fields -1 is the
// empty selection.
struct SelectionData
{
    short firstBase = -1;
    // -1 for a single base; equal to firstBase also means a single base.
    short lastBase = -1;
    // Where the selection was started: the fixed end when it is extended.
    short anchorBase = -1;
    // The anchor base's cell, and the whole selection, in scans.
    int anchorCellLeft = -1;
    int anchorCellRight = -1;
    int selectionLeft = -1;
    int selectionRight = -1;

    bool isEmpty() const { return firstBase < 0; }
    bool isRange() const { return !isEmpty() && lastBase != -1 && lastBase != firstBase; }
    bool isSingleBase() const { return !isEmpty() && !isRange(); }
    // The end bases as positions, smaller first (both firstBase for a single
    // base).
    short lowBase() const;
    short highBase() const;

    bool operator==(const SelectionData& other) const;
    bool operator!=(const SelectionData& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(SelectionData)

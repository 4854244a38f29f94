#pragma once

#include <QByteArray>

// The complement of a base letter as a reader of the sequence expects it,
// written out here apart from the program's own table: upper and lower case,
// IUPAC codes; anything else is its own complement.
inline char expectedComplement(char c)
{
    static const QByteArray from = "ACGTURYMKSWBDHVNXacgturymkswbdhvnx";
    static const QByteArray to = "TGCAAYRKMSWVHDBNXtgcaayrkmswvhdbnx";
    const qsizetype i = from.indexOf(c);
    return i < 0 ? c : to[i];
}

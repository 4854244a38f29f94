#pragma once

#include <QString>

class QRegularExpression;
class TraceData;

// Searching the shown sequence with a regular expression. Positions are
// 0-based places in the searched text. A match may run on past the place it
// starts from, and matches may overlap: each search returns the match that
// starts at the first (forward) or the last (backward) place where the
// expression matches.
struct SearchHit
{
    int position = -1; // -1: no match
    int length = 0;
};

// The bases as shown: forward or as the reverse complement, deleted bases
// left out, upper case.
QString searchText(const TraceData& data, int dir);

// The first match that starts at `from` or later (from is kept within the
// text).
SearchHit findForward(const QRegularExpression& expression, const QString& text, int from);
// The last match that starts at `from` or earlier (from is kept within the
// text; the end of the text is a place too).
SearchHit findBackward(const QRegularExpression& expression, const QString& text, int from);

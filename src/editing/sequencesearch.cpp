#include "sequencesearch.h"

#include "constants.h"
#include "tracedata.h"

#include <QRegularExpression>

#include <algorithm>

QString searchText(const TraceData& data, int dir)
{
    QByteArray shown = dir == REVERSE_COMPLEMENT ? data.mReverseBases : data.mBases;
    shown.replace(DELETED_BASE, QByteArray());
    return QString::fromLatin1(shown.toUpper());
}

SearchHit findForward(const QRegularExpression& expression, const QString& text, int from)
{
    from = std::clamp(from, 0, int(text.size()));
    const QRegularExpressionMatch match = expression.match(text, from);
    if (!match.hasMatch())
        return {};
    return {int(match.capturedStart()), int(match.capturedLength())};
}

SearchHit findBackward(const QRegularExpression& expression, const QString& text, int from)
{
    from = std::clamp(from, 0, int(text.size()));
    // The first match at or after a place never comes before the first match
    // at or after an earlier place. So: look for a match start in windows that
    // reach back further and further from `from` (each twice the last, so the
    // usual hit close by is found at once), and in the first window that has
    // one, halve the places after it until the last start not past `from` is
    // left. Overlapping matches count like any other.
    auto startsNoLaterThanFrom = [&](int place) {
        const SearchHit hit = findForward(expression, text, place);
        return hit.position >= 0 && hit.position <= from ? hit : SearchHit();
    };
    int high = from;
    for (int window = 64;; window *= 2) {
        const int low = std::max(0, high - window + 1);
        SearchHit best = startsNoLaterThanFrom(low);
        if (best.position >= 0) {
            int first = best.position;
            int last = from;
            while (first < last) {
                const int middle = first + (last - first + 1) / 2;
                const SearchHit hit = startsNoLaterThanFrom(middle);
                if (hit.position >= 0) {
                    best = hit;
                    first = hit.position;
                } else {
                    last = middle - 1;
                }
            }
            return best;
        }
        if (low == 0)
            return best;
        high = low - 1;
    }
}

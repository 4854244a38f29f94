#include "peakdrawer.h"

#include "drawcolors.h"
#include "tracedata.h"

#include <QPaintDevice>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>

bool paintsOnPrinter(const QPainter* painter)
{
    return painter->device() && painter->device()->devType() == QInternal::Printer;
}

template <typename Sample>
void TraceLineBand::drawTraceLine(QPainter* painter, const std::vector<Sample>& trace,
                                  const QColor& colour, int first, int count, int xOffset,
                                  int yOffset, bool mirrored, int valueBase) const
{
    const int length = int(trace.size());
    const std::vector<int>* table = samplePositions();
    if (first >= length || !table)
        return;
    if (first < 0) {
        count += first;
        first = 0;
    }
    const bool onPrinter = paintsOnPrinter(painter);
    painter->setPen(linePen(colour, onPrinter ? 2 : 0));

    const int end = std::min({first + count, sampleRange(), int(table->size())});
    const int bottom = mY + mHeight - yOffset;
    auto yOf = [&](int value) { return bottom - heightOf(value); };

    // Segments are collected and drawn together at the end. The vertical
    // extent of a column is filled as a one-pixel-wide rectangle on screen
    // (the pixels of a thin line, at a fraction of its cost).
    std::vector<QLine>& lines = mLines;
    std::vector<QRect>& columns = mColumns;
    lines.clear();
    columns.clear();
    // The pixel column being collected: its x, the extent of its values, its
    // last value, and how many points it holds. A higher value lies higher,
    // so the column's extent follows from its largest and smallest value.
    int colX = 0, colMin = 0, colMax = 0, colLast = 0, colPoints = 0;
    auto finishColumn = [&]() {
        if (colPoints < 2)
            return;
        if (onPrinter)
            lines.emplace_back(colX, yOf(colMax), colX, yOf(colMin));
        else
            columns.emplace_back(QPoint(colX, yOf(colMax)), QPoint(colX, yOf(colMin)));
    };
    for (int o = first; o < end; ++o) {
        const int s = mirrored ? mFirstSample - o : mFirstSample + o;
        if (s < 0)
            break;
        if (s >= length) {
            // Mirrored, the range may start beyond a shorter trace.
            if (mirrored)
                continue;
            break;
        }
        const int px = mapX((*table)[o], xOffset);
        const int value = int(trace[s]) - valueBase;
        if (colPoints > 0 && px == colX) {
            colMin = std::min(colMin, value);
            colMax = std::max(colMax, value);
            colLast = value;
            ++colPoints;
            continue;
        }
        if (colPoints > 0) {
            finishColumn();
            lines.emplace_back(colX, yOf(colLast), px, yOf(value));
        }
        colX = px;
        colMin = colMax = colLast = value;
        colPoints = 1;
    }
    finishColumn();

    if (!lines.empty())
        painter->drawLines(lines.data(), int(lines.size()));
    for (const QRect& column : columns)
        painter->fillRect(column, colour);
}

void PeakDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!mTraceData || mTraceData->mAnalyzedTraceA.empty())
        return;
    int first, last;
    visibleOffsets(x, w, true, first, last);
    const int count = last - first + 1;

    const bool rev = reversed();
    const QColor a = argbColor(rev ? BASE_COLOR_T : BASE_COLOR_A);
    const QColor c = argbColor(rev ? BASE_COLOR_G : BASE_COLOR_C);
    const QColor g = argbColor(rev ? BASE_COLOR_C : BASE_COLOR_G);
    const QColor t = argbColor(rev ? BASE_COLOR_A : BASE_COLOR_T);
    const TraceData& d = *mTraceData;
    drawTraceLine(painter, d.mAnalyzedTraceA, a, first, count, x, yOffset, rev, 0);
    drawTraceLine(painter, d.mAnalyzedTraceC, c, first, count, x, yOffset, rev, 0);
    drawTraceLine(painter, d.mAnalyzedTraceG, g, first, count, x, yOffset, rev, 0);
    drawTraceLine(painter, d.mAnalyzedTraceT, t, first, count, x, yOffset, rev, 0);
}

void RawPeakDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!mTraceData || mTraceData->mRawTraceA.empty())
        return;
    int first, last;
    visibleOffsets(x, w, false, first, last);
    const int count = last - first + 1;

    const TraceData& d = *mTraceData;
    const int base = d.mRawMin;
    drawTraceLine(painter, d.mRawTraceA, argbColor(BASE_COLOR_A), first, count, x, yOffset, false, base);
    drawTraceLine(painter, d.mRawTraceC, argbColor(BASE_COLOR_C), first, count, x, yOffset, false, base);
    drawTraceLine(painter, d.mRawTraceG, argbColor(BASE_COLOR_G), first, count, x, yOffset, false, base);
    drawTraceLine(painter, d.mRawTraceT, argbColor(BASE_COLOR_T), first, count, x, yOffset, false, base);
}

QPoint RawPeakDrawer::getSamplePoint(int offset, int value, int xOffset) const
{
    const double base = mTraceData ? mTraceData->mRawMin : 0;
    return pointAt(offset, value - base, xOffset);
}

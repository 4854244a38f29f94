#include "peakdrawer.h"

#include "drawcolors.h"
#include "tracedata.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

bool paintsOnPrinter(const QPainter* painter)
{
    return painter->device() && painter->device()->devType() == QInternal::Printer;
}

template <typename Sample>
void TraceLineBand::drawTraceLine(QPainter* painter, const std::vector<Sample>& trace,
                                  const QColor& colour, int first, int count, int xOffset,
                                  int yOffset, bool mirrored, double valueBase) const
{
    const int length = int(trace.size());
    const std::vector<int>* table = samplePositions();
    if (first >= length || !table)
        return;
    if (first < 0) {
        count += first;
        first = 0;
    }
    painter->setPen(linePen(colour, paintsOnPrinter(painter) ? 2 : 0));

    const int end = std::min({first + count, sampleRange(), int(table->size())});
    const int bottom = mY + mHeight - yOffset;
    // The pixel column being collected: its x, the extent of its points, the
    // last point, and how many points it holds.
    int colX = 0, colTop = 0, colBottom = 0, colLast = 0, colPoints = 0;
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
        const int py = bottom - heightOf(trace[s] - valueBase);
        if (colPoints > 0 && px == colX) {
            colTop = std::min(colTop, py);
            colBottom = std::max(colBottom, py);
            colLast = py;
            ++colPoints;
            continue;
        }
        if (colPoints > 1)
            painter->drawLine(colX, colTop, colX, colBottom);
        if (colPoints > 0)
            painter->drawLine(colX, colLast, px, py);
        colX = px;
        colTop = colBottom = colLast = py;
        colPoints = 1;
    }
    if (colPoints > 1)
        painter->drawLine(colX, colTop, colX, colBottom);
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
    drawTraceLine(painter, d.mAnalyzedTraceA, a, first, count, x, yOffset, rev, 0.0);
    drawTraceLine(painter, d.mAnalyzedTraceC, c, first, count, x, yOffset, rev, 0.0);
    drawTraceLine(painter, d.mAnalyzedTraceG, g, first, count, x, yOffset, rev, 0.0);
    drawTraceLine(painter, d.mAnalyzedTraceT, t, first, count, x, yOffset, rev, 0.0);
}

void RawPeakDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!mTraceData || mTraceData->mRawTraceA.empty())
        return;
    int first, last;
    visibleOffsets(x, w, false, first, last);
    const int count = last - first + 1;

    const TraceData& d = *mTraceData;
    const double base = d.mRawMin;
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

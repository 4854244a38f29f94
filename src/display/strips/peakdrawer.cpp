#include "peakdrawer.h"

#include "columnextent.h"
#include "columnsteps.h"
#include "drawcolors.h"
#include "rasterpixels.h"
#include "tracedata.h"

#include <QBrush>
#include <QLine>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <algorithm>

bool paintsOnPrinter(const QPainter* painter)
{
    return painter->device() && painter->device()->devType() == QInternal::Printer;
}

template <typename Sample>
void TraceLineBand::collectPath(const std::vector<Sample>& trace, int first, int count,
                                int xOffset, int yOffset, bool mirrored, int valueBase,
                                const QRect& steps, bool columnsAsLines, TracePath& path) const
{
    path.drawn = false;
    path.ordered = true;
    path.lines.clear();
    path.runs.clear();
    const int length = int(trace.size());
    const std::vector<int>* table = samplePositions();
    if (first >= length || !table)
        return;
    path.drawn = true;
    if (first < 0) {
        count += first;
        first = 0;
    }

    // The offsets whose samples lie in the trace: forward the line ends at
    // the trace's end; mirrored, a range that starts beyond a shorter trace
    // starts at the first sample inside it.
    const int end = std::min({first + count, sampleRange(), int(table->size())});
    const long long f = mFirstSample;
    long long lo = first, hi = end;
    if (mirrored) {
        lo = std::max<long long>(lo, f - length + 1);
        hi = std::min<long long>(hi, f + 1);
    } else if (f + first < 0) {
        hi = lo;
    } else {
        hi = std::min<long long>(hi, length - f);
    }
    if (lo >= hi)
        return;

    const int bottom = mY + mHeight - yOffset;
    auto yOf = [&](int value) { return bottom - cachedHeightOf(value); };
    std::vector<QLine>& lines = path.lines;
    std::vector<ColumnRun>& runs = path.runs;
    // Filled runs of rows in one pixel column each, merged while they touch:
    // a column's extent and the parts of the joins on either side of it
    // mostly make one run.
    int runX = 0, runTop = 0, runBottom = -1; // no run while runTop > runBottom
    auto addRun = [&](int x, int top, int bottom) {
        if (runTop <= runBottom && x == runX && top <= runBottom + 1 && bottom >= runTop - 1) {
            runTop = std::min(runTop, top);
            runBottom = std::max(runBottom, bottom);
            return;
        }
        if (runTop <= runBottom) {
            if (!runs.empty() && runX < runs.back().x)
                path.ordered = false;
            runs.push_back({runX, runTop, runBottom});
        }
        runX = x;
        runTop = top;
        runBottom = bottom;
    };
    // A join to the next column lies in two columns; inside the device it is
    // filled as the runs of rows the line would cover there. The runs stay
    // clear of the device's edges, where the line would be clipped.
    const bool stepsValid = steps.isValid();
    auto inSteps = [&](int x, int y) {
        return x >= steps.left() && x <= steps.right() && y >= steps.top() && y <= steps.bottom();
    };
    auto join = [&](int x1, int y1, int x2, int y2) {
        if (stepsValid && x2 == x1 + 1 && inSteps(x1, y1) && inSteps(x2, y2)) {
            const ColumnStepTable::Runs& r = columnSteps().runs(y2 - y1);
            if (r.usable) {
                if (r.top0 <= r.bottom0)
                    addRun(x1, y1 + r.top0, y1 + r.bottom0);
                if (r.top1 <= r.bottom1)
                    addRun(x2, y1 + r.top1, y1 + r.bottom1);
                return;
            }
        }
        lines.emplace_back(x1, y1, x2, y2);
    };

    // The pixel column being collected: its x, the extent of its values, its
    // first and last value, and how many points it holds. A higher value lies
    // higher, so the column's extent follows from its largest and smallest
    // value.
    int colX = 0, colMin = 0, colMax = 0, colLast = 0;
    long long colPoints = 0;
    auto finishColumn = [&]() {
        if (colPoints < 2)
            return;
        if (columnsAsLines)
            lines.emplace_back(colX, yOf(colMax), colX, yOf(colMin));
        else
            addRun(colX, yOf(colMax), yOf(colMin));
    };
    const int shift = mSubtractOffset ? -xOffset : mX; // mapX
    const int* position = table->data();
    for (long long o = lo; o < hi;) {
        // The offsets that share this column's table position (the table
        // never decreases).
        const int pos = position[o];
        long long end = o + 1;
        while (end < hi && position[end] == pos)
            ++end;
        // Their samples lie side by side in the trace, in reverse order when
        // mirrored.
        const Sample* samples = trace.data() + (mirrored ? f - (end - 1) : f + o);
        const long long n = end - o;
        Sample low, high;
        columnExtent(samples, n, low, high);
        const int firstValue = int(samples[mirrored ? n - 1 : 0]) - valueBase;
        const int px = pos + shift;
        if (colPoints > 0) {
            finishColumn();
            join(colX, yOf(colLast), px, yOf(firstValue));
        }
        colX = px;
        colMin = int(low) - valueBase;
        colMax = int(high) - valueBase;
        colLast = int(samples[mirrored ? 0 : n - 1]) - valueBase;
        colPoints = n;
        o = end;
    }
    finishColumn();
    addRun(0, 0, -1);
}

int TraceLineBand::cachedHeightOf(int value) const
{
    if (value >= 0 && size_t(value) < mHeights.size()) {
        const int h = mHeights[size_t(value)];
        if (h >= 0)
            return h;
    }
    return learnHeightOf(value);
}

int TraceLineBand::learnHeightOf(int value) const
{
    if (value < 0 || size_t(value) >= mHeights.size())
        return heightOf(value);
    return mHeights[size_t(value)] = heightOf(value);
}

void TraceLineBand::prepareHeights() const
{
    if (mHeightsScale == mVScale && mHeightsBand == mHeight)
        return;
    // Values from the band's full height up are held at the top and
    // computed when met; so are negative ones.
    const double top = mVScale > 0 ? double(mHeight) * mVScale : 0;
    const size_t size = size_t(std::clamp(top + 2, 1.0, 65538.0));
    mHeights.assign(size, -1);
    mHeightsScale = mVScale;
    mHeightsBand = mHeight;
}

template <typename Sample>
void TraceLineBand::drawTraces(QPainter* painter, const std::array<Trace<Sample>, 4>& traces,
                               int first, int count, int xOffset, int yOffset, bool mirrored,
                               int valueBase) const
{
    const bool onPrinter = paintsOnPrinter(painter);
    const QRect steps = stepArea(painter).adjusted(1, 1, -1, -1);
    // A column filled as a rectangle one pixel wide would be as wide as the
    // scale makes a pixel (two device pixels at a device pixel ratio of 2):
    // drawn as a line it is as thin as the lines between the samples.
    const bool columnsAsLines =
        onPrinter || painter->deviceTransform().type() > QTransform::TxTranslate;
    prepareHeights();
    for (size_t t = 0; t < traces.size(); ++t) {
        mPaths[t].colour = traces[t].colour;
        collectPath(*traces[t].samples, first, count, xOffset, yOffset, mirrored, valueBase, steps,
                    columnsAsLines, mPaths[t]);
    }
    paintPaths(painter, onPrinter);
}

void TraceLineBand::paintPaths(QPainter* painter, bool onPrinter) const
{
    bool opaque = true;
    for (const TracePath& path : mPaths)
        opaque = opaque && path.colour.alpha() == 255;
    if (!onPrinter && opaque) {
        const RasterPixels pixels(painter);
        if (pixels.isValid()) {
            mWriter.write(painter, pixels, mPaths);
            return;
        }
    }
    for (const TracePath& path : mPaths) {
        if (!path.drawn)
            continue;
        painter->setPen(linePen(path.colour, onPrinter ? 2 : 0));
        if (!path.lines.empty())
            painter->drawLines(path.lines.data(), int(path.lines.size()));
        if (path.runs.empty())
            continue;
        // One call for all columns: filled without an outline, the same
        // pixels as a fillRect each, without the cost of a call per column.
        mRects.clear();
        for (const ColumnRun& r : path.runs)
            mRects.emplace_back(r.x, r.top, 1, r.bottom - r.top + 1);
        const QPen pen = painter->pen();
        const QBrush brush = painter->brush();
        painter->setPen(Qt::NoPen);
        painter->setBrush(path.colour);
        painter->drawRects(mRects.data(), int(mRects.size()));
        painter->setBrush(brush);
        painter->setPen(pen);
    }
}

void PeakDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!mTraceData || mTraceData->mAnalyzedTraceA.empty())
        return;
    int first, last;
    visibleOffsets(x, w, true, first, last);
    const int count = last - first + 1;

    const bool rev = reversed();
    const TraceData& d = *mTraceData;
    const std::array<Trace<unsigned short>, 4> traces{{
        {&d.mAnalyzedTraceA, argbColor(rev ? BASE_COLOR_T : BASE_COLOR_A)},
        {&d.mAnalyzedTraceC, argbColor(rev ? BASE_COLOR_G : BASE_COLOR_C)},
        {&d.mAnalyzedTraceG, argbColor(rev ? BASE_COLOR_C : BASE_COLOR_G)},
        {&d.mAnalyzedTraceT, argbColor(rev ? BASE_COLOR_A : BASE_COLOR_T)},
    }};
    drawTraces(painter, traces, first, count, x, yOffset, rev, 0);
}

void RawPeakDrawer::draw(QPainter* painter, int x, int /*y*/, int w, int /*h*/, int yOffset)
{
    if (!mTraceData || mTraceData->mRawTraceA.empty())
        return;
    int first, last;
    visibleOffsets(x, w, false, first, last);
    const int count = last - first + 1;

    const TraceData& d = *mTraceData;
    const std::array<Trace<short>, 4> traces{{
        {&d.mRawTraceA, argbColor(BASE_COLOR_A)},
        {&d.mRawTraceC, argbColor(BASE_COLOR_C)},
        {&d.mRawTraceG, argbColor(BASE_COLOR_G)},
        {&d.mRawTraceT, argbColor(BASE_COLOR_T)},
    }};
    drawTraces(painter, traces, first, count, x, yOffset, false, d.mRawMin);
}

QPoint RawPeakDrawer::getSamplePoint(int offset, int value, int xOffset) const
{
    const double base = mTraceData ? mTraceData->mRawMin : 0;
    return pointAt(offset, value - base, xOffset);
}

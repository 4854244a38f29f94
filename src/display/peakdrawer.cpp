#include "peakdrawer.h"

#include "drawcolors.h"
#include "tracedata.h"

#include <QBrush>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>
#include <climits>

bool paintsOnPrinter(const QPainter* painter)
{
    return painter->device() && painter->device()->devType() == QInternal::Printer;
}

namespace {

// The pixels of a thin line one column wide, from (0, 0) to (1, d): a run of
// rows in column 0 and a run in column 1. The runs are learnt by letting
// QPainter draw the line once for each d, so that filling them gives exactly
// its pixels, at a fraction of the cost of drawing the line.
class ColumnStepTable
{
public:
    struct Runs
    {
        // Rows relative to the start; a run with top > bottom is empty.
        int top0 = 0, bottom0 = -1, top1 = 0, bottom1 = -1;
        bool learnt = false;
        // False when the line's pixels are not two runs: it is then drawn
        // as a line.
        bool usable = false;
    };

    const Runs& runs(int d)
    {
        const size_t index = size_t(d >= 0 ? 2 * d : -2 * d - 1);
        if (index >= mRuns.size())
            mRuns.resize(index + 1);
        Runs& r = mRuns[index];
        if (!r.learnt)
            r = learn(d);
        return r;
    }

private:
    static Runs learn(int d)
    {
        // The line starts at (1, 1 + |d|) in an image with a free border.
        const int reach = d < 0 ? -d : d;
        const int y0 = 1 + reach;
        QImage image(4, 2 * reach + 3, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setPen(linePen(Qt::black, 0));
            painter.drawLine(1, y0, 2, y0 + d);
        }
        Runs r;
        r.learnt = true;
        int top[2] = {INT_MAX, INT_MAX}, bottom[2] = {INT_MIN, INT_MIN}, count[2] = {0, 0};
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] == qRgb(255, 255, 255))
                    continue;
                if (x != 1 && x != 2)
                    return r;
                const int c = x - 1;
                top[c] = std::min(top[c], y - y0);
                bottom[c] = std::max(bottom[c], y - y0);
                ++count[c];
            }
        }
        for (int c = 0; c < 2; ++c)
            if (count[c] > 0 && count[c] != bottom[c] - top[c] + 1)
                return r;
        if (count[0] > 0) {
            r.top0 = top[0];
            r.bottom0 = bottom[0];
        }
        if (count[1] > 0) {
            r.top1 = top[1];
            r.bottom1 = bottom[1];
        }
        r.usable = true;
        return r;
    }

    std::vector<Runs> mRuns;
};

ColumnStepTable& columnSteps()
{
    static ColumnStepTable table;
    return table;
}

// The device rectangle in the painter's coordinates when thin lines can be
// replaced by the filled runs of ColumnStepTable (an unclipped, unscaled
// raster painter without antialiasing, moved by whole pixels at most, as the
// table's own); else null.
QRect stepArea(const QPainter* painter)
{
    const QPaintDevice* device = painter->device();
    const QPaintEngine* engine = painter->paintEngine();
    const QTransform& t = painter->transform();
    if (!device || !engine || engine->type() != QPaintEngine::Raster || painter->hasClipping()
        || painter->testRenderHint(QPainter::Antialiasing) || device->devicePixelRatio() != 1
        || t.type() > QTransform::TxTranslate || t.dx() != int(t.dx()) || t.dy() != int(t.dy()))
        return QRect();
    return QRect(0, 0, device->width(), device->height()).translated(-int(t.dx()), -int(t.dy()));
}

} // namespace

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
        if (runTop <= runBottom)
            columns.emplace_back(runX, runTop, 1, runBottom - runTop + 1);
        runX = x;
        runTop = top;
        runBottom = bottom;
    };
    // A join to the next column lies in two columns; inside the device it is
    // filled as the runs of rows the line would cover there. The runs stay
    // clear of the device's edges, where the line would be clipped.
    const QRect steps = stepArea(painter).adjusted(1, 1, -1, -1);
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
    auto finishColumn = [&]() {
        if (colPoints < 2)
            return;
        if (onPrinter)
            lines.emplace_back(colX, yOf(colMax), colX, yOf(colMin));
        else
            addRun(colX, yOf(colMax), yOf(colMin));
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
            join(colX, yOf(colLast), px, yOf(value));
        }
        colX = px;
        colMin = colMax = colLast = value;
        colPoints = 1;
    }
    finishColumn();
    addRun(0, 0, -1);

    if (!lines.empty())
        painter->drawLines(lines.data(), int(lines.size()));
    if (!columns.empty()) {
        // One call for all columns: filled without an outline, the same
        // pixels as a fillRect each, without the cost of a call per column.
        const QPen pen = painter->pen();
        const QBrush brush = painter->brush();
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRects(columns.data(), int(columns.size()));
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

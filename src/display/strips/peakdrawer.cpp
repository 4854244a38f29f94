#include "peakdrawer.h"

#include "drawcolors.h"
#include "offscreenpixmap.h"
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
#include <cstring>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
        if (index < mRuns.size() && mRuns[index].learnt)
            return mRuns[index];
        return learnAt(index, d);
    }

private:
    Q_NEVER_INLINE const Runs& learnAt(size_t index, int d)
    {
        if (index >= mRuns.size())
            mRuns.resize(index + 1);
        mRuns[index] = learn(d);
        return mRuns[index];
    }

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

// The smallest and the largest of n > 0 samples.
template <typename Sample>
inline void extentOf(const Sample* s, long long n, Sample& low, Sample& high)
{
    Sample a = s[0], b = s[0], c = s[0], d = s[0];
    long long i = 1;
    for (; i + 1 < n; i += 2) {
        a = std::min(a, s[i]);
        b = std::max(b, s[i]);
        c = std::min(c, s[i + 1]);
        d = std::max(d, s[i + 1]);
    }
    if (i < n) {
        a = std::min(a, s[i]);
        b = std::max(b, s[i]);
    }
    low = std::min(a, c);
    high = std::max(b, d);
}

#ifdef __SSE2__
// Eight samples at a time, the last eight overlapping the ones before: a
// pixel column at a coarse scale holds about twenty.
template <typename Sample>
inline void extentOf8(const Sample* s, long long n, Sample& low, Sample& high)
{
    static_assert(sizeof(Sample) == 2);
    // Unsigned samples are compared as signed ones with the top bit flipped.
    const __m128i flip = _mm_set1_epi16(std::is_signed_v<Sample> ? 0 : short(0x8000));
    auto load = [&](long long i) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), flip);
    };
    __m128i lo = load(0), hi = lo;
    for (long long i = 8; i + 8 <= n; i += 8) {
        const __m128i v = load(i);
        lo = _mm_min_epi16(lo, v);
        hi = _mm_max_epi16(hi, v);
    }
    const __m128i tail = load(n - 8);
    lo = _mm_min_epi16(lo, tail);
    hi = _mm_max_epi16(hi, tail);
    lo = _mm_min_epi16(lo, _mm_shuffle_epi32(lo, 0x4e));
    hi = _mm_max_epi16(hi, _mm_shuffle_epi32(hi, 0x4e));
    lo = _mm_min_epi16(lo, _mm_shuffle_epi32(lo, 0xb1));
    hi = _mm_max_epi16(hi, _mm_shuffle_epi32(hi, 0xb1));
    lo = _mm_min_epi16(lo, _mm_shufflelo_epi16(lo, 0xb1));
    hi = _mm_max_epi16(hi, _mm_shufflelo_epi16(hi, 0xb1));
    const int f = _mm_cvtsi128_si32(flip) & 0xffff;
    low = Sample((_mm_cvtsi128_si32(lo) ^ f) & 0xffff);
    high = Sample((_mm_cvtsi128_si32(hi) ^ f) & 0xffff);
}
#endif

template <typename Sample>
inline void columnExtent(const Sample* s, long long n, Sample& low, Sample& high)
{
#ifdef __SSE2__
    if constexpr (sizeof(Sample) == 2) {
        if (n >= 8) {
            extentOf8(s, n, low, high);
            return;
        }
    }
#endif
    extentOf(s, n, low, high);
}

} // namespace

template <typename Sample>
void TraceLineBand::collectPath(const std::vector<Sample>& trace, int first, int count,
                                int xOffset, int yOffset, bool mirrored, int valueBase,
                                const QRect& steps, bool onPrinter, Path& path) const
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
    std::vector<Run>& runs = path.runs;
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
        if (onPrinter)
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
    prepareHeights();
    for (size_t t = 0; t < traces.size(); ++t) {
        mPaths[t].colour = traces[t].colour;
        collectPath(*traces[t].samples, first, count, xOffset, yOffset, mirrored, valueBase, steps,
                    onPrinter, mPaths[t]);
    }
    paintPaths(painter, onPrinter);
}

void TraceLineBand::paintPaths(QPainter* painter, bool onPrinter) const
{
    bool opaque = true;
    for (const Path& path : mPaths)
        opaque = opaque && path.colour.alpha() == 255;
    if (!onPrinter && opaque) {
        const RasterPixels pixels(painter);
        if (pixels.isValid()) {
            writePaths(painter, pixels);
            return;
        }
    }
    for (const Path& path : mPaths) {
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
        for (const Run& r : path.runs)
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

void TraceLineBand::writePaths(QPainter* painter, const RasterPixels& pixels) const
{
    const QRect area = pixels.area();
    const qsizetype stride = pixels.stride();
    auto writeRun = [&](const Run& r, quint32 value) {
        if (r.x < area.left() || r.x > area.right())
            return;
        const int top = std::max(r.top, area.top()), bottom = std::min(r.bottom, area.bottom());
        if (top > bottom)
            return;
        quint32* p = pixels.at(r.x, top);
        for (int y = top; y <= bottom; ++y, p += stride)
            *p = value;
    };

    // The columns that a line crosses are painted trace by trace, the runs
    // written and the lines drawn by the painter, as the traces overlap there.
    // A thin line covers only the columns between its ends.
    mLineColumns.assign(size_t(area.width()), 0);
    bool ordered = true;
    for (const Path& path : mPaths) {
        ordered = ordered && path.ordered;
        for (const QLine& l : path.lines) {
            const int from = std::max(std::min(l.x1(), l.x2()), area.left());
            const int to = std::min(std::max(l.x1(), l.x2()), area.right());
            for (int x = from; x <= to; ++x)
                mLineColumns[size_t(x - area.left())] = 1;
        }
    }
    auto lineColumn = [&](int x) {
        return x >= area.left() && x <= area.right() && mLineColumns[size_t(x - area.left())];
    };
    quint32 values[4];
    for (size_t t = 0; t < mPaths.size(); ++t) {
        const Path& path = mPaths[t];
        values[t] = RasterPixels::pixelOf(path.colour.rgb());
        if (!path.drawn)
            continue;
        painter->setPen(linePen(path.colour, 0));
        for (const Run& r : path.runs)
            if (!ordered || lineColumn(r.x))
                writeRun(r, values[t]);
        if (!path.lines.empty())
            painter->drawLines(path.lines.data(), int(path.lines.size()));
    }
    if (!ordered)
        return;

    // Every other column gets, row by row, the colour of the last trace that
    // covers it: each pixel is written once.
    mOwners.assign(size_t(area.height()), 0);
    unsigned char* owners = mOwners.data() - area.top(); // by row: 1 + trace, 0 for none
    size_t next[4] = {0, 0, 0, 0};
    for (;;) {
        int x = INT_MAX;
        for (size_t t = 0; t < mPaths.size(); ++t)
            if (next[t] < mPaths[t].runs.size())
                x = std::min(x, mPaths[t].runs[next[t]].x);
        if (x == INT_MAX)
            break;
        const bool write = x >= area.left() && x <= area.right() && !lineColumn(x);
        int top = INT_MAX, bottom = INT_MIN;
        for (size_t t = 0; t < mPaths.size(); ++t) {
            const std::vector<Run>& runs = mPaths[t].runs;
            for (; next[t] < runs.size() && runs[next[t]].x == x; ++next[t]) {
                const Run& r = runs[next[t]];
                const int a = std::max(r.top, area.top()), b = std::min(r.bottom, area.bottom());
                if (!write || a > b)
                    continue;
                std::memset(owners + a, int(t + 1), size_t(b - a + 1));
                top = std::min(top, a);
                bottom = std::max(bottom, b);
            }
        }
        if (top > bottom)
            continue;
        quint32* p = pixels.at(x, top);
        for (int y = top; y <= bottom; ++y, p += stride)
            if (const unsigned char owner = owners[y])
                *p = values[owner - 1];
        std::memset(owners + top, 0, size_t(bottom - top + 1));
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

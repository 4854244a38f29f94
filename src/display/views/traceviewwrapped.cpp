#include "traceviewwrapped.h"

#include "constants.h"
#include "offscreenpixmap.h"
#include "tracedata.h"

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

int clampToInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

TraceViewWrapped::TraceViewWrapped(QWidget* parent, const QString& name)
    : TraceView(parent, name)
{
    mStrips.emplace_back(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    resizeContents(viewport()->width(), viewport()->height() - horizontalScrollBar()->height());
}

TraceViewWrapped::~TraceViewWrapped() = default;

TraceData* TraceViewWrapped::traceData() const
{
    return mStrips.front().mTraceData;
}

int TraceViewWrapped::wrapWidth() const
{
    return std::max(viewport()->width(), 1);
}

int TraceViewWrapped::rowTop(int row) const
{
    return clampToInt(viewport()->y() - 2 + (long long)kRowHeight * row);
}

void TraceViewWrapped::setRowCount(int count)
{
    count = std::max(count, 1);
    const int x0 = mStrips.front().mXOrigin;
    if (count < int(mStrips.size())) {
        mStrips.erase(mStrips.begin() + count, mStrips.end());
    } else if (count > int(mStrips.size())) {
        // Growing the vector copies its rows; every row is set up afresh
        // afterwards, and row 0 gets its indent back.
        mStrips.reserve(count);
        while (int(mStrips.size()) < count)
            mStrips.push_back(mStrips.front());
    }
    mStrips.front().mXOrigin = x0;
}

std::vector<std::pair<int, int>> TraceViewWrapped::rowRanges(int n, int p, int s) const
{
    std::vector<std::pair<int, int>> ranges;
    const int firstSpan = std::max(p + 2 - s, 0);
    if (mOrientation == REVERSE_COMPLEMENT) {
        int first = n;
        int last = std::max(n - firstSpan, 0);
        for (;;) {
            ranges.emplace_back(first, last);
            if (last == 0)
                break;
            first = last + 1;
            last = std::max(first - (p + 2), 0);
        }
    } else {
        int first = 0;
        int last = std::min(firstSpan, n);
        for (;;) {
            ranges.emplace_back(first, last);
            if (last == n)
                break;
            first = last - 1;
            last = int(std::min<long long>((long long)first + p + 2, n));
        }
    }
    return ranges;
}

void TraceViewWrapped::setupTrace(TraceData* data, bool reset)
{
    if (!data) {
        for (AnalyzedTraceStripDrawer& row : mStrips)
            row.mTraceData = nullptr;
        if (reset)
            setContentsPos(0, 0);
        repaintContents(false);
        return;
    }
    const int v = wrapWidth();
    const double h = mHScale;
    const int n = data->mAnalyzedLength;

    // Rows enough for the trace's width plus the indent.
    int x0 = mStrips.front().mXOrigin;
    long long total = (long long)(double(unsigned(n)) / h) + x0;
    total = std::max<long long>(total, v);
    const long long rows = (total + v - 1) / v;

    if (reset) {
        for (AnalyzedTraceStripDrawer& row : mStrips)
            row.mXOrigin = 0;
        setContentsPos(0, 0);
        x0 = 0;
    }

    const int p = int(h * v);
    fillSamplePositions(mRowPositions, h, unsigned(p + 2), 0);
    // The sample offset at pixel x0 of a row: where row 0 starts.
    mProbe.mSamplePositions = &mRowPositions;
    const int s = mProbe.sampleAtX(int(h * x0), x0);
    fillSamplePositions(mFirstRowPositions, h, unsigned(p + 2), x0);

    const std::vector<std::pair<int, int>> ranges = rowRanges(n, p, s);
    const long long count = std::max<long long>(rows, (long long)ranges.size());
    setRowCount(int(std::min<long long>(count, INT_MAX)));
    resizeContents(v, clampToInt(count * kRowHeight));

    for (size_t i = 0; i < ranges.size(); ++i) {
        AnalyzedTraceStripDrawer& row = mStrips[i];
        row.setTraceData(data, i == 0 ? &mFirstRowPositions : &mRowPositions, viewport()->x(),
                         rowTop(int(i)), v, kRowHeight, mOrientation, ranges[i].first,
                         ranges[i].second, h, mVScaleFactor, true);
        // The next row starts on the last sample this row shows, at the
        // viewport's right edge: the base there is labelled in that row.
        row.labelRowPeaks(i + 1 < ranges.size());
    }
    // The contents keep their height; below the last row they are blank.
    mStrips.erase(mStrips.begin() + ranges.size(), mStrips.end());

    emit wrappedTraceSetup();
    repaintContents(false);
}

std::pair<int, int> TraceViewWrapped::rowsMeeting(int top, int bottom, bool spill) const
{
    // Rows lie kRowHeight apart from rowTop(0) on.
    const int rows = int(mStrips.size());
    const long long fromTop = (long long)top - rowTop(0);
    int i = int(std::clamp<long long>(fromTop / kRowHeight - 1, 0, rows));
    int first = -1, last = -2;
    for (; i < rows; ++i) {
        const AnalyzedTraceStripDrawer& row = mStrips[i];
        if (row.mY > bottom)
            break;
        if ((long long)row.mY + row.mHeight - (spill ? 0 : 1) < top)
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return {first, last};
}

void TraceViewWrapped::drawContents(QPainter* target, int cx, int cy, int cw, int ch)
{
    // A row paints down to its bottom coordinate (its selection column does),
    // one pixel row below its rectangle.
    const auto [firstRow, lastRow] = rowsMeeting(cy, cy + ch - 1, true);
    // Every row paints below the top of the pixmap: a strip at its very top
    // would clip its selection column to its own last row, and a row would
    // then show differently by the row a repaint starts with (a repaint of a
    // lower row alone would differ from a repaint of the whole).
    const int top = (firstRow >= 0 ? mStrips[firstRow].mY : cy) - 1;
    // The pixmap holds every painted row and the whole exposed rectangle,
    // so that the copy below never reads beyond what was painted white.
    long long bottom = (long long)cy + ch + 1;
    if (lastRow >= 0)
        bottom = std::max(bottom, (long long)mStrips[lastRow].mY + mStrips[lastRow].mHeight + 2);
    const int height = clampToInt(bottom - top);
    enlargeOffscreenPixmap(cw + 50, height, viewport()->devicePixelRatio());
    clearOffscreenPixmap(cw + 50, height);
    for (int i = firstRow; i <= lastRow; ++i)
        mStrips[i].paint(cx, cy, cw, ch, top);
    const QPoint at = contentsToViewport(QPoint(cx, cy));
    drawPixmapPart(target, at, *gOffscreenPixmap, QRect(25, cy - top, cw + 1, ch + 1));
}

void TraceViewWrapped::viewportResizeEvent(QResizeEvent* event)
{
    if (!traceData()) {
        resizeContents(viewport()->width(),
                       viewport()->height() - horizontalScrollBar()->height());
        return;
    }
    if (event->size().width() == event->oldSize().width())
        return;
    if (mStrips.front().mXOrigin >= wrapWidth())
        mStrips.front().mXOrigin = 0;
    setupTrace(traceData(), false);
}

void TraceViewWrapped::onHorizontalScaleChanged(double samplesPerPixel)
{
    if (!traceData()) {
        mHScale = samplesPerPixel;
        return;
    }
    const int first = firstVisibleSample();
    mHScale = samplesPerPixel;
    changeQuietly([&] { scrollToSample(first); });
}

void TraceViewWrapped::onVerticalScaleChanged(double factor)
{
    mVScaleFactor = factor;
    if (!traceData())
        return;
    for (AnalyzedTraceStripDrawer& row : mStrips)
        row.setVScaleFactor(factor);
    repaintContents(false);
}

void TraceViewWrapped::startRowAt(int screenSample)
{
    const int v = wrapWidth();
    const double h = mHScale;
    const int advance = int(h * v) + 1; // samples from one row's start to the next
    const int within = screenSample % advance;
    const int row = screenSample / advance;
    int xr = int(within / h);
    if (xr >= v)
        xr = 0;
    mStrips.front().mXOrigin = xr != 0 ? v - xr : 0;
    setupTrace(traceData(), false);

    const long long top = (long long)kRowHeight * (row + (xr != 0 ? 1 : 0));
    if (contentsHeight() - visibleHeight() < top)
        resizeContents(v, clampToInt(top + visibleHeight()));
    setContentsPos(0, clampToInt(top));
}

void TraceViewWrapped::goToBase(int index)
{
    TraceData* data = traceData();
    if (!data || !acceptBaseIndex(index))
        return;
    int x = 0;
    if (!isTraceStartIndex(index) && index < int(data->mPeakPositions.size())) {
        int p = data->mPeakPositions[index];
        if (mStrips.front().mOrientation == REVERSE_COMPLEMENT)
            p = data->mAnalyzedLength - 1 - p;
        x = std::max(int(p / mHScale) - 7, 0);
    }
    // The rows advance by whole samples, a little more than a row's width:
    // the pixel is placed through its sample, so that it reaches the left
    // edge in every row, however far down.
    startRowAt(int(x * mHScale));
}

int TraceViewWrapped::firstVisibleSample() const
{
    if (!traceData())
        return 0;
    const int y = contentsY();
    int q = y / kRowHeight;
    if (std::abs((q + 1) * kRowHeight - y) < std::abs(q * kRowHeight - y))
        ++q;
    q = std::min(q, int(mStrips.size()) - 1);
    return mStrips[q].mFirstSample;
}

void TraceViewWrapped::scrollToSample(int sample)
{
    TraceData* data = traceData();
    if (!data)
        return;
    const int n = data->mAnalyzedLength;
    if (mStrips.front().mOrientation == REVERSE_COMPLEMENT)
        sample = n - 1 - sample;
    if (sample >= n)
        return;
    startRowAt(std::max(sample, 0));
}

int TraceViewWrapped::baseVisibility(int base) const
{
    int k = -1;
    for (int i = 0; i < int(mStrips.size()); ++i)
        if (mStrips[i].isBaseInRange(base))
            k = i;
    if (k < 0)
        return 2;
    const AnalyzedTraceStripDrawer& row = mStrips[k];
    // Everything in viewport coordinates.
    const QPoint rowAt = contentsToViewport(QPoint(row.mX, row.mY));
    const int px = rowAt.x(), py = rowAt.y();
    const QRect inner(QPoint(px + 2, py + 2), QPoint(px + row.mWidth - 8, py + row.mHeight - 2));
    const QRect shown(QPoint(0, 0), QPoint(visibleWidth() - 1, visibleHeight() - 1));
    const QPoint calls =
        contentsToViewport(QPoint(row.mBaseCallDrawer.mX, row.mBaseCallDrawer.mY));
    const QRect both = inner & shown;
    auto area = [](const QRect& r) {
        return (unsigned long long)r.width() * (unsigned long long)r.height();
    };
    // More than a fifth of the row shows, its letters included.
    const bool visible = shown.contains(calls) && !both.isEmpty()
                         && area(inner) / area(both) <= 4;
    if (visible)
        return 2;
    return py + 2 >= 0 ? 1 : 0;
}

int TraceViewWrapped::screenOffset(int sample) const
{
    const bool reverse = mStrips.front().mOrientation == REVERSE_COMPLEMENT;
    return reverse ? traceData()->mAnalyzedLength - sample : sample;
}

void TraceViewWrapped::scrollToBase(int base)
{
    for (const AnalyzedTraceStripDrawer& row : mStrips) {
        if (row.isBaseVisible(base)) {
            startRowAt(screenOffset(row.mFirstSample));
            return;
        }
    }
}

void TraceViewWrapped::scrollToBaseEnd(int base)
{
    for (auto row = mStrips.rbegin(); row != mStrips.rend(); ++row) {
        if (row->isBaseVisible(base)) {
            const long long bottom = (long long)row->mY + row->mHeight;
            setContentsPos(0, clampToInt(std::max<long long>(bottom - visibleHeight(), 0)));
            return;
        }
    }
}

void TraceViewWrapped::scrollToSampleEnd(int sample)
{
    TraceData* data = traceData();
    if (!data)
        return;
    const QRect shown = visibleContentsRect();
    const auto [topRow, bottomRow] = rowsMeeting(shown.top(), shown.bottom(), false);
    int span = 0;
    if (topRow >= 0)
        span = std::abs(mStrips[bottomRow].mLastSample - mStrips[topRow].mFirstSample);
    // The row at the top starts one screen's span before the sample, counted
    // in screen offsets as the rows are (in the reverse display sample n is
    // offset 0). Nothing for a sample beyond the trace.
    const int offset = std::max(screenOffset(sample) - span, 0);
    if (offset < data->mAnalyzedLength)
        startRowAt(offset);
}

void TraceViewWrapped::showBaseCalls(bool show)
{
    for (AnalyzedTraceStripDrawer& row : mStrips) {
        row.mShowBaseCalls = show;
        row.layoutBands();
    }
}

void TraceViewWrapped::showBaseNumbers(bool show)
{
    for (AnalyzedTraceStripDrawer& row : mStrips) {
        row.mShowBaseNums = show;
        row.layoutBands();
    }
}

void TraceViewWrapped::showQuality(bool show)
{
    for (AnalyzedTraceStripDrawer& row : mStrips) {
        row.mShowQuality = show;
        row.layoutBands();
    }
}

QFont TraceViewWrapped::traceFont() const
{
    return *mStrips.front().mFont;
}

double TraceViewWrapped::verticalScale() const
{
    return mStrips.front().mVScale;
}

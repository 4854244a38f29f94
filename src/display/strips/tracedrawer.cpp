/*
 * Implements the geometry and the offset-to-column mapping that every band uses. setDrawParams and
 * the setters store the geometry. samplePositions fetches the owner's table, which
 * fillSamplePositions builds; pointAt, getSampleX, sampleAtX and visibleOffsets translate between
 * offsets and x through it. The base helpers turn peak positions into label offsets and range
 * tests. Without a table the lookups fall back to 0 or (0, 0).
 */
#include "tracedrawer.h"

#include "tracedata.h"
#include "tracestripdrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TraceDrawer::TraceDrawer(TraceStripDrawer* owner) : mOwner(owner) {}

TraceDrawer::~TraceDrawer() = default;

double safeVScale(double factor, double range, int height)
{
    // With factor 1.2, range 4000 and height 100 this gives 48 signal units per pixel; a factor of
    // 0 or NaN falls back to factor 1.
    double r = range > 0 ? range : 1.0;
    double h = height > 0 ? height : 1.0;
    double s = factor * r / h;
    if (!(s > 0) || !std::isfinite(s))
        s = r / h;
    return s;
}

void TraceDrawer::setDrawParams(TraceData* data, int x, int y, int width, int height,
                                int orientation, int firstSample, int lastSample, double hScale,
                                double vFactor, bool subtractOffset)
{
    mTraceData = data;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    mOrientation = orientation;
    mFirstSample = firstSample;
    mLastSample = lastSample;
    mHScale = hScale;
    mSubtractOffset = subtractOffset;
    // Without a document the range counts as 1.
    mVScale = safeVScale(vFactor, data ? data->mMaxAnalyzedValue : 0, height);
}

void TraceDrawer::setHScale(double samplesPerPixel)
{
    mHScale = samplesPerPixel;
    // The width is the range over samples per pixel, truncated: 1000 samples at 2.5 per pixel give
    // 400.
    if (mTraceData)
        mWidth = int(std::abs(mFirstSample - mLastSample) / samplesPerPixel);
}

void TraceDrawer::setVScale(double signalPerPixel)
{
    mVScale = signalPerPixel;
}

void TraceDrawer::setPosition(int x, int y)
{
    mX = x;
    mY = y;
}

void TraceDrawer::setSize(int width, int height)
{
    mWidth = width;
    mHeight = height;
}

void TraceDrawer::setWidth(int width)
{
    mWidth = width;
}

void TraceDrawer::setHeight(int height)
{
    mHeight = height;
}

const std::vector<int>* TraceDrawer::samplePositions() const
{
    return mOwner ? mOwner->mSamplePositions : nullptr;
}

int TraceDrawer::sampleRange() const
{
    return std::abs(mLastSample - mFirstSample);
}

int TraceDrawer::heightOf(double value) const
{
    // A zero or NaN scale puts every value on the bottom edge.
    if (!(mVScale > 0))
        return 0;
    double h = value / mVScale;
    // With mVScale 40 and mHeight 100, value 2000 gives 50 and value 5000 is held at 100.
    if (h >= mHeight)
        return mHeight;
    // There is no lower clamp; this bound only keeps the conversion defined.
    return int(std::max(h, -1e9));
}

QPoint TraceDrawer::pointAt(int offset, double value, int xOffset) const
{
    if (offset < 0)
        offset = 0;
    const std::vector<int>* table = samplePositions();
    if (!table || offset >= int(table->size()))
        return QPoint(0, 0);
    return QPoint(mapX((*table)[offset], xOffset), mY + mHeight - heightOf(value));
}

QPoint TraceDrawer::getSamplePoint(int offset, int value, int xOffset) const
{
    return pointAt(offset, value, xOffset);
}

int TraceDrawer::getSampleX(int offset) const
{
    const std::vector<int>* table = samplePositions();
    if (!table || table->empty())
        return 0;
    offset = std::clamp(offset, 0, int(table->size()) - 1);
    return (*table)[offset];
}

int TraceDrawer::sampleAtX(int estimate, int x) const
{
    static const std::vector<int> none;
    const std::vector<int>& t = samplePositions() ? *samplePositions() : none;
    const int n = int(t.size());
    const int e = estimate;
    if (e < 0)
        return 0;
    // An estimate past the table gives its last offset (0 when it is empty).
    if (e >= n)
        return n > 0 ? n - 1 : 0;
    // Offset 0 has no left neighbour to bracket with, so it is returned unchecked.
    if (e == 0 || t[e] == x)
        return e;

    int d = 0;
    // Probes at distance i on both sides together and settles on the entry at or just left of x.
    // For example, with table 0,2,4,6,8,10, estimate 3 and x 9, entries 8 and 10 bracket x at i =
    // 2, giving d = 1 and offset 4.
    for (int i = 0; i < 10 && e - i >= 0 && e + i <= n; ++i) {
        bool bracketed = false;
        const int j = e + i;
        if (j < n) {
            if (t[j] == x)
                return j;
            if (t[j - 1] < x && x < t[j]) {
                d = i - 1;
                bracketed = true;
            }
        }
        const int k = e - i;
        const int next = i == 0 ? t[k] : t[k + 1];
        if (t[k] == x || (t[k] < x && x < next))
            return k;
        if (bracketed)
            break;
    }
    // When nothing matched, the estimate stands.
    return std::max(e + d, 0);
}

void TraceDrawer::visibleOffsets(int x, int w, bool useXOrigin, int& first, int& last) const
{
    const int origin = useXOrigin && mOwner ? mOwner->xOrigin() : 0;
    // The estimates assume exact linear spacing from the band's left edge and origin; sampleAtX
    // then corrects them against the truncated table entries.
    const int e1 = int(mHScale * (x - mX - origin));
    const int e2 = int(mHScale * (x + w - mX - origin));
    first = sampleAtX(e1, x);
    last = sampleAtX(e2, x + w);
}

int TraceDrawer::placeableBases() const
{
    if (!mTraceData)
        return 0;
    return std::min(int(mTraceData->mBases.size()), int(mTraceData->mPeakPositions.size()));
}

bool TraceDrawer::hasBase(int base) const
{
    return base >= 0 && base < placeableBases();
}

int TraceDrawer::labelOffset(int base) const
{
    const int peak = mTraceData->mPeakPositions[base];
    // The reverse orientation takes one more off: with mFirstSample 1000, peak 900 gives offset
    // 99.
    return reversed() ? mFirstSample - peak - 1 : peak - mFirstSample;
}

bool TraceDrawer::isBaseInRange(int base) const
{
    if (!hasBase(base))
        return false;
    const int p = mTraceData->mPeakPositions[base];
    // In the reverse orientation mFirstSample is the upper bound, so the ends swap; both ends
    // count as in range.
    if (reversed())
        return mLastSample <= p && p <= mFirstSample;
    return mFirstSample <= p && p <= mLastSample;
}

void fillSamplePositions(std::vector<int>& table, double hScale, unsigned count, int origin)
{
    table.resize(count);
    // With hScale 2.5 and origin 10, n = 0..5 give 10, 10, 10, 11, 11, 12. The entries never
    // decrease, and several offsets share a column when hScale exceeds 1.
    for (unsigned n = 0; n < count; ++n)
        table[n] = origin + int(double(n) / hScale);
}

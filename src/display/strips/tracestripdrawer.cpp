/*
 * Lays out, scales and paints chromatogram strips built from stacked bands. setTraceData must run
 * first. It stores the sample position table that draw checks, places the label bands top down
 * from one pixel below the strip's top, and gives the trace band what is left less the margin.
 * Width, height and horizontal scale changes are passed on to the bands. The vertical scale is
 * worked out from the data and the trace band's current height. paint sends a widened request
 * through the virtual draw into the shared offscreen pixmap, and each strip type's draw paints its
 * own bands in order.
 */
#include "tracestripdrawer.h"

#include "drawcolors.h"
#include "offscreenpixmap.h"
#include "tracedata.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdlib>

// ---- TraceStripDrawer

TraceStripDrawer::TraceStripDrawer(TraceView* view)
    : TraceDrawer(this), mView(view), mFont(std::make_unique<QFont>(fittedFont()))
{
}

TraceStripDrawer::~TraceStripDrawer() = default;

QFont TraceStripDrawer::fittedFont()
{
    QFont font;
    font.setPointSize(15);
    // Each pass lowers the size by one point. The 4-point floor ends the loop even if no size gets
    // down to 12 pixels, so the font returned can still be taller than that.
    while (QFontMetrics(font).height() > 12 && font.pointSize() > 4)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

void TraceStripDrawer::paint(int x, int y, int w, int h, int yOffset)
{
    // Nothing is painted until the shared pixmap exists and has a size.
    if (!gOffscreenPixmap || gOffscreenPixmap->isNull())
        return;
    QPainter painter(gOffscreenPixmap);
    painter.setFont(*mFont);
    // For example, a request at x 100 and width 200 is drawn over strip columns 75 to 374.
    draw(&painter, x - 25, y, w + 50, h, yOffset);
}

// A strip type that does not override draw paints nothing.
void TraceStripDrawer::draw(QPainter*, int, int, int, int, int) {}

// ---- AnalyzedTraceStripDrawer

AnalyzedTraceStripDrawer::AnalyzedTraceStripDrawer(TraceView* view) : TraceStripDrawer(view)
{
    // The analysed strip keeps 10 pixels below its trace band. The raw strip keeps 5.
    mMargin = 10;
}

AnalyzedTraceStripDrawer::AnalyzedTraceStripDrawer(const AnalyzedTraceStripDrawer& other)
    : AnalyzedTraceStripDrawer(nullptr)
{
    // This overwrites mView as well, so the null view passed on by the delegating constructor does
    // not last.
    copyLayoutFrom(other);
    mShowSelection = other.mShowSelection;
}

AnalyzedTraceStripDrawer& AnalyzedTraceStripDrawer::operator=(const AnalyzedTraceStripDrawer& other)
{
    if (this != &other) {
        copyLayoutFrom(other);
        *mFont = *other.mFont;
    }
    return *this;
}

AnalyzedTraceStripDrawer::~AnalyzedTraceStripDrawer() = default;

// Only plain values are copied. The bands, data, table and x origin stay this strip's own, so the
// bands keep their earlier placement until setTraceData or layoutBands runs.
void AnalyzedTraceStripDrawer::copyLayoutFrom(const AnalyzedTraceStripDrawer& other)
{
    mView = other.mView;
    mX = other.mX;
    mY = other.mY;
    mWidth = other.mWidth;
    mHeight = other.mHeight;
    mFirstSample = other.mFirstSample;
    mLastSample = other.mLastSample;
    mLabelBegin = other.mLabelBegin;
    mLabelEnd = other.mLabelEnd;
    mHScale = other.mHScale;
    mVScale = other.mVScale;
    mShowBaseCalls = other.mShowBaseCalls;
    mShowBaseNums = other.mShowBaseNums;
    mShowQuality = other.mShowQuality;
    mShowBaseline = other.mShowBaseline;
    mClipBands = other.mClipBands;
    mNumbersInside = other.mNumbersInside;
    mMargin = other.mMargin;
    mVScaleFactor = other.mVScaleFactor;
    mSubtractOffset = other.mSubtractOffset;
    mOrientation = other.mOrientation;
}

void AnalyzedTraceStripDrawer::setTraceData(TraceData* data, std::vector<int>* table, int x, int y,
                                            int width, int height, int orientation,
                                            int firstSample, int lastSample, double hScale,
                                            double vFactor, bool subtractOffset)
{
    mSamplePositions = table;
    mVScaleFactor = vFactor;
    mLabelBegin = 0;
    // Any earlier labelRowPeaks limits are lifted, so every peak in the range gets a label again.
    mLabelEnd = std::numeric_limits<int>::max();
    // All bands get the same data, range, scales and orientation. Only their top and height
    // differ.
    auto place = [&](TraceDrawer& band, int bandY, int bandHeight) {
        band.setDrawParams(data, x, bandY, width, bandHeight, orientation, firstSample,
                           lastSample, hScale, vFactor, subtractOffset);
    };
    place(*this, y, height);
    // The selection band covers the full strip height, under the label and trace bands.
    place(mSelectionDrawer, y, height);
    mShowSelection = true;

    // A hidden band is placed all the same but takes no room.
    int top = y + 1;
    // rest starts at the full height, not height - 1. With a strip of 127, quality hidden,
    // base-call and number bands of 14 each, the trace band gets top y + 29 and height 127 - 28 -
    // 10 = 89.
    int rest = height;
    place(mQualHistDrawer, top, mQualHistDrawer.getBandHeight());
    if (mShowQuality) {
        top += mQualHistDrawer.mHeight;
        rest -= mQualHistDrawer.mHeight;
    }
    place(mBaseCallDrawer, top, mBaseCallDrawer.getBandHeight());
    if (mShowBaseCalls) {
        top += mBaseCallDrawer.mHeight;
        rest -= mBaseCallDrawer.mHeight;
    }
    place(mBaseNumDrawer, top, mBaseNumDrawer.getBandHeight());
    if (mShowBaseNums) {
        top += mBaseNumDrawer.mHeight;
        rest -= mBaseNumDrawer.mHeight;
    }
    // The trace band takes whatever the shown label bands leave, less the bottom margin.
    place(mPeakDrawer, top, rest - mMargin);
}

void AnalyzedTraceStripDrawer::layoutBands()
{
    int top = mY + 1;
    int rest = mHeight;
    // Hidden bands are neither moved nor counted. Each band keeps its height, and only its top
    // changes.
    auto stack = [&](TraceDrawer& band, bool shown) {
        if (!shown)
            return;
        rest -= band.mHeight;
        band.setPosition(mX, top);
        top += band.mHeight;
    };
    stack(mQualHistDrawer, mShowQuality);
    stack(mBaseCallDrawer, mShowBaseCalls);
    stack(mBaseNumDrawer, mShowBaseNums);
    mPeakDrawer.setHeight(rest - mMargin);
    mPeakDrawer.setPosition(mX, top);
    // The vertical scale depends on the trace band's height, so it is recomputed after that height
    // is set.
    setVScaleFactor(mVScaleFactor);
}

int AnalyzedTraceStripDrawer::traceBandHeight(int stripHeight) const
{
    // This gives the same height layoutBands assigns, without moving anything.
    int h = stripHeight - mMargin;
    if (mShowBaseCalls)
        h -= mBaseCallDrawer.mHeight;
    if (mShowBaseNums)
        h -= mBaseNumDrawer.mHeight;
    if (mShowQuality)
        h -= mQualHistDrawer.mHeight;
    return h;
}

void AnalyzedTraceStripDrawer::setHeight(int height)
{
    mHeight = height;
    mSelectionDrawer.setHeight(height);
    // Only heights change here. Band tops stay where they are until layoutBands restacks them.
    mPeakDrawer.setHeight(traceBandHeight(height));
}

void AnalyzedTraceStripDrawer::setWidth(int width)
{
    mWidth = width;
    for (TraceDrawer* band : {static_cast<TraceDrawer*>(&mBaseCallDrawer),
                              static_cast<TraceDrawer*>(&mBaseNumDrawer),
                              static_cast<TraceDrawer*>(&mQualHistDrawer),
                              static_cast<TraceDrawer*>(&mPeakDrawer),
                              static_cast<TraceDrawer*>(&mSelectionDrawer)})
        band->setWidth(width);
}

void AnalyzedTraceStripDrawer::setHScale(double samplesPerPixel)
{
    // An unchanged scale leaves the strip and all its bands untouched.
    if (samplesPerPixel == mHScale)
        return;
    TraceDrawer::setHScale(samplesPerPixel);
    mBaseCallDrawer.setHScale(samplesPerPixel);
    mBaseNumDrawer.setHScale(samplesPerPixel);
    mQualHistDrawer.setHScale(samplesPerPixel);
    mPeakDrawer.setHScale(samplesPerPixel);
}

void AnalyzedTraceStripDrawer::setVScaleFactor(double factor)
{
    mVScaleFactor = factor;
    // The factor is kept even without data, so a later call with data can use it.
    if (!mTraceData)
        return;
    // The strip and its trace band share one scale, taken from the largest analysed value and the
    // trace band's current height.
    const double scale = safeVScale(factor, mTraceData->mMaxAnalyzedValue, mPeakDrawer.mHeight);
    mVScale = scale;
    mPeakDrawer.mVScale = scale;
}

void AnalyzedTraceStripDrawer::draw(QPainter* painter, int x, int y, int w, int h, int yOffset)
{
    if (!mSamplePositions)
        return;
    const QRect request(x, y, w, h);
    auto drawBand = [&](TraceDrawer& band) {
        // The rectangle is one pixel wider and taller than the band, so a request that only
        // touches its right or bottom edge still counts as meeting it.
        const QRect bandRect(band.mX, band.mY, band.mWidth + 1, band.mHeight + 1);
        if (mClipBands && !bandRect.intersects(request))
            return;
        // Each band gets the whole request, not just the part that falls inside it.
        band.draw(painter, x, y, w, h, yOffset);
    };
    // The selection is drawn first and never clipped, so the bands are painted over it.
    if (mShowSelection)
        mSelectionDrawer.draw(painter, x, y, w, h, yOffset);
    if (mShowQuality)
        drawBand(mQualHistDrawer);
    if (mShowBaseCalls)
        drawBand(mBaseCallDrawer);
    if (mShowBaseNums)
        drawBand(mBaseNumDrawer);
    drawBand(mPeakDrawer);

    if (mShowBaseline) {
        int s1, s2;
        visibleOffsets(x, w, true, s1, s2);
        // The right end is clamped to the strip's last offset, so the line never runs past the
        // data.
        s2 = std::min(s2, sampleRange());
        // Devices above 100 dpi get a 6-pixel pen instead of 2, so the line keeps a visible
        // thickness at high resolution.
        const bool fine = painter->device() && painter->device()->logicalDpiY() > 100;
        painter->setPen(linePen(argbColor(BASELINE_COLOR), fine ? 6 : 2));
        // For example, mY 0, mHeight 127 and yOffset 0 put the line at y 122.
        const int lineY = mY + mHeight - yOffset - 5;
        painter->drawLine(getSamplePoint(s1, 0, x).x(), lineY, getSamplePoint(s2, 0, x).x(), lineY);
    }
}

int AnalyzedTraceStripDrawer::baseToX(int base) const
{
    if (!hasBase(base))
        return 0;
    int p = mTraceData->mPeakPositions[base];
    // Reversed, the peak is mirrored: with an analysed length of 1000, peak 10 becomes 989, and at
    // an hScale of 2 that gives x 494 (integer division truncates).
    if (reversed())
        p = mTraceData->mAnalyzedLength - 1 - p;
    return int(p / mHScale);
}

void AnalyzedTraceStripDrawer::baseAtX(const QPoint& point, int& base, int& cellLeft,
                                       int& cellRight) const
{
    if (!mTraceData)
        return;
    // The pixel offset inside the strip, times samples per pixel, gives a sample offset.
    // sampleAtOffset then turns that into a scan position t.
    const int s = sampleAtX(int(mHScale * (point.x() - mX - mXOrigin)), point.x());
    const int t = sampleAtOffset(s);
    const std::vector<int>& peaks = mTraceData->mPeakPositions;
    if (peaks.empty())
        return;
    int nearest = 0;
    // Differences are taken in long long, so subtracting two ints cannot overflow.
    long long best = std::llabs(static_cast<long long>(peaks[0]) - t);
    for (int i = 1; i < int(peaks.size()); ++i) {
        const long long d = std::llabs(static_cast<long long>(peaks[i]) - t);
        // Using a strict comparison keeps the earlier index when two peaks are equally far.
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    int left, right;
    // The outputs are written only after the bounds are found, so callers see their own preset
    // values when there is no match.
    if (!getBaseCellBounds(nearest, left, right))
        return;
    base = nearest;
    cellLeft = left;
    cellRight = right;
}

bool AnalyzedTraceStripDrawer::getBaseCellBounds(int base, int& left, int& right) const
{
    if (!hasBase(base))
        return false;
    const int l = mTraceData->getBaseLeft(static_cast<unsigned short>(base));
    const int r = mTraceData->getBaseRight(static_cast<unsigned short>(base));
    // Reversed, the two bounds swap, so left is always the bound drawn on the left.
    left = reversed() ? r : l;
    right = reversed() ? l : r;
    return true;
}

bool AnalyzedTraceStripDrawer::isBaseVisible(int base) const
{
    return isBaseInRange(base);
}

void AnalyzedTraceStripDrawer::labelRowPeaks(bool sharesLastSample)
{
    // In the reverse orientation a label stands one offset left of its peak.
    const int shift = reversed() ? 1 : 0;
    mLabelBegin = -shift;
    // With sampleRange() 100, a forward row labels offsets 0 to 98 and a reverse row labels -1 to
    // 97 when sharesLastSample is set.
    mLabelEnd = sharesLastSample ? sampleRange() - 1 - shift : std::numeric_limits<int>::max();
}

// ---- RawTraceStripDrawer

RawTraceStripDrawer::RawTraceStripDrawer(TraceView* view) : TraceStripDrawer(view)
{
    mMargin = 5;
}

RawTraceStripDrawer::~RawTraceStripDrawer() = default;

void RawTraceStripDrawer::setTraceData(TraceData* data, std::vector<int>* table, int x, int y,
                                       int width, int height, int orientation, int firstSample,
                                       int lastSample, double hScale, double vFactor,
                                       bool subtractOffset)
{
    mSamplePositions = table;
    mVScaleFactor = vFactor;
    setDrawParams(data, x, y, width, height, orientation, firstSample, lastSample, hScale, vFactor,
                  subtractOffset);
    // The scan-number band sits at the top, one pixel below y. The raw trace band fills what is
    // left below it, less the margin: for a height of 250 and a number band of 20, it starts at y
    // + 21 and is 225 high.
    const int numbersHeight = mPointNumDrawer.getBandHeight();
    mPointNumDrawer.setDrawParams(data, x, y + 1, width, numbersHeight, orientation, firstSample,
                                  lastSample, hScale, vFactor, subtractOffset);
    mRawPeakDrawer.setDrawParams(data, x, y + 1 + numbersHeight, width,
                                 height - numbersHeight - mMargin, orientation, firstSample,
                                 lastSample, hScale, vFactor, subtractOffset);
}

void RawTraceStripDrawer::setVScaleFactor(double factor)
{
    mVScaleFactor = factor;
    if (!mTraceData)
        return;
    // Without raw data the minimum lies above the maximum, and a flat trace
    // has no range: both get a scale of one signal unit per height.
    const double range = double(mTraceData->mRawMax) - double(mTraceData->mRawMin);
    // The scale is measured against the raw band's height, so it must be recomputed after that
    // height changes.
    const double scale = safeVScale(factor, range, mRawPeakDrawer.mHeight);
    mVScale = scale;
    mRawPeakDrawer.mVScale = scale;
}

void RawTraceStripDrawer::draw(QPainter* painter, int x, int y, int w, int h, int yOffset)
{
    if (!mSamplePositions)
        return;
    // Neither band is clipped against the request. The numbers are painted first and the trace
    // over them.
    mPointNumDrawer.draw(painter, x, y, w, h, yOffset);
    mRawPeakDrawer.draw(painter, x, y, w, h, yOffset);
}

void RawTraceStripDrawer::setHScale(double samplesPerPixel)
{
    if (samplesPerPixel == mHScale)
        return;
    TraceDrawer::setHScale(samplesPerPixel);
    mPointNumDrawer.setHScale(samplesPerPixel);
    mRawPeakDrawer.setHScale(samplesPerPixel);
}

void RawTraceStripDrawer::setWidth(int width)
{
    mWidth = width;
    mPointNumDrawer.setWidth(width);
    mRawPeakDrawer.setWidth(width);
}

void RawTraceStripDrawer::setHeight(int height)
{
    mHeight = height;
    // The number band keeps its height and both bands keep their tops. Only the raw band grows or
    // shrinks.
    mRawPeakDrawer.setHeight(height - mPointNumDrawer.mHeight - mMargin);
}

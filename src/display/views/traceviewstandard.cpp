/*
 * Shows a whole chromatogram as one strip, drawn by a single strip drawer that is either analysed
 * or raw. The strip drawer holds the document and the pixel position of each sample. setupTrace
 * sizes the contents to the trace width at the current scale and the viewport height, then hands
 * the strip its layout. drawContents paints the exposed part into the shared offscreen pixmap and
 * copies it to the viewport. The scrolling, base-visibility and band-toggling methods act only
 * when the strip is analysed; with a raw strip they return early or leave the view unchanged.
 */
#include "traceviewstandard.h"

#include "constants.h"
#include "offscreenpixmap.h"
#include "tracedata.h"
#include "tracestripdrawer.h"

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

TraceViewStandard::TraceViewStandard(QWidget* parent, bool analyzed, const QString& name)
    : TraceView(parent, name)
{
    // Only horizontal scrolling: the contents height always follows the viewport.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    if (analyzed) {
        auto strip = std::make_unique<AnalyzedTraceStripDrawer>(this);
        strip->mShowBaseline = false;
        strip->mClipBands = false;
        strip->mMargin = 5;
        mStrip = std::move(strip);
    } else {
        auto strip = std::make_unique<RawTraceStripDrawer>(this);
        strip->mMargin = 5;
        mStrip = std::move(strip);
    }
    resizeContents(viewport()->width() - verticalScrollBar()->width(), viewport()->height());
}

TraceViewStandard::~TraceViewStandard() = default;

AnalyzedTraceStripDrawer* TraceViewStandard::analyzedStrip() const
{
    // This is null for the raw strip; every analysed-only branch below rests on that null test.
    return qobject_cast<AnalyzedTraceStripDrawer*>(mStrip.get());
}

TraceData* TraceViewStandard::traceData() const
{
    return mStrip->mTraceData;
}

int TraceViewStandard::sampleCount() const
{
    const TraceData* data = mStrip->mTraceData;
    if (!data)
        return 0;
    return analyzedStrip() ? data->mAnalyzedLength : data->mRawLength;
}

int TraceViewStandard::traceWidth(double samplesPerPixel) const
{
    // Example: 10000 samples at 2.5 samples per pixel give 4000 pixels, raised to the view's width
    // if that is larger. Widths beyond int are clamped to INT_MAX.
    const double w = double(unsigned(sampleCount())) / samplesPerPixel;
    const int width = w < double(INT_MAX) ? int(w) : INT_MAX;
    return std::max(width, this->width());
}

void TraceViewStandard::setupTrace(TraceData* data, bool reset)
{
    // A reset moves only an analysed strip back to the start; a raw strip keeps its scroll
    // position.
    if (reset && analyzedStrip()) {
        analyzedStrip()->mXOrigin = 0;
        setContentsPos(0, 0);
    }
    if (!data) {
        mStrip->mTraceData = nullptr;
        repaintContents(false);
        return;
    }
    mStrip->mTraceData = data;
    const int n = sampleCount();
    const int w = traceWidth(mHScale);
    resizeContents(w, viewport()->height());
    // Positions are rebuilt for the current scale before the strip receives them, since the strip
    // reads them through the pointer.
    fillSamplePositions(mSamplePositions, mHScale, unsigned(n), 0);
    // In the reverse display the strip runs from sample n down to 0; forward, it runs from 0 up to
    // n.
    const bool reverse = mOrientation == REVERSE_COMPLEMENT;
    mStrip->setTraceData(data, &mSamplePositions, viewport()->x(), viewport()->y() - 1, w,
                         viewport()->height(), mOrientation, reverse ? n : 0, reverse ? 0 : n,
                         mHScale, mVScaleFactor, true);
    emit standardTraceSetup();
    repaintContents(false);
}

void TraceViewStandard::drawContents(QPainter* target, int cx, int cy, int cw, int ch)
{
    // The strip, and white below it, for every exposed row.
    const int height = std::max(mStrip->mHeight, cy + ch);
    // The copy below takes cw+1 columns starting at x 25 of the pixmap, so the pixmap is made 50
    // pixels wider than the exposed width.
    enlargeOffscreenPixmap(cw + 50, height, viewport()->devicePixelRatio());
    clearOffscreenPixmap(cw + 50, height);
    mStrip->paint(cx, cy, cw, ch, 0);
    // The pixmap starts at contents row 0, so the copy goes to the viewport position of (cx, 0).
    const QPoint at = contentsToViewport(QPoint(cx, 0));
    drawPixmapPart(target, at, *gOffscreenPixmap, QRect(25, 0, cw + 1, height));
}

void TraceViewStandard::viewportResizeEvent(QResizeEvent* event)
{
    const int height = viewport()->height();
    if (traceData()) {
        // No vertical scrolling: the contents follow the viewport's height.
        resizeContents(contentsWidth(), height);
        // The strip's height and vertical scale are redone only when the height changed; a change
        // of width alone just repaints.
        if (event->size().height() != event->oldSize().height()) {
            mStrip->setHeight(height);
            mStrip->setVScaleFactor(mVScaleFactor);
            emitRawScale();
        }
    }
    repaintContents(true);
}

void TraceViewStandard::emitRawScale()
{
    // Only a raw strip reports its scale, together with the document's smallest raw sample, for
    // the signal ruler.
    if (analyzedStrip() || !traceData())
        return;
    emit adjustedVertScaleChanged(mStrip->mVScale, traceData()->mRawMin);
}

void TraceViewStandard::onHorizontalScaleChanged(double samplesPerPixel)
{
    if (!traceData()) {
        mHScale = samplesPerPixel;
        return;
    }
    changeQuietly([&] {
        const int x = contentsX();
        // The left sample is found at the old scale, before the strip changes. Example: x 400 at 2
        // samples per pixel is about sample 800; at 4 samples per pixel it returns to the left
        // edge at x 200.
        const int leftSample = mStrip->sampleAtX(int(mHScale * x), x);
        mStrip->setHScale(samplesPerPixel);
        mHScale = samplesPerPixel;
        fillSamplePositions(mSamplePositions, samplesPerPixel, unsigned(sampleCount()), 0);
        // Pixel positions changed, so the selection's x is recomputed.
        if (AnalyzedTraceStripDrawer* strip = analyzedStrip())
            strip->mSelectionDrawer.updateSelectionX();
        const int w = traceWidth(samplesPerPixel);
        mStrip->setWidth(w);
        resizeContents(w, viewport()->height());
        // The same sample at the left edge.
        setContentsPos(int(leftSample / samplesPerPixel), contentsY());
    });
}

void TraceViewStandard::onVerticalScaleChanged(double factor)
{
    mVScaleFactor = factor;
    if (!traceData())
        return;
    mStrip->setVScaleFactor(factor);
    emitRawScale();
    repaintContents(false);
}

void TraceViewStandard::widenContentsFor(int x)
{
    const int v = visibleWidth();
    // Nothing is needed when at least a viewport's width of contents lies right of x.
    if (contentsWidth() - x >= v)
        return;
    const double traceW = double(unsigned(traceData()->mAnalyzedLength)) / mHScale;
    const int w = traceW < double(INT_MAX) ? int(traceW) : INT_MAX;
    // Example: trace width 3000, viewport 800, x 2900 gives 3000 + 800 - 100 = 3700, which is
    // exactly x plus the viewport width, so x can reach the left edge.
    const long long widened = (long long)std::max(w, v) + v - ((long long)w - x);
    resizeContents(int(std::min<long long>(widened, INT_MAX)), contentsHeight());
}

void TraceViewStandard::goToBase(int index)
{
    AnalyzedTraceStripDrawer* strip = analyzedStrip();
    if (!strip || !traceData() || !acceptBaseIndex(index))
        return;
    int x = 0;
    if (!isTraceStartIndex(index))
        x = std::max(strip->baseToX(index) - 7, 0);
    widenContentsFor(x);
    setContentsPos(x, 0);
}

int TraceViewStandard::firstVisibleSample() const
{
    const int s = int(mHScale * contentsX());
    // In the reverse display, samples are counted back from the end of the trace.
    return mStrip->mOrientation == REVERSE_COMPLEMENT ? sampleCount() - s : s;
}

void TraceViewStandard::scrollToSample(int sample)
{
    if (!analyzedStrip() || !traceData())
        return;
    if (mStrip->mOrientation == REVERSE_COMPLEMENT)
        sample = traceData()->mAnalyzedLength - 1 - sample;
    const int x = int(sample / mHScale);
    widenContentsFor(x);
    setContentsPos(x, 0);
}

int TraceViewStandard::baseVisibility(int base) const
{
    const AnalyzedTraceStripDrawer* strip = analyzedStrip();
    if (!strip || !traceData())
        return 2;
    // The box around the base's peak and the viewport, both in viewport
    // coordinates.
    const QPoint p = contentsToViewport(QPoint(strip->baseToX(base), 10));
    // A 15 by 10 pixel box around the base. A box cut off at either side is not counted as
    // visible; when cut off on the right, it counts as after.
    const QRect box(QPoint(p.x() - 7, p.y()), QPoint(p.x() + 7, p.y() + 9));
    const QRect shown(0, 0, visibleWidth(), visibleHeight());
    if (shown.contains(box, true))
        return 2;
    return box.left() >= shown.left() ? 1 : 0;
}

void TraceViewStandard::scrollToBase(int base)
{
    const AnalyzedTraceStripDrawer* strip = analyzedStrip();
    int left, right;
    // A base without cell bounds leaves the view where it is.
    if (!strip || !traceData() || !strip->getBaseCellBounds(base, left, right))
        return;
    // Two samples of margin before the cell, on screen: in the reverse
    // display the samples left of it are the higher ones.
    if (mStrip->mOrientation == REVERSE_COMPLEMENT)
        scrollToSample(std::min(left + 2, traceData()->mAnalyzedLength - 1));
    else
        scrollToSample(std::max(left - 2, 0));
}

void TraceViewStandard::scrollToBaseEnd(int base)
{
    const AnalyzedTraceStripDrawer* strip = analyzedStrip();
    int left, right;
    if (!strip || !traceData() || !strip->getBaseCellBounds(base, left, right))
        return;
    scrollToSampleEnd(right);
}

void TraceViewStandard::scrollToSampleEnd(int sample)
{
    if (!analyzedStrip() || !traceData())
        return;
    // The number of samples that span the visible width.
    const int v = int(mStrip->mHScale * visibleWidth());
    const int n = traceData()->mAnalyzedLength;
    // The sample at the left edge, then two samples of margin after the
    // sample on screen (towards the lower samples in the reverse display).
    if (mStrip->mOrientation == REVERSE_COMPLEMENT)
        scrollToSample(std::max(std::min(sample + v, n - 1) - 2, 0));
    else
        scrollToSample(std::min(std::max(sample - v, 0) + 2, n - 1));
}

void TraceViewStandard::showBaseCalls(bool show)
{
    // A raw strip has no bands, so it ignores these toggles.
    if (AnalyzedTraceStripDrawer* strip = analyzedStrip()) {
        strip->mShowBaseCalls = show;
        strip->layoutBands();
    }
}

void TraceViewStandard::showBaseNumbers(bool show)
{
    if (AnalyzedTraceStripDrawer* strip = analyzedStrip()) {
        strip->mShowBaseNums = show;
        strip->layoutBands();
    }
}

void TraceViewStandard::showQuality(bool show)
{
    if (AnalyzedTraceStripDrawer* strip = analyzedStrip()) {
        strip->mShowQuality = show;
        strip->layoutBands();
    }
}

QFont TraceViewStandard::traceFont() const
{
    return *mStrip->mFont;
}

double TraceViewStandard::verticalScale() const
{
    return mStrip->mVScale;
}

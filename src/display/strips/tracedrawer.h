#pragma once

#include "constants.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <vector>

class QPainter;
class TraceData;
class TraceStripDrawer;

// One horizontal band of a trace strip (trace curves, letters, numbers,
// quality bars, selection), and the base of the strips themselves. A band shows
// the samples mFirstSample .. mLastSample (exclusive), addressed by their
// offset from mFirstSample in screen order; in the reverse orientation
// mFirstSample is the larger end and offset o shows sample mFirstSample - o.
// Every band of a strip looks x positions up in the strip's sample position
// table.
//
// The geometry and range fields are public: the views, the selection managers
// and printing read and adjust them directly.
class TraceDrawer : public QObject
{
public:
    explicit TraceDrawer(TraceStripDrawer* owner);
    ~TraceDrawer() override;

    // Stores every argument; the vertical scale becomes vFactor times the
    // document's largest analysed value over the height.
    virtual void setDrawParams(TraceData* data, int x, int y, int width, int height,
                               int orientation, int firstSample, int lastSample, double hScale,
                               double vFactor, bool subtractOffset);
    // Paints the band for the strip columns x .. x + w; yOffset is subtracted
    // from every y painted.
    virtual void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) = 0;
    // Samples per pixel; with a document the width follows the range.
    virtual void setHScale(double samplesPerPixel);
    virtual void setVScale(double signalPerPixel);
    virtual void setPosition(int x, int y);
    virtual void setSize(int width, int height);
    virtual void setWidth(int width);
    virtual void setHeight(int height);
    virtual int getBandHeight() const = 0;
    // The device point of a sample offset with a signal value: (0, 0) for an
    // offset past the table, a negative offset taken as 0.
    virtual QPoint getSamplePoint(int offset, int value, int xOffset) const;

    // A table position mapped to a device x: position - xOffset for the views
    // (columns of the off-screen pixmap), position + mX for printing.
    int mapX(int position, int xOffset) const
    {
        return mSubtractOffset ? position - xOffset : position + mX;
    }
    // The table entry of an offset (clamped to the table), unmapped.
    int getSampleX(int offset) const;
    // The offset whose table entry equals or brackets x, probing at most ten
    // entries on each side of the estimate; the estimate itself when none does.
    int sampleAtX(int estimate, int x) const;
    // Whether the peak of a base lies in the band's sample range.
    bool isBaseInRange(int base) const;

    QPointer<TraceData> mTraceData;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mFirstSample = 0;
    int mLastSample = 0;
    double mHScale = 1.0;
    double mVScale = 1.0;
    TraceStripDrawer* mOwner;
    bool mSubtractOffset = true;
    int mOrientation = 0;

protected:
    const std::vector<int>* samplePositions() const;
    // Number of offsets the band shows.
    int sampleRange() const;
    bool reversed() const { return mOrientation == REVERSE_COMPLEMENT; }
    // The trace sample shown at an offset.
    int sampleAtOffset(int offset) const
    {
        return reversed() ? mFirstSample - offset : mFirstSample + offset;
    }
    // The offsets painted for the request columns x .. x + w; the owning
    // analysed strip's x origin applies when useXOrigin is set.
    void visibleOffsets(int x, int w, bool useXOrigin, int& first, int& last) const;
    // Pixels above the band's bottom edge for a signal value: value over the
    // vertical scale, truncated, held at the band's height.
    int heightOf(double value) const;
    QPoint pointAt(int offset, double value, int xOffset) const;
    // The number of bases the label bands can place: bases that have a peak.
    int placeableBases() const;
    // Whether base is an index of a base with a peak.
    bool hasBase(int base) const;
    // The base at screen position i of n bases, and the offset of its label
    // (one scan left of the peak in the reverse orientation).
    int baseAtScreenIndex(int i, int n) const { return reversed() ? n - 1 - i : i; }
    int labelOffset(int base) const;
};

// A vertical scale (signal units per pixel) that is always positive and
// finite: a range or height of zero or below counts as 1.
double safeVScale(double factor, double range, int height);

// Fills a sample position table: entry n = origin + trunc(n / hScale).
void fillSamplePositions(std::vector<int>& table, double hScale, unsigned count, int origin);

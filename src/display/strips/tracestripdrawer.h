#pragma once

#include "labeldrawers.h"
#include "peakdrawer.h"
#include "selectiondrawer.h"
#include "tracedrawer.h"

#include <QFont>

#include <limits>
#include <memory>
#include <vector>

class QPoint;
class TraceView;

// One complete panel of a chromatogram display: bands stacked top to bottom,
// laid out, scaled and painted together. A strip is its own owner: it holds
// the sample position table that all its bands use.
class TraceStripDrawer : public TraceDrawer
{
    Q_OBJECT

public:
    explicit TraceStripDrawer(TraceView* view);
    ~TraceStripDrawer() override;

    // Sets the strip and all its bands; data must not be null.
    virtual void setTraceData(TraceData* data, std::vector<int>* table, int x, int y, int width,
                              int height, int orientation, int firstSample, int lastSample,
                              double hScale, double vFactor, bool subtractOffset) = 0;
    // The vertical scale factor of the trace band: at 1.0 the largest signal
    // fills it.
    virtual void setVScaleFactor(double factor) = 0;
    // Paints the request into gOffscreenPixmap with the strip font, widened by
    // 25 pixels on each side so that labels and lines crossing its edges are
    // painted whole; strip column x - 25 lands on pixmap column 0.
    virtual void paint(int x, int y, int w, int h, int yOffset);
    // Restacks the bands after a show flag or a band height changed.
    virtual void layoutBands() {}
    // Pixel shift of the strip's first sample (the wrapped view indents its
    // first row by it).
    virtual int xOrigin() const { return 0; }
    // The label bands write a base's letter, number and quality bar only when
    // its label offset (see TraceDrawer::labelOffset) lies from labelBegin()
    // (0 or -1) up to, not including, labelEnd(). A label at offset -1 is
    // drawn at offset 0.
    virtual int labelBegin() const { return 0; }
    virtual int labelEnd() const { return std::numeric_limits<int>::max(); }
    // Whether the base-number band moves a number that would cross the
    // strip's left or right edge in to that edge.
    virtual bool keepsNumbersInside() const { return false; }

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;

    // The strip font: the application font at 15 points, made smaller until
    // its height is at most 12 pixels (not below 4 points).
    static QFont fittedFont();

    TraceView* mView;
    std::vector<int>* mSamplePositions = nullptr;
    double mVScaleFactor = 1.0;
    std::unique_ptr<QFont> mFont;
    int mMargin = 0;
};

// The analysed traces with quality bars, base calls, base numbers and the
// selection; the standard view shows one, the wrapped view one per row, a
// printed page one per panel. Also turns pixels into bases and back.
class AnalyzedTraceStripDrawer : public TraceStripDrawer
{
    Q_OBJECT

public:
    explicit AnalyzedTraceStripDrawer(TraceView* view = nullptr);
    // A fresh strip (new font and bands, no document, no selection, x origin
    // 0) with the source's view, geometry, range, scales, flags, margin,
    // factor, offset rule and orientation. It draws nothing before
    // setTraceData.
    AnalyzedTraceStripDrawer(const AnalyzedTraceStripDrawer& other);
    // Copies the same except the selection flag; keeps this strip's document,
    // table, bands, x origin and selection; takes a copy of the source's font.
    AnalyzedTraceStripDrawer& operator=(const AnalyzedTraceStripDrawer& other);
    ~AnalyzedTraceStripDrawer() override;

    void setTraceData(TraceData* data, std::vector<int>* table, int x, int y, int width,
                      int height, int orientation, int firstSample, int lastSample, double hScale,
                      double vFactor, bool subtractOffset) override;
    void setVScaleFactor(double factor) override;
    void layoutBands() override;
    int xOrigin() const override { return mXOrigin; }
    int labelBegin() const override { return mLabelBegin; }
    int labelEnd() const override { return mLabelEnd; }
    bool keepsNumbersInside() const override { return mNumbersInside; }
    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 127; }
    void setHScale(double samplesPerPixel) override;
    void setWidth(int width) override;
    void setHeight(int height) override;

    // Pixel offset of a base's peak from the start of the range (no x, origin
    // or table origin); 0 for an index that is not a base.
    int baseToX(int base) const;
    // The base whose peak is nearest the point's x (the lower index of two
    // equally near) and its cell bounds in screen order; outputs untouched
    // when there is none.
    void baseAtX(const QPoint& point, int& base, int& cellLeft, int& cellRight) const;
    // The cell bounds of a base in scans, in screen order (in the reverse
    // display the left bound is the larger); false, outputs untouched, for an
    // index that is not a base.
    bool getBaseCellBounds(int base, int& left, int& right) const;
    // Whether a base's peak lies in the range, both ends included.
    bool isBaseVisible(int base) const;
    // For rows that follow each other, each starting on the last sample the
    // row before shows (the last offset but one of its range): the strip
    // labels the bases whose peaks lie from its first sample on (in the
    // reverse orientation too, where such a label would stand left of the
    // strip: it is drawn at the strip's start), up to, not including, that
    // shared sample when sharesLastSample. So each base is labelled in one
    // row: the last one whose range holds its peak. setTraceData lifts the
    // limits.
    void labelRowPeaks(bool sharesLastSample);

    BaseCallDrawer mBaseCallDrawer{this};
    BaseNumDrawer mBaseNumDrawer{this};
    QualHistDrawer mQualHistDrawer{this};
    PeakDrawer mPeakDrawer{this};
    SelectionDrawer mSelectionDrawer{this};
    bool mShowBaseCalls = true;
    bool mShowBaseNums = true;
    bool mShowQuality = false;
    bool mShowBaseline = true;
    bool mShowSelection = false;
    bool mClipBands = true;
    // Base numbers that would cross the strip's left or right edge are moved
    // in to it: a printed row is framed along those edges. (Numbers stand ten
    // or more bases apart, so the move does not put one on its neighbour;
    // letters stay on their peaks, where a move could stack two close calls.)
    // The views let numbers cross.
    bool mNumbersInside = false;
    int mXOrigin = 0;
    // The label offsets that get labels: mLabelBegin (0 or -1) up to, not
    // including, mLabelEnd (see labelRowPeaks).
    int mLabelBegin = 0;
    int mLabelEnd = std::numeric_limits<int>::max();

private:
    void copyLayoutFrom(const AnalyzedTraceStripDrawer& other);
    // The trace band's height: the strip less the shown label bands and the
    // margin.
    int traceBandHeight(int stripHeight) const;
};

// The raw traces with scan numbers, for the raw-data window.
class RawTraceStripDrawer : public TraceStripDrawer
{
    Q_OBJECT

public:
    explicit RawTraceStripDrawer(TraceView* view = nullptr);
    ~RawTraceStripDrawer() override;

    void setTraceData(TraceData* data, std::vector<int>* table, int x, int y, int width,
                      int height, int orientation, int firstSample, int lastSample, double hScale,
                      double vFactor, bool subtractOffset) override;
    // Over the whole raw range; always a positive scale, also for a flat raw
    // trace or a document without raw data.
    void setVScaleFactor(double factor) override;
    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 250; }
    void setHScale(double samplesPerPixel) override;
    void setWidth(int width) override;
    void setHeight(int height) override;

    PointNumDrawer mPointNumDrawer{this};
    RawPeakDrawer mRawPeakDrawer{this};
};

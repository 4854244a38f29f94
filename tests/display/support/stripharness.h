#pragma once

#include "tracestripdrawer.h"

#include <QColor>
#include <QImage>

#include <vector>

class QPainter;
class QRect;
class TraceData;

// Painting strips of small documents into images, as the views do it: through
// TraceStripDrawer::paint into gOffscreenPixmap, then copied out from column
// 25 on. Image column c shows strip column c (tables have origin 0).
namespace striptest {

// Creates gOffscreenPixmap (empty) for a test object's life and deletes it
// afterwards. Make it after the application object.
class OffscreenPixmapScope
{
public:
    OffscreenPixmapScope();
    ~OffscreenPixmapScope();
    OffscreenPixmapScope(const OffscreenPixmapScope&) = delete;
    OffscreenPixmapScope& operator=(const OffscreenPixmapScope&) = delete;
};

struct StripOptions
{
    double hScale = 1.0;
    int orientation = 0;
    // Strip width in pixels; 0: as wide as the range at hScale.
    int width = 0;
    int height = 127;
    int y = 0;
    double vFactor = 1.0;
    bool showQuality = false;
    bool showBaseCalls = true;
    bool showBaseNums = true;
    bool showBaseline = true;
    // The range in scans, first < last; last -1: the document's length. In the
    // reverse orientation the strip runs from last down to first.
    int firstScan = 0;
    int lastScan = -1;
};

// An analysed strip set up like a row of the wrapped view (x 0, its own
// table with one entry per offset, origin 0, subtracting the offset).
class AnalyzedRig
{
public:
    explicit AnalyzedRig(TraceData* doc, const StripOptions& options = {});

    // Strip columns x .. x + w - 1 painted through paint() (see renderStrip).
    QImage render(int x, int w);
    QImage render() { return render(0, strip.mWidth); }
    // The same columns with only the traces, drawn one drawLine per sample.
    QImage renderPerSample(int x, int w);

    std::vector<int> table;
    AnalyzedTraceStripDrawer strip;
};

// Strip columns x .. x + w - 1 of any strip, painted through paint(). The
// image holds the rows 0 .. y + height: one row below the strip, where a
// strip may still paint (the row under it in the wrapped view).
QImage renderStrip(TraceStripDrawer& strip, int x, int w);
// As renderStrip, but painted (with the strip font) by a painter moved one
// pixel to the right and copied back from there: the same pixels, made
// without the shortcuts that painting on an untransformed screen painter
// allows (cached letter layouts).
QImage renderStripShifted(TraceStripDrawer& strip, int x, int w);
// The device pixel ratio tests paint at: the application's (QT_SCALE_FACTOR).
qreal pixelRatio();
// The pixels of a rectangle of gOffscreenPixmap, given in pixels of the
// painting: ratio times as many device pixels each way.
QImage offscreenPart(const QRect& rect);
// Whether every pixel is white.
bool isBlank(const QImage& image);

// A raw strip set up as the raw-data window does (scale factor applied).
class RawRig
{
public:
    explicit RawRig(TraceData* doc, double hScale = 1.0, int height = 250, double vFactor = 1.0);
    QImage render(int x, int w);

    std::vector<int> table;
    RawTraceStripDrawer strip;
};

// The analysed traces of a band drawn with one drawLine per sample: the
// reference for the trace band's column drawing.
void drawTracesPerSample(QPainter* painter, const PeakDrawer& band, int x, int w, int yOffset);

// Colour classes of glyph pixels (anti-aliased on white).
enum class Hue { None, Black, Green, Blue, Red, Other };
const char* hueName(Hue hue);
Hue hueOf(const QColor& colour);
// The most frequent hue of the non-white pixels in a rectangle.
Hue dominantHue(const QImage& image, const QRect& rect);
// Rows of a column whose pixel has exactly this colour.
std::vector<int> rowsOfColour(const QImage& image, int x, const QColor& colour);
// Columns of a row whose pixel has exactly this colour.
std::vector<int> columnsOfColour(const QImage& image, int y, const QColor& colour);

} // namespace striptest

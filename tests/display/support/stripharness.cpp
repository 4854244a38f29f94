/*
 * Paints strips into the shared gOffscreenPixmap and copies images out for tests. Each render
 * first clears the pixmap to white with 25 spare columns on each side, then paints, then copies
 * the requested columns at the device pixel ratio. AnalyzedRig and RawRig build a sample table and
 * call setTraceData. drawTracesPerSample gives a reference trace drawing, and the hue and colour
 * helpers classify the pixels of the resulting images.
 */
#include "stripharness.h"

#include "drawcolors.h"
#include "offscreenpixmap.h"
#include "tracedata.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRect>

#include <cmath>
#include <cstdlib>
#include <map>

namespace striptest {

namespace {

// Makes gOffscreenPixmap large enough for a request of width w (plus the
// strip's 25-pixel margins), at the application's device pixel ratio, and
// fills it white.
void clearPixmap(int w, int height)
{
    // Fifty extra columns give the 25-column margin on each side of the request.
    enlargeOffscreenPixmap(w + 50, height, pixelRatio());
    gOffscreenPixmap->fill(Qt::white);
}

// The request's columns: pixmap columns 25 .. 25 + w - 1.
QImage copyColumns(int w, int height)
{
    return offscreenPart(QRect(25, 0, w, height));
}

} // namespace

// The pixmap is created only when none exists, but the destructor deletes whatever is there,
// including one made before this scope.
OffscreenPixmapScope::OffscreenPixmapScope()
{
    if (!gOffscreenPixmap)
        gOffscreenPixmap = new QPixmap();
}

OffscreenPixmapScope::~OffscreenPixmapScope()
{
    delete gOffscreenPixmap;
    gOffscreenPixmap = nullptr;
}

AnalyzedRig::AnalyzedRig(TraceData* doc, const StripOptions& o)
{
    const int lastScan = o.lastScan < 0 ? doc->mAnalyzedLength : o.lastScan;
    const int range = lastScan - o.firstScan;
    // Without a width, the strip spans the range at hScale and is at least 1 pixel wide: 1000
    // scans at 4.0 give 250.
    const int width = o.width > 0 ? o.width : std::max(int(range / o.hScale), 1);
    fillSamplePositions(table, o.hScale, unsigned(range), 0);
    strip.mShowQuality = o.showQuality;
    strip.mShowBaseCalls = o.showBaseCalls;
    strip.mShowBaseNums = o.showBaseNums;
    strip.mShowBaseline = o.showBaseline;
    const bool reverse = o.orientation == 1;
    // In orientation 1 the ends are swapped, so the strip starts at lastScan and runs down to
    // firstScan.
    strip.setTraceData(doc, &table, 0, o.y, width, o.height, o.orientation,
                       reverse ? lastScan : o.firstScan, reverse ? o.firstScan : lastScan,
                       o.hScale, o.vFactor, true);
}

QImage renderStrip(TraceStripDrawer& strip, int x, int w)
{
    const int height = strip.mY + strip.mHeight + 1;
    clearPixmap(w, height);
    strip.paint(x, strip.mY, w, strip.mHeight, 0);
    return copyColumns(w, height);
}

QImage renderStripShifted(TraceStripDrawer& strip, int x, int w)
{
    const int height = strip.mY + strip.mHeight + 1;
    clearPixmap(w + 1, height);
    {
        // The painter is scoped so that it has finished with the pixmap before the copy is taken.
        QPainter painter(gOffscreenPixmap);
        painter.setFont(*strip.mFont);
        painter.translate(1, 0);
        // Drawing from x - 25 over w + 50 columns covers both margins, and the copy starts at
        // column 26 to undo the one-pixel translation.
        strip.draw(&painter, x - 25, strip.mY, w + 50, strip.mHeight, 0);
    }
    return offscreenPart(QRect(26, 0, w, height));
}

qreal pixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QImage offscreenPart(const QRect& rect)
{
    // Ratio 2 turns (25, 0, 10, 128) into (50, 0, 20, 256). At ratio 1.5, a width of 5 becomes
    // ceil(7.5) = 8.
    const qreal r = gOffscreenPixmap->devicePixelRatio();
    const QRect device(int(rect.x() * r), int(rect.y() * r), int(std::ceil(rect.width() * r)),
                       int(std::ceil(rect.height() * r)));
    // RGB32 pixels are opaque whatever the pixmap's format, so comparisons with qRgb values, as in
    // isBlank, hold.
    return gOffscreenPixmap->copy(device).toImage().convertToFormat(QImage::Format_RGB32);
}

bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

QImage AnalyzedRig::render(int x, int w)
{
    return renderStrip(strip, x, w);
}

QImage AnalyzedRig::renderPerSample(int x, int w)
{
    const int height = strip.mY + strip.mHeight + 1;
    clearPixmap(w, height);
    {
        QPainter painter(gOffscreenPixmap);
        // The reference drawing gets the same 25-column margins as paint, so copyColumns takes the
        // same columns.
        drawTracesPerSample(&painter, strip.mPeakDrawer, x - 25, w + 50, 0);
    }
    return copyColumns(w, height);
}

RawRig::RawRig(TraceData* doc, double hScale, int height, double vFactor)
{
    const int range = doc->mRawLength;
    fillSamplePositions(table, hScale, unsigned(range), 0);
    strip.setTraceData(doc, &table, 0, 0, std::max(int(range / hScale), 1), height, 0, 0, range,
                       hScale, vFactor, true);
    strip.setVScaleFactor(vFactor);
}

QImage RawRig::render(int x, int w)
{
    return renderStrip(strip, x, w);
}

// Finds the first and last offsets with sampleAtX, estimating each as hScale times the column's
// distance from the band's left edge and origin. Then, for each trace, it joins the points of
// consecutive offsets with one line each.
void drawTracesPerSample(QPainter* painter, const PeakDrawer& band, int x, int w, int yOffset)
{
    const TraceData* doc = band.mTraceData;
    if (!doc || doc->mAnalyzedTraceA.empty())
        return;
    // Only an analysed strip owner supplies an origin, and any other owner counts from 0.
    const auto* strip = qobject_cast<const AnalyzedTraceStripDrawer*>(band.mOwner);
    const int origin = strip ? strip->mXOrigin : 0;
    const int first = band.sampleAtX(int(band.mHScale * (x - band.mX - origin)), x);
    const int last = band.sampleAtX(int(band.mHScale * (x + w - band.mX - origin)), x + w);
    const bool reverse = band.mOrientation == 1;
    const int range = std::abs(band.mLastSample - band.mFirstSample);

    // In reverse orientation each trace takes its complement's colour: A swaps with T, and C with
    // G.
    const std::pair<const std::vector<unsigned short>*, unsigned int> traces[] = {
        {&doc->mAnalyzedTraceA, reverse ? BASE_COLOR_T : BASE_COLOR_A},
        {&doc->mAnalyzedTraceC, reverse ? BASE_COLOR_G : BASE_COLOR_C},
        {&doc->mAnalyzedTraceG, reverse ? BASE_COLOR_C : BASE_COLOR_G},
        {&doc->mAnalyzedTraceT, reverse ? BASE_COLOR_A : BASE_COLOR_T},
    };
    for (const auto& [trace, colour] : traces) {
        const int length = int(trace->size());
        // A trace shorter than the first offset draws nothing.
        if (first >= length)
            continue;
        painter->setPen(QPen(argbColor(colour), 0));
        bool started = false;
        QPoint previous;
        for (int o = std::max(first, 0); o <= last && o < range; ++o) {
            const int s = reverse ? band.mFirstSample - o : band.mFirstSample + o;
            // Past the trace's end, a forward strip stops. A reversed strip skips that sample and
            // goes on, because later offsets give smaller samples that may lie inside the trace.
            if (s >= length) {
                if (reverse)
                    continue;
                break;
            }
            QPoint p = band.getSamplePoint(o, (*trace)[s], x);
            p.ry() -= yOffset;
            // The first point only starts the polyline, and each later point adds a segment from
            // the previous one.
            if (started)
                painter->drawLine(previous.x(), previous.y(), p.x(), p.y());
            previous = p;
            started = true;
        }
    }
}

const char* hueName(Hue hue)
{
    switch (hue) {
    case Hue::None: return "none";
    case Hue::Black: return "black";
    case Hue::Green: return "green";
    case Hue::Blue: return "blue";
    case Hue::Red: return "red";
    case Hue::Other: return "other";
    }
    return "?";
}

// Near-white pixels and light greys are None, and darker greys are Black. Otherwise a channel
// ahead of both others by more than 40 names the hue, so (180, 60, 60) is Red. Anything else is
// Other.
Hue hueOf(const QColor& c)
{
    const int r = c.red(), g = c.green(), b = c.blue();
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (lo > 230)
        return Hue::None;
    if (hi - lo < 40)
        return hi < 200 ? Hue::Black : Hue::None;
    if (r > g + 40 && r > b + 40)
        return Hue::Red;
    if (g > r + 40 && g > b + 40)
        return Hue::Green;
    if (b > r + 40 && b > g + 40)
        return Hue::Blue;
    return Hue::Other;
}

Hue dominantHue(const QImage& image, const QRect& rect)
{
    std::map<Hue, int> counts;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const Hue h = hueOf(image.pixelColor(x, y));
            if (h != Hue::None)
                ++counts[h];
        }
    Hue best = Hue::None;
    int most = 0;
    // The map iterates in enumeration order and only a strictly larger count wins, so a tie keeps
    // the earlier hue. With no non-white pixels the result is None.
    for (const auto& [hue, n] : counts)
        if (n > most) {
            best = hue;
            most = n;
        }
    return best;
}

std::vector<int> rowsOfColour(const QImage& image, int x, const QColor& colour)
{
    std::vector<int> rows;
    // QColor::rgb() is always opaque, so alpha plays no part in the match.
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y).rgb() == colour.rgb())
            rows.push_back(y);
    return rows;
}

std::vector<int> columnsOfColour(const QImage& image, int y, const QColor& colour)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).rgb() == colour.rgb())
            columns.push_back(x);
    return columns;
}

} // namespace striptest

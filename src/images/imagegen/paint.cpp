/*
 * Drawing helpers for the program's pictures: colours per base for light and dark backgrounds, a
 * transparent canvas, painter and font setup, and routines that paint a chromatogram, rounded
 * boxes, text, the emblem and a circular mark. drawTraces turns a base string into Gaussian peaks
 * whose heights come from a seeded sequence. It then strokes one polyline per base colour,
 * sampling at each x the highest peak of that colour. roundedBox, text, drawEmblem and
 * drawMakerMark save and restore the painter, while drawTraces and prepare leave their pen, brush
 * and hints set on it.
 */
#include "paint.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstring>
#include <vector>

namespace art {

// Only upper-case A, C, G and T are matched; lower-case letters and every other code get grey.
QColor baseColor(char base)
{
    switch (base) {
    case 'A': return QColor(0, 140, 0);
    case 'C': return QColor(20, 60, 230);
    case 'G': return QColor(30, 30, 30);
    case 'T': return QColor(225, 25, 25);
    default: return QColor(90, 90, 90);
    }
}

QColor baseColorOnDark(char base)
{
    switch (base) {
    case 'A': return QColor(90, 220, 90);
    case 'C': return QColor(110, 170, 255);
    case 'G': return QColor(235, 235, 235);
    case 'T': return QColor(255, 100, 95);
    default: return QColor(200, 200, 200);
    }
}

QImage canvas(int width, int height)
{
    // The fill is needed because a new QImage holds uninitialised pixels; the premultiplied format
    // suits alpha compositing.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont font(const QString& family, qreal pixelSize, bool bold)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    // The size is rounded and held at least 1, so a size of 0.3 still gives a 1-pixel font.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

namespace {

// A small deterministic sequence so that the pictures are the same on every build.
unsigned nextRandom(unsigned& state)
{
    // One linear congruential step that wraps modulo 2^32; it returns bits 16 to 30, a value from
    // 0 to 32767. The state changes in place, so the order of calls decides every later value.
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
}

// Maps A, C, G, T to channels 0 to 3 and anything else to -1. Other letters still take a slot of
// spacing but get no peak.
int channelOf(char base)
{
    switch (base) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T': return 3;
    default: return -1;
    }
}

} // namespace

void drawTraces(QPainter& painter, const QRectF& area, const char* bases, const TraceStyle& style)
{
    // bases must be NUL-terminated; an empty string returns before spacing would divide by zero.
    const int count = int(std::strlen(bases));
    if (count == 0)
        return;
    const qreal spacing = area.width() / count;
    // Example: an area 200 wide with 10 bases gives spacing 20 and, with peakWidth 0.42, a sigma
    // of 8.4.
    const qreal sigma = spacing * style.peakWidth;

    // Peak height of each base, and a small shoulder of another colour under it.
    struct Peak { int channel; qreal centre; qreal height; };
    std::vector<Peak> peaks;
    unsigned state = style.seed;
    for (int i = 0; i < count; ++i) {
        const int channel = channelOf(bases[i]);
        if (channel < 0)
            continue;
        const qreal centre = area.left() + spacing * (i + 0.5);
        // The height lies in [minHeight, 1). With minHeight 0.45 and a draw of 500, it is 0.45 +
        // 0.55 * 0.5 = 0.725.
        const qreal h = style.minHeight + (1.0 - style.minHeight) * (nextRandom(state) % 1000) / 1000.0;
        peaks.push_back({channel, centre, h});
        // The draw happens before shoulders is tested, but a taken shoulder uses two more draws,
        // so turning shoulders off changes the heights of later peaks.
        if (nextRandom(state) % 3 == 0 && style.shoulders) {
            // This adds 1 to 3 to the channel modulo 4, so a shoulder never has its own peak's
            // colour. For example, T (3) with a draw of 1 gives (3 + 2) % 4 = 1, which is C.
            const int other = (channel + 1 + int(nextRandom(state) % 3)) % 4;
            // The shoulder sits 0.15 of a spacing to the right, with a height from 0.08 to 0.179.
            peaks.push_back({other, centre + spacing * 0.15, 0.08 + 0.1 * (nextRandom(state) % 100) / 100.0});
        }
    }

    if (style.baseline) {
        painter.setPen(QPen(QColor(128, 128, 128), style.penWidth * 0.6));
        painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    }

    // About three samples per unit of width, with at least 24; a width of 200 gives 600 steps and
    // 601 points.
    const int steps = qMax(24, int(area.width() * 3));
    // Black first, so that the colours lie on top.
    for (const char base : {'G', 'C', 'A', 'T'}) {
        const int channel = channelOf(base);
        QPainterPath path;
        for (int s = 0; s <= steps; ++s) {
            const qreal x = area.left() + area.width() * s / steps;
            qreal y = 0;
            for (const Peak& peak : peaks) {
                if (peak.channel != channel)
                    continue;
                const qreal d = (x - peak.centre) / sigma;
                // Neighbouring peaks of one base keep a valley between them.
                y = qMax(y, peak.height * std::exp(-0.5 * d * d));
            }
            // y is a fraction of the area's height, measured up from its bottom edge.
            const QPointF point(x, area.bottom() - y * area.height());
            if (s == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        const QColor colour = style.onDark ? baseColorOnDark(base) : baseColor(base);
        painter.setPen(QPen(colour, style.penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The open path must not be filled, or its ends would be joined and shaded.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

void roundedBox(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                const QColor& outline, qreal outlineWidth)
{
    // Saving around the calls keeps this brush and pen from leaking into the caller's painter.
    painter.save();
    painter.setBrush(fill);
    // An outline width of zero or less draws no outline at all.
    if (outlineWidth > 0)
        painter.setPen(QPen(outline, outlineWidth));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void text(QPainter& painter, const QRectF& rect, int flags, const QFont& font,
          const QColor& colour, const QString& string)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, flags, string);
    painter.restore();
}

void drawEmblem(QPainter& painter, const QRectF& rect)
{
    painter.save();
    const qreal size = qMin(rect.width(), rect.height());
    const qreal line = qMax<qreal>(1.0, size / 24.0);
    // The tile is inset by half the stroke, so the outline stays inside rect; a 48-pixel rect
    // gives a line of 2 and an inset of 1.
    const QRectF tile = rect.adjusted(line / 2, line / 2, -line / 2, -line / 2);

    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(214, 228, 248));
    roundedBox(painter, tile, size * 0.2, fill, kNavy, line);

    // Four peaks, one per base, as a trace view shows them.
    const QRectF area = tile.adjusted(size * 0.1, size * 0.2, -size * 0.1, -size * 0.17);
    // centre and width are fractions of the area's width, and height is a fraction of its height.
    // G is listed first so it is drawn beneath the colours.
    struct Peak { char base; qreal centre; qreal height; qreal width; };
    const Peak peaks[] = {
        {'G', 0.62, 0.45, 0.11},
        {'A', 0.16, 0.78, 0.1},
        {'C', 0.40, 1.0, 0.1},
        {'T', 0.84, 0.7, 0.1},
    };
    // The pen is size/14, with a floor of 1.1: about 1.14 at 16 pixels, and 10 at 140.
    const qreal pen = qMax<qreal>(1.1, size / 14.0);
    for (const Peak& peak : peaks) {
        QPainterPath path;
        const int steps = 48;
        for (int s = 0; s <= steps; ++s) {
            const qreal u = qreal(s) / steps;
            // Every curve spans the whole area width and fades toward zero away from its centre.
            const qreal d = (u - peak.centre) / peak.width;
            const qreal y = peak.height * std::exp(-0.5 * d * d);
            const QPointF point(area.left() + u * area.width(), area.bottom() - y * area.height());
            if (s == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(baseColor(peak.base), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}

void drawMakerMark(QPainter& painter, const QRectF& rect)
{
    painter.save();
    const qreal size = qMin(rect.width(), rect.height());
    const QPointF centre = rect.center();
    const qreal ring = size * 0.09;
    // The ring stroke is centred on the circle, so r + ring/2 = size/2 keeps it within rect.
    const qreal r = size / 2 - ring / 2;

    // The highlight centre is shifted up and to the left, with a radius of 1.4r reaching past the
    // far edge.
    QRadialGradient glow(centre - QPointF(r * 0.3, r * 0.3), r * 1.4);
    glow.setColorAt(0, QColor(255, 186, 92));
    glow.setColorAt(1, QColor(226, 108, 20));
    painter.setBrush(glow);
    painter.setPen(QPen(QColor(150, 66, 10), ring));
    painter.drawEllipse(centre, r, r);

    // A white "D": an upright stroke closed by a half circle.
    const qreal h = r * 1.1;
    // Starting the letter 0.42h left of centre places its stroke and bowl about evenly around the
    // centre.
    const qreal x0 = centre.x() - h * 0.42;
    QPainterPath d;
    d.moveTo(x0, centre.y() - h / 2);
    d.lineTo(x0 + h * 0.3, centre.y() - h / 2);
    // The arc's rect is centred at x0 + 0.3h, so its 90-degree start is the current point; the
    // -180 sweep runs clockwise down the right side.
    d.arcTo(QRectF(x0 + h * 0.3 - h / 2, centre.y() - h / 2, h, h), 90, -180);
    d.lineTo(x0, centre.y() + h / 2);
    // Closing the path draws the upright stroke back to the start.
    d.closeSubpath();
    painter.setPen(QPen(Qt::white, size * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(d);
    painter.restore();
}

} // namespace art

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>

class QPainter;
class QPainterPath;

// Drawing helpers shared by the icons and the larger pictures.
namespace art {

// Trace colours of A, C, G and T, as the trace views draw them.
QColor baseColor(char base);
// The same, lightened for a dark background.
QColor baseColorOnDark(char base);

// Brand colours.
inline const QColor kInk(40, 48, 66);        // outlines and dark text
inline const QColor kNavy(28, 52, 110);      // the name
inline const QColor kTeal(0, 150, 160);      // accents
inline const QColor kToolbarGrey(239, 239, 239);

// A transparent canvas of the given size.
QImage canvas(int width, int height);
// A painter set up for smooth drawing.
void prepare(QPainter& painter);

// A font of the given family and pixel size; the family falls back to any
// sans-serif font when it is not installed.
QFont font(const QString& family, qreal pixelSize, bool bold = false);

// Paints a chromatogram into area: one curve per base colour with a peak under
// every letter of bases, evenly spaced. The peak heights follow seed. colours
// picks the colour of each base (baseColor by default).
struct TraceStyle
{
    qreal penWidth = 1.0;
    bool onDark = false;
    qreal peakWidth = 0.42; // of the spacing between peaks
    unsigned seed = 7;
    qreal minHeight = 0.45; // of the area's height
    bool baseline = false; // draw the grey baseline
    bool shoulders = true; // small secondary peaks of other colours
};
void drawTraces(QPainter& painter, const QRectF& area, const char* bases, const TraceStyle& style);

// A rectangle with rounded corners, filled and outlined.
void roundedBox(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& fill,
                const QColor& outline, qreal outlineWidth);

// Text drawn in rect with the given alignment, font and colour.
void text(QPainter& painter, const QRectF& rect, int flags, const QFont& font,
          const QColor& colour, const QString& string);

// The program's emblem: a tile holding four coloured peaks. Used from the
// 16-pixel window icon up to the splash screen.
void drawEmblem(QPainter& painter, const QRectF& rect);

// The maker's mark: two interlocking arcs in a circle.
void drawMakerMark(QPainter& painter, const QRectF& rect);

} // namespace art

/*
 * Paints the toolbar and menu icons. Each subject has its own glyph function that draws on a
 * 28-unit grid. glyphImage scales that grid into the pixel size, less a margin, and paints the
 * glyph on a fresh canvas. icon then lays that glyph over the chosen look on a second canvas:
 * bare, on the highlighted or pressed button background, or as a faded grey copy. The small flag,
 * true below 24 pixels, reaches every glyph so that it can thicken pens and drop detail.
 */
#include "icons.h"

#include "paint.h"

#include <QLinearGradient>
#include <QMarginsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace art {

namespace {

// Every glyph is drawn on a 28 by 28 grid and scaled to the icon's size;
// small says that the result is 20 pixels, where some details are dropped.
constexpr qreal kGrid = 28.0;

// The gradient runs from the rect's top edge to its bottom edge in painter coordinates, so inside
// a glyph it follows the grid scale set by glyphImage.
QLinearGradient vertical(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

// Traces for an icon: clean peaks without shoulders.
TraceStyle iconTraces(bool small)
{
    TraceStyle style;
    style.shoulders = false;
    // The pen is thicker on small icons because their grid scale is lower: 20 px gives (20 - 2) /
    // 28 ≈ 0.64 pixel per unit, so 1.6 units come to about one pixel, while 28 px gives 24 / 28 ≈
    // 0.86, so 1.2 units also come to about one pixel.
    style.penWidth = small ? 1.6 : 1.2;
    style.minHeight = 0.55;
    return style;
}

// A framed white panel, as a trace view shows on screen.
void viewFrame(QPainter& p, const QRectF& rect)
{
    roundedBox(p, rect, 2, vertical(rect, Qt::white, QColor(236, 241, 249)), kInk, 1.4);
}

// A white sheet of paper showing a few peaks inside margins.
void tracedSheet(QPainter& p, const QRectF& sheet, const QColor& outline, const QMarginsF& margins,
                 const char* bases, unsigned seed, bool small)
{
    p.setPen(QPen(outline, small ? 1.0 : 1.2));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    // Starts from the icon trace style and then overrides its pen width, seed and minimum height
    // for a sheet.
    TraceStyle style = iconTraces(small);
    style.penWidth = small ? 1.5 : 1.1;
    style.seed = seed;
    style.minHeight = 0.6;
    drawTraces(p, sheet.marginsRemoved(margins), bases, style);
}

void standardView(QPainter& p, bool small)
{
    // The frame spans 2.5 to 25.5 across. The traces below span 1 to 27, so the clip to the
    // frame's inner edge (3.5 to 24.5) cuts them off at both sides.
    const QRectF frame(2.5, 5.5, 23, 17);
    viewFrame(p, frame);
    // save and restore undo the clip, so the scroll bar drawn afterwards is not cut.
    p.save();
    p.setClipRect(frame.adjusted(1, 1, -1, -1));
    TraceStyle style = iconTraces(small);
    style.seed = 3;
    style.peakWidth = 0.3;
    drawTraces(p, QRectF(1, 7.5, 26, 9), small ? "TCAG" : "ATCGA", style);
    p.restore();
    // The scroll bar of the long strip.
    p.setPen(QPen(QColor(196, 202, 214), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 19.3), QPointF(22.5, 19.3));
    p.setPen(QPen(QColor(96, 108, 134), 2.4, Qt::SolidLine, Qt::RoundCap));
    // The darker thumb is drawn second, over the middle of the lighter track.
    p.drawLine(QPointF(9, 19.3), QPointF(15, 19.3));
}

void wrappedView(QPainter& p, bool small)
{
    const QRectF frame(2.5, 2.5, 23, 23);
    viewFrame(p, frame);
    p.save();
    p.setClipRect(frame.adjusted(1, 1, -1, -1));
    const int rows = small ? 2 : 3;
    const qreal top = 4.5;
    // With frame.bottom() at 25.5, the rows share 19.5 units: 6.5 each for three rows, or 9.75
    // each for two. Each trace box is 2.2 units shorter than its row.
    const qreal rowHeight = (frame.bottom() - 1.5 - top) / rows;
    const char* const sequences[] = {"GATC", "CTAG", "TGCA"};
    // Only two short sequences exist. They are read only when small, and then rows is 2, so r
    // never goes past index 1.
    const char* const shortSequences[] = {"GAT", "CTG"};
    for (int r = 0; r < rows; ++r) {
        TraceStyle style = iconTraces(small);
        // Each row gets its own seed: 11, 16 and 21.
        style.seed = 11 + r * 5;
        style.peakWidth = 0.3;
        style.baseline = true;
        const qreal y = top + r * rowHeight;
        drawTraces(p, QRectF(4, y + 0.8, 20, rowHeight - 2.2),
                   small ? shortSequences[r] : sequences[r], style);
    }
    p.restore();
}

void baseNumbers(QPainter& p, bool small)
{
    // A ruler with a base number over its long tick.
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(2.5, 23.5), QPointF(25.5, 23.5));
    for (int i = 0; i < 5; ++i) {
        // Ticks stand at x = 4, 9, 14, 19, 24. The third, at the grid's centre, is the major one
        // and rises from 16.5 rather than 20.
        const qreal x = 4 + i * 5;
        const bool major = (i == 2);
        p.setPen(QPen(major ? kNavy : kInk, major ? 2.0 : 1.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x, major ? 16.5 : 20.0), QPointF(x, 23.5));
    }
    text(p, QRectF(0, 1, 28, 15), Qt::AlignCenter, font("DejaVu Sans", small ? 15 : 14, true),
         kNavy, QStringLiteral("10"));
}

void baseCalls(QPainter& p, bool small)
{
    // Three called bases under their peaks.
    TraceStyle style = iconTraces(small);
    style.seed = 5;
    style.minHeight = 0.7;
    style.peakWidth = 0.3;
    drawTraces(p, QRectF(1, 2.5, 26, 9), "CAT", style);
    const QFont letters = font("DejaVu Sans", small ? 16 : 13.5, true);
    const char bases[] = "CAT";
    for (int i = 0; i < 3; ++i) {
        // The trace box spans 1 to 27, so each of the three bases gets a column of 26 / 3 ≈ 8.67
        // units. Their centres are 5.33, 14 and 22.67, and each letter is centred in a 12-unit box
        // around its centre.
        const qreal centre = 1 + 26.0 / 3 * (i + 0.5);
        text(p, QRectF(centre - 6, 12, 12, 15), Qt::AlignCenter, letters, baseColor(bases[i]),
             QString(QLatin1Char(bases[i])));
    }
}

void quality(QPainter& p, bool small)
{
    // There are six heights, but the small icon draws only the first five. The step is then 22 / 5
    // = 4.4 units instead of 22 / 6 ≈ 3.67, and each bar fills 68 % of its step.
    const qreal heights[] = {13, 18, 9, 20, 15, 6};
    const int bars = small ? 5 : 6;
    const qreal step = 22.0 / bars;
    const qreal width = step * 0.68;
    for (int i = 0; i < bars; ++i) {
        // Every bar stands on y = 24, so its top is 24 minus its height.
        const QRectF bar(3.5 + i * step, 24 - heights[i], width, heights[i]);
        p.fillRect(bar, vertical(bar, QColor(176, 180, 194), QColor(118, 124, 142)));
    }
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(2, 24.3), QPointF(26, 24.3));
    // The line at the height of quality 20.
    QPen dotted(QColor(0, 186, 196), small ? 1.8 : 1.5, Qt::CustomDashLine, Qt::FlatCap);
    dotted.setDashPattern({1.4, 1.2});
    p.setPen(dotted);
    p.drawLine(QPointF(2, 11.5), QPointF(26, 11.5));
}

void chromatInfo(QPainter& p, bool small)
{
    // A page with a trace and lines of text, and an information badge.
    const QPolygonF page({{4.5, 2.5}, {17.5, 2.5}, {22.5, 7.5}, {22.5, 25.5}, {4.5, 25.5}});
    p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(vertical(page.boundingRect(), Qt::white, QColor(236, 240, 247)));
    p.drawPolygon(page);
    p.setBrush(QColor(206, 212, 224));
    p.drawPolygon(QPolygonF({{17.5, 2.5}, {17.5, 7.5}, {22.5, 7.5}}));

    TraceStyle style = iconTraces(small);
    style.penWidth = small ? 1.5 : 1.1;
    style.seed = 21;
    drawTraces(p, QRectF(6.5, 5, 10, 6), small ? "GAC" : "GACT", style);
    p.setPen(QPen(QColor(130, 138, 156), small ? 1.6 : 1.3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(7, 14), QPointF(20, 14));
    p.drawLine(QPointF(7, 17.5), QPointF(14, 17.5));
    // The third text line is drawn only on the large icon.
    if (!small)
        p.drawLine(QPointF(7, 21), QPointF(13, 21));

    const QPointF c(20, 20.5);
    const qreal r = 6.3;
    // The gradient's centre sits 2 units up and to the left of the badge's centre, so the badge is
    // lighter at its upper left.
    QRadialGradient blue(c - QPointF(2, 2), r * 1.6);
    blue.setColorAt(0, QColor(96, 156, 240));
    blue.setColorAt(1, QColor(24, 76, 178));
    p.setPen(QPen(QColor(18, 54, 130), 1.0));
    p.setBrush(blue);
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A white dot 3.4 units above the centre and a rounded stem below it form the badge's letter.
    p.drawEllipse(QPointF(c.x(), c.y() - 3.4), 1.25, 1.25);
    p.drawRoundedRect(QRectF(c.x() - 1.05, c.y() - 1.3, 2.1, 5.3), 0.6, 0.6);
}

void print(QPainter& p, bool small)
{
    // Paper going in at the back.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    // The paper is drawn before the printer body, which starts at y 9.5 and so covers the paper's
    // lower 3 units.
    p.drawRect(QRectF(7.5, 2.5, 13, 10));
    // The printer.
    const QRectF body(2.5, 9.5, 23, 11);
    roundedBox(p, body, 2.2, vertical(body, QColor(226, 229, 236), QColor(150, 156, 172)), kInk, 1.3);
    p.setPen(QPen(QColor(60, 66, 82), 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6, 16.5), QPointF(22, 16.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 190, 70));
    p.drawEllipse(QPointF(21.5, 12.8), 1.1, 1.1);
    // The printed page with its trace.
    tracedSheet(p, QRectF(6.5, 16.5, 15, 9), kInk, QMarginsF(1.2, 1.8, 1.2, 1.5),
                small ? "GTA" : "AGTC", 9, small);
}

void save(QPainter& p, bool small)
{
    // A disk with a metal shutter and a label.
    QPainterPath disk;
    // The path outlines a square with a 45-degree cut at the top right corner. The other three
    // corners are rounded with quadratic curves.
    disk.moveTo(4.5, 3.5);
    disk.lineTo(21.5, 3.5);
    disk.lineTo(24.5, 6.5);
    disk.lineTo(24.5, 23.5);
    disk.quadTo(24.5, 24.5, 23.5, 24.5);
    disk.lineTo(4.5, 24.5);
    disk.quadTo(3.5, 24.5, 3.5, 23.5);
    disk.lineTo(3.5, 4.5);
    disk.quadTo(3.5, 3.5, 4.5, 3.5);
    disk.closeSubpath();
    p.setPen(QPen(QColor(20, 36, 84), 1.3, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(vertical(disk.boundingRect(), QColor(78, 118, 204), QColor(34, 64, 140)));
    p.drawPath(disk);

    const QRectF shutter(8.5, 3.5, 11, 7.5);
    p.setPen(QPen(QColor(70, 78, 98), 1.0));
    p.setBrush(vertical(shutter, QColor(234, 236, 240), QColor(176, 182, 194)));
    p.drawRect(shutter);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 48, 66));
    p.drawRect(QRectF(15, 5, 2.6, 4.5));

    const QRectF label(6.5, 14, 15, 10.5);
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(label, 1, 1);
    // At 20 px the label shows two grey lines. The large icon draws traces inside the label
    // instead.
    if (small) {
        p.setPen(QPen(QColor(110, 120, 140), 1.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(8.5, 17.5), QPointF(19.5, 17.5));
        p.drawLine(QPointF(8.5, 21), QPointF(16.5, 21));
    } else {
        TraceStyle style = iconTraces(small);
        style.penWidth = 1.1;
        style.seed = 13;
        drawTraces(p, label.adjusted(1.2, 1.5, -1.2, -1.5), "CATG", style);
    }
}

void revComp(QPainter& p, bool small)
{
    // Two strands running in opposite directions, paired base by base.
    const char pairs[] = "ACGT";
    const int count = small ? 3 : 4;
    // The rungs run from x = 6 to x = 22 at either count: 3 rungs 8 units apart, or 4 rungs 5.33
    // units apart.
    const qreal step = 16.0 / (count - 1);
    for (int i = 0; i < count; ++i) {
        const qreal x = 6 + i * step;
        p.setPen(QPen(baseColor(pairs[i]), small ? 2.4 : 2.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x, 10.5), QPointF(x, 17.5));
    }
    // Each arrow has a shaft 3.4 units thick and a head 9 units tall and 6 long. dir flips the
    // head's offsets, so the same point list draws either direction.
    auto arrow = [&p](qreal y, bool right, const QColor& colour) {
        const qreal tip = right ? 26.5 : 1.5;
        const qreal tail = right ? 2.5 : 25.5;
        const qreal dir = right ? 1 : -1;
        QPolygonF shape;
        shape << QPointF(tail, y - 1.7) << QPointF(tip - dir * 6, y - 1.7)
              << QPointF(tip - dir * 6, y - 4.5) << QPointF(tip, y)
              << QPointF(tip - dir * 6, y + 4.5) << QPointF(tip - dir * 6, y + 1.7)
              << QPointF(tail, y + 1.7);
        p.setPen(QPen(colour.darker(140), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(colour);
        p.drawPolygon(shape);
    };
    // The upper strand points right and the lower one points left.
    arrow(7.5, true, QColor(44, 76, 156));
    arrow(20.5, false, QColor(0, 150, 160));
}

void fileOpen(QPainter& p, bool small)
{
    // The back of an open folder with its tab.
    QPainterPath back;
    // The drawing order matters here: the folder's back comes first, then the sheet, then the
    // front flap, which covers the lower part of the sheet.
    back.moveTo(2.5, 6);
    back.quadTo(2.5, 4.5, 4, 4.5);
    back.lineTo(9.5, 4.5);
    back.lineTo(11.5, 6.5);
    back.lineTo(22, 6.5);
    back.quadTo(23.5, 6.5, 23.5, 8);
    back.lineTo(23.5, 24.5);
    back.lineTo(2.5, 24.5);
    back.closeSubpath();
    p.setPen(QPen(QColor(140, 92, 16), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(vertical(back.boundingRect(), QColor(224, 170, 64), QColor(186, 130, 34)));
    p.drawPath(back);

    // A chromatogram in it.
    tracedSheet(p, QRectF(6.5, 8.5, 14, 10), QColor(120, 126, 140), QMarginsF(1.2, 1.5, 1.2, 4),
                small ? "TAG" : "TAGC", 17, small);

    // The front flap, opened towards the viewer.
    const QPolygonF front({{6.5, 13.5}, {26.5, 13.5}, {23.5, 24.5}, {2.5, 24.5}});
    // The flap's top edge at 13.5 is wider than its bottom, which makes it lean out of the folder.
    p.setPen(QPen(QColor(150, 100, 20), 1.2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(vertical(front.boundingRect(), QColor(255, 222, 124), QColor(240, 178, 56)));
    p.drawPolygon(front);
}

using Glyph = void (*)(QPainter&, bool);

Glyph glyphOf(IconSet set)
{
    switch (set) {
    case IconSet::StandardView: return standardView;
    case IconSet::WrappedView: return wrappedView;
    case IconSet::BaseNumbers: return baseNumbers;
    case IconSet::BaseCalls: return baseCalls;
    case IconSet::Quality: return quality;
    case IconSet::ChromatInfo: return chromatInfo;
    case IconSet::Print: return print;
    case IconSet::Save: return save;
    case IconSet::RevComp: return revComp;
    case IconSet::FileOpen: return fileOpen;
    }
    // This return is reached only for a value that matches none of the enumerators.
    return standardView;
}

QImage glyphImage(IconSet set, int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    prepare(p);
    // A margin, so that the button backgrounds of the other looks show around it.
    const qreal margin = size < 24 ? 1 : 2;
    p.translate(margin, margin);
    p.scale((size - 2 * margin) / kGrid, (size - 2 * margin) / kGrid);
    // The same size < 24 test also picks the margin, so the small glyph detail always goes with
    // the smaller margin.
    glyphOf(set)(p, size < 24);
    return image;
}

} // namespace

void drawActiveBackground(QPainter& painter, const QRectF& rect)
{
    // The rect is pulled in by half a pixel so that the 1-pixel border lies on pixel centres
    // inside rect.
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    roundedBox(painter, r, 3, vertical(r, QColor(244, 249, 255), QColor(206, 224, 250)),
               QColor(112, 154, 222), 1.0);
}

void drawPressedBackground(QPainter& painter, const QRectF& rect)
{
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    // The gradient is darker at the top than at the bottom, the reverse of the active background.
    roundedBox(painter, r, 3, vertical(r, QColor(176, 194, 222), QColor(212, 224, 242)),
               QColor(86, 108, 152), 1.0);
    // Shadow along the upper inner edge, so that the button looks pressed in.
    painter.save();
    painter.setPen(QPen(QColor(86, 108, 152, 110), 1.0));
    painter.drawLine(QPointF(r.left() + 2.5, r.top() + 1.5), QPointF(r.right() - 2.5, r.top() + 1.5));
    painter.restore();
}

QImage disabledLook(const QImage& image)
{
    // The image is converted to non-premultiplied ARGB so that the colour channels can be
    // rewritten without regard to alpha. It is converted back to premultiplied before it is
    // returned.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const int grey = qGray(c);
            // Grey 0 to 255 maps to 120 to 220, so black becomes 120 and white becomes 220. Blue
            // gets 4 more for a slight cool cast, and alpha drops to 55 %, so 255 becomes 140.
            const int light = 120 + grey * 100 / 255;
            line[x] = qRgba(light, light, light + 4, qAlpha(c) * 55 / 100);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage icon(IconSet set, IconForm form, int size)
{
    // The glyph is painted once on its own canvas and then placed on the chosen look. The pressed
    // look draws it one pixel down and to the right, and the disabled look has no background.
    const QImage glyph = glyphImage(set, size);
    QImage image = canvas(size, size);
    QPainter p(&image);
    prepare(p);
    const QRectF bounds(0, 0, size, size);
    switch (form) {
    case IconForm::Plain:
        p.drawImage(0, 0, glyph);
        break;
    case IconForm::Active:
        drawActiveBackground(p, bounds);
        p.drawImage(0, 0, glyph);
        break;
    case IconForm::Pressed:
        drawPressedBackground(p, bounds);
        p.drawImage(1, 1, glyph);
        break;
    case IconForm::Disabled:
        p.drawImage(0, 0, disabledLook(glyph));
        break;
    }
    return image;
}

} // namespace art

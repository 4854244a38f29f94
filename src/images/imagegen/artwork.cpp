/*
 * Paints the program's pictures in code. Each public function makes an image of a fixed pixel
 * size, prepares a painter on it and draws the emblem, the maker mark, traces and text with the
 * shared painting helpers. fitted shrinks fonts until a text fits its box. The two trace pictures
 * place their letters, numbers and bars on the same even split of the trace width.
 */
#include "artwork.h"

#include "constants.h"
#include "icons.h"
#include "paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstring>

namespace art {

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kCondensed = QStringLiteral("DejaVu Sans Condensed");
const QString kName = QStringLiteral("Morvane");
const QString kMaker = QStringLiteral("Dovrenta");

// The largest font up to maxPixels in which string fits into width.
QFont fitted(const QString& string, qreal maxPixels, qreal width, bool bold,
            const QString& family = kSans)
{
    // Tries sizes in half-pixel steps, 40, 39.5 and so on down to 6.5 for a maxPixels of 40. When
    // none fits, 6 pixels is used even though the text overflows.
    for (qreal pixels = maxPixels; pixels > 6; pixels -= 0.5) {
        const QFont f = font(family, pixels, bold);
        if (QFontMetricsF(f).horizontalAdvance(string) <= width)
            return f;
    }
    return font(family, 6, bold);
}

// One letter under each peak that drawTraces puts into area.
void drawBaseLetters(QPainter& p, const QRectF& area, qreal top, qreal height, const char* bases,
                     const QFont& f, bool onDark)
{
    const int count = int(std::strlen(bases));
    // For the splash, 18 letters over 300 pixels give slots of about 16.7 pixels. Letter i is
    // centred at left + spacing * (i + 0.5), in a box two slots wide.
    const qreal spacing = area.width() / count;
    for (int i = 0; i < count; ++i) {
        const qreal centre = area.left() + spacing * (i + 0.5);
        const QColor colour = onDark ? baseColorOnDark(bases[i]) : baseColor(bases[i]);
        text(p, QRectF(centre - spacing, top, spacing * 2, height), Qt::AlignCenter, f, colour,
             QString(QLatin1Char(bases[i])));
    }
}

QImage opaque(int width, int height, const QColor& background)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// A picture filled with a wash from top to bottom.
QImage washed(int width, int height, const QColor& top, const QColor& bottom)
{
    QImage image = opaque(width, height, bottom);
    QPainter p(&image);
    QLinearGradient wash(0, 0, 0, height);
    wash.setColorAt(0, top);
    wash.setColorAt(1, bottom);
    p.fillRect(image.rect(), wash);
    return image;
}

// The emblem, the name beside it and a subtitle under the name.
struct Title
{
    QRectF emblem;
    QRectF name; // the name sits on its bottom edge
    qreal namePixels;
    QColor nameColour;
    qreal subtitlePixels;
    QColor subtitleColour;
};

void drawTitle(QPainter& p, const Title& title)
{
    drawEmblem(p, title.emblem);
    const QRectF& r = title.name;
    text(p, r, Qt::AlignLeft | Qt::AlignBottom, fitted(kName, title.namePixels, r.width(), true),
         title.nameColour, kName);
    const QString subtitle = QStringLiteral("Chromatogram viewer and editor");
    // The subtitle starts at the name box's bottom edge, 2 pixels in, and is fitted to a width 4
    // pixels less than the name box.
    text(p, QRectF(r.left() + 2, r.bottom(), r.width() - 2, 20), Qt::AlignLeft | Qt::AlignTop,
         fitted(subtitle, title.subtitlePixels, r.width() - 4, false), title.subtitleColour,
         subtitle);
}

} // namespace

QImage windowIcon()
{
    QImage image = canvas(16, 16);
    QPainter p(&image);
    prepare(p);
    drawEmblem(p, QRectF(0, 0, 16, 16));
    return image;
}

QImage logo()
{
    QImage image = canvas(208, 77);
    QPainter p(&image);
    prepare(p);
    drawEmblem(p, QRectF(4, 10.5, 56, 56));
    const qreal left = 70;
    // 208 - 70 - 4 leaves 134 pixels for the name and the subtitle.
    const qreal width = 208 - left - 4;
    const QFont name = fitted(kName, 40, width, true);
    text(p, QRectF(left, 8, width, 40), Qt::AlignLeft | Qt::AlignBottom, name, kNavy, kName);
    const QString subtitle = QStringLiteral("Chromatogram Viewer");
    const QFont small = fitted(subtitle, 13, width, false);
    text(p, QRectF(left + 1, 50, width, 18), Qt::AlignLeft | Qt::AlignTop, small,
         QColor(84, 94, 116), subtitle);
    // A thin rule in the four base colours between the name and the subtitle.
    const qreal quarter = (width - 4) / 4;
    const char bases[] = "ACGT";
    // quarter is (134 - 4) / 4 = 32.5, so the four 30.5-pixel segments start at x 72, 104.5, 137
    // and 169.5 with 2-pixel gaps. They fill the 2 rows from y 48, between the name box and the
    // subtitle at 50.
    for (int i = 0; i < 4; ++i) {
        p.fillRect(QRectF(left + 2 + i * quarter, 48, quarter - 2, 2), baseColor(bases[i]));
    }
    return image;
}

QImage splash()
{
    QImage image = washed(320, 240, QColor(20, 36, 78), QColor(8, 74, 96));
    QPainter p(&image);
    prepare(p);
    drawTitle(p, {QRectF(24, 26, 60, 60), QRectF(100, 20, 200, 50), 46, Qt::white, 13,
                  QColor(186, 208, 236)});

    // A stretch of trace with its base calls.
    // It fades out towards both sides.
    const char bases[] = "GATTACAGCTTGCAGTCA";
    const QRectF traces(10, 112, 300, 70);
    // The traces, baseline and letters go on their own transparent layer so that the fade below
    // removes only them; done on the main image, the fade would also cut away the wash.
    QImage layer = canvas(320, 240);
    {
        QPainter l(&layer);
        prepare(l);
        TraceStyle style;
        style.penWidth = 1.8;
        style.onDark = true;
        style.seed = 29;
        style.minHeight = 0.35;
        drawTraces(l, traces, bases, style);
        l.setPen(QPen(QColor(255, 255, 255, 90), 1));
        // A y of 182.5 centres the 1-pixel line on a pixel row.
        l.drawLine(QPointF(10, 182.5), QPointF(310, 182.5));
        drawBaseLetters(l, traces, 186, 16, bases, font(kSans, 12, true), true);
        QLinearGradient fade(0, 0, 320, 0);
        fade.setColorAt(0, Qt::transparent);
        fade.setColorAt(0.18, Qt::black);
        fade.setColorAt(0.82, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        // DestinationIn keeps each layer pixel scaled by the gradient's alpha: gone at x 0 and
        // 320, whole from x 57.6 to 262.4 (0.18 and 0.82 of 320).
        l.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        l.fillRect(layer.rect(), fade);
    }
    p.drawImage(0, 0, layer);

    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.drawLine(QPointF(16, 212.5), QPointF(304, 212.5));
    const QString version = QStringLiteral("Version ") + QLatin1String(VERSION_STRING);
    text(p, QRectF(16, 216, 288, 18), Qt::AlignRight | Qt::AlignVCenter, font(kSans, 12, true),
         QColor(210, 224, 244), version);
    text(p, QRectF(16, 216, 288, 18), Qt::AlignLeft | Qt::AlignVCenter, font(kSans, 11),
         QColor(150, 176, 210), QStringLiteral("DNA sequencing traces"));
    return image;
}

QImage aboutPicture()
{
    QImage image = washed(349, 235, Qt::white, QColor(218, 230, 248));
    QPainter p(&image);
    prepare(p);
    drawTitle(p, {QRectF(22, 18, 68, 68), QRectF(108, 14, 221, 52), 48, kNavy, 14,
                  QColor(84, 94, 116)});

    // A small trace view: numbers, base calls, traces and quality bars.
    const QRectF panel(14.5, 100.5, 320, 120);
    roundedBox(p, panel, 6, Qt::white, QColor(150, 166, 196), 1);
    const char bases[] = "TGCAGTACCATGA";
    const QRectF traces(24, 146, 300, 44);
    const int count = int(std::strlen(bases));
    const qreal spacing = traces.width() / count;
    // Numbers every fifth base counting from 1: with 13 bases, 5 goes above i = 4 and 10 above i =
    // 9.
    for (int i = 4; i < count; i += 5) {
        const qreal centre = traces.left() + spacing * (i + 0.5);
        text(p, QRectF(centre - 20, 106, 40, 14), Qt::AlignCenter, font(kSans, 10),
             QColor(60, 60, 60), QString::number(i + 1));
    }
    drawBaseLetters(p, traces, 120, 18, bases, font(kSans, 14, true), false);
    TraceStyle style;
    style.penWidth = 1.6;
    style.seed = 41;
    style.minHeight = 0.4;
    drawTraces(p, traces, bases, style);

    // A fixed seed gives the same bar heights in every image, and state wraps modulo 2^32. First
    // step: 5 * 1103515245 + 12345 wraps to 1222621274, whose top 16 bits are 18655, and 18655 %
    // 13 is 0, so the first bar is 8 pixels. Heights run from 8 to 20.
    unsigned state = 5;
    const qreal barBottom = 214;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const qreal h = 8 + ((state >> 16) % 13);
        const qreal centre = traces.left() + spacing * (i + 0.5);
        p.fillRect(QRectF(centre - spacing * 0.3, barBottom - h, spacing * 0.6, h),
                   QColor(160, 160, 164));
    }
    QPen dotted(QColor(0, 204, 204), 1, Qt::DotLine);
    p.setPen(dotted);
    // The dotted line lies 14.5 pixels above the bars' bottom, at y 199.5, across the panel.
    p.drawLine(QPointF(20, barBottom - 14.5), QPointF(329, barBottom - 14.5));
    return image;
}

QImage makerButton(ButtonLook look, bool onGrey)
{
    // On grey, the button is filled with the toolbar colour; otherwise it starts from canvas.
    QImage image = onGrey ? opaque(73, 28, kToolbarGrey) : canvas(73, 28);
    QPainter p(&image);
    prepare(p);
    const QRectF bounds(0, 0, 73, 28);
    if (look == ButtonLook::Active)
        drawActiveBackground(p, bounds);
    else if (look == ButtonLook::Pressed)
        drawPressedBackground(p, bounds);
    const qreal shift = look == ButtonLook::Pressed ? 1 : 0;
    // The shift comes after the background, so a pressed button moves only its mark and text, 1
    // pixel right and down.
    p.translate(shift, shift);
    drawMakerMark(p, QRectF(4, 5, 18, 18));
    text(p, QRectF(24, 0, 47, 28), Qt::AlignLeft | Qt::AlignVCenter,
         fitted(kMaker, 13, 46, true, kCondensed), QColor(64, 68, 80), kMaker);
    return image;
}

QImage makerBanner()
{
    QImage image = opaque(136, 25, Qt::white);
    QPainter p(&image);
    prepare(p);
    drawMakerMark(p, QRectF(3, 2, 21, 21));
    text(p, QRectF(30, 0, 104, 25), Qt::AlignLeft | Qt::AlignVCenter, fitted(kMaker, 18, 102, true),
         QColor(64, 68, 80), kMaker);
    return image;
}

QImage originArrow()
{
    QImage image = canvas(26, 18);
    QPainter p(&image);
    prepare(p);
    // An arrow pointing back to a start line.
    p.setPen(QPen(kNavy, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 2.5), QPointF(3, 15.5));
    QPolygonF arrow;
    // The arrow's tip at x 6 points left at the start line at x 3; its shaft runs from y 6.6 to
    // 11.4, out to x 23.5.
    arrow << QPointF(6, 9) << QPointF(13, 3) << QPointF(13, 6.6) << QPointF(23.5, 6.6)
          << QPointF(23.5, 11.4) << QPointF(13, 11.4) << QPointF(13, 15);
    p.setPen(QPen(kTeal.darker(140), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(kTeal);
    p.drawPolygon(arrow);
    return image;
}

} // namespace art

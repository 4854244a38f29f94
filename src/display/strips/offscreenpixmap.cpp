/*
 * Keeps one shared pixmap sized in logical pixels at a device pixel ratio. enlargeOffscreenPixmap
 * grows it before painting, clearOffscreenPixmap whitens the area about to be painted, and
 * drawPixmapPart copies a logical rectangle out by converting it to device pixels.
 */
#include "offscreenpixmap.h"

#include "rasterpixels.h"

#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

QPixmap* gOffscreenPixmap = nullptr;

void enlargeOffscreenPixmap(int width, int height, qreal ratio)
{
    // A zero, negative or NaN ratio fails this test and becomes 1.
    if (!(ratio > 0))
        ratio = 1.0;
    int haveWidth = 0, haveHeight = 0;
    if (gOffscreenPixmap && !gOffscreenPixmap->isNull()) {
        const qreal have = gOffscreenPixmap->devicePixelRatio();
        // The logical size is the device size over the ratio; the epsilon keeps a quotient that
        // lands just below a whole number from truncating one pixel short.
        haveWidth = int(gOffscreenPixmap->width() / have + 1e-9);
        haveHeight = int(gOffscreenPixmap->height() / have + 1e-9);
        if (have == ratio && haveWidth >= width && haveHeight >= height)
            return;
    }
    // Each side keeps the larger of old and requested size, so old 800x200 and a request of
    // 400x600 give 800x600.
    const int w = std::max(width, haveWidth);
    const int h = std::max(height, haveHeight);
    delete gOffscreenPixmap;
    // Device size rounds up: 101 logical pixels at ratio 1.5 give ceil(151.5) = 152.
    gOffscreenPixmap = new QPixmap(int(std::ceil(w * ratio)), int(std::ceil(h * ratio)));
    gOffscreenPixmap->setDevicePixelRatio(ratio);
}

void drawPixmapPart(QPainter* target, const QPoint& at, const QPixmap& pixmap, const QRect& source)
{
    const qreal r = pixmap.devicePixelRatio();
    if (r == 1) {
        target->drawPixmap(at.x(), at.y(), pixmap, source.x(), source.y(), source.width(),
                           source.height());
        return;
    }
    // The target keeps the logical size while the source is scaled to device pixels: at ratio 2 a
    // 20x10 source reads 40x20 device pixels.
    target->drawPixmap(QRectF(at, source.size()), pixmap,
                       QRectF(source.x() * r, source.y() * r, source.width() * r,
                              source.height() * r));
}

void clearOffscreenPixmap(int width, int height)
{
    if (!gOffscreenPixmap || gOffscreenPixmap->isNull())
        return;
    QPainter painter(gOffscreenPixmap);
    const QRect rect(0, 0, width, height);
    const RasterPixels pixels(&painter);
    // The painter fills only when direct pixel access is unavailable or its fill fails.
    if (!pixels.isValid() || !pixels.fill(rect, qRgb(255, 255, 255)))
        painter.fillRect(rect, Qt::white);
}

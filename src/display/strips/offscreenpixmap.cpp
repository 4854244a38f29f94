#include "offscreenpixmap.h"

#include "rasterpixels.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

QPixmap* gOffscreenPixmap = nullptr;

void enlargeOffscreenPixmap(int width, int height)
{
    if (gOffscreenPixmap && gOffscreenPixmap->width() >= width
        && gOffscreenPixmap->height() >= height)
        return;
    int w = std::max(width, gOffscreenPixmap ? gOffscreenPixmap->width() : 0);
    int h = std::max(height, gOffscreenPixmap ? gOffscreenPixmap->height() : 0);
    delete gOffscreenPixmap;
    gOffscreenPixmap = new QPixmap(w, h);
}

void clearOffscreenPixmap(int width, int height)
{
    if (!gOffscreenPixmap || gOffscreenPixmap->isNull())
        return;
    QPainter painter(gOffscreenPixmap);
    const QRect rect(0, 0, width, height);
    const RasterPixels pixels(&painter);
    if (!pixels.isValid() || !pixels.fill(rect, qRgb(255, 255, 255)))
        painter.fillRect(rect, Qt::white);
}

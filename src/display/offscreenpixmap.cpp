/*
 * Keeps one shared off-screen pixmap that only grows, each side to the largest size asked for so
 * far.
 */
#include "offscreenpixmap.h"

#include <QPixmap>

#include <algorithm>

QPixmap* gOffscreenPixmap = nullptr;

void enlargeOffscreenPixmap(int width, int height)
{
    if (gOffscreenPixmap && gOffscreenPixmap->width() >= width
        && gOffscreenPixmap->height() >= height)
        return;
    // Example: 300x100 held and 200x150 asked gives 300x150; the new pixmap does not keep the old
    // pixels.
    int w = std::max(width, gOffscreenPixmap ? gOffscreenPixmap->width() : 0);
    int h = std::max(height, gOffscreenPixmap ? gOffscreenPixmap->height() : 0);
    delete gOffscreenPixmap;
    gOffscreenPixmap = new QPixmap(w, h);
}

#pragma once

#include <QtGlobal>

class QPainter;
class QPixmap;
class QPoint;
class QRect;

// The one off-screen pixmap into which every trace strip paints and from which
// the views copy to the screen. The main window creates it (empty) before any
// view paints and deletes it at tear-down; the views enlarge it and nothing
// shrinks it. No QPixmap may exist before the application object, so this is
// null until then.
extern QPixmap* gOffscreenPixmap;

// Makes gOffscreenPixmap at least width x height pixels of the painting, with
// ratio device pixels to each (the device pixel ratio of the window it is
// shown in, so that lines and letters are painted as sharp as the screen
// shows them), replacing it by a larger one when it is smaller or of another
// ratio (a QPixmap cannot grow in place; the contents of a replaced pixmap
// are lost). Creates it when it is null.
void enlargeOffscreenPixmap(int width, int height, qreal ratio = 1.0);

// Draws the source rectangle of a pixmap, given in pixels of the painting
// whatever the pixmap's device pixel ratio, with its top left at `at`.
void drawPixmapPart(QPainter* target, const QPoint& at, const QPixmap& pixmap,
                    const QRect& source);

// Fills the top left width x height pixels of gOffscreenPixmap white, as
// QPainter::fillRect does, but with ordinary stores where it can: the
// painter fills a large area past the cache, and the strips painted next then
// fetch every pixel they touch from memory.
void clearOffscreenPixmap(int width, int height);

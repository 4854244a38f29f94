#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

class QPainter;
class QPixmap;

// The one off-screen pixmap into which every trace strip paints and from which
// the views copy to the screen. The main window creates it (empty) before any
// view paints and deletes it at tear-down; the views enlarge it and nothing
// shrinks it. No QPixmap may exist before the application object, so this is
// null until then.
extern QPixmap* gOffscreenPixmap;

// Makes gOffscreenPixmap at least width x height, replacing it by a larger one
// when it is smaller (a QPixmap cannot grow in place; the contents of a
// replaced pixmap are lost). Creates it when it is null.
void enlargeOffscreenPixmap(int width, int height);

// Fills the top left width x height pixels of gOffscreenPixmap white, as
// QPainter::fillRect does, but with ordinary stores where it can: the
// painter fills a large area past the cache, and the strips painted next then
// fetch every pixel they touch from memory.
void clearOffscreenPixmap(int width, int height);

// The pixels of the raster image a painter paints on, where writing them
// directly gives exactly what the painter would paint: a raster painter on a
// 32-bit RGB image, or on a pixmap held as one (the off-screen pixmap), with
// no clipping, full opacity, the source-over mode, a transparent background,
// no antialiasing of shapes and no transformation other than a move by whole
// pixels. Painting a large number of tiny shapes (one-pixel columns, glyphs)
// through the painter costs far more per shape than setting their pixels.
// Otherwise it is invalid and callers paint through the painter. Valid only
// while the painter stays active and its state unchanged; the painter may
// paint in between.
class RasterPixels
{
public:
    RasterPixels() = default;
    explicit RasterPixels(QPainter* painter);

    bool isValid() const { return mBits != nullptr; }
    // The image's pixels in the painter's coordinates.
    const QRect& area() const { return mArea; }
    QImage::Format format() const { return mFormat; }
    // Pixels from one row to the next.
    qsizetype stride() const { return mStride; }
    // The pixel at (x, y) in the painter's coordinates, which must lie in area().
    quint32* at(int x, int y) const
    {
        return mBits + (y - mArea.top()) * mStride + (x - mArea.left());
    }

    // Whether pixels may be written directly at all (on by default). Tests
    // switch it off to compare with what the painter paints.
    static void setEnabled(bool enabled);

    // The pixel value that an opaque colour gives.
    static quint32 pixelOf(QRgb opaque) { return opaque | 0xff000000u; }
    // Fills a rectangle of positive size (painter coordinates, clipped to the
    // image) with an opaque colour, as QPainter::fillRect does. Returns false,
    // having filled nothing, for a rectangle of no or negative size.
    bool fill(const QRect& rect, QRgb opaque) const;

private:
    quint32* mBits = nullptr;
    qsizetype mStride = 0;
    QRect mArea;
    QImage::Format mFormat = QImage::Format_Invalid;
};

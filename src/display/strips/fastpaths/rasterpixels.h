#pragma once

// Pixel-exact fast path: writing pixels straight into the raster image that a
// painter paints on.
//
// Why: a strip at a coarse scale paints thousands of tiny shapes (one-pixel
// trace columns, glyphs, quality bars); the painter costs far more per shape
// than setting their pixels. Every user of this class must give exactly the
// pixels the painter would give, or hand the work back to the painter.
//
// Guarded by: tests/display/strips/test_directpainting.cpp (every painter
// state, both ways compared), test_strippixels.cpp and the other display
// tests that switch RasterPixels::setEnabled; timed by
// bench/display/bench_strippaint.cpp and bench_views.cpp.

#include <QImage>
#include <QRect>
#include <QRgb>

class QPainter;

// The pixels of the raster image a painter paints on, where writing them
// directly gives exactly what the painter would paint: a raster painter on a
// 32-bit RGB image, or on a pixmap held as one (the off-screen pixmap), with
// no clipping, full opacity, the source-over mode, a transparent background,
// no antialiasing of shapes and no transformation other than a move by whole
// pixels. Otherwise it is invalid and callers paint through the painter. Valid
// only while the painter stays active and its state unchanged; the painter may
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

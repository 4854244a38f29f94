#include "rasterpixels.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cstring>

namespace {
bool gDirectWriting = true;
} // namespace

void RasterPixels::setEnabled(bool enabled)
{
    gDirectWriting = enabled;
}

RasterPixels::RasterPixels(QPainter* painter)
{
    if (!gDirectWriting || !painter || !painter->isActive())
        return;
    QPaintDevice* device = painter->device();
    QPaintEngine* engine = painter->paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster)
        return;
    // The raster engine paints a raster pixmap through the image that holds
    // its pixels; that image is its paint device.
    const int deviceType = device->devType();
    QPaintDevice* target = engine->paintDevice();
    if (!target || target->devType() != QInternal::Image
        || (deviceType != QInternal::Image && deviceType != QInternal::Pixmap)
        || (deviceType == QInternal::Image && target != device))
        return;
    QImage* image = static_cast<QImage*>(target);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return;
    // The engine detached the image when it began; a shared image would be
    // copied by bits() behind the engine's back.
    if (!image->isDetached() || image->devicePixelRatio() != 1 || device->devicePixelRatio() != 1)
        return;
    if (painter->hasClipping() || !engine->systemClip().isEmpty() || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->backgroundMode() != Qt::TransparentMode
        || painter->testRenderHint(QPainter::Antialiasing))
        return;
    const QTransform& t = painter->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != int(t.dx()) || t.dy() != int(t.dy()))
        return;
    mBits = reinterpret_cast<quint32*>(image->bits());
    if (!mBits)
        return;
    mStride = image->bytesPerLine() / 4;
    mArea = QRect(-int(t.dx()), -int(t.dy()), image->width(), image->height());
    mFormat = format;
}

bool RasterPixels::fill(const QRect& rect, QRgb opaque) const
{
    if (!rect.isValid())
        return false;
    const QRect r = rect & mArea;
    const quint32 value = pixelOf(opaque);
    // White (every byte the same): the library's memset is the fastest fill
    // that keeps the pixels in the cache.
    const quint8 byte = quint8(value);
    const bool bytewise = value == byte * 0x01010101u;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        if (bytewise)
            std::memset(at(r.left(), y), byte, size_t(r.width()) * sizeof(quint32));
        else
            std::fill_n(at(r.left(), y), r.width(), value);
    }
    return true;
}

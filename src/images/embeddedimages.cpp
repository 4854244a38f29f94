/*
 * Turns the compiled-in image table into QImages and serves them by name through one factory,
 * which keeps each image it has decoded. A static object creates the factory before main() and
 * deletes it at exit. imageFromMimeSource and pixmapFromMimeSource are the entry points; the
 * pixmap is made anew from the cached image on each call.
 */
#include "embeddedimages.h"

#include <QByteArray>
#include <QPixmap>
#include <QtEndian>

MimeSourceFactory_Morvane* gImageFactory = nullptr;

namespace {

// Installs the images before main() starts, so that the splash screen finds its
// picture, and removes them when the process exits.
struct EmbeddedImagesLifetime
{
    EmbeddedImagesLifetime() { installEmbeddedImages(); }
    ~EmbeddedImagesLifetime() { removeEmbeddedImages(); }
    EmbeddedImagesLifetime(const EmbeddedImagesLifetime&) = delete;
    EmbeddedImagesLifetime& operator=(const EmbeddedImagesLifetime&) = delete;
};
const EmbeddedImagesLifetime gLifetime;

} // namespace

QImage decodeEmbeddedImage(const EmbeddedImage& record)
{
    if (record.depth != 32 || record.width <= 0 || record.height <= 0)
        return {};
    // qUncompress reads the 4-byte length prefix, which compressed counts; data that fail to
    // decompress come back empty and fail the size test below.
    const QByteArray pixels =
        qUncompress(record.data, static_cast<qsizetype>(record.compressed));
    const qsizetype rowBytes = qsizetype(record.width) * 4;
    // A 16 by 16 record has rowBytes 64 and needs 1024 bytes in all.
    if (pixels.size() != rowBytes * record.height)
        return {};

    QImage image(record.width, record.height,
                 record.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < record.height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // Converts width little-endian 32-bit words into the scan line, giving the 0xAARRGGBB
        // values the image formats expect.
        qFromLittleEndian<quint32>(pixels.constData() + y * rowBytes, record.width, line);
        if (!record.alpha) {
            // An opaque image does not use its alpha bytes.
            for (int x = 0; x < record.width; ++x)
                line[x] |= 0xff000000u;
        }
    }
    return image;
}

QImage findEmbeddedImage(const QString& key)
{
    const QByteArray name = key.toUtf8();
    // The table ends at the record whose data pointer is null.
    for (const EmbeddedImage* record = gEmbeddedImages; record->data; ++record) {
        if (name == record->name)
            return decodeEmbeddedImage(*record);
    }
    return {};
}

QImage MimeSourceFactory_Morvane::data(const QString& name) const
{
    const auto hit = mStore.constFind(name);
    if (hit != mStore.constEnd())
        return *hit;
    if (name.isNull())
        return {};
    const QImage image = findEmbeddedImage(name);
    // Only found images are kept, so a missing key searches the table again on every call.
    if (!image.isNull())
        mStore.insert(name, image);
    return image;
}

void MimeSourceFactory_Morvane::setImage(const QString& name, const QImage& image)
{
    mStore.insert(name, image);
}

void installEmbeddedImages()
{
    if (!gImageFactory)
        gImageFactory = new MimeSourceFactory_Morvane;
}

void removeEmbeddedImages()
{
    delete gImageFactory;
    gImageFactory = nullptr;
}

QImage imageFromMimeSource(const QString& key)
{
    QImage image;
    if (gImageFactory)
        image = gImageFactory->data(key);
    if (image.isNull() && !key.isEmpty())
        qWarning("imageFromMimeSource: cannot find image \"%s\" among the embedded images",
                 qUtf8Printable(key));
    return image;
}

QPixmap pixmapFromMimeSource(const QString& key)
{
    const QImage image = imageFromMimeSource(key);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

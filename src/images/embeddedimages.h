#pragma once

#include <QHash>
#include <QImage>
#include <QString>

class QPixmap;

// Every picture the program shows is compiled in as a named image. The pixel
// data of a record are what qCompress() makes of width * height 32-bit pixels
// 0xAARRGGBB, stored least significant byte first, row after row from the top:
// a 4-byte big-endian length followed by a zlib stream.
struct EmbeddedImage
{
    int width;
    int height;
    int depth; // bits per pixel; 32 for every image of the table
    const unsigned char* data;
    unsigned long compressed; // bytes of data, length prefix included
    int numColors; // 0 for every image of the table
    const unsigned int* colorTable; // null for every image of the table
    bool alpha; // the image has an alpha channel; without it the image is opaque
    const char* name; // the key, UTF-8, matched exactly
};

// The table, in storage order, ended by a record that is all zero. It is made
// at build time by the image generator.
extern const EmbeddedImage gEmbeddedImages[];

// Decodes one record: null when its data do not hold width * height pixels of
// 32 bits.
QImage decodeEmbeddedImage(const EmbeddedImage& record);

// Decodes the image stored under key, or returns a null image when no record
// has that key. Every call decodes afresh; MimeSourceFactory_Morvane caches.
QImage findEmbeddedImage(const QString& key);

// Serves the embedded images by name and keeps each image it has decoded, so
// that an image is decompressed at most once while the factory lives. Only
// QImage is kept: a pixmap must not outlive the application object.
class MimeSourceFactory_Morvane
{
public:
    // The image stored under name: from the factory's own store when it has
    // been built before, else decoded from the table and stored. A null name
    // or a key that is not in the table gives a null image.
    QImage data(const QString& name) const;

    // The factory's own store of named images.
    void setImage(const QString& name, const QImage& image);

private:
    mutable QHash<QString, QImage> mStore;
};

// The one factory of a run, or null. The images are installed during static
// initialisation and removed when the process exits.
extern MimeSourceFactory_Morvane* gImageFactory;

// Creates gImageFactory unless it exists.
void installEmbeddedImages();
// Deletes gImageFactory, if set, with every image it had built.
void removeEmbeddedImages();

// The image under key from the installed factory: null when the key is not in
// the table or no factory is installed (a warning names a non-empty key that
// was not found).
QImage imageFromMimeSource(const QString& key);
// The same as a pixmap, made on each call from the cached image. Needs the
// application object.
QPixmap pixmapFromMimeSource(const QString& key);

/*
 * Writes and reads whole files through QFile, going through zlib::CGZip for gzip data.
 */
#include "tempfiles.h"

#include "gzip.h"

#include <QFile>

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as a failure, as does a failed open.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeGzipFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    zlib::CGZip gzip;
    if (!gzip.open(f, zlib::CGZip::ModeWrite))
        return false;
    // Empty bytes skip the write but still produce a gzip file; close runs even after a failed
    // write.
    const bool written = bytes.isEmpty() || gzip.write(bytes.constData(), unsigned(bytes.size()));
    return gzip.close() && written;
}

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    if (!zlib::CGZip::isGzip(f))
        return f.readAll();
    f.close();
    zlib::CGZip gzip;
    QByteArray data;
    // A file with a gzip signature that fails to open for reading yields empty bytes.
    if (gzip.open(f, zlib::CGZip::ModeRead))
        gzip.readAll(data);
    return data;
}

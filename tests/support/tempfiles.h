#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to a file, plain or gzip-compressed (through zlib::CGZip);
// false when the file cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);
bool writeGzipFile(const QString& path, const QByteArray& bytes);

// The whole content of a file, decompressed when it is gzip; empty when it
// cannot be read.
QByteArray readFileBytes(const QString& path);

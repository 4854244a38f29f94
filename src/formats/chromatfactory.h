#pragma once

class Chromat;
class QByteArray;
class QFile;
class QString;

// Turns an open chromatogram file, plain or gzip-compressed, into a Chromat
// recognised by content: ABIF, SCF or (anything else) "Unknown". The caller
// owns the result. Reader failures leave as the reader exceptions. The file is
// open read-only again when this returns.
Chromat* createChromat(QFile& file);

// The same for a file's (decompressed) bytes in memory.
Chromat* createChromat(const QByteArray& data, const QString& fileName);

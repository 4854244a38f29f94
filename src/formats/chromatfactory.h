#pragma once

class Chromat;
class QFile;

// Turns an open chromatogram file, plain or gzip-compressed, into a Chromat
// recognised by content: ABIF, SCF or (anything else) "Unknown". The caller
// owns the result. Reader failures leave as the reader exceptions. The file is
// open read-only again when this returns.
Chromat* createChromat(QFile& file);

#include "chromatfactory.h"

#include "abichromat.h"
#include "abiparser.h"
#include "dbyteparser.h"
#include "gzip.h"
#include "scfchromat.h"

#include <QFile>
#include <QSysInfo>

#include <memory>

namespace {

// The file's bytes, decompressed when it is gzip; empty when a gzip file
// cannot be decompressed. The file is read whole first: the gzip magic is
// then tested on the bytes in hand.
QByteArray readWhole(QFile& file)
{
    if (file.pos() != 0)
        file.seek(0);
    QByteArray data = file.readAll();
    if (!data.startsWith("\x1f\x8b"))
        return data;
    data.clear();
    file.close();
    zlib::CGZip gzip;
    if (gzip.open(file, zlib::CGZip::ModeRead)) {
        gzip.readAll(data);
        gzip.close();
    }
    file.open(QIODevice::ReadOnly);
    return data;
}

template <typename ChromatType, typename ParserType>
Chromat* make(const QByteArray& data, const QString& fileName)
{
    auto parser = std::make_unique<ParserType>(data, fileName);
    // the chromatogram is allocated before it takes the parser over
    return new ChromatType(parser.release());
}

} // namespace

Chromat* createChromat(QFile& file)
{
    DByteParser::bigEndianHost = QSysInfo::ByteOrder == QSysInfo::BigEndian;

    return createChromat(readWhole(file), file.fileName());
}

Chromat* createChromat(const QByteArray& data, const QString& fileName)
{
    // A magic number at the start names the format; only a file without one
    // is taken to have a 128-byte wrapper in front (an SCF file's samples or
    // comments may well hold "ABIF" at offset 128).
    const bool abif = AbiChromat::isAbif(data);
    const bool scf = ScfChromat::isScf(data);
    if (abif && (data.startsWith("ABIF") || !(scf && data.startsWith(".scf"))))
        return make<AbiChromat, AbiParser>(data, fileName);
    if (scf)
        return make<ScfChromat, ScfParser>(data, fileName);
    return new Chromat();
}

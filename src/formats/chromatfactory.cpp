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

    const QByteArray data = readWhole(file);
    const QString fileName = file.fileName();
    if (AbiChromat::isAbif(data))
        return make<AbiChromat, AbiParser>(data, fileName);
    if (ScfChromat::isScf(data))
        return make<ScfChromat, ScfParser>(data, fileName);
    return new Chromat();
}

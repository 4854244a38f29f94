#include "abiwriter.h"

#include "abichromat.h"
#include "abiparser.h"
#include "constants.h"
#include "exceptions.h"
#include "tracedata.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <memory>

using namespace AbiLayout;

namespace {

void seekTo(QIODevice* device, qint64 position)
{
    if (!device->seek(position))
        throw FileWriteException(device->errorString().toStdString());
}

void writeAt(QIODevice* device, qint64 position, const QByteArray& bytes)
{
    seekTo(device, position);
    ChromatWriter::writeChecked(device, bytes);
}

QByteArray bigEndian32(qint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

} // namespace

AbiWriter::AbiWriter(TraceData* data, bool edited) : ChromatWriter(data), mEdited(edited)
{
    if (data->mInfo[INFO_FORMAT].value != QLatin1String(FILE_TYPE_ABIF)
        || data->mSourceData.isEmpty())
        throw OriginFileException();
    mSource = data->mSourceData;
    mParser = std::make_unique<AbiParser>(mSource, data->mInfo[INFO_FILENAME].value);
    takeFileQualities(*data);
}

AbiWriter::~AbiWriter()
{
    releaseParser();
}

void AbiWriter::releaseParser()
{
    mParser.reset();
}

void AbiWriter::saved(const QByteArray& contents)
{
    if (mData)
        mData->mSourceData = contents;
}

void AbiWriter::takeFileQualities(const TraceData& data)
{
    const size_t n = size_t(mBases.size());
    if (data.mHasQuality) {
        mFileQualities = mQualities;
        mFileQualities.resize(n, 0);
        return;
    }
    // The document ignores its qualities, and its editor leaves them as
    // loaded: the bases that were not inserted are, in order, the bases the
    // qualities belong to.
    mFileQualities.assign(n, 0);
    size_t loaded = 0;
    for (const EditStatus& s : data.mEditStatus)
        loaded += s.status != 'I';
    if (loaded != data.mQualities.size() || data.mEditStatus.size() != size_t(data.mBases.size()))
        return;
    size_t k = 0;
    size_t out = 0;
    for (qsizetype i = 0; i < data.mBases.size(); ++i) {
        const bool inserted = data.mEditStatus[size_t(i)].status == 'I';
        const unsigned char q = inserted ? 0 : data.mQualities[k++];
        if (data.mBases.at(i) != DELETED_BASE && out < n)
            mFileQualities[out++] = q;
    }
}

bool AbiWriter::copyOriginal(QIODevice* device)
{
    try {
        writeChecked(device, mSource);
    } catch (const FileWriteException&) {
        return false;
    }
    return true;
}

void AbiWriter::writeBases(QIODevice* device, qint64 position)
{
    writeAt(device, position, mBases);
}

void AbiWriter::writeQualities(QIODevice* device, qint64 position)
{
    writeAt(device, position,
            QByteArray(reinterpret_cast<const char*>(mFileQualities.data()),
                       qsizetype(mFileQualities.size())));
}

void AbiWriter::writePeaks(QIODevice* device, qint64 position)
{
    QByteArray bytes(qsizetype(mPeakPositions.size()) * 2, Qt::Uninitialized);
    for (size_t i = 0; i < mPeakPositions.size(); ++i)
        qToBigEndian(quint16(mPeakPositions[i]), bytes.data() + 2 * i);
    writeAt(device, position, bytes);
}

qint64 AbiWriter::placeData(QIODevice* device, const AbiDirEntry& entry, qint32 count,
                            qint64 size, qint64& end)
{
    const qint64 field = entry.entryPosition + ENTRY_DATA_FIELD;
    const qint64 oldSize = quint32(entry.dataSize);
    qint64 position = field;
    qint32 offset = 0; // inline data: the field is cleared, the data follow
    if (size > INLINE_DATA_SIZE) {
        if (oldSize > INLINE_DATA_SIZE && size <= oldSize && entry.dataPosition >= 0
            && entry.dataPosition + size <= mSource.size()
            && !sharesRoom(entry, entry.dataPosition, size)) {
            position = entry.dataPosition;
            offset = entry.dataOffset;
        } else {
            const qint64 fromBase = end - mParser->baseOffset();
            if (fromBase > std::numeric_limits<qint32>::max() - size)
                throw DataAccessException();
            position = end;
            offset = qint32(fromBase);
            end += size;
        }
    }
    writeAt(device, entry.entryPosition + ENTRY_COUNT_FIELD, bigEndian32(count));
    writeAt(device, entry.entryPosition + ENTRY_SIZE_FIELD, bigEndian32(qint32(size)));
    writeAt(device, field, bigEndian32(offset));
    return position;
}

bool AbiWriter::sharesRoom(const AbiDirEntry& entry, qint64 position, qint64 size) const
{
    auto overlaps = [&](qint64 from, qint64 length) {
        return length > 0 && from < position + size && position < from + length;
    };
    // The header: magic, version and the directory's own entry.
    if (overlaps(mParser->baseOffset(), 6 + ENTRY_LENGTH))
        return true;
    const AbiHeader& header = mParser->header();
    const quint64 entries = abiEntriesInFile(header, mSource.size());
    if (entries > 0
        && overlaps(header.directoryOffset, qint64(entries - 1) * header.entrySize + ENTRY_LENGTH))
        return true;
    for (const auto& item : mParser->directory()) {
        const AbiDirEntry& other = item.second;
        if (other.entryPosition != entry.entryPosition
            && quint32(other.dataSize) > INLINE_DATA_SIZE
            && overlaps(other.dataPosition, quint32(other.dataSize)))
            return true;
    }
    return false;
}

void AbiWriter::compose(QIODevice* device)
{
    if (!copyOriginal(device))
        throw OriginFileException();
    if (!mEdited)
        return;

    const AbiDirEntry* bases = mParser->findEntry(QByteArrayLiteral("PBAS1"));
    const AbiDirEntry* peaks = mParser->findEntry(QByteArrayLiteral("PLOC1"));
    const AbiDirEntry* qualities = mParser->findEntry(QByteArrayLiteral("PCON1"));
    if (!bases || !peaks)
        throw InvalidChromatException();

    const qint32 n = qint32(mBases.size());
    qint64 end = mSource.size();
    writeBases(device, placeData(device, *bases, n, n, end));
    if (qualities)
        writeQualities(device, placeData(device, *qualities, n, n, end));
    writePeaks(device, placeData(device, *peaks, n, qint64(n) * 2, end));
    if (end > mSource.size())
        keepDirectoryInFile(device);
    checkReadsBack(device);
}

void AbiWriter::checkReadsBack(QIODevice* device)
{
    // A damaged source may hold the patched items where writing them changes
    // other parts of the file (data over the directory or over each other):
    // the saved file must read back with what was written, or nothing is saved.
    seekTo(device, 0);
    auto saved = std::make_unique<AbiParser>(device->readAll(), QString());
    std::vector<unsigned short> peaks;
    saved->readShortArray(QByteArrayLiteral("PLOC1"), peaks);
    bool same = saved->tagAsText(QByteArrayLiteral("PBAS1")) == mBases
                && peaks.size() == mPeakPositions.size()
                && std::equal(peaks.begin(), peaks.end(), mPeakPositions.begin(),
                              [](unsigned short read, int written) {
                                  return read == quint16(written);
                              });
    if (same && mParser->findEntry(QByteArrayLiteral("PCON1"))) {
        std::vector<unsigned char> qualities;
        saved->readByteArray(QByteArrayLiteral("PCON1"), qualities);
        same = qualities == mFileQualities;
    }
    if (!same)
        throw InvalidChromatException();
    // ... and opens as a document, as the open command reads it.
    try {
        AbiChromat chromat(saved.release());
        TraceData document(&chromat);
    } catch (const std::exception&) {
        throw InvalidChromatException();
    }
}

void AbiWriter::keepDirectoryInFile(QIODevice* device)
{
    // A directory that runs past the end of the source (a truncated file) is
    // read only as far as it lies in the file. Data added at the end would
    // stand where the missing entries were announced and be read as entries:
    // the header then counts the entries that were read.
    const AbiHeader& header = mParser->header();
    if (header.entrySize == 0)
        return;
    const quint64 inFile = abiEntriesInFile(header, mSource.size());
    if (inFile > 0 && header.entryCount > inFile)
        writeAt(device, mParser->baseOffset() + HEADER_ENTRY_COUNT, bigEndian32(qint32(inFile)));
}

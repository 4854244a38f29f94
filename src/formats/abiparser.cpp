#include "abiparser.h"

#include "dbyteparser.h"
#include "exceptions.h"

#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

using namespace AbiLayout;

quint64 abiEntriesInFile(const AbiHeader& header, qint64 fileSize)
{
    const qint64 start = header.directoryOffset;
    const qint64 step = header.entrySize;
    if (start < 0 || start > fileSize - ENTRY_LENGTH)
        return 0;
    return step == 0 ? 1 : quint64((fileSize - ENTRY_LENGTH - start) / step) + 1;
}

namespace {

bool isTagNameByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b <= 0x7E;
}

AbiDate dateAt(const QByteArray& data, qint64 position)
{
    DByteParser p(data, 0);
    p.seek(position);
    AbiDate date;
    p.readShort(date.year);
    p.readByte(date.month);
    p.readByte(date.day);
    return date;
}

AbiTime timeAt(const QByteArray& data, qint64 position)
{
    DByteParser p(data, 0);
    p.seek(position);
    AbiTime time; // a fourth byte (hundredths) is not read
    p.readByte(time.hour);
    p.readByte(time.minute);
    p.readByte(time.second);
    return time;
}

// A number as printf's "%.6g" writes it.
char* putG6(char* out, char* end, double value)
{
    return std::to_chars(out, end, value, std::chars_format::general, 6).ptr;
}

// Decimal digits of an integer, or "%.6g" of a floating-point value.
template <typename T> char* putNumber(char* out, char* end, T value)
{
    if constexpr (std::is_floating_point_v<T>)
        return putG6(out, end, double(value));
    else
        return std::to_chars(out, end, value).ptr;
}

// The count big-endian values of type T at position in data, each right-
// aligned in 5 characters and followed by a blank, a line feed after every
// tenth: "%5d " for the integers. Throws DataAccessException unless they all
// lie in the data; the text is a few times the bytes read, never more.
template <typename T> QByteArray numbersText(const QByteArray& data, qint64 position, qint64 count)
{
    DByteParser(data, 0).require(position, count, qint64(sizeof(T)));
    const auto* values = reinterpret_cast<const uchar*>(data.constData()) + position;
    // sign and digits of the widest integer; "-1.23457e-308" for a double
    constexpr int widest = std::is_floating_point_v<T> ? 16 : std::numeric_limits<T>::digits10 + 2;
    constexpr int room = std::max(widest, 5) + 1;
    QByteArray text(count * room + count / 10, ' ');
    char* out = text.data();
    for (qint64 i = 0; i < count; ++i) {
        char digits[widest + 8];
        const T value = qFromBigEndian<T>(values + qint64(sizeof(T)) * i);
        const auto length = putNumber(digits, digits + sizeof digits, value) - digits;
        if (length < 5)
            out += 5 - length; // already blank
        std::memcpy(out, digits, size_t(length));
        out += length + 1;
        if (i % 10 == 9)
            *out++ = '\n';
    }
    text.truncate(out - text.constData());
    return text;
}

// The entry's data as numbers of type T, as many as its data size holds.
template <typename T> QByteArray numbersText(const QByteArray& data, const AbiDirEntry& entry)
{
    return numbersText<T>(data, entry.dataPosition, quint32(entry.dataSize) / sizeof(T));
}

// Two decimal digits, or more when the value needs them.
char* putTwoDigits(char* out, int value)
{
    if (value < 10)
        *out++ = '0';
    return std::to_chars(out, out + 3, value).ptr;
}

} // namespace

AbiParser::AbiParser(const QByteArray& data, const QString& fileName) : Parser(data, fileName)
{
    mBaseOffset = mData.startsWith("ABIF") ? 0 : 128;
    readHeader();
    try {
        readDirectory();
    } catch (const std::exception& e) {
        clearDirectory();
        rethrowByText(e);
    }
    mValid = true;
}

AbiParser::~AbiParser()
{
    clearDirectory();
}

void AbiParser::readHeader()
{
    DByteParser p(mData, mBaseOffset);
    p.readBytes(mHeader.magic, 4);
    p.setOffset(mBaseOffset + 16);
    p.readShort(mHeader.entrySize);
    p.readInt(mHeader.entryCount);
    p.setOffset(mBaseOffset + 26);
    qint32 directoryOffset = 0;
    p.readInt(directoryOffset);
    mHeader.directoryOffset = qint64(mBaseOffset) + directoryOffset;
}

void AbiParser::readDirectory()
{
    const qint64 start = mHeader.directoryOffset;
    const qint64 step = mHeader.entrySize;

    // Only entries that lie wholly inside the file are read: a damaged count
    // cannot make the walk run past the data. With a step of 0 every entry
    // is the first one again, whose key is then already taken: reading it
    // once gives the same directory as reading it count times.
    const quint64 count =
        std::min<quint64>(mHeader.entryCount, abiEntriesInFile(mHeader, mData.size()));
    // A directory wholly outside the file leaves nothing to read.
    if (count == 0 && mHeader.entryCount > 0)
        throw DataAccessException();
    // Entries closer together than the 28 bytes each takes overlap: no ABIF
    // file is laid out so, and a step of 1 would make nearly every byte of a
    // file start an entry. A directory of more entries than any file holds
    // (a few hundred) is refused too, so that reading stays cheap whatever
    // the header says.
    if ((step != 0 && step < ENTRY_LENGTH && count > 1) || count > MAX_ENTRIES)
        throw InvalidChromatException();

    // Every entry counted lies in the file: decode them without further tests.
    if (count > 0)
        DByteParser(mData, 0).require(start, qint64(count - 1) * step + ENTRY_LENGTH);
    const auto* bytes = reinterpret_cast<const uchar*>(mData.constData());
    for (quint64 i = 0; i < count; ++i) {
        const qint64 position = start + qint64(i) * step;
        const uchar* field = bytes + position;
        AbiDirEntry entry;
        entry.entryPosition = position;
        std::memcpy(entry.name, field, 4);
        entry.number = qFromBigEndian<qint32>(field + 4);
        entry.elementType = qFromBigEndian<qint16>(field + 8);
        entry.elementSize = qFromBigEndian<qint16>(field + 10);
        entry.elementCount = qFromBigEndian<qint32>(field + 12);
        entry.dataSize = qFromBigEndian<qint32>(field + 16);
        entry.dataOffset = qFromBigEndian<qint32>(field + 20);
        entry.dataHandle = qFromBigEndian<qint32>(field + 24);

        if (!std::all_of(entry.name, entry.name + 4, isTagNameByte))
            throw InvalidChromatException();

        entry.dataPosition = qint64(quint32(entry.dataSize)) > INLINE_DATA_SIZE
                                 ? qint64(mBaseOffset) + entry.dataOffset
                                 : position + ENTRY_DATA_FIELD;

        // an earlier entry of the same key stays (and a later one takes no
        // room); keys mostly come in order
        mDirectory.try_emplace(mDirectory.end(), tagKey(entry), entry);

        const bool sampled = std::memcmp(entry.name, "DATA", 4) == 0
                             || std::memcmp(entry.name, "PLOC", 4) == 0;
        if (sampled && entry.elementType != ABI_TYPE_SHORT)
            throw UnexpectedDataTypeException();
    }
}

void AbiParser::clearDirectory()
{
    mDirectory.clear();
}

QByteArray AbiParser::tagKey(const AbiDirEntry& entry)
{
    char key[4 + 12];
    std::memcpy(key, entry.name, 4);
    const auto end = std::to_chars(key + 4, key + sizeof key, entry.number).ptr;
    return QByteArray(key, int(end - key));
}

const AbiDirEntry* AbiParser::findEntry(const QByteArray& key) const
{
    const auto it = mDirectory.find(key);
    return it == mDirectory.end() ? nullptr : &it->second;
}

void AbiParser::readShortArray(const QByteArray& key, std::vector<unsigned short>& out) const
{
    if (const AbiDirEntry* e = findEntry(key))
        DByteParser(mData, 0).readShorts(e->dataPosition, out, e->elementCount);
}

void AbiParser::readRawTrace(const QByteArray& key, std::vector<short>& out) const
{
    if (const AbiDirEntry* e = findEntry(key))
        DByteParser(mData, 0).readSignedShorts(e->dataPosition, out, e->elementCount);
}

void AbiParser::readByteArray(const QByteArray& key, std::vector<unsigned char>& out) const
{
    if (const AbiDirEntry* e = findEntry(key))
        DByteParser(mData, 0).readByteArray(e->dataPosition, out, e->elementCount);
}

void AbiParser::readDate(const QByteArray& key, AbiDate& date) const
{
    if (const AbiDirEntry* e = findEntry(key))
        date = dateAt(mData, e->dataPosition);
}

void AbiParser::readTime(const QByteArray& key, AbiTime& time) const
{
    if (const AbiDirEntry* e = findEntry(key))
        time = timeAt(mData, e->dataPosition);
}

void AbiParser::readFloat(const QByteArray& key, float& value) const
{
    if (const AbiDirEntry* e = findEntry(key)) {
        DByteParser p(mData, 0);
        p.seek(e->dataPosition);
        p.readFloat(value);
    }
}

void AbiParser::readShort(const QByteArray& key, short& value) const
{
    if (const AbiDirEntry* e = findEntry(key)) {
        DByteParser p(mData, 0);
        p.seek(e->dataPosition);
        p.readShort(value);
    }
}

QByteArray AbiParser::dateText(const AbiDate& date)
{
    char text[16];
    char* end = std::to_chars(text, text + 5, date.year).ptr;
    *end++ = '-';
    end = putTwoDigits(end, date.month);
    *end++ = '-';
    end = putTwoDigits(end, date.day);
    return QByteArray(text, end - text);
}

QByteArray AbiParser::timeText(const AbiTime& time)
{
    char text[12];
    char* end = putTwoDigits(text, time.hour);
    *end++ = ':';
    end = putTwoDigits(end, time.minute);
    *end++ = ':';
    end = putTwoDigits(end, time.second);
    return QByteArray(text, end - text);
}

QByteArray AbiParser::textAt(qint64 position, qint32 size, bool lengthPrefixed) const
{
    DByteParser(mData, 0).require(position, size);
    const char* text = mData.constData() + position;
    const char* end = text + size;
    if (const void* nul = std::memchr(text, 0, size_t(size)))
        end = static_cast<const char*>(nul);
    if (lengthPrefixed && text < end)
        ++text;
    return QByteArray(text, end - text);
}

QByteArray AbiParser::tagAsText(const QByteArray& key) const
{
    const AbiDirEntry* e = findEntry(key);
    return e ? entryAsText(*e) : QByteArray();
}

QByteArray AbiParser::entryAsText(const AbiDirEntry& entry) const
{
    DByteParser p(mData, 0);
    switch (entry.elementType) {
    case ABI_TYPE_CHAR:
    case ABI_TYPE_CSTRING:
        return textAt(entry.dataPosition, entry.dataSize, false);
    case ABI_TYPE_PSTRING:
        // a length byte, then the characters; the length byte is not trusted
        return textAt(entry.dataPosition, entry.dataSize, true);
    case ABI_TYPE_SHORT:
        // no more values than a 16-bit count holds
        return numbersText<qint16>(mData, entry.dataPosition,
                                   (quint32(entry.dataSize) / 2) & 0xFFFF);
    case ABI_TYPE_BYTE:
        return numbersText<quint8>(mData, entry);
    case ABI_TYPE_WORD:
        return numbersText<quint16>(mData, entry);
    case ABI_TYPE_LONG:
        return numbersText<qint32>(mData, entry);
    case ABI_TYPE_DOUBLE:
        return numbersText<double>(mData, entry);
    case ABI_TYPE_FLOAT: {
        float value = 0;
        p.seek(entry.dataPosition);
        p.readFloat(value);
        char number[32];
        return QByteArray(number, putG6(number, number + sizeof number, value) - number);
    }
    case ABI_TYPE_DATE: {
        const AbiDate date = dateAt(mData, entry.dataPosition);
        return date.year == 0 ? QByteArray() : dateText(date);
    }
    case ABI_TYPE_TIME: {
        const AbiTime time = timeAt(mData, entry.dataPosition);
        if (time.hour == 0 && time.minute == 0 && time.second == 0)
            return QByteArray();
        return timeText(time);
    }
    default:
        return QByteArray();
    }
}

void AbiParser::allTags(std::map<QByteArray, QByteArray>& out) const
{
    // Both maps are in key order: walk them side by side.
    auto position = out.begin();
    for (const auto& [key, entry] : mDirectory) {
        if (quint32(entry.dataSize) >= 100)
            continue;
        while (position != out.end() && AbiKeyLess()(position->first, key))
            ++position;
        if (position != out.end() && position->first == key)
            continue; // a key already there keeps its text
        out.emplace_hint(position, key, entryAsText(entry));
    }
}

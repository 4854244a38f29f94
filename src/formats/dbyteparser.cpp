/*
 * Reads big-endian values from a byte array in memory through a moving cursor. Every read first
 * asks fits, through require, whether its bytes lie inside the array, and only then copies. Scalar
 * reads go through readValue at the cursor. Array reads go through readArray at an explicit offset
 * and leave the cursor just past the array. The byte order applied starts from bigEndianHost and
 * can be flipped per parser.
 */
#include "dbyteparser.h"

#include "exceptions.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

// Starts false; each parser copies it into mBigEndian when constructed, so a later change affects
// only parsers made afterwards.
bool DByteParser::bigEndianHost = false;

// mData is null for a null array; fits then refuses every read, so it is never dereferenced.
DByteParser::DByteParser(const QByteArray* array, int startOffset)
    : mArray(array),
      mOffset(startOffset),
      mData(array ? array->constData() : nullptr),
      mBigEndian(bigEndianHost)
{
}

DByteParser::DByteParser(const QByteArray& array, int startOffset)
    : DByteParser(&array, startOffset)
{
}

bool DByteParser::fits(qint64 position, qint64 count, qint64 width) const
{
    if (!mArray || position < 0 || count < 0 || width <= 0)
        return false;
    // The cursor is an int: bytes beyond the int range are out of reach.
    const qint64 size = std::min<qint64>(mArray->size(), std::numeric_limits<int>::max());
    // Example: size 10, position 6, width 4 gives left 4, and 4 / 4 is 1, so one value fits and
    // two do not; position 11 gives left -1 and fails.
    const qint64 left = size - position;
    if (left < 0)
        return false;
    // count * width <= left, without forming a product that could overflow
    return count <= left / width;
}

void DByteParser::require(qint64 position, qint64 count, qint64 width) const
{
    if (!fits(position, count, width))
        throw DataAccessException();
}

void DByteParser::seek(qint64 position)
{
    if (position < 0 || position > std::numeric_limits<int>::max())
        throw DataAccessException();
    mOffset = int(position);
}

template <typename T> void DByteParser::readValue(T& value)
{
    require(mOffset, qint64(sizeof(T)));
    T v;
    std::memcpy(&v, mData + mOffset, sizeof(T));
    // stored order on a big-endian host, reversed otherwise
    if constexpr (sizeof(T) > 1) {
        // On a little-endian host mBigEndian starts false, so each value is swapped to read
        // big-endian; after invertByteOrder the test reverses.
        if (!mBigEndian)
            v = qbswap(v);
    }
    value = v;
    mOffset += int(sizeof(T));
}

void DByteParser::readByte(unsigned char& value) { readValue(value); }
void DByteParser::readByte(char& value) { readValue(value); }
void DByteParser::readShort(unsigned short& value) { readValue(value); }
void DByteParser::readShort(short& value) { readValue(value); }
void DByteParser::readInt(int& value) { readValue(value); }
void DByteParser::readInt(unsigned int& value) { readValue(value); }
void DByteParser::readFloat(float& value) { readValue(value); }

void DByteParser::readBytes(char* buffer, int len)
{
    require(mOffset, len);
    if (len > 0)
        std::memcpy(buffer, mData + mOffset, size_t(len));
    // The terminator goes at buffer[len], one past the copied bytes, even for len 0.
    buffer[len] = '\0';
    mOffset += len;
}

void DByteParser::readString(QByteArray& value, int len)
{
    require(mOffset, len);
    value = QByteArray(mData + mOffset, len);
    mOffset += len;
}

template <typename T>
void DByteParser::readArray(qint64 offset, std::vector<T>& out, qint64 count)
{
    // Test first, so that a count the file controls never sizes anything
    // before it is known to fit; then one pass without further tests.
    require(offset, count, qint64(sizeof(T)));
    out.resize(size_t(count));
    const char* source = mData + offset;
    bool swap = false;
    if constexpr (sizeof(T) > 1) {
        swap = !mBigEndian;
        if (swap && count > 0)
            qbswap<int(sizeof(T))>(source, count, out.data()); // vectorised by Qt
    }
    if (!swap && count > 0)
        std::memcpy(out.data(), source, size_t(count) * sizeof(T));
    // Cannot overflow int: fits capped offset plus count times width at the int maximum.
    mOffset = int(offset + count * qint64(sizeof(T)));
}

void DByteParser::readShorts(qint64 offset, std::vector<unsigned short>& out, qint64 count)
{
    readArray(offset, out, count);
}

void DByteParser::readSignedShorts(qint64 offset, std::vector<short>& out, qint64 count)
{
    readArray(offset, out, count);
}

void DByteParser::readInts(qint64 offset, std::vector<int>& out, qint64 count)
{
    readArray(offset, out, count);
}

void DByteParser::readByteArray(qint64 offset, std::vector<unsigned char>& out, qint64 count)
{
    readArray(offset, out, count);
}

void DByteParser::readFloats(qint64 offset, std::vector<float>& out, qint64 count)
{
    readArray(offset, out, count);
}

QByteArray cutAtNul(const QByteArray& bytes)
{
    // Example: the bytes A, B, NUL, C give "AB"; bytes without a NUL come back whole.
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

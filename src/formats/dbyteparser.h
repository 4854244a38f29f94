#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// A cursor over a chromatogram file held in memory. Every multi-byte value in
// the formats is big-endian. A read that does not fit in the array throws
// DataAccessException and changes nothing: neither the cursor nor the
// caller's variable or vector. Positions and lengths are checked in 64-bit
// arithmetic, so negative offsets and overflowing products are refused too.
class DByteParser
{
public:
    // Byte order of the host; set by createChromat before any file is parsed.
    static bool bigEndianHost;

    DByteParser(const QByteArray* array, int startOffset);
    DByteParser(const QByteArray& array, int startOffset);

    int offset() const { return mOffset; }
    void setOffset(int offset) { mOffset = offset; }
    // Places the cursor at a position computed in 64 bits; a position outside
    // the int range is refused like any read outside the array.
    void seek(qint64 position);

    // Inverts the byte order of every later read (little-endian headers).
    void invertByteOrder() { mBigEndian = !mBigEndian; }

    void readByte(unsigned char& value);
    void readByte(char& value);
    void readShort(unsigned short& value);
    void readShort(short& value);
    void readInt(int& value);
    void readInt(unsigned int& value);
    void readFloat(float& value);
    // len bytes into buffer, which must hold len + 1; a NUL follows them.
    void readBytes(char* buffer, int len);
    // len bytes, raw (NULs kept); callers that want C-string text cut it at the first NUL.
    void readString(QByteArray& value, int len);

    void readShorts(qint64 offset, std::vector<unsigned short>& out, qint64 count);
    void readSignedShorts(qint64 offset, std::vector<short>& out, qint64 count);
    void readInts(qint64 offset, std::vector<int>& out, qint64 count);
    void readByteArray(qint64 offset, std::vector<unsigned char>& out, qint64 count);
    void readFloats(qint64 offset, std::vector<float>& out, qint64 count);

    // Whether count elements of width bytes fit from position on.
    bool fits(qint64 position, qint64 count, qint64 width) const;
    // Throws DataAccessException unless they do.
    void require(qint64 position, qint64 count, qint64 width = 1) const;

private:
    template <typename T> void readValue(T& value);
    template <typename T> void readArray(qint64 offset, std::vector<T>& out, qint64 count);

    const QByteArray* mArray;
    int mOffset;
    const char* mData;
    bool mBigEndian;
};

// Text of a fixed-length field: the bytes up to the first NUL.
QByteArray cutAtNul(const QByteArray& bytes);

#pragma once

#include "parser.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory_resource>
#include <vector>

// The layout of an ABIF header and directory entry, for the reader and the
// writer (which patches entries in place).
namespace AbiLayout {
// Fields of a directory entry, from its start.
inline constexpr qint64 ENTRY_COUNT_FIELD = 12;
inline constexpr qint64 ENTRY_SIZE_FIELD = 16;
inline constexpr qint64 ENTRY_DATA_FIELD = 20;
// Bytes of one directory entry as read; the header's entry size is only the
// step from one entry to the next.
inline constexpr qint64 ENTRY_LENGTH = 28;
// The directory's entry count in the header, from the ABIF base.
inline constexpr qint64 HEADER_ENTRY_COUNT = 18;
// Data of this many bytes or fewer stand in the entry's data-offset field.
inline constexpr qint64 INLINE_DATA_SIZE = 4;
// The most directory entries a file may have; real files have a few hundred.
inline constexpr quint64 MAX_ENTRIES = 65536;
} // namespace AbiLayout

// One entry of an ABIF directory, as stored in the file, with the absolute
// positions of the entry and of its data in the parser's array. The ABIF
// writer patches element count, data size and data offset through
// entryPosition.
struct AbiDirEntry
{
    char name[5] = {0, 0, 0, 0, 0};
    qint32 number = 0;
    qint16 elementType = 0;
    qint16 elementSize = 0;
    qint32 elementCount = 0;
    qint32 dataSize = 0;
    qint32 dataOffset = 0;
    qint32 dataHandle = 0;
    // Where the data stand: base + data offset, or inside the entry itself
    // (entry + 20) when the data size is 4 bytes or less. Computed in 64 bits:
    // an offset the file gives may point anywhere, before the array too.
    qint64 dataPosition = 0;
    qint64 entryPosition = 0;
};

struct AbiHeader
{
    char magic[5] = {0, 0, 0, 0, 0};
    quint16 entrySize = 0;
    quint32 entryCount = 0;
    qint64 directoryOffset = 0; // the file's value plus the base offset
};

// How many entries of the header's directory lie wholly inside a file of
// fileSize bytes, whatever the header counts: 0 when the first does not, 1
// for a step of 0 (every entry is the first one again).
quint64 abiEntriesInFile(const AbiHeader& header, qint64 fileSize);

struct AbiDate
{
    quint16 year = 0;
    quint8 month = 0;
    quint8 day = 0;
};

struct AbiTime
{
    quint8 hour = 0;
    quint8 minute = 0;
    quint8 second = 0;
};

// Element types of ABIF entries.
enum AbiElementType : qint16 {
    ABI_TYPE_BYTE = 1,  // unsigned 8-bit integers
    ABI_TYPE_CHAR = 2,
    ABI_TYPE_WORD = 3,  // unsigned 16-bit integers
    ABI_TYPE_SHORT = 4, // signed 16-bit integers
    ABI_TYPE_LONG = 5,  // signed 32-bit integers
    ABI_TYPE_FLOAT = 7,
    ABI_TYPE_DOUBLE = 8,
    ABI_TYPE_DATE = 10,
    ABI_TYPE_TIME = 11,
    ABI_TYPE_PSTRING = 18,
    ABI_TYPE_CSTRING = 19, // characters ending with a NUL
};

// Orders tag keys by their bytes, as QByteArray does, without leaving the
// caller: the directory is searched for every tag read.
struct AbiKeyLess
{
    bool operator()(const QByteArray& a, const QByteArray& b) const
    {
        const qsizetype n = a.size() < b.size() ? a.size() : b.size();
        const auto* x = reinterpret_cast<const uchar*>(a.constData());
        const auto* y = reinterpret_cast<const uchar*>(b.constData());
        for (qsizetype i = 0; i < n; ++i) {
            if (x[i] != y[i])
                return x[i] < y[i];
        }
        return a.size() < b.size();
    }
};

// Reader of an ABIF file: the header and the whole directory are read at
// construction; tags are decoded from the file's bytes when asked for. A
// missing tag is no failure: the read leaves its output unchanged and a text
// is empty. Data that lie outside the file throw DataAccessException.
class AbiParser : public Parser
{
public:
    // The entries by key ("PBAS1": name and number), in key order.
    using Directory = std::pmr::map<QByteArray, AbiDirEntry, AbiKeyLess>;

    // Throws DataAccessException (header or directory outside the file),
    // InvalidChromatException (a tag name byte outside 0x20..0x7E, entries
    // that overlap, more than MAX_ENTRIES entries),
    // UnexpectedDataTypeException (a DATA or PLOC entry not of 16-bit
    // integers) or a plain std::exception.
    AbiParser(const QByteArray& data, const QString& fileName);
    ~AbiParser() override;

    int baseOffset() const { return mBaseOffset; }
    const AbiHeader& header() const { return mHeader; }
    const Directory& directory() const { return mDirectory; }

    static QByteArray tagKey(const AbiDirEntry& entry);
    const AbiDirEntry* findEntry(const QByteArray& key) const;

    void readShortArray(const QByteArray& key, std::vector<unsigned short>& out) const;
    void readRawTrace(const QByteArray& key, std::vector<short>& out) const;
    void readByteArray(const QByteArray& key, std::vector<unsigned char>& out) const;
    void readDate(const QByteArray& key, AbiDate& date) const;
    void readTime(const QByteArray& key, AbiTime& time) const;
    void readFloat(const QByteArray& key, float& value) const;
    void readShort(const QByteArray& key, short& value) const;

    // The tag as text, rendered by the element type its entry declares.
    QByteArray tagAsText(const QByteArray& key) const;
    // Key and text of every tag of fewer than 100 bytes; keys already in the
    // map keep their value.
    void allTags(std::map<QByteArray, QByteArray>& out) const;

    void clearDirectory();

    static QByteArray dateText(const AbiDate& date);
    static QByteArray timeText(const AbiTime& time);

private:
    void readHeader();
    void readDirectory();
    QByteArray entryAsText(const AbiDirEntry& entry) const;
    // size bytes at position, up to the first NUL, without their first byte
    // when lengthPrefixed
    QByteArray textAt(qint64 position, qint32 size, bool lengthPrefixed) const;

    int mBaseOffset = 0;
    AbiHeader mHeader;
    // the directory's nodes, freed at once; room for the ~130 entries of a sequencer's file
    std::pmr::monotonic_buffer_resource mEntryPool{16 * 1024};
    Directory mDirectory{&mEntryPool};
};

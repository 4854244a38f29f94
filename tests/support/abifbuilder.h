#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <vector>

// Builds ABIF files in memory for tests: a header, the entries' data and the
// directory last, optionally behind a 128-byte wrapper. Data of 4 bytes or
// less stand in the entry; every stored field can be overridden to make
// damaged files.
class AbifBuilder
{
public:
    struct Entry
    {
        QByteArray name;        // 4 bytes, stored as given
        qint32 number = 1;
        qint16 type = 2;
        qint16 elementSize = 1;
        qint32 count = 0;
        QByteArray data;
        std::optional<qint32> dataSize;   // stored instead of data.size()
        std::optional<qint32> dataOffset; // stored instead of the real offset / inline data
    };

    // The file is padded (before the data) to at least this size: real
    // ABIF files are never shorter than 256 bytes.
    static constexpr int MINIMUM_SIZE = 256;

    Entry& add(Entry entry);
    Entry& text(const char* name, qint32 number, const QByteArray& text);   // type 2
    Entry& pString(const char* name, qint32 number, const QByteArray& text); // type 18
    Entry& shorts(const char* name, qint32 number, const std::vector<qint16>& values,
                  qint16 type = 4);
    Entry& bytes(const char* name, qint32 number, const QByteArray& values, qint16 type = 2);
    Entry& floatValue(const char* name, qint32 number, float value);
    Entry& date(const char* name, qint32 number, int year, int month, int day);
    Entry& time(const char* name, qint32 number, int hour, int minute, int second);

    // Header fields stored instead of the real ones.
    std::optional<quint16> entrySize;
    std::optional<quint32> entryCount;
    std::optional<qint32> directoryOffset;
    // Bytes after the directory (room for entries the header does not count).
    QByteArray trailer;
    bool wrapper = false;

    QByteArray build() const;
    // The 128 bytes the builder puts in front of a wrapped file.
    static QByteArray wrapperBytes();
    // Position, in the built file, of directory entry i.
    qint64 entryPosition(int i) const;

private:
    qint64 directoryStart() const; // from the ABIF base
    std::vector<Entry> mEntries;
};

// Big-endian encoders for building files by hand.
QByteArray be16(int value);
QByteArray be32(qint64 value);

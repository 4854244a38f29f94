/*
 * Lays out ABIF test files in memory: each added entry keeps its fields and raw bytes, and build()
 * writes the header, then the data of every entry longer than 4 bytes, the directory and the
 * trailer, optionally behind the wrapper. directoryStart() is the layout rule shared by build()
 * and entryPosition(), so offsets written into the file and positions tests patch agree. Overrides
 * replace stored fields without moving anything.
 */
#include "abifbuilder.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int HEADER_SIZE = 128;
constexpr int ENTRY_SIZE = 28;
constexpr int WRAPPER_SIZE = 128;

} // namespace

QByteArray AbifBuilder::wrapperBytes()
{
    // Something like a MacBinary header: a name, then zeros.
    QByteArray w(WRAPPER_SIZE, '\0');
    const char name[] = "\x0bsample.ab1";
    std::memcpy(w.data() + 1, name, sizeof name - 1);
    return w;
}

// Keeps only the low 16 bits, most significant byte first; be32 keeps 32, so negatives come out as
// two's complement.
QByteArray be16(int value)
{
    QByteArray b(2, '\0');
    qToBigEndian(quint16(value), b.data());
    return b;
}

QByteArray be32(qint64 value)
{
    QByteArray b(4, '\0');
    qToBigEndian(quint32(value), b.data());
    return b;
}

AbifBuilder::Entry& AbifBuilder::add(Entry entry)
{
    // The reference points into mEntries and a later add may move it, so change an entry before
    // adding the next.
    mEntries.push_back(std::move(entry));
    return mEntries.back();
}

AbifBuilder::Entry& AbifBuilder::text(const char* name, qint32 number, const QByteArray& text)
{
    return add({name, number, 2, 1, qint32(text.size()), text, {}, {}});
}

AbifBuilder::Entry& AbifBuilder::pString(const char* name, qint32 number, const QByteArray& text)
{
    // One length byte, then the text: "abc" gives 4 bytes and count 4, so it is stored inline.
    const QByteArray data = char(text.size()) + text;
    return add({name, number, 18, 1, qint32(data.size()), data, {}, {}});
}

AbifBuilder::Entry& AbifBuilder::shorts(const char* name, qint32 number,
                                        const std::vector<qint16>& values, qint16 type)
{
    QByteArray data;
    for (qint16 v : values)
        data += be16(v);
    return add({name, number, type, 2, qint32(values.size()), data, {}, {}});
}

AbifBuilder::Entry& AbifBuilder::bytes(const char* name, qint32 number, const QByteArray& values,
                                       qint16 type)
{
    return add({name, number, type, 1, qint32(values.size()), values, {}, {}});
}

AbifBuilder::Entry& AbifBuilder::floatValue(const char* name, qint32 number, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    return add({name, number, 7, 4, 1, be32(bits), {}, {}});
}

AbifBuilder::Entry& AbifBuilder::date(const char* name, qint32 number, int year, int month,
                                      int day)
{
    const QByteArray data = be16(year) + char(month) + char(day);
    return add({name, number, 10, 4, 1, data, {}, {}});
}

AbifBuilder::Entry& AbifBuilder::time(const char* name, qint32 number, int hour, int minute,
                                      int second)
{
    const QByteArray data = QByteArray(1, char(hour)) + char(minute) + char(second) + '\0';
    return add({name, number, 11, 4, 1, data, {}, {}});
}

qint64 AbifBuilder::directoryStart() const
{
    qint64 dataBytes = 0;
    for (const Entry& e : mEntries) {
        // Only data over 4 bytes takes room in the data area; shorter data sits in the entry
        // itself.
        if (e.data.size() > 4)
            dataBytes += e.data.size();
    }
    const qint64 wrapperSize = wrapper ? WRAPPER_SIZE : 0;
    const qint64 unpadded = wrapperSize + HEADER_SIZE + dataBytes
                            + qint64(mEntries.size()) * ENTRY_SIZE + trailer.size();
    // Padding goes before the data so the file reaches MINIMUM_SIZE: one 10-byte entry without
    // wrapper or trailer gives 128+10+28 = 166, padding 90, directory at 228 and a 256-byte file.
    const qint64 padding = std::max<qint64>(0, MINIMUM_SIZE - unpadded);
    // Relative to the ABIF header, so the wrapper is left out here and added by entryPosition().
    return HEADER_SIZE + padding + dataBytes;
}

qint64 AbifBuilder::entryPosition(int i) const
{
    return (wrapper ? WRAPPER_SIZE : 0) + directoryStart() + qint64(i) * ENTRY_SIZE;
}

QByteArray AbifBuilder::build() const
{
    const qint64 dirStart = directoryStart();

    QByteArray header = "ABIF" + be16(101);
    header += QByteArray("tdir") + be32(1) + be16(1023);
    header += be16(entrySize.value_or(ENTRY_SIZE));
    header += be32(entryCount.value_or(quint32(mEntries.size())));
    header += be32(qint64(mEntries.size()) * ENTRY_SIZE);
    header += be32(directoryOffset.value_or(qint32(dirStart)));
    header += be32(0);

    QByteArray data;
    QByteArray directory;
    // Steps back over all stored data so the first entry's data starts right after the padded
    // header, then advances entry by entry.
    qint64 dataPos = dirStart;
    for (const Entry& e : mEntries)
        dataPos -= e.data.size() > 4 ? e.data.size() : 0;
    for (const Entry& e : mEntries) {
        QByteArray offsetField;
        if (e.data.size() > 4) {
            offsetField = be32(dataPos);
            data += e.data;
            dataPos += e.data.size();
        } else {
            offsetField = e.data + QByteArray(4 - e.data.size(), '\0');
        }
        // The override replaces the offset or inline bytes; the data itself is still placed as
        // before.
        if (e.dataOffset)
            offsetField = be32(*e.dataOffset);
        // Padded with spaces or cut to exactly 4 bytes.
        directory += e.name.leftJustified(4, ' ', true);
        directory += be32(e.number) + be16(e.type) + be16(e.elementSize) + be32(e.count);
        directory += be32(e.dataSize.value_or(qint32(e.data.size())));
        directory += offsetField + be32(0);
    }

    QByteArray file = wrapper ? wrapperBytes() : QByteArray();
    // Zero-fills the header up to the first data byte, where the offsets written above point.
    file += header.leftJustified(dirStart - data.size(), '\0');
    file += data + directory + trailer;
    return file;
}

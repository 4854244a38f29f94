/*
 * Exercises the ABIF chromatogram reader on files built in memory. AbifBuilder lays out a header,
 * directory entries and their data, AbiParser walks that directory and renders tags as text, and
 * AbiChromat wraps a parser to answer trace, quality, parameter and run questions. Failures are
 * compared by the what() text of the exception thrown, so each case names which refusal it
 * expects: data access, invalid file or unexpected type. Several cases patch header or entry
 * fields in the built bytes to reach damaged or crafted layouts, and some run under an
 * address-space cap to show that sizes a file claims are checked before memory is taken.
 * initTestCase sets the parser's host byte order once, before any file is read.
 */
#include "abichromat.h"
#include "abifbuilder.h"
#include "abiparser.h"
#include "chromatcontents.h"
#include "dbyteparser.h"
#include "exceptions.h"
#include "memorycap.h"

#include <QTest>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Build = std::function<void(AbifBuilder&)>;

// Runs fill on a builder and returns the finished bytes. wrapper is set before fill because it
// moves everything behind a 128-byte prefix, which makes baseOffset 128.
QByteArray build(const Build& fill, bool wrapper = false)
{
    AbifBuilder b;
    b.wrapper = wrapper;
    fill(b);
    return b.build();
}

// The file name given here is the one readContents reports as fileName.
std::unique_ptr<AbiChromat> chromat(const QByteArray& file)
{
    return std::make_unique<AbiChromat>(new AbiParser(file, QStringLiteral("fixture.ab1")));
}

// The text of what reading threw, or "" when it did not throw.
template <typename F> QByteArray thrown(F&& read)
{
    // Only std::exception is caught. Comparing the returned text with DATA_ACCESS, INVALID or
    // UNEXPECTED_TYPE tells which refusal happened, and an empty result means read returned
    // normally.
    try {
        read();
    } catch (const std::exception& e) {
        return e.what();
    }
    return QByteArray();
}

// A file of size bytes whose directory starts at 128 and runs to its end
// with the given step between entries (count entries, or as many as the
// header can count), every byte a printable one: each entry has a valid name
// and number. Varied bytes give every entry a key of its own; otherwise they
// repeat with a short period.
QByteArray craftedDirectory(qint64 size, quint16 step, bool varied, quint32 count = 0xFFFFFFFFu)
{
    // Every byte is overwritten below, so leaving the buffer uninitialised costs nothing.
    QByteArray file(size, Qt::Uninitialized);
    quint32 state = 1;
    for (qint64 i = 0; i < size; ++i) {
        // A fixed seed makes the varied bytes identical on every run.
        state = state * 1103515245u + 12345u;
        // 0x21 plus a value from 0 to 93 keeps each byte between 0x21 and 0x7E. Without varied the
        // bytes repeat every 13, so with step 1 many entries share a name and number.
        file[i] = char(0x21 + (varied ? (state >> 16) % 94 : i % 13));
    }
    // The header fields are then written big-endian over the filler: the step as 16 bits at 16,
    // the count as 32 bits at 18, and the directory offset 128 as 32 bits at 26.
    std::memcpy(file.data(), "ABIF", 4);
    qToBigEndian(step, file.data() + 16);
    qToBigEndian(count, file.data() + 18);
    qToBigEndian(qint32(128), file.data() + 26);
    return file;
}

// A tag TAGX1 of the element type, holding data as values width bytes wide.
QByteArray typedTag(qint16 type, int width, const QByteArray& data)
{
    // The count is data.size() / width rounded down, so seven bytes at width 4 give a count of 1
    // and leave three trailing bytes.
    return build([=](AbifBuilder& b) {
        auto& e = b.bytes("TAGX", 1, data, type);
        e.elementSize = qint16(width);
        e.count = qint32(data.size() / width);
    });
}

// Eight bytes of the double, in big-endian order.
QByteArray be64(double value)
{
    QByteArray b(8, '\0');
    qToBigEndian(value, b.data());
    return b;
}

// Joins the four-byte forms that be32 gives, in order; {8500, -3} gives eight bytes.
QByteArray be32s(std::initializer_list<qint64> values)
{
    QByteArray out;
    for (qint64 v : values)
        out += be32(v);
    return out;
}

// The what() texts of default-constructed exceptions, taken once so that cases can compare thrown
// text with them.
const QByteArray DATA_ACCESS = DataAccessException().what();
const QByteArray INVALID = InvalidChromatException().what();
const QByteArray UNEXPECTED_TYPE = UnexpectedDataTypeException().what();

} // namespace

class TestAbiParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test function, so every parse sees the host's byte order.
    void initTestCase() { DByteParser::bigEndianHost = Q_BYTE_ORDER == Q_BIG_ENDIAN; }

    // The magic counts at offset 0, or at 128 behind a wrapper, and only in data of at least 256
    // bytes. The same magic padded to 255 bytes is rejected, and padded to 256 it is accepted.
    void recognition_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("abif");
        const QByteArray magic("ABIF");
        QTest::newRow("255 bytes") << magic.leftJustified(255, '\0') << false;
        QTest::newRow("256 bytes") << magic.leftJustified(256, '\0') << true;
        QTest::newRow("behind a wrapper") << (QByteArray(128, 'w') + magic).leftJustified(256, '\0')
                                          << true;
        QTest::newRow("at neither offset") << (QByteArray(4, 'w') + magic).leftJustified(300, '\0')
                                           << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void recognition()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, abif);
        QCOMPARE(AbiChromat::isAbif(data), abif);
    }

    // The fields the ABIF writer patches through: where each entry and its data stand.
    void directoryEntries_data()
    {
        QTest::addColumn<bool>("wrapper");
        QTest::newRow("plain") << false;
        QTest::newRow("behind a wrapper") << true;
    }

    // The second PBAS1 entry repeats the key of the first. The directory therefore keeps two keys,
    // and both findEntry and tagAsText return the first PBAS1.
    void directoryEntries()
    {
        QFETCH(bool, wrapper);
        AbifBuilder b;
        b.wrapper = wrapper;
        b.text("PBAS", 1, "ACGTN");
        b.text("TUBE", 1, "A1"); // inline
        b.text("PBAS", 1, "TTTTTTTT"); // a second entry of the same key
        // Set explicitly so the header claims all three entries, the duplicate included.
        b.entryCount = 3;
        const QByteArray file = b.build();
        AbiParser p(file, "x.ab1");
        // A wrapper moves every offset by 128. dataPosition is the position of the data in the
        // file, baseOffset plus dataOffset.
        const int base = wrapper ? 128 : 0;
        QCOMPARE(p.baseOffset(), base);
        QCOMPARE(p.directory().size(), size_t(2));

        const AbiDirEntry* pbas = p.findEntry("PBAS1");
        QVERIFY(pbas);
        QCOMPARE(QByteArray(pbas->name), QByteArray("PBAS"));
        QCOMPARE(pbas->elementCount, 5);
        QCOMPARE(pbas->dataSize, 5);
        QCOMPARE(pbas->entryPosition, b.entryPosition(0));
        QCOMPARE(pbas->dataPosition, base + pbas->dataOffset);
        QCOMPARE(file.mid(pbas->dataPosition, 5), QByteArray("ACGTN"));
        QCOMPARE(p.tagAsText("PBAS1"), QByteArray("ACGTN")); // the first of the same key

        const AbiDirEntry* tube = p.findEntry("TUBE1");
        QVERIFY(tube);
        // TUBE1's two bytes fit in the entry, so its data are read from the entry itself, 20 bytes
        // past its start, rather than through an offset.
        QCOMPARE(tube->dataPosition, b.entryPosition(1) + 20);
        QCOMPARE(p.tagAsText("TUBE1"), QByteArray("A1"));
        QVERIFY(!p.findEntry("TUBE2"));
        QCOMPARE(p.tagAsText("TUBE2"), QByteArray());
    }

    // Each row is a whole file and the exact refusal text its parsing must throw, empty for files
    // that parse. Names with a byte outside 0x20..0x7E are invalid, trace and peak tags of the
    // wrong element type are unexpected, and directory offsets that leave the file fail on access.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("error");
        const auto text = [](AbifBuilder& b) { b.text("PBAS", 1, "ACGT"); };
        QTest::newRow("name byte 0x7F") << build([](AbifBuilder& b) {
            b.text(QByteArray("SMP\x7f").constData(), 1, "x");
        }) << INVALID;
        QTest::newRow("name byte 0x1F") << build([](AbifBuilder& b) {
            b.text("SMPL", 1, "x");
            b.text(QByteArray("\x1fMPL").constData(), 2, "x");
        }) << INVALID;
        QTest::newRow("DATA9 of type 5") << build([](AbifBuilder& b) {
            b.shorts("DATA", 9, {1, 2, 3}, 5);
        }) << UNEXPECTED_TYPE;
        QTest::newRow("PLOC2 of type 2") << build([](AbifBuilder& b) {
            b.bytes("PLOC", 2, "abcdef");
        }) << UNEXPECTED_TYPE;
        // PCON1 of type 4 is not refused, so the type checks apply to particular tags only.
        QTest::newRow("PCON1 of type 4 is read") << build([](AbifBuilder& b) {
            b.shorts("PCON", 1, {1, 2, 3}, 4);
        }) << QByteArray();
        QTest::newRow("directory past the end") << build([&](AbifBuilder& b) {
            text(b);
            b.directoryOffset = 100000;
        }) << DATA_ACCESS;
        QTest::newRow("negative directory offset") << build([&](AbifBuilder& b) {
            text(b);
            b.directoryOffset = -28;
        }) << DATA_ACCESS;
        // 128 + INT_MAX - 64 wraps to a negative int in 32-bit arithmetic
        QTest::newRow("base + directory offset beyond int") << build(
            [&](AbifBuilder& b) {
                text(b);
                b.directoryOffset = std::numeric_limits<qint32>::max() - 64;
            },
            true) << DATA_ACCESS;
        // A file with no entries parses. A wrapped header cut off at 150 bytes fails on access.
        QTest::newRow("no entries") << build([](AbifBuilder&) {}) << QByteArray();
        QTest::newRow("header cut off behind a wrapper")
            << (QByteArray(128, '\0') + "ABIF").leftJustified(150, 'x') << DATA_ACCESS;
    }

    // Only construction is exercised here, because the directory walk and its checks happen there.
    // Files that are accepted must throw nothing, which compares as empty text.
    void refusedFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, error);
        QCOMPARE(thrown([&] { AbiParser p(file, "x.ab1"); }), error);
    }

    // A damaged header count must not make the walk run on: it reads the
    // entries that lie in the file and no more.
    void directoryWalkBounds()
    {
        // A zero step with the largest count would read the same entry over and over. Only one
        // entry is kept, and its text still reads.
        AbifBuilder b;
        b.text("SMPL", 1, "sample");
        b.entrySize = 0;
        b.entryCount = 0xFFFFFFFFu;
        AbiParser zeroStep(b.build(), "x.ab1");
        QCOMPARE(zeroStep.directory().size(), size_t(1));
        QCOMPARE(zeroStep.tagAsText("SMPL1"), QByteArray("sample"));

        AbifBuilder cut;
        cut.text("SMPL", 1, "sample");
        cut.text("TUBE", 1, "A1");
        cut.text("MCHN", 1, "machine");
        cut.entryCount = 1000; // the directory ends with the file after 3 entries
        AbiParser truncated(cut.build(), "x.ab1");
        QCOMPARE(truncated.directory().size(), size_t(3));
        QCOMPARE(truncated.tagAsText("MCHN1"), QByteArray("machine"));
    }

    // A crafted directory costs no more than the file: entries closer than
    // the 28 bytes each takes (a step of 1 makes nearly every byte start an
    // entry, duplicates included) and more entries than any file holds are
    // refused at once, whatever the file's size.
    void craftedDirectoriesStayCheap_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("varied"); // names differ from entry to entry
        QTest::newRow("4 MiB, step 1") << qint64(4) << 1 << false;
        QTest::newRow("20 MiB, step 1") << qint64(20) << 1 << false;
        QTest::newRow("20 MiB, step 1, every key new") << qint64(20) << 1 << true;
        QTest::newRow("20 MiB, step 28, every key new") << qint64(20) << 28 << true;
        QTest::newRow("4 MiB, step 27") << qint64(4) << 27 << false;
    }

    // Sizes are given in MiB and shifted to bytes. The header count stays at 0xFFFFFFFF, far more
    // 28-byte entries than any of these files could hold.
    void craftedDirectoriesStayCheap()
    {
        QFETCH(qint64, size);
        QFETCH(int, step);
        QFETCH(bool, varied);
        QByteArray file = craftedDirectory(size << 20, quint16(step), varied);
        // The first entry is a trace of the wrong type, which the walk would
        // refuse as such: refused as invalid, the directory was judged before
        // any entry was read, and nothing was walked or kept.
        std::memcpy(file.data() + 128, "DATA", 4);
        // The element type is written 8 bytes into the first entry.
        qToBigEndian(qint16(5), file.data() + 128 + 8);
        // The address space is capped at 64 MiB. A walk that kept something for each of the
        // millions of start bytes in a 20 MiB file could run out of room before throwing, so the
        // expected INVALID text shows that the refusal came first.
        const AddressSpaceCap cap(64 << 20);
        QCOMPARE(thrown([&] { AbiParser p(file, "x.ab1"); }), INVALID);
    }

    // The limits leave room: one entry at any step, and 65,536 entries of 28
    // bytes, are read; one more is refused.
    void directoryLimits()
    {
        // A step of 1 is accepted when the header claims a single entry. The same step with the
        // largest count is refused in the case above.
        const QByteArray one = craftedDirectory(200, 1, false, 1);
        QCOMPARE(AbiParser(one, "x.ab1").directory().size(), size_t(1));
        // 128 + 28 * 65536 = 1,835,136 bytes hold exactly 65,536 entries after the directory
        // offset. The next file is 28 bytes longer and claims one entry more.
        const QByteArray most = craftedDirectory(128 + 28 * 65536, 28, true, 65536);
        QCOMPARE(AbiParser(most, "x.ab1").directory().size(), size_t(65536));
        const QByteArray over = craftedDirectory(128 + 28 * 65537, 28, true, 65537);
        QCOMPARE(thrown([&] { AbiParser p(over, "x.ab1"); }), INVALID);
    }

    // Each row maps a single TAGX1 tag to its text. Numbers sit in six-character fields, each
    // followed by a space, ten to a line, so eleven shorts break before 11. A field widens for
    // longer numbers such as -2147483648. Floats keep six significant digits, so 12.34567 gives
    // 12.3457.
    void tagText_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("text");
        // Builds without a wrapper; the typedTag rows use the same plain layout.
        const auto one = [](const Build& fill) { return build(fill); };
        QTest::newRow("chars") << one([](AbifBuilder& b) { b.text("TAGX", 1, "hello world"); })
                               << QByteArray("hello world");
        QTest::newRow("chars end at a NUL")
            << one([](AbifBuilder& b) { b.text("TAGX", 1, QByteArray("ab\0cdef", 7)); })
            << QByteArray("ab");
        QTest::newRow("pstring") << one([](AbifBuilder& b) { b.pString("TAGX", 1, "Sample 7"); })
                                 << QByteArray("Sample 7");
        QTest::newRow("pstring padded with NULs")
            << one([](AbifBuilder& b) { b.pString("TAGX", 1, QByteArray("X\0\0\0\0\0", 6)); })
            << QByteArray("X");
        QTest::newRow("empty pstring") << one([](AbifBuilder& b) { b.pString("TAGX", 1, ""); })
                                       << QByteArray();
        QTest::newRow("short 5") << one([](AbifBuilder& b) { b.shorts("TAGX", 1, {5}); })
                                 << QByteArray("    5 ");
        QTest::newRow("short -1 is signed")
            << one([](AbifBuilder& b) { b.shorts("TAGX", 1, {-1, -32768}); })
            << QByteArray("   -1 -32768 ");
        QTest::newRow("eleven shorts")
            << one([](AbifBuilder& b) { b.shorts("TAGX", 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); })
            << QByteArray("    1     2     3     4     5     6     7     8     9    10 \n   11 ");
        // Three data bytes hold one whole short, 0x0007, and a stray byte that is not shown.
        QTest::newRow("shorts of an odd data size") << one([](AbifBuilder& b) {
            b.bytes("TAGX", 1, QByteArray("\x00\x07\x01", 3), 4);
        }) << QByteArray("    7 ");
        QTest::newRow("float") << one([](AbifBuilder& b) { b.floatValue("TAGX", 1, 12.34567f); })
                               << QByteArray("12.3457");
        QTest::newRow("float with exponent")
            << one([](AbifBuilder& b) { b.floatValue("TAGX", 1, -1.5e-7f); })
            << QByteArray("-1.5e-07");
        QTest::newRow("date reads year-month-day")
            << one([](AbifBuilder& b) { b.date("TAGX", 1, 2004, 3, 15); })
            << QByteArray("2004-03-15");
        // A year of 0, or a time of 0:00:00, yields empty text instead of a formatted value.
        QTest::newRow("date of year 0") << one([](AbifBuilder& b) { b.date("TAGX", 1, 0, 3, 15); })
                                        << QByteArray();
        QTest::newRow("time") << one([](AbifBuilder& b) { b.time("TAGX", 1, 9, 5, 30); })
                              << QByteArray("09:05:30");
        QTest::newRow("time 0:00:00") << one([](AbifBuilder& b) { b.time("TAGX", 1, 0, 0, 0); })
                                      << QByteArray();
        // the other plain types: numbers laid out as the 16-bit ones, C strings
        // as characters up to their NUL
        QTest::newRow("bytes are unsigned")
            << typedTag(1, 1, QByteArray("\x00\x07\xff", 3)) << QByteArray("    0     7   255 ");
        QTest::newRow("words are unsigned")
            << typedTag(3, 2, be16(65535) + be16(7)) << QByteArray("65535     7 ");
        QTest::newRow("long") << typedTag(5, 4, be32(16961)) << QByteArray("16961 ");
        QTest::newRow("longs are signed")
            << typedTag(5, 4, be32s({-1, -2147483648LL, 123456}))
            << QByteArray("   -1 -2147483648 123456 ");
        QTest::newRow("eleven longs")
            << typedTag(5, 4, be32s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100000}))
            << QByteArray("    1     2     3     4     5     6     7     8     9    10 \n100000 ");
        QTest::newRow("longs of an odd data size")
            << typedTag(5, 4, be32(7) + "\x01\x02\x03") << QByteArray("    7 ");
        QTest::newRow("no longs") << typedTag(5, 4, QByteArray()) << QByteArray();
        QTest::newRow("doubles") << typedTag(8, 8, be64(12.34567) + be64(-0.5) + be64(1e300))
                                 << QByteArray("12.3457  -0.5 1e+300 ");
        // Type 19 text stops at the first NUL, or at the end of the data when there is none. Types
        // 13 and 1024 give no text.
        QTest::newRow("cstring") << typedTag(19, 1, QByteArray("1st BASE\0", 9))
                                 << QByteArray("1st BASE");
        QTest::newRow("cstring without its NUL")
            << typedTag(19, 1, "Run4582") << QByteArray("Run4582");
        QTest::newRow("cstring ends at the first NUL")
            << typedTag(19, 1, QByteArray("CE\0xy\0", 6)) << QByteArray("CE");
        QTest::newRow("empty cstring") << typedTag(19, 1, QByteArray("\0", 1)) << QByteArray();
        QTest::newRow("cstring of no bytes") << typedTag(19, 1, QByteArray()) << QByteArray();
        QTest::newRow("other type: booleans") << typedTag(13, 1, "\x01") << QByteArray();
        QTest::newRow("other type: user data") << typedTag(1024, 1, "abcdef") << QByteArray();
        // 4 bytes or less stand in the entry, whatever they would mean as an offset
        QTest::newRow("inline data") << one([](AbifBuilder& b) { b.text("TAGX", 1, "\xff\xff\xff"); })
                                     << QByteArray("\xff\xff\xff");
    }

    // Tags are looked up by name followed by number, so the entry TAGX number 1 is TAGX1.
    void tagText()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, text);
        AbiParser p(file, "x.ab1");
        QCOMPARE(p.tagAsText("TAGX1"), text);
    }

    // Positions and sizes from the file are checked in 64 bits before
    // anything is read or allocated: every read outside the file is refused.
    void dataOutsideFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        const auto pbas = [](qint32 offset, qint32 size) {
            return [=](AbifBuilder& b) {
                auto& e = b.text("PBAS", 1, "ACGTACGTAC");
                e.dataOffset = offset;
                e.dataSize = size;
            };
        };
        QTest::newRow("negative data offset") << build(pbas(-8, 10));
        QTest::newRow("base + offset beyond int")
            << build(pbas(std::numeric_limits<qint32>::max() - 64, 10), true);
        QTest::newRow("negative data size") << build(pbas(128, -2));
        QTest::newRow("text of 2 GiB") << build(pbas(128, 0x7ffffff0));
        QTest::newRow("count x width beyond int") << build([](AbifBuilder& b) {
            b.text("FWO_", 1, "GATC");
            b.shorts("DATA", 9, {1, 2, 3, 4}).count = 0x40000001;
        });
        QTest::newRow("negative count") << build([](AbifBuilder& b) {
            b.bytes("PCON", 1, "abcdefgh").count = -1;
        });
        QTest::newRow("2 GiB of qualities") << build([](AbifBuilder& b) {
            b.bytes("PCON", 1, "abcdefgh").count = 0x7fffffff;
        });
        // 2 GiB claimed by tags the reader shows, of each plain type
        for (const qint16 type : {1, 3, 5, 8, 19}) {
            QTest::addRow("MCHN1 of type %d and 2 GiB", type) << build([=](AbifBuilder& b) {
                b.bytes("MCHN", 1, "abcdefgh", type).dataSize = 0x7ffffff8;
            });
        }
        // An offset of 1 MiB lies past these small files, even though the size, 8 bytes, is
        // modest.
        QTest::newRow("longs past the end") << build([](AbifBuilder& b) {
            auto& e = b.bytes("InVt", 1, be32(1500), 5);
            e.dataSize = 8;
            e.dataOffset = 1 << 20;
        });
        QTest::newRow("date past the end") << build([](AbifBuilder& b) {
            auto& e = b.date("RUND", 1, 2004, 3, 15);
            e.dataSize = 8;
            e.dataOffset = 1 << 20;
        });
    }

    void dataOutsideFile()
    {
        QFETCH(QByteArray, file);
        // Built before the cap, so parsing the directory is not limited; only readContents runs
        // under the cap.
        const auto c = chromat(file);
        // Sizes the file claims are tested before anything is allocated from
        // them: with little memory to spare, reading still ends in the
        // reader's refusal, not in an allocation failure.
        const AddressSpaceCap cap(256 << 20);
        QCOMPARE(thrown([&] { readContents(*c); }), DATA_ACCESS);
    }

    // Data of each plain type that end with the file read; one byte further
    // is refused, for the short tags listed as parameters too.
    void dataEndingWithTheFile_data()
    {
        // Each row gives a type, the data of a single TAGX1 entry, and the text getAllParameters
        // must report for it.
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("bytes") << 1 << QByteArray("\x01\x02\x03\x04\x05\x06", 6)
                               << QByteArray("    1     2     3     4     5     6 ");
        QTest::newRow("words") << 3 << (be16(1) + be16(2) + be16(3))
                               << QByteArray("    1     2     3 ");
        QTest::newRow("longs") << 5 << be32s({8500, -3}) << QByteArray(" 8500    -3 ");
        QTest::newRow("double") << 8 << be64(0.25) << QByteArray(" 0.25 ");
        QTest::newRow("cstring") << 19 << QByteArray("ABI-3730") << QByteArray("ABI-3730");
    }

    void dataEndingWithTheFile()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, text);
        AbifBuilder b;
        // The entry is built with its data in place. The trailer adds a second copy at the end of
        // the file for the patched offset to point at.
        b.bytes("TAGX", 1, data, qint16(type));
        b.trailer = data; // the last bytes of the file
        const QByteArray file = b.build();
        QVERIFY(file.endsWith(data));
        // With past at 0, the data offset points at the trailer, so the data end exactly with the
        // file. With past at 1 it moves one byte on and the last byte lies outside; six bytes, for
        // example, then start at file.size() - 5.
        for (const qint64 past : {0, 1}) {
            QByteArray patched = file;
            // The data offset field sits 20 bytes into the entry, where TUBE1's inline data stood.
            // With no wrapper the base is 0.
            qToBigEndian(qint32(file.size() - data.size() + past),
                         patched.data() + b.entryPosition(0) + 20);
            const auto c = chromat(patched);
            std::map<QByteArray, QByteArray> params;
            // getAllParameters reads every tag, so out-of-file data surface here as DATA_ACCESS.
            const QByteArray error = thrown([&] { c->getAllParameters(params); });
            QCOMPARE(error, past ? DATA_ACCESS : QByteArray());
            if (!past)
                QCOMPARE(params["TAGX1"], text);
        }
    }

    // Each of the eight trace getters reads the tag its dye's place in the
    // dye order gives (analysed DATA9-12, raw DATA1-4); every tag holds
    // values of its own, so a getter reading another dye's tag shows. A dye
    // the order lacks, or every dye of a file without one (a fragment-
    // analysis run), has no trace: DATA8 and DATA0 (a log of the run, or
    // whatever a file keeps there) are never read as one.
    void everyTraceGetterReadsItsTag_data()
    {
        QTest::addColumn<QByteArray>("order"); // "-": no FWO_1
        QTest::newRow("GATC") << QByteArray("GATC");
        QTest::newRow("ACGT") << QByteArray("ACGT");
        QTest::newRow("TGCA") << QByteArray("TGCA");
        QTest::newRow("C missing") << QByteArray("GATX");
        QTest::newRow("only G") << QByteArray("RGBY");
        QTest::newRow("empty dye order") << QByteArray("");
        QTest::newRow("no dye order") << QByteArray("-");
    }

    // DATA0 to DATA12 are filled with 100n, -100n and n, so each tag can be recognised. A dye at
    // place p reads analysed DATA(9+p) and raw DATA(1+p). With GATC, A at place 1 reads DATA10 and
    // DATA2.
    void everyTraceGetterReadsItsTag()
    {
        QFETCH(QByteArray, order);
        AbifBuilder b;
        if (order != "-")
            b.text("FWO_", 1, order);
        for (int n = 0; n <= 12; ++n)
            b.shorts("DATA", n, {qint16(100 * n), qint16(-100 * n), qint16(n)});
        const auto c = chromat(b.build());
        auto tagValues = [](int n) {
            return std::vector<int>{100 * n, -100 * n, n};
        };
        using Analysed = void (Chromat::*)(std::vector<unsigned short>&) const;
        using Raw = void (Chromat::*)(std::vector<short>&) const;
        const std::tuple<char, Analysed, Raw> getters[] = {
            {'A', &Chromat::getTraceA, &Chromat::getRawTraceA},
            {'C', &Chromat::getTraceC, &Chromat::getRawTraceC},
            {'G', &Chromat::getTraceG, &Chromat::getRawTraceG},
            {'T', &Chromat::getTraceT, &Chromat::getRawTraceT},
        };
        for (const auto& [base, analysed, raw] : getters) {
            // indexOf gives -1 for a dye missing from the order, and the "-" row forces -1 for
            // every dye.
            const int place = order == "-" ? -1 : int(order.indexOf(base));
            std::vector<unsigned short> a;
            (c.get()->*analysed)(a);
            std::vector<short> r;
            (c.get()->*raw)(r);
            if (place < 0) {
                QVERIFY2(a.empty() && r.empty(), QByteArray(1, base).constData());
                QCOMPARE(c->dataTagNumber(base, true), QByteArray());
                QCOMPARE(c->dataTagNumber(base, false), QByteArray());
                continue;
            }
            std::vector<int> expected = tagValues(place + 9);
            // Analysed values come back unsigned, so -100n is compared as its low 16 bits; -1000,
            // for example, is compared as 64536.
            QCOMPARE(std::vector<int>(a.begin(), a.end()),
                     (std::vector<int>{expected[0], expected[1] & 0xffff, expected[2]}));
            QCOMPARE(std::vector<int>(r.begin(), r.end()), tagValues(place + 1));
            QCOMPARE(c->dataTagNumber(base, false), QByteArray::number(place + 1));
        }
    }

    // With the order GATC, A is at place 1 and T at place 2. A's analysed tag is therefore DATA10,
    // and T's raw tag is DATA3.
    void traces()
    {
        AbifBuilder b;
        b.text("FWO_", 1, "GATC");
        for (int n = 1; n <= 12; ++n)
            b.shorts("DATA", n, {qint16(n), qint16(-n)});
        b.shorts("PLOC", 1, {3, -1});
        b.shorts("PCON", 1, {0x0102, 0x0304}, 4).count = 3; // read as 3 bytes, any type
        const auto c = chromat(b.build());

        QCOMPARE(c->dataTagNumber('A', true), QByteArray("10"));
        QCOMPARE(c->dataTagNumber('T', false), QByteArray("3"));
        // The vector starts with three values but the result holds two, so the getter replaces its
        // contents rather than appending.
        std::vector<unsigned short> a{7, 7, 7};
        c->getTraceA(a);
        QCOMPARE(a, (std::vector<unsigned short>{10, 65526}));
        std::vector<short> rawT;
        c->getRawTraceT(rawT);
        QCOMPARE(rawT, (std::vector<short>{3, -3}));

        std::vector<int> peaks{42};
        c->getPeakLocations(peaks); // appended, widened without sign
        // The -1 in PLOC1 comes back as 65535, after the 42 already in the vector.
        QCOMPARE(peaks, (std::vector<int>{42, 3, 65535}));
        std::vector<unsigned char> q;
        c->getQualities(q);
        // The shorts 0x0102 and 0x0304 are stored as the bytes 1 2 3 4, and the count of 3 keeps
        // the first three.
        QCOMPARE(q, (std::vector<unsigned char>{1, 2, 3}));
    }

    // S/N% values follow the dye order, while the text lists A, C, G, T. GATC with 100..400 gives
    // G = 100, A = 200, T = 300, C = 400. A dye without a value is left out, yet C absent from
    // GATG shows as C = 0, and the repeated G takes the first value, 100.
    void signalStrengths_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("dye order GATC") << QByteArray("GATC") << QList<int>{100, 200, 300, 400}
                                        << QByteArray("A = 200, C = 400, G = 100, T = 300");
        QTest::newRow("a value short") << QByteArray("GATC") << QList<int>{100, 200, 300}
                                       << QByteArray("A = 200, G = 100, T = 300");
        QTest::newRow("a dye twice, one missing")
            << QByteArray("GATG") << QList<int>{100, 200, 300, 400}
            << QByteArray("A = 200, C = 0, G = 100, T = 300");
        QTest::newRow("no values") << QByteArray("GATC") << QList<int>{} << QByteArray();
    }

    void signalStrengths()
    {
        QFETCH(QByteArray, order);
        QFETCH(QList<int>, values);
        QFETCH(QByteArray, text);
        AbifBuilder b;
        b.text("FWO_", 1, order);
        if (!values.isEmpty()) {
            std::vector<qint16> v(values.begin(), values.end());
            b.shorts("S/N%", 1, v);
        }
        QCOMPARE(chromat(b.build())->getSignalStrengths(), text);
    }

    void runTimes_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("date and time") << 2004 << 9 << QByteArray("2004-03-15 09:05:30");
        QTest::newRow("year 0") << 0 << 9 << QByteArray(" 09:05:30");
        QTest::newRow("no time") << 2004 << -1 << QByteArray("2004-03-15 ");
        QTest::newRow("neither") << 0 << -1 << QByteArray();
    }

    // The tags are number 2, which are read as the run's stop. Nothing is at number 1, so the
    // start is empty. A year of 0 drops the date but keeps the separating space, and a missing
    // time leaves that space trailing.
    void runTimes()
    {
        QFETCH(int, year);
        QFETCH(int, hour);
        QFETCH(QByteArray, text);
        AbifBuilder b;
        b.date("RUND", 2, year, 3, 15);
        if (hour >= 0)
            b.time("RUNT", 2, hour, 5, 30);
        const auto c = chromat(b.build());
        QCOMPARE(c->getRunStop(), text);
        QCOMPARE(c->getRunStart(), QByteArray());
    }

    // MODL reads as MODL text rather than 1001, so the gel name comes from GELN and GELP is not
    // used.
    void runInformation()
    {
        AbifBuilder b;
        const char* keys[] = {"MCHN", "MODL", "SMPL", "TUBE", "GELN", "CMNT", "PDMF",
                              "MTXF", "S/N%", "SPAC", "LANE", "NLNE", "RUND", "RUNT"};
        for (const char* key : keys)
            b.text(key, 1, QByteArray(key) + " text");
        b.text("GELP", 1, "C:\\gels\\run7");
        const auto c = chromat(b.build());
        ChromatContents r = readContents(*c);
        // signal strengths and run times have rules of their own
        const QList<QByteArray> expected = {"MCHN text", "MODL text", "SMPL text", "TUBE text",
                                            "GELN text", "CMNT text", "PDMF text", "MTXF text",
                                            r.texts[8], "SPAC text", "LANE text", "NLNE text",
                                            r.texts[12], r.texts[13]};
        QCOMPARE(QList<QByteArray>(r.texts.begin(), r.texts.end()), expected);
        QCOMPARE(r.typeName, QByteArray("ABIF"));
        QCOMPARE(r.fileName, QStringLiteral("fixture.ab1"));
    }

    void gelName_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("gel");
        QTest::newRow("1001 takes the path") << QByteArray("1001") << QByteArray("C:\\gels\\run7")
                                             << QByteArray("gels\\run7");
        QTest::newRow("1001 path without backslash")
            << QByteArray("1001") << QByteArray("run7") << QByteArray("run7");
        QTest::newRow("other model takes the name")
            << QByteArray("377") << QByteArray("C:\\gels\\run7") << QByteArray("gel name");
    }

    // For model 1001 the part of the path after its first backslash is used, so C:\gels\run7 gives
    // gels\run7. A path with no backslash is used whole. Other models use GELN.
    void gelName()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, gel);
        AbifBuilder b;
        b.text("MODL", 1, model);
        b.text("GELP", 1, path);
        b.text("GELN", 1, "gel name");
        QCOMPARE(chromat(b.build())->getGelName(), gel);
    }

    // An SMPL1 value already in the map is kept. A 100-byte text is left out while a 99-byte one
    // is added, a date of year 0 is added as an empty value, and a short appears in its
    // six-character field.
    void allParameters()
    {
        AbifBuilder b;
        b.text("SMPL", 1, "sample");
        b.text("BIG_", 1, QByteArray(100, 'x'));
        b.text("SMAL", 1, QByteArray(99, 'y'));
        b.date("RUND", 1, 0, 1, 1);
        b.shorts("LANE", 1, {5});
        std::map<QByteArray, QByteArray> params{{"SMPL1", "kept"}};
        chromat(b.build())->getAllParameters(params);
        const std::map<QByteArray, QByteArray> expected{{"SMPL1", "kept"},
                                                        {"SMAL1", QByteArray(99, 'y')},
                                                        {"RUND1", ""},
                                                        {"LANE1", "    5 "}};
        QCOMPARE(params, expected);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAbiParser)
#include "test_abiparser.moc"

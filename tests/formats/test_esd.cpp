/*
 * Tests EsdParser and EsdHeader on headers made by EsdBuilder, a zeroed 632-byte block filled at
 * fixed offsets in either byte order. The parser expects the "ESD1" mark 182 bytes before the end
 * of its data (632 - 450), so any bytes may precede the header; it reports whether the header is
 * little-endian, and formatFields renders each field as text into a map keyed by field name. Input
 * that is too short or has the mark elsewhere throws DataAccessException, and a failing EsdHeader
 * also clears its owner's valid flag.
 */
#include "dbyteparser.h"
#include "esdheader.h"
#include "exceptions.h"

#include <QTest>
#include <QtEndian>

#include <cstring>

using Fields = std::map<QByteArray, QByteArray>;

namespace {

// The 632-byte ESD header, big- or little-endian, marked "ESD1".
class EsdBuilder
{
public:
    // The mark is written at construction, so every built header is found unless a test pads or
    // trims it.
    explicit EsdBuilder(bool littleEndian) : mLittle(littleEndian)
    {
        putText(450, "ESD1");
    }

    EsdBuilder& putText(int offset, const QByteArray& text)
    {
        mHeader.replace(offset, text.size(), text);
        return *this;
    }
    EsdBuilder& putByte(int offset, unsigned char value)
    {
        mHeader[offset] = char(value);
        return *this;
    }
    // offset + 4 must stay within the 632 bytes, as the value is written straight into the buffer.
    EsdBuilder& putInt(int offset, quint32 value)
    {
        uchar* at = reinterpret_cast<uchar*>(mHeader.data()) + offset;
        if (mLittle)
            qToLittleEndian(value, at);
        else
            qToBigEndian(value, at);
        return *this;
    }
    EsdBuilder& putFloat(int offset, float value)
    {
        // The float's bit pattern goes through putInt so it shares the chosen byte order.
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        return putInt(offset, bits);
    }
    // Bytes in before sit ahead of the header, as trace data would; the header stays at the end,
    // where the parser looks.
    QByteArray build(const QByteArray& before = QByteArray()) const { return before + mHeader; }

private:
    bool mLittle;
    QByteArray mHeader = QByteArray(632, '\0');
};

Fields formatted(const EsdParser& parser)
{
    Fields fields;
    parser.header().formatFields(fields);
    return fields;
}

} // namespace

class TestEsd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        DByteParser::bigEndianHost = Q_BYTE_ORDER == Q_BIG_ENDIAN;
        // times render as local time
        qputenv("TZ", "UTC");
    }

    void readsEitherByteOrder_data()
    {
        QTest::addColumn<bool>("little");
        QTest::addColumn<float>("version");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<quint32>("dword");
        QTest::addColumn<quint32>("scanRate");
        QTest::addColumn<QByteArray>("fileType");
        QTest::addColumn<QByteArray>("rate");
        const QByteArray none;
        QTest::newRow("big-endian 1.0") << false << 1.0f << none << 0x100u << 0u
                                        << QByteArray("Processed") << QByteArray("1.75");
        QTest::newRow("little-endian 1.0") << true << 1.0f << none << 0x1u << 5u
                                           << QByteArray("Raw") << QByteArray("3.0");
        QTest::newRow("little-endian 1.1") << true << 1.1f << none << 0xFFu << 1u
                                           << QByteArray("Raw") << QByteArray("3.0");
        QTest::newRow("little-endian 100") << true << 100.0f << none << 0u << 0u
                                           << QByteArray("Processed") << QByteArray("1.75");
        QTest::newRow("big-endian 0, after trace data")
            << false << 0.0f << QByteArray(3000, '\x5a') << 0u << 0u << QByteArray("Processed")
            << QByteArray("1.75");
    }

    void readsEitherByteOrder()
    {
        QFETCH(bool, little);
        QFETCH(float, version);
        QFETCH(QByteArray, before);
        QFETCH(quint32, dword);
        QFETCH(quint32, scanRate);
        QFETCH(QByteArray, fileType);
        QFETCH(QByteArray, rate);

        EsdBuilder b(little);
        // 0xFFFFFFFF checks that Laser Index renders unsigned, as 4294967295 rather than -1.
        b.putText(0, "clone 7").putText(24, "spare").putFloat(54, 12.5f).putInt(74, 0xFFFFFFFFu);
        for (int i = 0; i < 16; ++i)
            b.putFloat(294 + 4 * i, i * 0.5f);
        // Each letter is followed by nine spaces in the 40-byte field; the formatted value keeps
        // only the letters, "ACGT".
        b.putText(358, QByteArray("A         C         G         T         "));
        for (int i = 0; i < 74; ++i)
            b.putByte(494 + i, (unsigned char)(i * 3));
        b.putText(574, "PLATE-0123456789AB") // all 18 bytes, no NUL
            .putInt(592, 77)
            .putInt(596, dword)
            .putFloat(604, version)
            .putInt(608, 0)
            .putInt(612, 1000000000)
            .putInt(620, scanRate)
            .putByte(625, 96)
            .putInt(628, 0x80000000u);

        const EsdParser parser(b.build(before), QStringLiteral("run.esd"));
        QVERIFY(parser.isValid());
        // reversedByteOrder() is expected to be true exactly for little-endian headers, whatever
        // precedes them.
        QCOMPARE(parser.reversedByteOrder(), little);

        const Fields f = formatted(parser);
        QCOMPARE(f.size(), size_t(53)); // 54 fields, "Unused" twice
        QCOMPARE(f.at("Sample Name"), QByteArray("clone 7"));
        QCOMPARE(f.at("Unused"), QByteArray("spare"));
        QCOMPARE(f.at("Run Voltage"), QByteArray("12.5"));
        QCOMPARE(f.at("Laser Index"), QByteArray("4294967295"));
        QCOMPARE(f.at("Spec Sep Mix"), QByteArray("0 0.5 1 1.5 2 2.5 3 3.5 4 4.5 5 5.5 6 6.5 7 7.5 "));
        QCOMPARE(f.at("Base Order"), QByteArray("ACGT"));
        QCOMPARE(f.at("Magic Number"), QByteArray("ESD1"));
        QByteArray reserved;
        for (int i = 0; i < 74; ++i)
            reserved += QByteArray::number(i * 3) + ' ';
        QCOMPARE(f.at("Reserved"), reserved);
        QCOMPARE(f.at("Plate ID"), QByteArray("PLATE-0123456789AB"));
        QCOMPARE(f.at("Run ID"), QByteArray());
        QCOMPARE(f.at("DWORD File"), fileType);
        // Six significant digits, so 1.1f renders as "1.1" and 100 as "100".
        QCOMPARE(f.at("Version"), QByteArray::number(double(version), 'g', 6));
        // Times 0 and 1000000000 seconds render in ctime's fixed format with its trailing newline.
        QCOMPARE(f.at("Run Start Time"), QByteArray("Thu Jan  1 00:00:00 1970\n"));
        QCOMPARE(f.at("Run Stop Time"), QByteArray("Sun Sep  9 01:46:40 2001\n"));
        QCOMPARE(f.at("Scan Rate"), rate);
        QCOMPARE(f.at("Num Capillaries"), QByteArray("96"));
        QCOMPARE(f.at("Capillary Usage"), QByteArray("0"));
        // 0x80000000 also renders unsigned, as 2147483648.
        QCOMPARE(f.at("Security Code"), QByteArray("2147483648"));
    }

    void formatKeepsTextsAlreadyThere()
    {
        const EsdParser parser(EsdBuilder(false).putText(0, "new").build(), QString());
        Fields f{{"Sample Name", "old"}};
        // An entry already in the map wins: the "old" sample name is not overwritten.
        parser.header().formatFields(f);
        QCOMPARE(f.at("Sample Name"), QByteArray("old"));
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray header = EsdBuilder(false).build();
        QTest::newRow("empty") << QByteArray();
        // Dropping the first byte leaves 631 bytes with the mark still 182 from the end, but too
        // short for a header.
        QTest::newRow("one byte short") << header.mid(1);
        // The last 200 bytes still put the mark 182 bytes from the end, yet the data is shorter
        // than a header.
        QTest::newRow("short, mark 182 from the end") << header.right(200);
        QTest::newRow("no mark") << QByteArray(632, '\0');
        // One appended byte moves the mark to 183 bytes from the end.
        QTest::newRow("mark misplaced by one")
            << (EsdBuilder(false).build() + QByteArray(1, '\0'));
        QTest::newRow("long file without mark") << QByteArray(5000, 'E');
    }

    void refused()
    {
        QFETCH(QByteArray, data);
        QVERIFY_THROWS_EXCEPTION(DataAccessException, EsdParser(data, QString()));

        // A failed read clears the owner's valid flag.
        EsdParser owner(EsdBuilder(false).build(), QString());
        QVERIFY(owner.isValid());
        QVERIFY_THROWS_EXCEPTION(DataAccessException, EsdHeader(data, &owner));
        QVERIFY(!owner.isValid());
    }
};

QTEST_GUILESS_MAIN(TestEsd)
#include "test_esd.moc"

/*
 * Checks DByteParser, which reads shorts, ints, floats, strings and arrays from a QByteArray
 * big-endian unless inverted, with a cursor that moves past each read. Single reads use and move
 * the cursor; counted reads take an explicit offset, resize the output vector and leave the cursor
 * after the last element. Each refused read throws DataAccessException and leaves the cursor and
 * the output as they were.
 */
#include "dbyteparser.h"
#include "exceptions.h"

#include <QTest>

#include <limits>

class TestDByteParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test here assumes the shared flag matches the real host order.
    void initTestCase() { DByteParser::bigEndianHost = Q_BYTE_ORDER == Q_BIG_ENDIAN; }

    void bigEndianValues()
    {
        // Bytes 01 02 read as 0x0102 = 258, 00 00 01 00 as 256, 41 45 00 00 as the float 12.3125
        // and ff fe as the signed short -2, twelve bytes in all.
        const QByteArray bytes("\x01\x02\x00\x00\x01\x00\x41\x45\x00\x00\xff\xfe", 12);
        DByteParser p(bytes, 0);
        unsigned short s = 0;
        int i = 0;
        float f = 0;
        short neg = 0;
        p.readShort(s);
        QCOMPARE(s, 258);
        p.readInt(i);
        QCOMPARE(i, 256);
        p.readFloat(f);
        QCOMPARE(f, 12.3125f);
        p.readShort(neg);
        QCOMPARE(neg, short(-2));
        QCOMPARE(p.offset(), 12);
    }

    // One int fills the four bytes exactly, so the cursor reaches 4, the size, and the next
    // one-byte read must fail without touching b or the cursor.
    void exactFitThenFailure()
    {
        const QByteArray bytes("\x00\x01\x02\x03", 4);
        DByteParser p(bytes, 0);
        int v = 0;
        p.readInt(v);
        QCOMPARE(p.offset(), 4);
        unsigned char b = 7;
        QVERIFY_THROWS_EXCEPTION(DataAccessException, p.readByte(b));
        QCOMPARE(b, 7);
        QCOMPARE(p.offset(), 4);
    }

    void refusedReadsChangeNothing_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<qint64>("count");
        QTest::newRow("past end") << 9 << qint64(1);
        QTest::newRow("negative offset") << -2 << qint64(1);
        QTest::newRow("negative count") << 0 << qint64(-1);
        QTest::newRow("count too large") << 0 << qint64(6);
        // Twice this count overflows qint64, so the byte size must be refused rather than
        // computed.
        QTest::newRow("overflowing product") << 0 << std::numeric_limits<qint64>::max() / 2 + 1;
    }

    void refusedReadsChangeNothing()
    {
        QFETCH(int, offset);
        QFETCH(qint64, count);
        const QByteArray bytes(10, '\x01');
        DByteParser p(bytes, 3);
        std::vector<unsigned short> shorts{1, 2, 3};
        std::vector<unsigned char> raw{9};
        QVERIFY_THROWS_EXCEPTION(DataAccessException, p.readShorts(offset, shorts, count));
        // Huge counts pass unchanged because doubling them would overflow here; small ones are
        // doubled so the byte read asks for the same bytes as the short read.
        const qint64 byteCount = count > 1000 ? count : count * 2; // as many bytes as the shorts
        QVERIFY_THROWS_EXCEPTION(DataAccessException, p.readByteArray(offset, raw, byteCount));
        QCOMPARE(shorts, (std::vector<unsigned short>{1, 2, 3}));
        QCOMPARE(raw, (std::vector<unsigned char>{9}));
        QCOMPARE(p.offset(), 3);

        DByteParser single(bytes, offset);
        short s = 5;
        // A single short needs two bytes of the ten, so only offsets above 8 or below 0 fail; rows
        // with offset 0 are not checked.
        if (offset < 0 || offset > 8) {
            QVERIFY_THROWS_EXCEPTION(DataAccessException, single.readShort(s));
            QCOMPARE(s, short(5));
        }
    }

    void countedReads()
    {
        const QByteArray bytes("\x00\x05\xff\xff\x00\x00\x00\x07", 8);
        DByteParser p(bytes, 0);
        std::vector<unsigned short> u{4, 4, 4, 4, 4};
        // u shrinks from five elements to two, 00 05 and ff ff give 5 and 65535, and the cursor
        // stops at 0 + 2*2 = 4.
        p.readShorts(0, u, 2);
        QCOMPARE(u, (std::vector<unsigned short>{5, 65535}));
        QCOMPARE(p.offset(), 4);
        std::vector<short> s;
        p.readSignedShorts(2, s, 1);
        QCOMPARE(s, (std::vector<short>{-1}));
        std::vector<int> ints;
        p.readInts(4, ints, 1);
        QCOMPARE(ints, (std::vector<int>{7}));
        QCOMPARE(p.offset(), 8);

        // count 0 at the end moves the cursor there and empties the vector
        p.readShorts(8, u, 0);
        QVERIFY(u.empty());
        QCOMPARE(p.offset(), 8);
        // Offset 8 equals the size and is accepted for count 0, but 9 lies past the end and is
        // refused though nothing would be read.
        QVERIFY_THROWS_EXCEPTION(DataAccessException, p.readShorts(9, u, 0));
    }

    void stringsAndZeroLengths()
    {
        const QByteArray bytes("ab\0cd", 5);
        DByteParser p(bytes, 0);
        char buf[8];
        p.readBytes(buf, 0);
        QCOMPARE(buf[0], '\0');
        QCOMPARE(p.offset(), 0);
        QByteArray s("junk");
        // A zero-length read clears s; the five-byte read keeps the embedded NUL, so s has size 5
        // and cutAtNul trims it to "ab".
        p.readString(s, 0);
        QVERIFY(s.isEmpty());
        p.readString(s, 5);
        QCOMPARE(s.size(), 5);
        QCOMPARE(cutAtNul(s), QByteArray("ab"));
        QVERIFY_THROWS_EXCEPTION(DataAccessException, p.readBytes(buf, 1));
        DByteParser q(bytes, 1);
        QVERIFY_THROWS_EXCEPTION(DataAccessException, q.readBytes(buf, -1));
    }

    void emptyAndMissingArrays()
    {
        const QByteArray empty;
        DByteParser p(empty, 0);
        unsigned char b;
        QVERIFY_THROWS_EXCEPTION(DataAccessException, p.readByte(b));
        DByteParser none(static_cast<const QByteArray*>(nullptr), 0);
        std::vector<unsigned char> v;
        // With no array at all even a zero-count read throws, unlike the zero-count read at the
        // end of real data in countedReads.
        QVERIFY_THROWS_EXCEPTION(DataAccessException, none.readByteArray(0, v, 0));
    }

    void invertedByteOrder()
    {
        const QByteArray bytes("\x01\x02\x01\x02", 4);
        DByteParser p(bytes, 0);
        // After inverting, both the cursor read and the counted read take the low byte first: 01
        // 02 gives 0x0201.
        p.invertByteOrder();
        unsigned short s;
        p.readShort(s);
        QCOMPARE(s, 0x0201);
        std::vector<unsigned short> v;
        p.readShorts(2, v, 1);
        QCOMPARE(v.front(), 0x0201);
    }
};

QTEST_GUILESS_MAIN(TestDByteParser)
#include "test_dbyteparser.moc"

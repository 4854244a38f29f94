/*
 * Checks the embedded image table and the lookup built on it. Every record of gEmbeddedImages is
 * compared in turn with kTable, and every key is fetched through imageFromMimeSource and
 * pixmapFromMimeSource. Unknown keys must give null images and warn. Repeated lookups must share
 * one decoded image, and that cache must go when gImageFactory is removed and reinstalled.
 * decodeEmbeddedImage is also driven directly with a small hand-made record and with damaged
 * copies of it.
 */
#include "embeddedimages.h"

#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace {

// One row per table record: the lookup key, the decoded size in pixels, and whether the decoded
// image must have an alpha channel.
struct Expected
{
    const char* key;
    int width;
    int height;
    bool alpha;
};

// Every image of the table, in storage order.
const Expected kTable[] = {
    {"BaseCalls_s.PNG", 20, 20, true}, {"BaseCallsA_s.PNG", 20, 20, true},
    {"BaseCallsD_s.PNG", 20, 20, true}, {"BaseCallsDn1_S.png", 20, 20, true},
    {"BaseNumbers_s.PNG", 20, 20, true}, {"BaseNumbersA_s.PNG", 20, 20, true},
    {"BaseNumbersD_s.PNG", 20, 20, true}, {"BaseNumbersDn1_S.png", 20, 20, true},
    {"ChromatInfo_s.PNG", 20, 20, true}, {"ChromatInfoA_s.PNG", 20, 20, true},
    {"ChromatInfoD_s.PNG", 20, 20, true}, {"ChromatInfoDn1_S.png", 20, 20, true},
    {"Quality_s.PNG", 20, 20, true}, {"QualityA_s.PNG", 20, 20, true},
    {"QualityD_s.PNG", 20, 20, true}, {"QualityDn1_S.png", 20, 20, true},
    {"StandardView_s.PNG", 20, 20, true}, {"StandardViewA_s.PNG", 20, 20, true},
    {"StandardViewD_s.PNG", 20, 20, true}, {"StandardViewDn1_S.png", 20, 20, true},
    {"WrappedView_s.PNG", 20, 20, true}, {"WrappedViewA_s.PNG", 20, 20, true},
    {"WrappedViewD_s.PNG", 20, 20, true}, {"WrappedViewDn1_S.png", 20, 20, true},
    {"fileopen_s.PNG", 20, 20, true}, {"fileopenA_s.PNG", 20, 20, true},
    {"fileopenDn1_S.png", 20, 20, true},
    {"Print_s.PNG", 20, 20, true}, {"PrintA_s.PNG", 20, 20, true},
    {"PrintD_s.PNG", 20, 20, true}, {"PrintDn1_s.PNG", 20, 20, true},
    {"Save_S.PNG", 20, 20, true}, {"SaveA_S.PNG", 20, 20, true},
    {"SaveD_S.PNG", 20, 20, true}, {"SaveDn1_S.PNG", 20, 20, true},
    {"Win_App_16.PNG", 16, 16, true},
    {"RevComp_S.PNG", 20, 20, true}, {"RevCompA_S.PNG", 20, 20, true},
    {"RevCompD_S.PNG", 20, 20, true}, {"RevCompDn1_S.PNG", 20, 20, true},
    {"TinyDovrenta_G.PNG", 73, 28, false}, {"TinyDovrentaA_G.PNG", 73, 28, false},
    {"BaseCalls.PNG", 28, 28, true}, {"BaseCallsDn1.png", 28, 28, true},
    {"BaseCallsA.PNG", 28, 28, true}, {"BaseCallsD.PNG", 28, 28, true},
    {"BaseNumbers.PNG", 28, 28, true}, {"BaseNumbersDn1.png", 28, 28, true},
    {"BaseNumbersA.PNG", 28, 28, true}, {"BaseNumbersD.PNG", 28, 28, true},
    {"ChromatInfo.PNG", 28, 28, true}, {"ChromatInfoDn1.png", 28, 28, true},
    {"ChromatInfoA.PNG", 28, 28, true}, {"ChromatInfoD.PNG", 28, 28, true},
    {"Quality.PNG", 28, 28, true}, {"QualityDn1.png", 28, 28, true},
    {"QualityA.PNG", 28, 28, true}, {"QualityD.PNG", 28, 28, true},
    {"StandardView.PNG", 28, 28, true}, {"StandardViewDn1.png", 28, 28, true},
    {"StandardViewA.PNG", 28, 28, true}, {"StandardViewD.PNG", 28, 28, true},
    {"WrappedView.PNG", 28, 28, true}, {"WrappedViewDn1.png", 28, 28, true},
    {"WrappedViewA.PNG", 28, 28, true}, {"WrappedViewD.PNG", 28, 28, true},
    {"fileopen.PNG", 28, 28, true}, {"fileopenDn1.png", 28, 28, true},
    {"fileopenA.PNG", 28, 28, true},
    {"OriginArrowPic.PNG", 26, 18, true},
    {"mrv.PNG", 349, 235, false},
    {"Dovrenta.PNG", 136, 25, false},
    {"tinyDovrenta2.PNG", 73, 28, true},
    {"tinyDovrenta2_Dn1.png", 73, 28, false},
    {"tinyDovrenta2A.PNG", 73, 28, true},
    {"splash.PNG", 320, 240, false},
    {"logo.PNG", 208, 77, true},
    {"Print.PNG", 28, 28, true}, {"PrintDn1.PNG", 28, 28, true},
    {"PrintA.PNG", 28, 28, true}, {"PrintD.PNG", 28, 28, true},
    {"Save.PNG", 28, 28, true}, {"SaveDn1.PNG", 28, 28, true},
    {"SaveA.PNG", 28, 28, true}, {"SaveD.PNG", 28, 28, true},
    {"RevComp.PNG", 28, 28, true}, {"RevCompDn1.PNG", 28, 28, true},
    {"RevCompA.PNG", 28, 28, true}, {"RevCompD.PNG", 28, 28, true},
};

// The exact warning a failed lookup prints. QTest::ignoreMessage fails the test when the message
// does not appear, so passing this text also asserts that the warning is printed.
QString notFound(const QString& key)
{
    return QStringLiteral("imageFromMimeSource: cannot find image \"%1\" among the embedded images")
        .arg(key);
}

// Counts unique QRgb values by putting every pixel into a set; a blank or single-colour image
// gives 1.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// A record over pixel bytes given as blue, green, red, alpha per pixel.
struct Fixture
{
    // Owns the bytes that record.data points into, so the record is only usable while this array
    // is alive and unmoved.
    QByteArray compressed;
    EmbeddedImage record;
};

// qCompress puts a 4-byte big-endian length before the zlib stream, the same layout the table test
// checks on real records.
Fixture fixture(int width, int height, const QByteArray& pixels, bool alpha)
{
    Fixture f;
    f.compressed = qCompress(pixels);
    f.record = {width, height, 32, reinterpret_cast<const unsigned char*>(f.compressed.constData()),
                static_cast<unsigned long>(f.compressed.size()), 0, nullptr, alpha, "fixture"};
    return f;
}

// Four pixels, each stored as blue, green, red, alpha. The length is given explicitly because the
// literal holds nul bytes that would otherwise end it.
const QByteArray kFourPixels("\x10\x20\x30\x40" "\xff\x00\x00\x80"
                             "\x00\xff\x00\xff" "\x00\x00\xff\x00", 16);

} // namespace

class TestEmbeddedImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installedAtStartUp()
    {
        // Nothing in this test installed it: static initialisation did.
        QVERIFY(gImageFactory != nullptr);
    }

    // Reaching the terminator right after the last kTable row also proves the table has exactly as
    // many records as kTable lists.
    void tableRecordsInStorageOrder()
    {
        const EmbeddedImage* record = gEmbeddedImages;
        for (const Expected& expected : kTable) {
            QVERIFY2(record->data != nullptr, expected.key);
            QCOMPARE(record->name, expected.key);
            QCOMPARE(record->width, expected.width);
            QCOMPARE(record->height, expected.height);
            QCOMPARE(record->alpha, expected.alpha);
            QCOMPARE(record->depth, 32);
            QCOMPARE(record->numColors, 0);
            QVERIFY(record->colorTable == nullptr);
            // qCompress format: the big-endian length of the pixel data first.
            QVERIFY(record->compressed > 4);
            // For a 20 by 20 image the stored length must be 20 * 20 * 4 = 1600 bytes.
            QCOMPARE(qFromBigEndian<quint32>(record->data),
                     quint32(expected.width * expected.height * 4));
            ++record;
        }
        // The table ends with a record whose pointers are null and whose sizes are zero.
        QVERIFY(record->data == nullptr);
        QVERIFY(record->name == nullptr);
        QCOMPARE(record->width, 0);
        QCOMPARE(record->compressed, 0ul);
    }

    void everyKeyServesItsImage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        for (const Expected& e : kTable)
            QTest::newRow(e.key) << QString::fromUtf8(e.key) << QSize(e.width, e.height) << e.alpha;
    }

    void everyKeyServesItsImage()
    {
        QFETCH(QString, key);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);

        const QImage image = imageFromMimeSource(key);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        QCOMPARE(image.hasAlphaChannel(), alpha);
        // Painted, not blank; an image with alpha has a see-through background.
        QVERIFY(distinctColours(image) > 8);
        if (alpha) {
            // At least one fully transparent pixel must exist; both loops stop at the first one
            // found.
            bool transparent = false;
            for (int y = 0; y < image.height() && !transparent; ++y)
                for (int x = 0; x < image.width() && !transparent; ++x)
                    transparent = qAlpha(image.pixel(x, y)) == 0;
            QVERIFY(transparent);
        }
        // The pixmap comes from the same lookup, so only its size is compared.
        QCOMPARE(pixmapFromMimeSource(key).size(), size);
    }

    void unknownKeysGiveNothing_data()
    {
        QTest::addColumn<QString>("key");
        // Keys must match exactly: changes of case, added spaces or a directory prefix all miss
        // "Quality.PNG".
        QTest::newRow("other letter case") << QStringLiteral("quality.png");
        QTest::newRow("upper case") << QStringLiteral("QUALITY.PNG");
        QTest::newRow("extension case") << QStringLiteral("Quality.png");
        QTest::newRow("trailing space") << QStringLiteral("Quality.PNG ");
        QTest::newRow("with a directory") << QStringLiteral("images/Quality.PNG");
        QTest::newRow("not in the table") << QStringLiteral("Missing.PNG");
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("null") << QString();
    }

    void unknownKeysGiveNothing()
    {
        QFETCH(QString, key);
        QVERIFY(findEmbeddedImage(key).isNull());
        QVERIFY(gImageFactory->data(key).isNull());
        // Empty and null keys are expected to give no warning. Each ignoreMessage covers one
        // message, so it is set again before the pixmap call.
        if (!key.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(notFound(key)));
        QVERIFY(imageFromMimeSource(key).isNull());
        if (!key.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(notFound(key)));
        QVERIFY(pixmapFromMimeSource(key).isNull());
    }

    void eachImageIsDecodedOnce()
    {
        const QImage first = imageFromMimeSource(QStringLiteral("splash.PNG"));
        const QImage second = imageFromMimeSource(QStringLiteral("splash.PNG"));
        // The same cache key and the same pixel pointer show that the second call returned the
        // cached image, not a new decode.
        QCOMPARE(second.cacheKey(), first.cacheKey());
        QCOMPARE(second.constBits(), first.constBits());

        // Decoding again makes new pixels with the same content.
        const QImage fresh = findEmbeddedImage(QStringLiteral("splash.PNG"));
        QVERIFY(fresh.cacheKey() != first.cacheKey());
        QCOMPARE(fresh, first);

        // A caller that paints on its copy leaves the cached image alone.
        QImage copy = imageFromMimeSource(QStringLiteral("splash.PNG"));
        // Filling detaches the copy from the shared pixels, so the cached image keeps both its
        // content and its key.
        copy.fill(Qt::red);
        QCOMPARE(imageFromMimeSource(QStringLiteral("splash.PNG")), fresh);
        QCOMPARE(imageFromMimeSource(QStringLiteral("splash.PNG")).cacheKey(), first.cacheKey());
    }

    void removingTheFactoryDropsItsImages()
    {
        const QString key = QStringLiteral("Quality.PNG");
        // Remembered so the image decoded after reinstalling can be told apart from the one cached
        // before.
        const qint64 before = imageFromMimeSource(key).cacheKey();

        removeEmbeddedImages();
        QVERIFY(gImageFactory == nullptr);
        // With no factory installed, the lookup warns and returns null.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(notFound(key)));
        QVERIFY(imageFromMimeSource(key).isNull());
        removeEmbeddedImages(); // harmless when nothing is installed

        installEmbeddedImages();
        MimeSourceFactory_Morvane* const factory = gImageFactory;
        QVERIFY(factory != nullptr);
        // A second install keeps the factory already in place rather than replacing it.
        installEmbeddedImages();
        QCOMPARE(gImageFactory, factory);
        const QImage again = imageFromMimeSource(key);
        QVERIFY(!again.isNull());
        // A new cache key shows the old cache went away with the removed factory. The factory is
        // left installed for the tests that follow.
        QVERIFY(again.cacheKey() != before);
    }

    void decodesPixelsLeastSignificantByteFirst()
    {
        const Fixture withAlpha = fixture(2, 2, kFourPixels, true);
        const QImage image = decodeEmbeddedImage(withAlpha.record);
        QCOMPARE(image.size(), QSize(2, 2));
        QVERIFY(image.hasAlphaChannel());
        // Each pixel's four bytes are read as a little-endian 32-bit 0xAARRGGBB word. Bytes 10 20
        // 30 40 give 0x40302010, and bytes 00 00 ff 00 give 0x00ff0000, whose alpha is 0.
        QCOMPARE(image.pixel(0, 0), 0x40302010u);
        QCOMPARE(image.pixel(1, 0), 0x800000ffu);
        QCOMPARE(image.pixel(0, 1), 0xff00ff00u);
        QCOMPARE(image.pixel(1, 1), 0x00ff0000u);

        // Without the alpha flag the alpha bytes are not used.
        const Fixture opaque = fixture(2, 2, kFourPixels, false);
        const QImage flat = decodeEmbeddedImage(opaque.record);
        QVERIFY(!flat.hasAlphaChannel());
        // Without alpha the fourth byte is replaced by 0xff, so 10 20 30 40 gives 0xff302010.
        QCOMPARE(flat.pixel(0, 0), 0xff302010u);
        QCOMPARE(flat.pixel(1, 1), 0xffff0000u);
    }

    void badRecordsDecodeToNothing_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("corrupt");
        // The stream holds 16 bytes: 2 by 3 needs 24 and 1 by 2 needs 8, so neither size matches.
        QTest::newRow("more pixels than data") << 2 << 3 << 32 << false;
        QTest::newRow("fewer pixels than data") << 1 << 2 << 32 << false;
        QTest::newRow("not 32 bits") << 2 << 2 << 8 << false;
        QTest::newRow("no width") << 0 << 2 << 32 << false;
        QTest::newRow("damaged stream") << 2 << 2 << 32 << true;
    }

    void badRecordsDecodeToNothing()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, depth);
        QFETCH(bool, corrupt);
        Fixture f = fixture(2, 2, kFourPixels, true);
        if (corrupt) {
            // Overwriting from byte 6 on keeps the 4-byte length and the 2-byte zlib header, so
            // only the compressed body is damaged.
            for (qsizetype i = 6; i < f.compressed.size(); ++i)
                f.compressed[i] = char(0x5a);
            // Writing through non-const operator[] may detach the array and move its bytes, so the
            // record's pointer is taken again.
            f.record.data = reinterpret_cast<const unsigned char*>(f.compressed.constData());
            // Damaged input makes qUncompress print a warning; the pattern accepts any message
            // that starts with its name.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^qUncompress")));
        }
        // Only the record's header fields change; the data stay the valid 2 by 2 stream unless
        // damaged above.
        f.record.width = width;
        f.record.height = height;
        f.record.depth = depth;
        QVERIFY(decodeEmbeddedImage(f.record).isNull());
    }
};

// QTEST_MAIN creates a GUI application object, which QPixmap needs before any pixmap can be made.
QTEST_MAIN(TestEmbeddedImages)
#include "test_embeddedimages.moc"

// Pixels written straight into the raster image (trace columns, letters and
// numbers, quality bars, the off-screen clear) against what the painter paints
// with direct writing switched off: the same pixels in every case, and the
// direct way taken only where the painter allows it.

#include "documents.h"
#include "letterstamps.h"
#include "offscreenpixmap.h"
#include "rasterpixels.h"
#include "recordingdevice.h"
#include "stripharness.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"

#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What is done to a painter before asking for its pixels.
enum PainterState { Plain, Clipped, Moved, MovedByHalf, Scaled, HalfOpaque, SourceMode,
                    // Each value stands for one setting applied to the painter before RasterPixels
                    // is built; Off differs by switching direct writing off for the whole process
                    // and leaving the painter untouched.
                    Antialiased, OpaqueBackground, Off };

// Runs paint twice, with direct writing on and off, and returns both images.
std::pair<QImage, QImage> bothWays(const std::function<QImage()>& paint)
{
    // The switch is process-wide, so the two images are painted one after the other: first with
    // direct writing on, then with it off.
    RasterPixels::setEnabled(true);
    const QImage direct = paint();
    RasterPixels::setEnabled(false);
    const QImage painted = paint();
    // Switched back on so that later rows and tests start with direct writing enabled, whichever
    // way this run left it.
    RasterPixels::setEnabled(true);
    return {direct, painted};
}

// A strip's request painted as the views paint it, with a vertical offset,
// copied out from column 25.
QImage paintRequest(TraceStripDrawer& strip, int x, int w, int yOffset)
{
    // The pixmap must reach two rows past the strip's bottom, less the rows the offset lifts it
    // by; for example, with mY 127 and offset 100 it needs 29 rows plus the strip's height.
    const int height = strip.mY + strip.mHeight + 2 - yOffset;
    // Grown and then cleared before every paint, so the copy never picks up pixels left by an
    // earlier request; the 50 extra columns leave 25 spare on each side of the copied range.
    enlargeOffscreenPixmap(w + 50, height, striptest::pixelRatio());
    clearOffscreenPixmap(w + 50, height);
    strip.paint(x, strip.mY, w, strip.mHeight, yOffset);
    return striptest::offscreenPart(QRect(25, 0, w, height));
}

} // namespace

// Every slot runs while mPixmap, a striptest::OffscreenPixmapScope, lives as a member of the test
// object.
class TestDirectPainting : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills the table that Qt Test runs the slot after it over, once per row.
    void onlyWherePixelsStayTheSame_data();
    void onlyWherePixelsStayTheSame();
    void analysedStrip_data();
    void analysedStrip();
    void heightsFollowTheScale();
    void rawStrip_data();
    void rawStrip();
    void labelsAcrossTheImageEdges_data();
    void labelsAcrossTheImageEdges();
    void textsWrittenDirectly_data();
    void textsWrittenDirectly();
    void views_data();
    void views();
    void printerStillGetsLines();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

// Valid rows are the plain painter on a pixmap, an RGB32 image or a premultiplied ARGB32 image,
// plus the RGB32 painter moved by whole pixels; every other format or setting must make
// RasterPixels invalid.
void TestDirectPainting::onlyWherePixelsStayTheSame_data()
{
    QTest::addColumn<int>("format");  // QImage::Format, or -1 for a pixmap
    QTest::addColumn<int>("state");   // what is done to the painter
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QPoint>("origin"); // area's top left when valid

    const int rgb32 = QImage::Format_RGB32;
    QTest::newRow("pixmap") << -1 << int(Plain) << true << QPoint(0, 0);
    QTest::newRow("RGB32 image") << rgb32 << int(Plain) << true << QPoint(0, 0);
    QTest::newRow("premultiplied image") << int(QImage::Format_ARGB32_Premultiplied) << int(Plain)
                                         << true << QPoint(0, 0);
    // translate(3, -2) puts device pixel (0, 0) at logical point (-3, 2), so the area starts there
    // while keeping the device's 40 by 30 size.
    QTest::newRow("moved by whole pixels") << rgb32 << int(Moved) << true << QPoint(-3, 2);
    QTest::newRow("unpremultiplied image") << int(QImage::Format_ARGB32) << int(Plain) << false
                                           << QPoint();
    QTest::newRow("16-bit image") << int(QImage::Format_RGB16) << int(Plain) << false << QPoint();
    QTest::newRow("clipped") << rgb32 << int(Clipped) << false << QPoint();
    QTest::newRow("moved by half a pixel") << rgb32 << int(MovedByHalf) << false << QPoint();
    QTest::newRow("scaled") << rgb32 << int(Scaled) << false << QPoint();
    QTest::newRow("half opaque") << rgb32 << int(HalfOpaque) << false << QPoint();
    QTest::newRow("source mode") << rgb32 << int(SourceMode) << false << QPoint();
    QTest::newRow("antialiased") << rgb32 << int(Antialiased) << false << QPoint();
    QTest::newRow("opaque background") << rgb32 << int(OpaqueBackground) << false << QPoint();
    QTest::newRow("switched off") << rgb32 << int(Off) << false << QPoint();
}

void TestDirectPainting::onlyWherePixelsStayTheSame()
{
    QFETCH(int, format);
    QFETCH(int, state);
    QFETCH(bool, valid);
    QFETCH(QPoint, origin);

    QPixmap pixmap(40, 30);
    pixmap.fill(Qt::white);
    QImage image(40, 30, format < 0 ? QImage::Format_RGB32 : QImage::Format(format));
    image.fill(Qt::white);
    QPainter painter;
    if (format < 0)
        painter.begin(&pixmap);
    else
        painter.begin(&image);
    switch (PainterState(state)) {
    case Plain: break;
    case Clipped: painter.setClipRect(0, 0, 40, 30); break;
    case Moved: painter.translate(3, -2); break;
    case MovedByHalf: painter.translate(0.5, 0); break;
    case Scaled: painter.scale(2, 2); break;
    case HalfOpaque: painter.setOpacity(0.5); break;
    case SourceMode: painter.setCompositionMode(QPainter::CompositionMode_Source); break;
    case Antialiased: painter.setRenderHint(QPainter::Antialiasing); break;
    case OpaqueBackground: painter.setBackgroundMode(Qt::OpaqueMode); break;
    // Off changes nothing on the painter; only the global switch, turned back on right after
    // construction, must make this RasterPixels invalid.
    case Off: RasterPixels::setEnabled(false); break;
    }
    // The validity checked below is settled here, when the object is built, so re-enabling direct
    // writing afterwards must not make an Off row valid.
    const RasterPixels pixels(&painter);
    RasterPixels::setEnabled(true);
    QCOMPARE(pixels.isValid(), valid);
    if (!valid)
        return;
    QCOMPARE(pixels.area(), QRect(origin, QSize(40, 30)));
    // A pixel written directly is the one the painter shows.
    QVERIFY(pixels.fill(QRect(origin + QPoint(5, 6), QSize(2, 1)), qRgb(0, 128, 0)));
    // Ending the painter before reading ensures that a pixmap's contents are final when converted
    // to an image.
    painter.end();
    const QImage result = format < 0 ? pixmap.toImage() : image;
    // The 2 by 1 fill at origin plus (5, 6) must land on device pixels (5, 6) and (6, 6) only; the
    // white (7, 6) and (5, 7) show it spreads no further right or down.
    QCOMPARE(QColor(result.pixel(5, 6)), QColor(0, 128, 0));
    QCOMPARE(QColor(result.pixel(6, 6)), QColor(0, 128, 0));
    QCOMPARE(QColor(result.pixel(7, 6)), QColor(Qt::white));
    QCOMPARE(QColor(result.pixel(5, 7)), QColor(Qt::white));
}

void TestDirectPainting::analysedStrip_data()
{
    QTest::addColumn<int>("scans");
    QTest::addColumn<double>("hScale");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("x");      // request, strip columns; -1 from the strip's end
    QTest::addColumn<int>("w");      // 0: the whole strip
    QTest::addColumn<bool>("extras"); // quality, selection, edited bases, baseline

    // Row names read hScale as scans per column: 8.0 puts eight scans in a column, 1.0 one, and
    // values below 1 spread a scan over several columns.
    QTest::newRow("coarsest, whole") << 16000 << 19.4 << 0 << 0 << 0 << false;
    QTest::newRow("coarsest, reverse, whole") << 16000 << 19.4 << 1 << 0 << 0 << true;
    QTest::newRow("coarsest, part") << 16000 << 19.4 << 0 << 301 << 200 << true;
    QTest::newRow("coarsest, at the start") << 16000 << 19.4 << 1 << 0 << 130 << false;
    QTest::newRow("coarsest, at the end") << 16000 << 19.4 << 0 << -1 << 130 << true;
    QTest::newRow("8 per pixel, reverse") << 8000 << 8.0 << 1 << 17 << 700 << true;
    QTest::newRow("2.5 per pixel") << 4000 << 2.5 << 0 << 0 << 0 << true;
    QTest::newRow("one per pixel, reverse, part") << 4000 << 1.0 << 1 << 1003 << 611 << false;
    QTest::newRow("middle scale") << 3000 << 0.7071895424836601 << 0 << 0 << 0 << true;
    QTest::newRow("finest scale, reverse") << 600 << 0.0756756756756757 << 1 << 2000 << 900 << true;
}

void TestDirectPainting::analysedStrip()
{
    QFETCH(int, scans);
    QFETCH(double, hScale);
    QFETCH(int, orientation);
    QFETCH(int, x);
    QFETCH(int, w);
    QFETCH(bool, extras);

    auto doc = striptest::makeLongDocument(scans, 5);
    // Every 41st base from base 3 is marked edited, alternating by index parity: 3 gets R, 44 gets
    // I, 85 gets R.
    for (size_t b = 3; b < doc->mEditStatus.size(); b += 41)
        doc->mEditStatus[b].status = b % 2 ? 'R' : 'I';
    striptest::StripOptions options;
    options.hScale = hScale;
    options.orientation = orientation;
    options.showQuality = extras;
    options.showBaseline = extras;
    striptest::AnalyzedRig rig(doc.get(), options);
    if (extras)
        rig.strip.mSelectionDrawer.setSelectionRange(orientation ? scans / 2 : scans / 3,
                                                     orientation ? scans / 3 : scans / 2);
    if (w == 0)
        w = rig.strip.mWidth;
    if (x < 0)
        x = rig.strip.mWidth - w;

    const auto [direct, painted] = bothWays([&] { return rig.render(x, w); });
    QCOMPARE(direct, painted);
    // Without this check, two blank images would compare equal and the test would pass while
    // painting nothing.
    QVERIFY(!striptest::isBlank(direct));

    // A row further down, as the wrapped view paints its later rows.
    options.y = 127;
    striptest::AnalyzedRig lower(doc.get(), options);
    // Drawn at y 127 and lifted by 100, the strip lands at row 27 of the offscreen pixmap, so
    // direct writes must carry both the row and the offset.
    const auto [directLower, paintedLower] =
        bothWays([&] { return paintRequest(lower.strip, x, w, 100); });
    QCOMPARE(directLower, paintedLower);
}

void TestDirectPainting::heightsFollowTheScale()
{
    // The trace band keeps the heights of the values it has met; a new
    // vertical scale or band height must not reuse them.
    auto doc = striptest::makeLongDocument(4000, 2);
    striptest::StripOptions options;
    options.hScale = 2.5;
    options.showBaseCalls = options.showBaseNums = false;
    striptest::AnalyzedRig rig(doc.get(), options);
    // Rendering once first lets the band collect heights at the default scale before the scale
    // changes.
    const QImage before = rig.render();
    // The same rig after the change must match a fresh rig built with vFactor 0.6, so any height
    // kept from the earlier scale shows up as a mismatch.
    rig.strip.setVScaleFactor(0.6);
    const QImage magnified = rig.render();
    QVERIFY(magnified != before);
    options.vFactor = 0.6;
    QCOMPARE(magnified, striptest::AnalyzedRig(doc.get(), options).render());

    // Height and scale change together here; the result must match a fresh rig built with both
    // settings.
    rig.strip.setHeight(90);
    rig.strip.setVScaleFactor(0.6);
    options.height = 90;
    QCOMPARE(rig.render(), striptest::AnalyzedRig(doc.get(), options).render());
}

void TestDirectPainting::rawStrip_data()
{
    QTest::addColumn<double>("hScale");
    QTest::newRow("coarsest") << 19.4;
    QTest::newRow("one per pixel") << 1.0;
    QTest::newRow("two pixels per scan") << 0.5;
}

void TestDirectPainting::rawStrip()
{
    QFETCH(double, hScale);

    auto chromat = FakeChromat::make(viewtest::acgt(500), 10, 12, 6000);
    // A fixed seed and a linear congruential step give the same noisy raw traces on every run.
    unsigned state = 7;
    for (auto* raw : {&chromat->rawA, &chromat->rawC, &chromat->rawG, &chromat->rawT}) {
        raw->resize(6000);
        for (short& v : *raw) {
            state = state * 1103515245u + 12345u;
            // state >> 16 modulo 3000, less 1000, yields values from -1000 to 1999, so the raw
            // traces also dip below zero.
            v = short(int(state >> 16) % 3000 - 1000);
        }
    }
    TraceData doc(chromat.get());
    striptest::RawRig rig(&doc, hScale);
    // At most 1500 columns are compared, whatever the scale makes the strip's width.
    const int w = std::min(rig.strip.mWidth, 1500);
    const auto [direct, painted] = bothWays([&] { return rig.render(0, w); });
    QCOMPARE(direct, painted);
    QVERIFY(!striptest::isBlank(direct));
}

void TestDirectPainting::labelsAcrossTheImageEdges_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("shift"); // image column of strip column 0
    QTest::addColumn<int>("yOffset");

    // A negative shift puts strip column 0 left of the image, so labels near the start are cut by
    // the left edge; a yOffset also cuts them at the top.
    QTest::newRow("left edge") << int(QImage::Format_RGB32) << -16 << 0;
    QTest::newRow("left and top edges") << int(QImage::Format_RGB32) << -20 << 6;
    QTest::newRow("transparent image") << int(QImage::Format_ARGB32_Premultiplied) << -14 << 3;
}

void TestDirectPainting::labelsAcrossTheImageEdges()
{
    // Letters, numbers and bars cut by the image's edges: what lies inside
    // is what the painter would paint there.
    QFETCH(int, format);
    QFETCH(int, shift);
    QFETCH(int, yOffset);

    auto doc = striptest::makeDocument(viewtest::acgt(40), {40, 20, 10, 30, 5, 60, 25, 40}, 4, 7);
    striptest::StripOptions options;
    options.hScale = 0.5;
    options.showQuality = true;
    striptest::AnalyzedRig rig(doc.get(), options);
    rig.strip.mBaseNumDrawer.setHScale(0.5);
    const auto [direct, painted] = bothWays([&] {
        QImage image(150, 140, QImage::Format(format));
        // The RGB32 image starts white and the premultiplied one transparent, so direct writes are
        // also compared on pixels with zero alpha.
        image.fill(format == QImage::Format_RGB32 ? qRgb(255, 255, 255) : qRgba(0, 0, 0, 0));
        QPainter painter(&image);
        painter.setFont(*rig.strip.mFont);
        // The strip's column -shift lands on image column 0.
        rig.strip.draw(&painter, -shift, 0, 150, rig.strip.mHeight, yOffset);
        painter.end();
        return image;
    });
    QCOMPARE(direct, painted);
    // Converted to RGB32 so the transparent image is judged like the white one; ink is required in
    // the top 30 rows.
    QVERIFY(!striptest::isBlank(direct.convertToFormat(QImage::Format_RGB32).copy(0, 0, 150, 30)));
}

void TestDirectPainting::textsWrittenDirectly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("letter") << QStringLiteral("G") << QColor(0, 0, 0) << QRect(20, 10, 9, 14);
    QTest::newRow("coloured letter") << QStringLiteral("a") << QColor(0, 128, 0)
                                     << QRect(3, 1, 9, 14);
    QTest::newRow("number") << QStringLiteral("1200") << QColor(0, 0, 0) << QRect(30, 12, 29, 12);
    // drawText clips a text wider than its rectangle.
    QTest::newRow("clipped number") << QStringLiteral("123456") << QColor(255, 0, 0)
                                    << QRect(30, 12, 20, 12);
}

void TestDirectPainting::textsWrittenDirectly()
{
    // The stamps are learnt from drawText and then blended without it, here
    // on a background of several colours; on a transformed painter they
    // refuse.
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(QRect, rect);

    const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBottom;
    QImage background(90, 40, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb(255 - 3 * x, 215 + y, x * y % 256));
    const QFont font = TraceStripDrawer::fittedFont();
    QImage expected = background, direct = background;
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QPen(colour, 0));
        painter.drawText(rect, flags, text);
    }
    TextStamps stamps;
    // Round one makes the stamps learn the glyphs through drawText; round two must reuse them, and
    // only the second round's image is compared.
    for (int round = 0; round < 2; ++round) { // learnt, then known
        direct = background;
        QPainter painter(&direct);
        painter.setFont(font);
        QVERIFY(stamps.begin(&painter, flags));
        // A single character goes through the char overload, longer text through the string
        // overload.
        if (text.size() == 1)
            QVERIFY(stamps.draw(rect, text.at(0).toLatin1(), colour.rgb()));
        else
            QVERIFY(stamps.draw(rect, text, colour.rgb()));
    }
    QCOMPARE(direct, expected);
    // Guards against both images matching only because nothing was drawn.
    QVERIFY(direct != background);

    QPainter moved(&direct);
    moved.translate(1, 0);
    // A one-pixel translation is enough to make begin refuse, and a later draw must refuse too.
    QVERIFY(!stamps.begin(&moved, flags));
    QVERIFY(!stamps.draw(rect, text, colour.rgb()));
}

void TestDirectPainting::views_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("hScale");

    QTest::newRow("standard, coarsest") << false << 0 << 19.4;
    QTest::newRow("standard, reverse, one per pixel") << false << 1 << 1.0;
    QTest::newRow("wrapped, coarsest") << true << 0 << 19.4;
    QTest::newRow("wrapped, reverse, middle scale") << true << 1 << 0.7071895424836601;
}

void TestDirectPainting::views()
{
    QFETCH(bool, wrapped);
    QFETCH(int, orientation);
    QFETCH(double, hScale);

    auto doc = striptest::makeLongDocument(20000, 9, 16);
    std::unique_ptr<TraceView> view;
    if (wrapped)
        view = std::make_unique<TraceViewWrapped>();
    else
        view = std::make_unique<TraceViewStandard>(nullptr, true);
    // The wrapped view gets 400 rows so that several strip rows are painted; the standard view
    // gets 200.
    QVERIFY(viewtest::showWithViewport(*view, 700, wrapped ? 400 : 200));
    view->mHScale = hScale;
    view->setTraceData(doc.get(), orientation);
    // Scrolling to sample 4000 makes the painted columns start well inside the document rather
    // than at scan 0.
    view->scrollToSample(4000);
    const auto [direct, painted] = bothWays([&] { return viewtest::grabViewport(*view); });
    QCOMPARE(direct, painted);
}

void TestDirectPainting::printerStillGetsLines()
{
    // On paper every trace segment is a wide line, and letters are text.
    auto doc = striptest::makeLongDocument(4000, 3);
    striptest::StripOptions options;
    options.hScale = 19.4;
    striptest::AnalyzedRig rig(doc.get(), options);
    RecordingDevice printer(2000, 300, 600, true);
    {
        QPainter painter(&printer);
        painter.setFont(*rig.strip.mFont);
        rig.strip.draw(&painter, 0, 0, rig.strip.mWidth, rig.strip.mHeight, 0);
    }
    // More than four recorded lines per strip column are required, so the traces on paper are not
    // reduced to fills or to pixels written directly.
    QVERIFY(printer.lines.size() > size_t(4 * rig.strip.mWidth));
    for (const RecordingDevice::Line& line : printer.lines)
        if (line.pen.color() != QColor(128, 128, 128))
            QCOMPARE(line.pen.width(), 2);
    // No fills at all may reach the printer, so neither direct pixels nor filled joins are used on
    // paper.
    QVERIFY(printer.fills.empty());
    QVERIFY(printer.texts.size() > 100);
}

QTEST_MAIN(TestDirectPainting)
#include "test_directpainting.moc"

#include "letterstamps.h"

#include "peakdrawer.h"

#include "drawcolors.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

bool LetterStamps::draw(QPainter* painter, const QRect& rect, char c)
{
    QPaintDevice* device = painter->device();
    // Laid out for device pixels one to one: on a scaled device (a device
    // pixel ratio other than 1) the painter draws the letter.
    if (!device || paintsOnPrinter(painter)
        || painter->deviceTransform().type() != QTransform::TxNone)
        return false;
    const QFont& font = painter->font();
    if (!mHaveFont || font != mFont || device->logicalDpiY() != mDpiY) {
        mFont = font;
        mDpiY = device->logicalDpiY();
        mHaveFont = true;
        mLineHeight = QFontMetricsF(font, device).height();
        mStamps.clear();
    }
    auto it = mStamps.find(c);
    if (it == mStamps.end()) {
        const QString text{QLatin1Char(c)};
        Stamp stamp;
        stamp.text.setText(text);
        stamp.text.setTextFormat(Qt::PlainText);
        stamp.text.prepare(QTransform(), font);
        stamp.width = QFontMetricsF(font, device).horizontalAdvance(text);
        it = mStamps.insert(c, stamp);
    }
    const Stamp& stamp = *it;
    if (stamp.width > rect.width() || mLineHeight > rect.height())
        return false;
    // Where drawText puts one line centred horizontally and at the bottom.
    const QPointF topLeft(rect.x() + (rect.width() - stamp.width) / 2,
                          rect.y() + (rect.height() - mLineHeight));
    painter->drawStaticText(topLeft, stamp.text);
    return true;
}

// ---- TextStamps

namespace {

// Qt's multiplication of the four channels of a pixel by a / 255.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// A glyph pixel of coverage c over dst: the source part byteMul(colour, c)
// plus what shows through, byteMul(dst, 255 - c).
inline quint32 blendOver(quint32 dst, quint32 source, quint32 keep)
{
    return source + byteMul(dst, keep);
}

// Pixels of a test background: every channel value, opaque, or (for an image
// with alpha) premultiplied with any alpha.
void fillPattern(QImage& image)
{
    quint32 state = 12345;
    auto next = [&state]() {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    const bool alpha = image.format() == QImage::Format_ARGB32_Premultiplied;
    for (int y = 0; y < image.height(); ++y) {
        quint32* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 v = next();
            row[x] = alpha && (x + y) % 3 == 0 ? qPremultiply(v) : v | 0xff000000u;
        }
    }
}

} // namespace

struct TextStamps::Stamp
{
    QRgb colour = 0;
    int width = 0;
    int height = 0;
    bool usable = false;
    // The pixels the text covers, relative to the rectangle's top left, as
    // runs along rows of an even number of pixels (padded with pixels that
    // blend to what lies beneath), and their bounding box.
    struct Run
    {
        int dx, dy, first, count;
    };
    std::vector<Run> runs;
    std::vector<quint32> source; // per pixel: byteMul(colour, coverage)
    std::vector<quint64> keep;   // per pixel: 255 - coverage, in each 16-bit quarter
    QRect box;
};

// Everything besides the text, its colour and its rectangle that decides the
// pixels of drawText, and the stamps learnt under it.
struct TextStamps::Context
{
    int dpiX = 0, dpiY = 0;
    QPainter::RenderHints hints;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QImage::Format format = QImage::Format_Invalid;
    int flags = 0;
    std::unordered_map<quint64, Stamp> letters; // by character, colour and size
    QHash<QString, std::vector<Stamp>> texts;   // by text
    size_t textCount = 0;
};

namespace {

// Contexts by their key; the stamps hold no font or pixmap, so that they may
// outlive the application object.
std::map<QString, std::unique_ptr<TextStamps::Context>>& stampContexts()
{
    static std::map<QString, std::unique_ptr<TextStamps::Context>> contexts;
    return contexts;
}

// Learns the pixels that drawText gives the text in a rectangle of the stamp's
// size in the painter's font, and checks that blending them on any background
// gives what drawText gives there.
void learnStamp(TextStamps::Stamp& stamp, const TextStamps::Context& context, const QFont& font,
                const QString& text)
{
    const int w = stamp.width, h = stamp.height;
    if (w <= 0 || h <= 0 || w > 512 || h > 512)
        return;
    // Room for ink beyond the rectangle.
    const int margin = std::max(w, h) + 8;
    QImage image(w + 2 * margin, h + 2 * margin, context.format);
    image.setDotsPerMeterX(qRound(context.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(context.dpiY / 0.0254));
    if (image.isNull() || image.logicalDpiX() != context.dpiX
        || image.logicalDpiY() != context.dpiY)
        return;
    const QRect rect(margin, margin, w, h);
    auto render = [&](QRgb colour) {
        QPainter painter(&image);
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(context.hints, true);
        painter.setLayoutDirection(context.direction);
        painter.setFont(font);
        painter.setPen(linePen(QColor::fromRgb(colour), 0));
        painter.drawText(rect, context.flags, text);
    };

    // Black on white shows the coverage of every pixel.
    image.fill(0xffffffffu);
    render(qRgb(0, 0, 0));
    std::vector<int> coverage(size_t(image.width()) * size_t(image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        const quint32* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 p = row[x];
            if (p == 0xffffffffu)
                continue;
            if (qRed(p) != qGreen(p) || qRed(p) != qBlue(p) || qAlpha(p) != 255 || x < 2
                || y == 0 || x >= image.width() - 2 || y == image.height() - 1)
                return; // coloured coverage, or ink that may reach further
            coverage[size_t(y) * size_t(image.width()) + size_t(x)] = 255 - qRed(p);
        }
    }
    const quint32 colour = RasterPixels::pixelOf(stamp.colour);
    for (int y = 0; y < image.height(); ++y) {
        const int* row = coverage.data() + size_t(y) * size_t(image.width());
        int from = 0;
        while (from < image.width() && !row[from])
            ++from;
        if (from == image.width())
            continue;
        int to = image.width() - 1;
        while (!row[to])
            --to;
        if ((to - from + 1) % 2)
            ++to; // the margin keeps this inside the image
        stamp.runs.push_back({from - margin, y - margin, int(stamp.source.size()), to - from + 1});
        for (int x = from; x <= to; ++x) {
            const quint32 c = quint32(row[x]);
            stamp.source.push_back(byteMul(colour, c));
            stamp.keep.push_back(quint64(255 - c) * 0x0001000100010001ull);
        }
        stamp.box |= QRect(from - margin, y - margin, to - from + 1, 1);
    }

    // The text in its colour on a background of every colour.
    fillPattern(image);
    QImage expected = image.copy();
    render(stamp.colour);
    for (const auto& run : stamp.runs) {
        quint32* p = reinterpret_cast<quint32*>(expected.scanLine(run.dy + margin)) + run.dx
                     + margin;
        for (int i = 0; i < run.count; ++i)
            p[i] = blendOver(p[i], stamp.source[size_t(run.first + i)],
                             quint32(stamp.keep[size_t(run.first + i)] & 0xff));
    }
    if (expected != image) {
        stamp.runs.clear();
        stamp.source.clear();
        stamp.keep.clear();
        return;
    }
    stamp.usable = true;
}

} // namespace

TextStamps::TextStamps() = default;

TextStamps::~TextStamps() = default;

bool TextStamps::begin(QPainter* painter, int flags)
{
    mContext = nullptr;
    mRecent.fill(nullptr);
    mPixels = RasterPixels(painter);
    if (!mPixels.isValid() || paintsOnPrinter(painter)
        || painter->deviceTransform().type() != QTransform::TxNone)
        return false;
    QPaintDevice* device = painter->device();
    Context probe;
    probe.dpiX = device->logicalDpiX();
    probe.dpiY = device->logicalDpiY();
    probe.hints = painter->renderHints();
    probe.direction = painter->layoutDirection();
    probe.format = mPixels.format();
    probe.flags = flags;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(painter->font().key())
                            .arg(probe.dpiX)
                            .arg(probe.dpiY)
                            .arg(int(probe.hints))
                            .arg(int(probe.direction))
                            .arg(int(probe.format))
                            .arg(flags);
    std::unique_ptr<Context>& context = stampContexts()[key];
    if (!context)
        context = std::make_unique<Context>(std::move(probe));
    mContext = context.get();
    mFont = painter->font();
    return true;
}

const TextStamps::Stamp* TextStamps::stampFor(const QRect& rect, const QString& text, QRgb colour,
                                              bool letter)
{
    auto fresh = [&](Stamp& stamp) {
        stamp.colour = colour;
        stamp.width = rect.width();
        stamp.height = rect.height();
        learnStamp(stamp, *mContext, mFont, text);
        return &stamp;
    };
    if (letter) {
        const quint64 key = quint64(quint8(text.at(0).toLatin1())) | quint64(colour & 0xffffff) << 8
                            | quint64(quint16(rect.width())) << 32
                            | quint64(quint16(rect.height())) << 48;
        auto [it, inserted] = mContext->letters.try_emplace(key);
        return inserted ? fresh(it->second) : &it->second;
    }
    std::vector<Stamp>& stamps = mContext->texts[text];
    for (const Stamp& stamp : stamps)
        if (stamp.colour == colour && stamp.width == rect.width()
            && stamp.height == rect.height())
            return &stamp;
    // Numbers are many; the stamps of those no longer shown go now and then.
    if (++mContext->textCount > 4096) {
        mContext->texts.clear();
        mContext->textCount = 1;
    }
    std::vector<Stamp>& slot = mContext->texts[text];
    slot.emplace_back();
    return fresh(slot.back());
}

bool TextStamps::draw(const QRect& rect, char c, QRgb colour)
{
    if (!mContext || qAlpha(colour) != 255)
        return false;
    const Stamp* stamp = mRecent[quint8(c)];
    if (!stamp || stamp->colour != colour || stamp->width != rect.width()
        || stamp->height != rect.height()) {
        if (rect.width() > 0xffff || rect.height() > 0xffff)
            return false;
        stamp = stampFor(rect, QString(QLatin1Char(c)), colour, true);
        mRecent[quint8(c)] = stamp;
    }
    if (!stamp->usable)
        return false;
    blend(*stamp, rect);
    return true;
}

bool TextStamps::draw(const QRect& rect, const QString& text, QRgb colour)
{
    if (!mContext || qAlpha(colour) != 255)
        return false;
    const Stamp* stamp = stampFor(rect, text, colour, false);
    if (!stamp->usable)
        return false;
    blend(*stamp, rect);
    return true;
}

void TextStamps::blend(const Stamp& stamp, const QRect& rect) const
{
    const QRect& area = mPixels.area();
    const int x = rect.x(), y = rect.y();
    const quint32* source = stamp.source.data();
    const quint64* keep = stamp.keep.data();
    if (!area.contains(stamp.box.translated(x, y))) {
        for (const Stamp::Run& run : stamp.runs)
            for (int i = 0; i < run.count; ++i) {
                const int px = x + run.dx + i, py = y + run.dy;
                if (!area.contains(px, py))
                    continue;
                quint32* p = mPixels.at(px, py);
                const size_t k = size_t(run.first + i);
                *p = blendOver(*p, source[k], quint32(keep[k] & 0xff));
            }
        return;
    }
    quint32* origin = mPixels.at(x, y);
    const qsizetype stride = mPixels.stride();
    for (const Stamp::Run& run : stamp.runs) {
        quint32* p = origin + run.dy * stride + run.dx;
        const quint32* s = source + run.first;
        const quint64* k = keep + run.first;
#ifdef __SSE2__
        // Two pixels at a time, each channel in 16 bits: the same arithmetic.
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi16(0x80);
        for (int i = 0; i < run.count; i += 2) {
            const __m128i d = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i)), zero);
            __m128i t =
                _mm_mullo_epi16(d, _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + i)));
            t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
            const __m128i shown = _mm_packus_epi16(t, zero);
            const __m128i sum = _mm_add_epi32(
                shown, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(p + i), sum);
        }
#else
        for (int i = 0; i < run.count; ++i)
            p[i] = blendOver(p[i], s[i], quint32(k[i] & 0xff));
#endif
    }
}

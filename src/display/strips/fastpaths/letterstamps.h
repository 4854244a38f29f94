#pragma once

// Pixel-exact fast paths of the label bands: base letters and numbers drawn
// from what drawText once gave them.
//
// Why: laying out a letter costs several times more than drawing it, and a
// strip at a coarse scale writes two thousand letters and numbers. Stamps are
// learnt from drawText itself and kept only where blending them gives its
// pixels on any background; elsewhere the painter draws the text.
//
// Guarded by: tests/display/strips/test_directpainting.cpp (texts both ways,
// across the image edges, in every painter state) and test_strippixels.cpp
// (strips against a painter moved by a pixel, which takes no stamps); timed
// by bench/display/bench_strippaint.cpp and bench_views.cpp.

#include "rasterpixels.h"

#include <QFont>
#include <QHash>
#include <QRgb>
#include <QStaticText>

#include <array>

class QPainter;
class QRect;

// Single characters drawn exactly as QPainter::drawText draws them centred at
// the bottom of a rectangle, with each character's layout kept between calls:
// laying a letter out costs several times more than drawing it, and a strip
// at a coarse scale writes more than a thousand letters.
class LetterStamps
{
public:
    // Draws c in rect when that can be done without laying it out again: on a
    // screen painter without a transformation, in the font the stamps were
    // made for (made anew when the font changes), and when the character fits
    // in the rectangle (drawText would clip it). Returns false, having drawn
    // nothing, otherwise.
    bool draw(QPainter* painter, const QRect& rect, char c);

private:
    struct Stamp
    {
        QStaticText text;
        qreal width = 0;
    };

    QFont mFont;
    int mDpiY = 0;
    bool mHaveFont = false;
    qreal mLineHeight = 0;
    QHash<char, Stamp> mStamps;
};

// Short texts (letters, numbers) drawn exactly as QPainter::drawText(rect,
// flags, text) draws them, without the painter: the pixels a text gets are
// learnt once from drawText (per text, colour, rectangle size, flags, font,
// resolution and render hints) and then blended straight into the image (see
// RasterPixels) at every place it is drawn. Blending a letter's few dozen
// pixels costs a fraction of drawing it through the painter, and a strip at a
// coarse scale writes two thousand letters. Only on an untransformed painter.
class TextStamps
{
public:
    TextStamps();
    ~TextStamps();
    TextStamps(const TextStamps&) = delete;
    TextStamps& operator=(const TextStamps&) = delete;

    // Prepares for drawing texts with these alignment flags through the
    // painter, in its current font. Returns false when its device cannot be
    // written directly: draw then draws nothing.
    bool begin(QPainter* painter, int flags);
    // Draws the text in rect in an opaque colour, as drawText with a solid
    // pen of that colour would; false, having drawn nothing, when it cannot
    // (the caller draws it through the painter). Valid until the painter's
    // state changes.
    bool draw(const QRect& rect, char c, QRgb colour);
    bool draw(const QRect& rect, const QString& text, QRgb colour);

    struct Stamp;
    struct Context;

private:
    const Stamp* stampFor(const QRect& rect, const QString& text, QRgb colour, bool letter);
    void blend(const Stamp& stamp, const QRect& rect) const;

    QFont mFont; // the painter's when begin was called
    Context* mContext = nullptr;
    RasterPixels mPixels;
    // The stamp last used for each character.
    std::array<const Stamp*, 256> mRecent{};
};

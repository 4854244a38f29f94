#pragma once

#include "letterstamps.h"
#include "tracedrawer.h"

class QRect;

// Common part of the bands that write labels under the traces.
class LabelBand : public TraceDrawer
{
public:
    using TraceDrawer::TraceDrawer;

protected:
    // Whether the band has anything to draw: a document with an analysed A
    // trace.
    bool haveTraces() const;
    // The label offsets of a request that get labels: the visible offsets
    // (with the strip's x origin) within the strip's label limits, offset -1
    // with offset 0 where the strip labels it.
    void labelOffsets(int x, int w, int& first, int& last) const;
    // The label rectangle centred on the x of an offset: as wide as
    // textWidth, as high as the band, its top dy pixels below the band's top.
    QRect labelRect(int offset, int textWidth, int xOffset, int yOffset, int dy) const;
    // Text in a label rectangle: centred, at the bottom.
    static void drawLabel(QPainter* painter, const QRect& rect, const QString& text);
    // Prepares mTexts for writing labels directly through this painter, in
    // its current font; false when it cannot.
    bool beginLabels(QPainter* painter);
    // A label in black: written directly when beginLabels allowed it, else
    // drawn by the painter (which must have a black pen).
    void drawBlackLabel(QPainter* painter, bool direct, const QRect& rect, const QString& text);

    TextStamps mTexts;
};

// The base letters under their peaks, in their colours; replaced and inserted
// bases bold and underlined, an inserted base with a small black mark above.
class BaseCallDrawer : public LabelBand
{
public:
    explicit BaseCallDrawer(TraceStripDrawer* owner);

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 14; }

private:
    LetterStamps mStamps;
    std::array<QRgb, 256> mLetterColours; // by character
};

// Base numbers at regular steps (deleted bases not counted, counted from the
// left in screen order).
class BaseNumDrawer : public LabelBand
{
public:
    using LabelBand::LabelBand;

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 12; }

    // Every how many bases a number is written at a scale (samples per pixel).
    static int labelStep(double samplesPerPixel);

private:
    // A number's rectangle, at least as wide as its text, moved in to the
    // strip's left or right edge where it would cross it.
    QRect keptInside(QRect rect, int textWidth, int xOffset) const;
};

// Scan numbers of the raw-data strip, counted from 1.
class PointNumDrawer : public LabelBand
{
public:
    using LabelBand::LabelBand;

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 14; }

    // Every how many scans a number is written at a scale (samples per pixel).
    static int labelStep(double samplesPerPixel);
};

// One grey bar per base for its quality, with a dotted line at the height of
// quality 20.
class QualHistDrawer : public LabelBand
{
public:
    using LabelBand::LabelBand;

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 20; }
};

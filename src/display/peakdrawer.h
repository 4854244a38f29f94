#pragma once

#include "tracedrawer.h"

#include <QLine>
#include <QRect>

#include <vector>

class QColor;

// Common part of the two trace bands: one dye trace drawn as a connected line.
class TraceLineBand : public TraceDrawer
{
public:
    using TraceDrawer::TraceDrawer;

protected:
    // Draws the offsets first .. first + count - 1 of a trace. Offset o shows
    // sample mFirstSample - o when mirrored, else mFirstSample + o; valueBase is
    // subtracted from every sample. Where several samples fall on one pixel
    // column the line is drawn as that column's vertical extent plus the joins
    // to the neighbouring columns: the pixels of one segment per sample, at a
    // cost that does not grow with the samples per pixel.
    template <typename Sample>
    void drawTraceLine(QPainter* painter, const std::vector<Sample>& trace, const QColor& colour,
                       int first, int count, int xOffset, int yOffset, bool mirrored,
                       int valueBase) const;

private:
    // Segments and column extents of the line being drawn, kept between
    // paints to save allocations.
    mutable std::vector<QLine> mLines;
    mutable std::vector<QRect> mColumns;
};

// The analysed traces of the four dyes. In the reverse orientation the colours
// of A and T and of C and G are exchanged, so each curve shows in the colour
// of the base it stands for in the reverse complement.
class PeakDrawer : public TraceLineBand
{
public:
    using TraceLineBand::TraceLineBand;

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 100; }
};

// The raw traces, always as read and in the forward colours; the smallest raw
// sample of the document lies on the band's bottom edge.
class RawPeakDrawer : public TraceLineBand
{
public:
    using TraceLineBand::TraceLineBand;

    void draw(QPainter* painter, int x, int y, int w, int h, int yOffset) override;
    int getBandHeight() const override { return 100; }
    QPoint getSamplePoint(int offset, int value, int xOffset) const override;
};

// Whether a painter paints on a printer (lines are drawn wider there).
bool paintsOnPrinter(const QPainter* painter);

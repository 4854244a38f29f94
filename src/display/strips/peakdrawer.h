#pragma once

#include "tracedrawer.h"
#include "tracepaths.h"

#include <QColor>
#include <QRect>

#include <array>
#include <vector>

// Common part of the two trace bands: the four dye traces, each drawn as a
// connected line.
class TraceLineBand : public TraceDrawer
{
public:
    using TraceDrawer::TraceDrawer;

protected:
    // One trace and its colour.
    template <typename Sample>
    struct Trace
    {
        const std::vector<Sample>* samples;
        QColor colour;
    };

    // Draws the traces in order, later ones over earlier ones, each over the
    // offsets first .. first + count - 1. Offset o shows sample
    // mFirstSample - o when mirrored, else mFirstSample + o; valueBase is
    // subtracted from every sample. Where several samples fall on one pixel
    // column a line is drawn as that column's vertical extent plus the joins
    // to the neighbouring columns: the pixels of one segment per sample, at a
    // cost that does not grow with the samples per pixel.
    template <typename Sample>
    void drawTraces(QPainter* painter, const std::array<Trace<Sample>, 4>& traces, int first,
                    int count, int xOffset, int yOffset, bool mirrored, int valueBase) const;

private:
    template <typename Sample>
    void collectPath(const std::vector<Sample>& trace, int first, int count, int xOffset,
                     int yOffset, bool mirrored, int valueBase, const QRect& steps,
                     bool columnsAsLines, TracePath& path) const;
    // heightOf, looked up where it was computed before at the same scale and
    // height (prepareHeights forgets the values when either changed).
    void prepareHeights() const;
    int cachedHeightOf(int value) const;
    int learnHeightOf(int value) const;
    void paintPaths(QPainter* painter, bool onPrinter) const;

    // Kept between paints to save allocations and divisions.
    mutable std::array<TracePath, 4> mPaths;
    mutable std::vector<QRect> mRects;
    mutable TracePathWriter mWriter;
    mutable std::vector<int> mHeights; // by value, -1 where not yet known
    mutable double mHeightsScale = 0;
    mutable int mHeightsBand = -1;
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

#pragma once

// Pixel-exact fast path of the trace bands: the four traces' pixel columns
// written straight into the raster image.
//
// Why: at a coarse scale a trace band is a few thousand one-pixel runs per
// trace; through the painter each costs a rectangle, written directly each
// pixel is set once, in the colour of the last trace that covers it. Only
// where RasterPixels allows it, and only opaque colours; the painter draws
// the lines that ColumnStepTable cannot give as runs, and everything on other
// devices.
//
// Guarded by: tests/display/strips/test_directpainting.cpp (both ways in
// every painter state, overlapping traces, runs out of column order) and
// test_strippixels.cpp (against one drawLine per sample); timed by
// bench/display/bench_strippaint.cpp and bench_views.cpp.

#include <QColor>
#include <QLine>

#include <array>
#include <vector>

class QPainter;
class RasterPixels;

// Rows top .. bottom of one pixel column.
struct ColumnRun
{
    int x, top, bottom;
};

// What one trace paints: segments drawn as lines and filled runs.
struct TracePath
{
    QColor colour;
    bool drawn = false;
    bool ordered = true; // runs in ascending columns
    std::vector<QLine> lines;
    std::vector<ColumnRun> runs;
};

// Writes the paths of the four traces, later ones over earlier ones, into the
// painter's image; the lines go through the painter. Keeps its buffers
// between calls to save allocations.
class TracePathWriter
{
public:
    void write(QPainter* painter, const RasterPixels& pixels,
               const std::array<TracePath, 4>& paths);

private:
    std::vector<unsigned char> mLineColumns;
    std::vector<unsigned char> mOwners;
};

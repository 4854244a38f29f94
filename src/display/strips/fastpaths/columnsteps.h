#pragma once

// Pixel-exact fast path of the trace bands: a thin line from one pixel column
// to the next, filled as the runs of rows the painter would cover.
//
// Why: a trace at a coarse scale joins every pixel column to the next; as
// filled runs, the joins merge with the columns' own extents into few runs
// that are written straight into the image (see TracePathWriter), where a
// line each would cost a painter call. The runs are learnt from the painter
// itself, so the pixels stay exactly those of drawLine.
//
// Guarded by: tests/display/strips/test_directpainting.cpp and
// test_strippixels.cpp (columns against one drawLine per sample, and direct
// writing against the painter); timed by bench/display/bench_strippaint.cpp
// and bench_views.cpp.

#include <QRect>

#include <vector>

class QPainter;

// The pixels of a thin line one column wide, from (0, 0) to (1, d): a run of
// rows in column 0 and a run in column 1. The runs are learnt by letting
// QPainter draw the line once for each d, so that filling them gives exactly
// its pixels, at a fraction of the cost of drawing the line.
class ColumnStepTable
{
public:
    struct Runs
    {
        // Rows relative to the start; a run with top > bottom is empty.
        int top0 = 0, bottom0 = -1, top1 = 0, bottom1 = -1;
        bool learnt = false;
        // False when the line's pixels are not two runs: it is then drawn
        // as a line.
        bool usable = false;
    };

    const Runs& runs(int d)
    {
        const size_t index = size_t(d >= 0 ? 2 * d : -2 * d - 1);
        if (index < mRuns.size() && mRuns[index].learnt)
            return mRuns[index];
        return learnAt(index, d);
    }

private:
    const Runs& learnAt(size_t index, int d);
    static Runs learn(int d);

    std::vector<Runs> mRuns;
};

// The table shared by every trace band.
ColumnStepTable& columnSteps();

// The device rectangle in the painter's coordinates when thin lines can be
// replaced by the filled runs of ColumnStepTable (an unclipped, unscaled
// raster painter without antialiasing, moved by whole pixels at most, as the
// table's own); else null.
QRect stepArea(const QPainter* painter);

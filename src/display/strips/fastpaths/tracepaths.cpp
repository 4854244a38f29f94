/*
 * Writes the four traces' one-pixel column runs straight into the image, later traces over earlier
 * ones, while the painter draws their lines. Columns crossed by any line are painted trace by
 * trace, runs then lines, so the overlap order matches the painter. When every trace's runs are in
 * ascending columns, all other columns are merged across traces and each pixel is written once.
 * mLineColumns and mOwners are kept between calls and refilled on each call.
 */
#include "tracepaths.h"

#include "drawcolors.h"
#include "rasterpixels.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <climits>
#include <cstring>

void TracePathWriter::write(QPainter* painter, const RasterPixels& pixels,
                            const std::array<TracePath, 4>& paths)
{
    const QRect area = pixels.area();
    const qsizetype stride = pixels.stride();
    // Clips one run to the image: a column outside the area writes nothing, and rows are cut to
    // the area's top and bottom.
    auto writeRun = [&](const ColumnRun& r, quint32 value) {
        if (r.x < area.left() || r.x > area.right())
            return;
        const int top = std::max(r.top, area.top()), bottom = std::min(r.bottom, area.bottom());
        if (top > bottom)
            return;
        quint32* p = pixels.at(r.x, top);
        for (int y = top; y <= bottom; ++y, p += stride)
            *p = value;
    };

    // The columns that a line crosses are painted trace by trace, the runs
    // written and the lines drawn by the painter, as the traces overlap there.
    // A thin line covers only the columns between its ends.
    mLineColumns.assign(size_t(area.width()), 0);
    // Only if every trace has ascending runs can the merge below walk them by column; otherwise
    // each trace's runs are all written here, later traces overwriting earlier ones, and the
    // function returns early.
    bool ordered = true;
    for (const TracePath& path : paths) {
        ordered = ordered && path.ordered;
        for (const QLine& l : path.lines) {
            const int from = std::max(std::min(l.x1(), l.x2()), area.left());
            const int to = std::min(std::max(l.x1(), l.x2()), area.right());
            for (int x = from; x <= to; ++x)
                mLineColumns[size_t(x - area.left())] = 1;
        }
    }
    auto lineColumn = [&](int x) {
        return x >= area.left() && x <= area.right() && mLineColumns[size_t(x - area.left())];
    };
    quint32 values[4];
    // values is filled before the drawn check because the merge below looks up the colour of
    // whichever trace owns a row.
    for (size_t t = 0; t < paths.size(); ++t) {
        const TracePath& path = paths[t];
        values[t] = RasterPixels::pixelOf(path.colour.rgb());
        if (!path.drawn)
            continue;
        painter->setPen(linePen(path.colour, 0));
        for (const ColumnRun& r : path.runs)
            if (!ordered || lineColumn(r.x))
                writeRun(r, values[t]);
        if (!path.lines.empty())
            painter->drawLines(path.lines.data(), int(path.lines.size()));
    }
    if (!ordered)
        return;

    // Every other column gets, row by row, the colour of the last trace that
    // covers it: each pixel is written once.
    mOwners.assign(size_t(area.height()), 0);
    // Shifted by area.top() so that owners[y] is indexed by the row itself.
    unsigned char* owners = mOwners.data() - area.top(); // by row: 1 + trace, 0 for none
    size_t next[4] = {0, 0, 0, 0};
    for (;;) {
        int x = INT_MAX;
        for (size_t t = 0; t < paths.size(); ++t)
            if (next[t] < paths[t].runs.size())
                x = std::min(x, paths[t].runs[next[t]].x);
        if (x == INT_MAX)
            break;
        // Columns outside the image or crossed by a line still consume their runs, so next[]
        // advances, but nothing is written; line columns were already written above.
        const bool write = x >= area.left() && x <= area.right() && !lineColumn(x);
        int top = INT_MAX, bottom = INT_MIN;
        for (size_t t = 0; t < paths.size(); ++t) {
            const std::vector<ColumnRun>& runs = paths[t].runs;
            // Later traces overwrite earlier owners: trace 0 at rows 10..20 and trace 2 at rows
            // 15..25 give rows 10..14 the value 1 and rows 15..25 the value 3.
            for (; next[t] < runs.size() && runs[next[t]].x == x; ++next[t]) {
                const ColumnRun& r = runs[next[t]];
                const int a = std::max(r.top, area.top()), b = std::min(r.bottom, area.bottom());
                if (!write || a > b)
                    continue;
                std::memset(owners + a, int(t + 1), size_t(b - a + 1));
                top = std::min(top, a);
                bottom = std::max(bottom, b);
            }
        }
        if (top > bottom)
            continue;
        quint32* p = pixels.at(x, top);
        for (int y = top; y <= bottom; ++y, p += stride)
            if (const unsigned char owner = owners[y])
                *p = values[owner - 1];
        // Clearing only the rows just used leaves owners all zero for the next column without
        // refilling the whole buffer.
        std::memset(owners + top, 0, size_t(bottom - top + 1));
    }
}

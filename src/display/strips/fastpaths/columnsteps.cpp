/*
 * Learns, once per vertical step d, the rows a thin line from one pixel column to the next covers,
 * by drawing it with QPainter into a small image and reading the pixels back; runs() caches each
 * result at index 2d for d >= 0 and -2d - 1 below zero. stepArea tells callers when a painter
 * matches that setup, so the runs may be filled instead of lines drawn.
 */
#include "columnsteps.h"

#include "drawcolors.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <climits>

Q_NEVER_INLINE const ColumnStepTable::Runs& ColumnStepTable::learnAt(size_t index, int d)
{
    // Resizing may move the vector, so a reference from an earlier runs() call lasts only until
    // the next one.
    if (index >= mRuns.size())
        mRuns.resize(index + 1);
    mRuns[index] = learn(d);
    return mRuns[index];
}

ColumnStepTable::Runs ColumnStepTable::learn(int d)
{
    // The line starts at (1, 1 + |d|) in an image with a free border.
    const int reach = d < 0 ? -d : d;
    const int y0 = 1 + reach;
    // For d = 3: a 4 x 9 image, the line from (1, 4) to (2, 7), and rows stored relative to 4.
    QImage image(4, 2 * reach + 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(linePen(Qt::black, 0));
        painter.drawLine(1, y0, 2, y0 + d);
    }
    Runs r;
    r.learnt = true;
    int top[2] = {INT_MAX, INT_MAX}, bottom[2] = {INT_MIN, INT_MIN}, count[2] = {0, 0};
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == qRgb(255, 255, 255))
                continue;
            if (x != 1 && x != 2)
                return r;
            const int c = x - 1;
            top[c] = std::min(top[c], y - y0);
            bottom[c] = std::max(bottom[c], y - y0);
            ++count[c];
        }
    }
    // Each column's pixels must form one unbroken run: its count equals its span.
    for (int c = 0; c < 2; ++c)
        if (count[c] > 0 && count[c] != bottom[c] - top[c] + 1)
            return r;
    if (count[0] > 0) {
        r.top0 = top[0];
        r.bottom0 = bottom[0];
    }
    if (count[1] > 0) {
        r.top1 = top[1];
        r.bottom1 = bottom[1];
    }
    r.usable = true;
    return r;
}

ColumnStepTable& columnSteps()
{
    static ColumnStepTable table;
    return table;
}

QRect stepArea(const QPainter* painter)
{
    const QPaintDevice* device = painter->device();
    const QPaintEngine* engine = painter->paintEngine();
    const QTransform& t = painter->transform();
    if (!device || !engine || engine->type() != QPaintEngine::Raster || painter->hasClipping()
        || painter->testRenderHint(QPainter::Antialiasing) || device->devicePixelRatio() != 1
        || t.type() > QTransform::TxTranslate || t.dx() != int(t.dx()) || t.dy() != int(t.dy()))
        return QRect();
    return QRect(0, 0, device->width(), device->height()).translated(-int(t.dx()), -int(t.dy()));
}

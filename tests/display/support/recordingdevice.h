#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPaintDevice>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class RecordingEngine;

// A paint device that paints nothing and records what is drawn on it: texts
// (with their font and where they land), filled rectangles and lines (with the
// pen). It can pose as a printer and have any resolution, to see what the
// strips do on paper.
class RecordingDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QPointF baseline; // left end of the text's baseline
        qreal width;
        QFont font;
        QColor colour;
        qreal centreX() const { return baseline.x() + width / 2; }
    };
    struct Fill
    {
        QRect rect;
        QColor colour;
    };
    struct Line
    {
        QLine line;
        QPen pen;
    };

    explicit RecordingDevice(int width = 2000, int height = 300, int dpi = 96, bool printer = false);
    ~RecordingDevice() override;

    QPaintEngine* paintEngine() const override;
    int devType() const override;

    void clear();

    std::vector<Text> texts;
    std::vector<Fill> fills;
    std::vector<Line> lines;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<RecordingEngine> mEngine;
    int mWidth;
    int mHeight;
    int mDpi;
    bool mPrinter;
};

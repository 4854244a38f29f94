/*
 * Records paint calls instead of painting them. QPainter reaches RecordingEngine through
 * RecordingDevice::paintEngine(), and the engine appends each rectangle, line and text item to the
 * device's vectors. Pixmaps, paths, polygons and points are dropped. metric() reports the chosen
 * size and resolution, and devType() can report a printer.
 */
#include "recordingdevice.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

class RecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating any of them.
    explicit RecordingEngine(RecordingDevice* device)
        : QPaintEngine(QPaintEngine::AllFeatures), mDevice(device)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only pen and brush changes are kept. Each recorded fill takes the latest brush colour, and
    // each line and text the latest pen.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            mPen = state.pen();
        if (state.state() & DirtyBrush)
            mBrush = state.brush();
    }

    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            mDevice->fills.push_back({rects[i], mBrush.color()});
    }
    // Floating-point rectangles and lines are rounded to integers with toRect and toLine.
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            mDevice->fills.push_back({rects[i].toRect(), mBrush.color()});
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            mDevice->lines.push_back({lines[i], mPen});
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            mDevice->lines.push_back({lines[i].toLine(), mPen});
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The item's width is stored so that Text::centreX can find the middle of the text.
        mDevice->texts.push_back({item.text(), p, item.width(), item.font(), mPen.color()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

private:
    RecordingDevice* mDevice;
    QPen mPen;
    QBrush mBrush;
};

RecordingDevice::RecordingDevice(int width, int height, int dpi, bool printer)
    : mEngine(std::make_unique<RecordingEngine>(this)), mWidth(width), mHeight(height), mDpi(dpi),
      mPrinter(printer)
{
}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const
{
    return mEngine.get();
}

// As a printer, the device reports the printer type to any code that checks it.
int RecordingDevice::devType() const
{
    return mPrinter ? QInternal::Printer : QInternal::CustomRaster;
}

void RecordingDevice::clear()
{
    texts.clear();
    fills.clear();
    lines.clear();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return mWidth;
    case PdmHeight: return mHeight;
    // Millimetres are computed in integers from pixels and dpi: 2000 pixels at 96 dpi give 508000
    // / 960 = 529.
    case PdmWidthMM: return mWidth * 254 / (10 * mDpi);
    case PdmHeightMM: return mHeight * 254 / (10 * mDpi);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return mDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    }
    // Metrics not listed report 0.
    return 0;
}

#pragma once

#include "traceview.h"

#include <memory>
#include <vector>

class AnalyzedTraceStripDrawer;
class TraceStripDrawer;

// The whole chromatogram as one long strip that scrolls horizontally. With an
// analysed strip it is the standard view of the standard display page; with a
// raw strip it is the trace area of the raw-data window. The contents are as
// tall as the viewport (there is no vertical scrolling) and as wide as the
// trace at the current scale, at least as wide as the view.
class TraceViewStandard : public TraceView
{
    Q_OBJECT

public:
    explicit TraceViewStandard(QWidget* parent = nullptr, bool analyzed = true,
                               const QString& name = QString());
    ~TraceViewStandard() override;

    void setupTrace(TraceData* data, bool reset) override;
    void goToBase(int base) override;
    void showBaseCalls(bool show) override;
    void showBaseNumbers(bool show) override;
    void showQuality(bool show) override;
    TraceData* traceData() const override;
    // The sample (in the document's order) at the left edge.
    int firstVisibleSample() const override;
    // Scrolls so that the sample (in the document's order) is at the left
    // edge, widening the contents when the end of the trace would come in.
    void scrollToSample(int sample) override;
    int baseVisibility(int base) const override;
    QFont traceFont() const override;
    double verticalScale() const override;
    void scrollToBase(int base) override;
    void scrollToBaseEnd(int base) override;
    void scrollToSampleEnd(int sample) override;

    // The one strip, an AnalyzedTraceStripDrawer or a RawTraceStripDrawer.
    std::unique_ptr<TraceStripDrawer> mStrip;
    // The x pixel of every sample of the shown trace, origin 0.
    std::vector<int> mSamplePositions;

public slots:
    // Keeps the sample at the left edge where it is.
    void onHorizontalScaleChanged(double samplesPerPixel) override;
    void onVerticalScaleChanged(double factor) override;

signals:
    // The raw strip's signal units per pixel and the document's smallest raw
    // sample, for the signal ruler.
    void adjustedVertScaleChanged(double scale, qint32 offset);
    void standardTraceSetup();

protected:
    void drawContents(QPainter* painter, int cx, int cy, int cw, int ch) override;
    void viewportResizeEvent(QResizeEvent* event) override;

private:
    AnalyzedTraceStripDrawer* analyzedStrip() const;
    // The samples of the shown trace: analysed or raw.
    int sampleCount() const;
    // The contents width for the trace at a scale: at least the view's width.
    int traceWidth(double samplesPerPixel) const;
    // Makes the contents wide enough for x to reach the left edge.
    void widenContentsFor(int x);
    void emitRawScale();
};

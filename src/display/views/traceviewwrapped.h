#pragma once

#include "tracestripdrawer.h"
#include "traceview.h"

#include <utility>
#include <vector>

// The analysed traces cut into rows as wide as the viewport, one under the
// other, read by scrolling vertically. Each row is a whole analysed strip of
// 127 pixels showing one consecutive range of samples; consecutive rows share
// one sample. To bring a sample to the start of a row the view re-wraps: it
// indents the first row (row 0's x origin) so that the sample falls on the
// left edge of a later row, and scrolls that row to the top.
class TraceViewWrapped : public TraceView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 127;

    explicit TraceViewWrapped(QWidget* parent = nullptr, const QString& name = QString());
    ~TraceViewWrapped() override;

    void setupTrace(TraceData* data, bool reset) override;
    void goToBase(int base) override;
    void showBaseCalls(bool show) override;
    void showBaseNumbers(bool show) override;
    void showQuality(bool show) override;
    TraceData* traceData() const override;
    // The first sample of the row whose top is nearest the viewport's top.
    int firstVisibleSample() const override;
    // Re-wraps so that the sample (in the document's order) starts the row
    // at the top; nothing for a sample beyond the trace.
    void scrollToSample(int sample) override;
    int baseVisibility(int base) const override;
    QFont traceFont() const override;
    double verticalScale() const override;
    void scrollToBase(int base) override;
    void scrollToBaseEnd(int base) override;
    void scrollToSampleEnd(int sample) override;

    // One strip per row, top to bottom; never empty. Row i lies at contents
    // y = viewport y - 2 + 127 i.
    std::vector<AnalyzedTraceStripDrawer> mStrips;
    // Sample x table of row 0 (origin: its x origin) and of all other rows
    // (origin 0).
    std::vector<int> mFirstRowPositions;
    std::vector<int> mRowPositions;

public slots:
    // Keeps the first sample of the row nearest the top at the start of the
    // top row.
    void onHorizontalScaleChanged(double samplesPerPixel) override;
    void onVerticalScaleChanged(double factor) override;

signals:
    void wrappedTraceSetup();

protected:
    void drawContents(QPainter* painter, int cx, int cy, int cw, int ch) override;
    void viewportResizeEvent(QResizeEvent* event) override;

private:
    // The width the rows are cut to: the viewport's, at least one pixel.
    int wrapWidth() const;
    int rowTop(int row) const;
    // Brings the row vector to count rows, new ones copies of row 0; row 0
    // keeps its x origin.
    void setRowCount(int count);
    // The sample ranges (first, last) of the rows for a trace of n samples,
    // rows spanning p samples, row 0 starting at offset s of a row.
    std::vector<std::pair<int, int>> rowRanges(int n, int p, int s) const;
    // Indents row 0 so that the sample (in screen order) starts a row, and
    // scrolls that row to the top.
    void startRowAt(int screenSample);
    // The offset of a sample from the start of the trace on screen, as the
    // rows count them (in the reverse display sample n is offset 0).
    int screenOffset(int sample) const;
    // The rows that meet the contents rows top .. bottom: first and last
    // index, or -1 and -2 when none does. With spill, a row reaches one pixel
    // row below its rectangle (as far as it paints).
    std::pair<int, int> rowsMeeting(int top, int bottom, bool spill) const;

    // Finds the sample at a pixel of a row's table.
    AnalyzedTraceStripDrawer mProbe;
};

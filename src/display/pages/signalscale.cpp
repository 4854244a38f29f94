/*
 * Draws a ruler of signal values beside a trace view and frames the two together. SignalScale
 * keeps a scale (signal units per pixel) and the signal value at the bottom of its band, both
 * pushed in by the view's adjustedVertScaleChanged signal through reset. labels picks a step whose
 * labels sit at least 21 pixels apart and computes each label's value and rectangle, counted up
 * from the bottom; drawContents writes them right-aligned. ScaleTraceDisplay places the ruler, a
 * divider line and a TraceViewStandard side by side and makes that connection.
 */
#include "signalscale.h"

#include "traceviewstandard.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The ruler is made wide enough for five digits, plus 5 pixels.
const char kWidestLabel[] = "88888";

// Height of a signal value above the bottom of the band, in pixels,
// truncated toward zero; the scale is a positive number.
long long heightOf(long long value, qint32 offset, double scale)
{
    // For example value 100, offset 0 and scale 2 give 50 pixels.
    const double h = double(value - offset) / scale;
    // Clamped before conversion, since converting a double outside the range of long long is
    // undefined.
    if (h >= 9.0e18)
        return 9000000000000000000LL;
    if (h <= -9.0e18)
        return -9000000000000000000LL;
    return (long long)h;
}

} // namespace

SignalScale::SignalScale(QWidget* parent) : QFrame(parent)
{
    // The width comes from the widget's font metrics at construction.
    fitWidth();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setFrameStyle(QFrame::NoFrame);
    setBackgroundRole(QPalette::Light);
    setAutoFillBackground(true);
}

void SignalScale::fitWidth()
{
    setFixedWidth(fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestLabel)) + 5);
}

void SignalScale::reset(double scale, qint32 offset)
{
    mScale = scale;
    mOffset = offset;
    // update only schedules a repaint; the labels are computed again when painted.
    update();
}

void SignalScale::setFont(const QFont& font)
{
    mFont = font;
    fitWidth();
}

int SignalScale::labelStep(double scale)
{
    static const int kSteps[] = {5, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000};
    // Gives the first step whose labels lie at least 21 pixels apart: at scale 1, 5 and 10 are too
    // close and 25 is chosen; at scale 3, 100 is chosen (33 pixels). Any scale above about 238
    // gets 10000.
    for (int step : kSteps)
        if (step / scale >= 21.0)
            return step;
    return 10000;
}

std::vector<SignalScale::Label> SignalScale::labels(int width, int height, int lineHeight) const
{
    std::vector<Label> result;
    // A scale that is zero, negative, NaN or infinite gives no labels.
    if (!(mScale > 0.0) || !std::isfinite(mScale))
        return result;
    // Labels whose centre lies within half a text line of the top or bottom edge are left out.
    const int half = lineHeight / 2;
    const long long step = labelStep(mScale);
    auto add = [&](long long value, long long y) {
        // y counts up from the bottom while Qt counts down from the top, hence height - y;
        // subtracting half centres the text line on y.
        result.push_back({int(value), QRect(0, int(height - y - half), width, lineHeight)});
    };

    // Zero and the values below it, down to the bottom of the band.
    if (mOffset < 0 && heightOf(0, mOffset, mScale) > half) {
        // With offset -100, scale 1, step 25 and half 7, this adds 0, -25, -50 and -75 at heights
        // 100, 75, 50 and 25; -100 fails v > mOffset.
        for (long long v = 0; v > mOffset; v -= step) {
            const long long y = heightOf(v, mOffset, mScale);
            if (y <= half)
                break;
            add(v, y);
        }
    }

    // The values above zero, up to the top. Multiples of the step that lie
    // below the lowest label are passed over without looking at each.
    const long long lowest = (long long)std::floor((mOffset + half * mScale) / double(step));
    for (long long v = std::max(lowest, 1LL) * step;; v += step) {
        const long long y = heightOf(v, mOffset, mScale);
        if (y >= height - half)
            break;
        // With the numbers above, 1000 lies at height 0 and is skipped; 1025, at height 25, is the
        // first label.
        if (y > half && v > mOffset)
            add(v, y);
    }
    return result;
}

void SignalScale::drawContents(QPainter* painter)
{
    painter->setFont(mFont);
    painter->setPen(QPen(Qt::black, 0));
    const QRect area = contentsRect();
    // Labels are measured and drawn in mFont.
    const int lineHeight = QFontMetrics(mFont).height();
    for (const Label& label : labels(area.width(), area.height(), lineHeight))
        painter->drawText(label.rect.translated(area.topLeft()), Qt::AlignRight | Qt::AlignVCenter,
                          QString::number(label.value));
}

void SignalScale::paintEvent(QPaintEvent* event)
{
    // The frame and background are painted first, so the labels lie on top.
    QFrame::paintEvent(event);
    QPainter painter(this);
    drawContents(&painter);
}

// ---- ScaleTraceDisplay

ScaleTraceDisplay::ScaleTraceDisplay(QWidget* parent) : QFrame(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Light);
    setAutoFillBackground(true);

    mTraceView = new TraceViewStandard(this, false, QStringLiteral("Trace View Standard"));
    mSignalScale = new SignalScale(this);

    // The ruler spans the raw trace band: it leaves out the scan numbers
    // above and the scroll bar below.
    auto* scaleLayout = new QVBoxLayout;
    scaleLayout->setObjectName(QStringLiteral("scaleLayout"));
    scaleLayout->setContentsMargins(0, 0, 0, 0);
    scaleLayout->setSpacing(6);
    scaleLayout->addItem(new QSpacerItem(10, 15, QSizePolicy::Fixed, QSizePolicy::Fixed));
    scaleLayout->addWidget(mSignalScale);
    // The bottom spacer follows the scroll bar's size hint, so the ruler ends where the trace band
    // does under any style.
    scaleLayout->addItem(new QSpacerItem(10,
                                         mTraceView->horizontalScrollBar()->sizeHint().height() + 5,
                                         QSizePolicy::Fixed, QSizePolicy::Fixed));

    mTraceView->setMinimumSize(561, 147);
    mTraceView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPalette pal = mTraceView->palette();
    // The trace view's window colour is white, behind the traces.
    pal.setColor(QPalette::Window, Qt::white);
    mTraceView->setPalette(pal);
    mTraceView->setFrameStyle(QFrame::NoFrame);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(2);
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    line->setBackgroundRole(QPalette::Light);
    line->setAutoFillBackground(true);

    auto* frameLayout = new QHBoxLayout(this);
    frameLayout->setObjectName(QStringLiteral("mFrameLayout"));
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->setSpacing(1);
    frameLayout->addLayout(scaleLayout);
    frameLayout->addWidget(line);
    frameLayout->addWidget(mTraceView);

    // Each adjusted vertical scale of the view relabels the ruler with the new scale and offset.
    connect(mTraceView, &TraceViewStandard::adjustedVertScaleChanged, mSignalScale,
            &SignalScale::reset);
}

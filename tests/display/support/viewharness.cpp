/*
 * Shows widgets as real windows for display tests and reads their pixels in two ways: painted
 * afresh by QWidget::grab, or copied out of a screen grab of the whole window. runPendingPaints
 * delivers posted events and then processes the event loop, and the helpers that show or read the
 * screen call it, so pending resizes and paints land before any check. PaintRecorder watches a
 * widget's paint events through an event filter. MessageCatcher sends ErrorDlog's messages into
 * its vector from construction to destruction.
 */
#include "viewharness.h"

#include "errordlog.h"
#include "traceview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace viewtest {

namespace {

// Posted events go out first, then processEvents handles what they queued, so a paint requested by
// update() has run before pixels are read.
void runPendingPaints()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// i % 4 indexes only the four letters, never the terminating null: count 6 gives ACGTAC, and count
// 0 or less gives an empty array.
QByteArray acgt(int count)
{
    QByteArray bases;
    for (int i = 0; i < count; ++i)
        bases += "ACGT"[i % 4];
    return bases;
}

bool showAt(QWidget& widget, int width, int height)
{
    widget.resize(width, height);
    widget.show();
    // Exposure comes at once offscreen; the minute only ends a wait for a
    // window that never shows, however slow the machine.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        runPendingPaints();
        if (widget.windowHandle() && widget.windowHandle()->isExposed())
            break;
        QThread::msleep(1);
    }
    runPendingPaints();
    return widget.windowHandle() && widget.windowHandle()->isExposed();
}

// Shows the view 100 pixels larger first, then takes the frame as outer size minus viewport size.
// For example, a 700 x 400 view with a 696 x 396 viewport has a 4 x 4 frame, so it is resized to
// 604 x 304 for a 600 x 300 viewport.
bool showWithViewport(TraceView& view, int width, int height)
{
    if (!showAt(view, width + 100, height + 100))
        return false;
    const QSize frame = view.size() - view.viewport()->size();
    view.resize(frame + QSize(width, height));
    runPendingPaints();
    // False when the viewport did not end up at exactly the requested size.
    return view.viewport()->size() == QSize(width, height);
}

QImage onScreen(QWidget* widget)
{
    runPendingPaints();
    QWidget* window = widget->window();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return shot.copy(area).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage grabViewport(TraceView& view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage viewportOnScreen(TraceView& view)
{
    return onScreen(view.viewport());
}

QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    // Rows are scanned top to bottom and each row left to right, so the reported pixel is the
    // topmost, then leftmost, difference.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 and %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

PaintRecorder::PaintRecorder(QWidget* widget) : mWidget(widget)
{
    widget->installEventFilter(this);
}

PaintRecorder::~PaintRecorder()
{
    mWidget->removeEventFilter(this);
}

QRegion PaintRecorder::painted() const
{
    QRegion all;
    for (const QRegion& r : paints)
        all += r;
    return all;
}

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWidget && event->type() == QEvent::Paint)
        paints.push_back(static_cast<QPaintEvent*>(event)->region());
    // Returning false lets the paint reach the widget, so recording never changes what is drawn.
    return false;
}

MessageCatcher::MessageCatcher()
{
    // The lambda keeps this, so the destructor clears the sink before the catcher goes; copying is
    // deleted so no second object shares that pointer.
    ErrorDlog::setMessageSink([this](const QString& text) { messages.push_back(text); });
}

MessageCatcher::~MessageCatcher()
{
    ErrorDlog::setMessageSink({});
}

} // namespace viewtest

#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QString>

#include <vector>

class QWidget;
class TraceView;

// Showing trace views in offscreen windows and reading what they show.
namespace viewtest {

// "ACGTACGT..." of the given length.
QByteArray acgt(int count);

// Shows the widget as a window of the given size and waits until it is
// exposed (painted into its window's backing store); false when it never is.
bool showAt(QWidget& widget, int width, int height);

// Shows a view as a window whose viewport has the given size.
bool showWithViewport(TraceView& view, int width, int height);

// What the window shows of the widget right now, after pending paints ran:
// its pixels in the window's backing store. Unlike QWidget::grab, which
// paints the widget afresh, this keeps whatever scrolling left on screen.
QImage onScreen(QWidget* widget);

// The viewport's pixels of a view, painted afresh (QWidget::grab).
QImage grabViewport(TraceView& view);
// The viewport's pixels as the window shows them (see onScreen).
QImage viewportOnScreen(TraceView& view);

// The first pixel where two images differ, as text, or an empty text when
// they are equal (also in size).
QString firstDifference(const QImage& a, const QImage& b);

// Records the regions painted on a widget (its paint events).
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget* widget);
    ~PaintRecorder() override;

    std::vector<QRegion> paints;
    // All regions together.
    QRegion painted() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mWidget;
};

// Catches the texts of the warning box while it lives (the box then shows
// nothing and returns at once).
class MessageCatcher
{
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    std::vector<QString> messages;
};

} // namespace viewtest

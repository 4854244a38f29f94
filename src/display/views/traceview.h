#pragma once

#include "constants.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPoint>
#include <QRect>

#include <functional>

class QMouseEvent;
class QPainter;
class QPixmap;
class QResizeEvent;
class TraceData;

// The scrolling widget in which a document's trace strips are shown; the base
// of the standard and the wrapped view. It keeps a contents area of its own
// size and position (the scroll bars show where the viewport lies in it),
// converts between contents and viewport coordinates, and has the views draw
// the exposed part of the contents through drawContents. While it has no
// document it shows a hint instead. Mouse events on the viewport are passed on
// as signals, in the view's own coordinates (the viewport's position inside
// the frame included).
class TraceView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TraceView(QWidget* parent = nullptr, const QString& name = QString());
    ~TraceView() override;

    // Stores the orientation (a Direction) and sets the view up afresh for
    // the document, from the start of the trace.
    virtual void setTraceData(TraceData* data, int orientation);
    // Lays the strip or rows out for the document; reset goes back to the
    // start of the trace.
    virtual void setupTrace(TraceData* data, bool reset) = 0;
    // Scrolls so that the base with this index (0-based, in the order of the
    // document's bases) stands at the left edge; -1 forward and the base
    // count reversed mean the start of the trace. Any other index outside the
    // bases shows the out-of-range warning.
    virtual void goToBase(int base) = 0;
    // The warning that a base number lies outside 0 .. count.
    static void showBaseOutOfRange(int count);
    virtual void showBaseCalls(bool show) = 0;
    virtual void showBaseNumbers(bool show) = 0;
    virtual void showQuality(bool show) = 0;
    // The document shown, or null.
    virtual TraceData* traceData() const;
    virtual int firstVisibleSample() const = 0;
    virtual void scrollToSample(int sample) = 0;
    // 2 when the base is in view, 0 when it lies before the visible part,
    // 1 when after it.
    virtual int baseVisibility(int base) const = 0;
    virtual QFont traceFont() const = 0;
    // Signal units per pixel of the trace band.
    virtual double verticalScale() const = 0;
    virtual void scrollToBase(int base) = 0;
    virtual void scrollToBaseEnd(int base) = 0;
    virtual void scrollToSampleEnd(int sample) = 0;
    // Paints the empty-view hint into the pixmap (at least viewport-sized)
    // and copies it to the viewport through the target painter.
    virtual void drawEmptyMessage(QPixmap* pixmap, QPainter* target);
    // The hint's text and the font it is drawn in.
    static QString emptyHintText();
    static QFont emptyHintFont();
    // The smallest size of the view whose viewport shows the whole hint.
    QSize sizeForEmptyHint() const;

    // The frame looks with and without the edit focus.
    void showFocusFrame();
    void showNormalFrame();

    // The contents area.
    int contentsX() const;
    int contentsY() const;
    int contentsWidth() const { return mContentsWidth; }
    int contentsHeight() const { return mContentsHeight; }
    int visibleWidth() const;
    int visibleHeight() const;
    // The part of the contents the viewport shows, in contents coordinates.
    QRect visibleContentsRect() const;
    void resizeContents(int width, int height);
    // Moves the contents so that (x, y) is at the viewport's top left, as far
    // as the contents reach.
    void setContentsPos(int x, int y);
    void scrollBy(int dx, int dy);
    QPoint contentsToViewport(const QPoint& point) const;
    QPoint viewportToContents(const QPoint& point) const;
    // Schedules a repaint of the visible contents, or of a contents
    // rectangle. Everything is painted whole, so there is nothing to erase.
    void repaintContents(bool erase = true);
    void repaintContents(const QRect& rect, bool erase = true);
    // A child of the viewport at a contents position; it moves with the
    // contents.
    void addChild(QWidget* child, int x = 0, int y = 0);
    void moveChild(QWidget* child, int x, int y);
    void removeChild(QWidget* child);

    double mVScaleFactor = 1.0; // handed to the strips' vertical scale
    double mHScale = 1.0;       // samples per pixel
    int mOrientation = FORWARD; // a Direction

public slots:
    virtual void onHorizontalScaleChanged(double samplesPerPixel) = 0;
    virtual void onVerticalScaleChanged(double factor) = 0;

signals:
    void mouseReleased(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mousePressed(QMouseEvent* event);
    // The standard view has been scaled anew horizontally.
    void horizontalScaleChanged();
    void traceFocusClick();

protected:
    // Draws the contents rectangle (cx, cy, cw, ch), which lies inside the
    // contents, through the viewport painter.
    virtual void drawContents(QPainter* painter, int cx, int cy, int cw, int ch) = 0;
    // The viewport changed size; the scroll ranges already follow.
    virtual void viewportResizeEvent(QResizeEvent* event) = 0;

    // Shows the out-of-range warning and returns false for an index that
    // goToBase does not accept.
    bool acceptBaseIndex(int index) const;
    // Whether an accepted index means the start of the trace.
    bool isTraceStartIndex(int index) const;
    // Runs a change with updates off on the view and its viewport, then
    // repaints the visible contents once.
    void changeQuietly(const std::function<void()>& change);

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateScrollRanges();
    // The event moved into the view's coordinates, then emitted.
    void emitInViewCoordinates(QMouseEvent* event, void (TraceView::*signal)(QMouseEvent*));

    int mContentsWidth = 0;
    int mContentsHeight = 0;
};

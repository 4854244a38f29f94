/*
 * A scroll area that acts as a contents area larger than its viewport. The scroll bar values are
 * the contents offset, and every contents-to-viewport conversion goes through them. paintEvent
 * paints outside the contents white and hands the exposed part, in contents coordinates, to
 * drawContents. With no document, it paints a centred hint through the shared offscreen pixmap
 * instead. Mouse events are re-emitted as signals with widget-relative positions. Base-index
 * checks depend on the orientation stored by setTraceData.
 */
#include "traceview.h"

#include "constants.h"
#include "errordlog.h"
#include "offscreenpixmap.h"
#include "tracedata.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

const char kEmptyViewHint[] = "Drag chromatogram file here to get started";

// A scroll view's step for the arrows of its scroll bars.
constexpr int kLineStep = 20;

} // namespace

TraceView::TraceView(QWidget* parent, const QString& name) : QAbstractScrollArea(parent)
{
    setObjectName(name);
    // The frame keeps two pixels in both of its looks, so the viewport never
    // moves when the edit focus comes or goes.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // Without tracking, move events arrive only while a button is held.
    setMouseTracking(false);
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    // The view starts disabled and takes no input until it is enabled.
    setEnabled(false);
    // Every paint covers the whole exposed area, white where nothing is drawn.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // Arrow clicks on the scroll bars step 20 pixels in both directions.
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
}

TraceView::~TraceView() = default;

void TraceView::setTraceData(TraceData* data, int orientation)
{
    // The orientation is stored before setupTrace, so setupTrace sees the new one.
    mOrientation = orientation;
    setupTrace(data, true);
}

TraceData* TraceView::traceData() const
{
    // The view itself holds no document. So paintEvent shows the hint, and the base checks use a
    // count of 0.
    return nullptr;
}

void TraceView::showFocusFrame()
{
    QPalette pal = palette();
    // Focus is shown as a flat panel in the palette's shadow colour, keeping the same two-pixel
    // frame.
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Shadow));
    setPalette(pal);
    setFrameStyle(QFrame::Panel | QFrame::Plain);
    update();
    if (parentWidget())
        parentWidget()->update();
}

void TraceView::showNormalFrame()
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    update();
    if (parentWidget())
        parentWidget()->update();
}

void TraceView::drawEmptyMessage(QPixmap* pixmap, QPainter* target)
{
    const QRect r(0, 0, viewport()->width(), viewport()->height());
    {
        // The pixmap painter is scoped so it ends before the pixmap is copied to the target.
        QPainter painter(pixmap);
        painter.fillRect(r, Qt::white);
        painter.setPen(QColor(Qt::lightGray));
        painter.setFont(emptyHintFont());
        painter.drawText(r, Qt::AlignCenter, emptyHintText());
    }
    drawPixmapPart(target, QPoint(0, 0), *pixmap, r);
}

QString TraceView::emptyHintText()
{
    return QString::fromLatin1(kEmptyViewHint);
}

QFont TraceView::emptyHintFont()
{
    QFont font;
    font.setFamily(QFont().defaultFamily());
    font.setPointSize(22);
    return font;
}

QSize TraceView::sizeForEmptyHint() const
{
    QSize size = QFontMetrics(emptyHintFont()).size(0, emptyHintText());
    const QMargins margins = viewportMargins();
    // The frame counts twice, once on each side. The viewport margins add their own edges.
    size += QSize(2 * frameWidth() + margins.left() + margins.right(),
                  2 * frameWidth() + margins.top() + margins.bottom());
    // Scroll bars are added only when always on, since an as-needed bar does not show for an empty
    // view.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rheight() += horizontalScrollBar()->sizeHint().height();
    return size;
}

// ---- The contents area

int TraceView::contentsX() const
{
    return horizontalScrollBar()->value();
}

int TraceView::contentsY() const
{
    return verticalScrollBar()->value();
}

int TraceView::visibleWidth() const
{
    return viewport()->width();
}

int TraceView::visibleHeight() const
{
    return viewport()->height();
}

QRect TraceView::visibleContentsRect() const
{
    return QRect(contentsX(), contentsY(), visibleWidth(), visibleHeight());
}

void TraceView::updateScrollRanges()
{
    // The range first: a value beyond it would be clamped.
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Contents 1000 wide in a viewport of 300 give a range of 0 to 700 and a page step of 300.
    h->setRange(0, std::max(mContentsWidth - visibleWidth(), 0));
    // The page step never drops below 1, even for a zero-sized viewport.
    h->setPageStep(std::max(visibleWidth(), 1));
    v->setRange(0, std::max(mContentsHeight - visibleHeight(), 0));
    v->setPageStep(std::max(visibleHeight(), 1));
}

void TraceView::resizeContents(int width, int height)
{
    // Negative sizes become zero, so the ranges below are never negative.
    mContentsWidth = std::max(width, 0);
    mContentsHeight = std::max(height, 0);
    updateScrollRanges();
}

void TraceView::setContentsPos(int x, int y)
{
    // Values are clamped to the bar ranges, and each change reaches scrollContentsBy through the
    // scroll area.
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void TraceView::scrollBy(int dx, int dy)
{
    setContentsPos(contentsX() + dx, contentsY() + dy);
}

QPoint TraceView::contentsToViewport(const QPoint& point) const
{
    return point - QPoint(contentsX(), contentsY());
}

QPoint TraceView::viewportToContents(const QPoint& point) const
{
    return point + QPoint(contentsX(), contentsY());
}

void TraceView::repaintContents(bool /*erase*/)
{
    viewport()->update();
}

void TraceView::repaintContents(const QRect& rect, bool /*erase*/)
{
    // The rectangle is given in contents coordinates and shifted to the viewport before the
    // update.
    viewport()->update(rect.translated(-contentsX(), -contentsY()));
}

void TraceView::addChild(QWidget* child, int x, int y)
{
    // Parented to the viewport, the child moves with it in scrollContentsBy.
    child->setParent(viewport());
    moveChild(child, x, y);
}

void TraceView::moveChild(QWidget* child, int x, int y)
{
    child->move(contentsToViewport(QPoint(x, y)));
}

void TraceView::removeChild(QWidget* child)
{
    // Null is ignored, and so is a widget that is not a child of this viewport.
    if (child && child->parentWidget() == viewport()) {
        child->hide();
        child->setParent(nullptr);
    }
}

void TraceView::scrollContentsBy(int dx, int dy)
{
    // Moves what is on screen and the viewport's children (the edit box);
    // only the newly exposed part is painted.
    viewport()->scroll(dx, dy);
}

// ---- Events

bool TraceView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // The ranges are recomputed before viewportResizeEvent, so it sees scroll bars that match
        // the new size. Returning true skips the base handling.
        updateScrollRanges();
        viewportResizeEvent(static_cast<QResizeEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TraceView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The exposed rectangle is clipped to the viewport, so nothing is painted outside it.
    const QRect exposed = event->rect() & viewport()->rect();
    if (exposed.isEmpty())
        return;
    if (!traceData()) {
        // The pixmap is grown to the viewport's size at the device pixel ratio before the hint is
        // drawn into it.
        enlargeOffscreenPixmap(viewport()->width(), viewport()->height(),
                               viewport()->devicePixelRatio());
        drawEmptyMessage(gOffscreenPixmap, &painter);
        return;
    }
    // The contents in viewport coordinates; what lies outside them is white.
    const QRect contents(-contentsX(), -contentsY(), mContentsWidth, mContentsHeight);
    for (const QRect& rest : QRegion(exposed).subtracted(contents))
        painter.fillRect(rest, Qt::white);
    const QRect part = exposed & contents;
    // The part is converted back to contents coordinates: scrolled to (100, 0), an exposed (0, 0,
    // 50, 50) becomes drawContents(100, 0, 50, 50).
    if (!part.isEmpty())
        drawContents(&painter, part.x() + contentsX(), part.y() + contentsY(), part.width(),
                     part.height());
}

void TraceView::emitInViewCoordinates(QMouseEvent* event,
                                      void (TraceView::*signal)(QMouseEvent*))
{
    event->accept();
    // The viewport's position in the widget (frame and margins) is added, so listeners get
    // positions relative to the view. Scene and global positions pass through unchanged.
    const QPointF offset = viewport()->pos();
    QMouseEvent moved(event->type(), event->position() + offset, event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    emit(this->*signal)(&moved);
}

void TraceView::mousePressEvent(QMouseEvent* event)
{
    emitInViewCoordinates(event, &TraceView::mousePressed);
}

void TraceView::mouseReleaseEvent(QMouseEvent* event)
{
    emitInViewCoordinates(event, &TraceView::mouseReleased);
}

void TraceView::mouseMoveEvent(QMouseEvent* event)
{
    emitInViewCoordinates(event, &TraceView::mouseMoved);
}

void TraceView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click is one more press.
    mousePressEvent(event);
}

void TraceView::focusInEvent(QFocusEvent* event)
{
    // The signal goes out before the base focus handling.
    emit traceFocusClick();
    QAbstractScrollArea::focusInEvent(event);
}

void TraceView::keyPressEvent(QKeyEvent* event)
{
    // Keys are the editing's business: none scrolls the view.
    event->ignore();
}

void TraceView::wheelEvent(QWheelEvent* event)
{
    // A view that cannot scroll vertically scrolls horizontally instead.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        QCoreApplication::sendEvent(horizontalScrollBar(), event);
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

// ---- Going to a base

bool TraceView::acceptBaseIndex(int index) const
{
    const TraceData* data = traceData();
    const int count = data ? int(data->mBases.size()) : 0;
    // The trace start is the extra index each orientation allows. With 500 bases, forward accepts
    // -1 to 499 and reverse accepts 0 to 500.
    const bool accepted = mOrientation == REVERSE_COMPLEMENT ? (0 <= index && index <= count)
                                            : (-1 <= index && index < count);
    // The rejection is shown in a modal dialog before returning false.
    if (!accepted)
        showBaseOutOfRange(count);
    return accepted;
}

void TraceView::showBaseOutOfRange(int count)
{
    ErrorDlog box(
        QStringLiteral("Base number is out of range. Please choose a value between 0 and %1.")
            .arg(count));
    box.exec();
}

void TraceView::changeQuietly(const std::function<void()>& change)
{
    // Updates stay off on both the widget and the viewport while the change runs. Afterwards the
    // whole viewport is repainted once.
    setUpdatesEnabled(false);
    viewport()->setUpdatesEnabled(false);
    change();
    viewport()->setUpdatesEnabled(true);
    setUpdatesEnabled(true);
    repaintContents(false);
}

bool TraceView::isTraceStartIndex(int index) const
{
    const TraceData* data = traceData();
    const int count = data ? int(data->mBases.size()) : 0;
    // This matches the one index beyond the bases that acceptBaseIndex allows: -1 forward, the
    // base count in reverse.
    return mOrientation == REVERSE_COMPLEMENT ? index == count : index == -1;
}

/*
 * Shows a trace's bases as selectable, numbered text inside a scroll view. SequenceInfoPage builds
 * a grid that holds a column of line numbers and a SequenceTextBox, sizes both to the fully
 * laid-out text so the box never scrolls itself, and places the grid in a SequenceScrollView that
 * does the scrolling. The text box forwards wheel turns to the scroll view by signal. During a
 * mouse drag it runs a loop paced by DragPacer that extends the selection and calls the view's
 * autoScrollView. sequenceText and textIndex follow one spacing rule, so a base position maps to a
 * character index by arithmetic. buildPage must run before scrollToSelection, which reads the base
 * and the sizes that buildPage stored.
 */
#include "sequenceinfopage.h"

#include "constants.h"
#include "dragpacer.h"
#include "tracedata.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Both must agree with the literal divisors 10 and 40 in textIndex, or selections land on the
// wrong characters.
constexpr int BASES_PER_LINE = 40;
constexpr int BASES_PER_BLOCK = 10;
// The wrap column: a line of 4 blocks and their spaces; the last space of a
// line hangs past it.
constexpr int WRAP_COLUMN = 44;
// How often a drag past the edges extends the selection and scrolls.
constexpr int DRAG_STEP_MS = 10;

// A fixed-pitch font, so every block of 10 bases has the same width and the number column stays
// level. The TypeWriter hint picks a monospace family when Courier is absent.
QFont sequenceFont()
{
    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

// ---- SequenceTextBox

SequenceTextBox::SequenceTextBox(QWidget* parent) : QTextEdit(parent) {}

SequenceTextBox::~SequenceTextBox() = default;

void SequenceTextBox::mousePressEvent(QMouseEvent* event)
{
    mMousePressed = true;
    mPointer = event->globalPosition().toPoint();
    QTextEdit::mousePressEvent(event);
}

void SequenceTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    mMousePressed = false;
    // Waking the pacer ends the drag loop's current wait at once, so the loop sees mMousePressed
    // false and stops.
    if (mDragPacer)
        mDragPacer->wake();
    QTextEdit::mouseReleaseEvent(event);
}

void SequenceTextBox::mouseMoveEvent(QMouseEvent* event)
{
    mPointer = event->globalPosition().toPoint();
    // When the loop is already running, a move only updates mPointer, and the loop picks it up on
    // its next step.
    if (!mMousePressed || mAutoScrolling)
        return;
    mAutoScrolling = true;
    // The QPointer lets the loop tell whether the box was destroyed during a wait. After that, no
    // member may be touched.
    const QPointer<SequenceTextBox> self(this);
    // The buttons and modifiers of the first move are reused in every synthesized move.
    const Qt::MouseButtons buttons = event->buttons();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // self is tested first, so members are read only while the box exists. The loop also stops
    // once every button is up, even if the release never reached this box.
    auto dragging = [&] {
        return self && mMousePressed && isVisible()
               && QGuiApplication::mouseButtons() != Qt::NoButton;
    };
    DragPacer pacer(DRAG_STEP_MS);
    // The pacer lives in this stack frame. mDragPacer points at it only while the loop runs, so
    // that a release can wake it.
    mDragPacer = &pacer;
    do {
        // Held inside the box: the box itself has nothing to scroll, and a
        // position outside would start the text edit's own scrolling timer.
        const QRect inside = viewport()->rect();
        // Example: with a viewport 300 pixels high, a pointer 20 pixels below it maps to y 319 and
        // is clamped to 299, the bottom row.
        const QPoint local = viewport()->mapFromGlobal(mPointer);
        const QPoint at(std::clamp(local.x(), inside.left(), inside.right()),
                        std::clamp(local.y(), inside.top(), inside.bottom()));
        // The synthetic move carries the held buttons, so the base class extends the selection as
        // in an ordinary drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(mPointer), Qt::NoButton,
                         buttons, modifiers);
        QTextEdit::mouseMoveEvent(&move);
        if (mScrollView)
            mScrollView->autoScrollView(mPointer);
        pacer.wait();
    } while (dragging());
    // If the box was destroyed during a wait, its members are gone and are left alone.
    if (!self)
        return;
    mDragPacer = nullptr;
    mAutoScrolling = false;
}

void SequenceTextBox::wheelEvent(QWheelEvent* event)
{
    emit textWheelEvent(event);
}

QMimeData* SequenceTextBox::createMimeDataFromSelection() const
{
    // Example: the selection "ACGTACGTAC GGT" is copied as "ACGTACGTACGGT".
    QString text = textCursor().selectedText();
    text.removeIf([](QChar c) { return c.isSpace(); });
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

// ---- SequenceScrollView

SequenceScrollView::SequenceScrollView(QWidget* parent) : QScrollArea(parent) {}

SequenceScrollView::~SequenceScrollView() = default;

void SequenceScrollView::autoScrollView(const QPoint& globalPointer)
{
    // This is in viewport coordinates. Example: with a 200-pixel viewport, a y of 199 or more
    // scrolls down 5 pixels while contents remain below. A y of 1 or less, including above the
    // viewport, scrolls up by 5, or by whatever remains when less than 5 is left.
    const int y = viewport()->mapFromGlobal(globalPointer).y();
    const int visible = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    const int contentsY = bar->value();
    // With no widget, a contents height of 0 makes the downward test fail.
    const int contentsHeight = widget() ? widget()->height() : 0;
    if (y > visible - 2 && contentsY + visible < contentsHeight)
        bar->setValue(contentsY + 5);
    else if (y <= 1 && contentsY > 0)
        bar->setValue(contentsY - std::min(5, contentsY));
}

void SequenceScrollView::onTextWheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    // angleDelta counts 120 per notch, so a forward notch of +120 moves the bar up by int(0.2 *
    // 120) = 24 pixels.
    bar->setValue(bar->value() - int(0.2 * event->angleDelta().y()));
}

// ---- SequenceInfoPage

SequenceInfoPage::SequenceInfoPage(TraceData* data, int direction, QWidget* parent)
    : QWidget(parent), mTraceData(data), mScrollView(new SequenceScrollView(this)),
      mGrid(new QWidget), mDirection(direction)
{
}

SequenceInfoPage::~SequenceInfoPage() = default;

QByteArray SequenceInfoPage::shownBases() const
{
    if (!mTraceData)
        return QByteArray();
    // Direction 1 takes the reverse-complemented bases. replace works on this local copy, so the
    // trace data keeps its deleted markers.
    QByteArray bases = mDirection == 1 ? mTraceData->mReverseBases : mTraceData->mBases;
    bases.replace(DELETED_BASE, QByteArray());
    return bases;
}

int SequenceInfoPage::baseCount() const
{
    if (!mTraceData)
        return 0;
    // Counted on mBases whatever the direction.
    return int(mTraceData->mBases.size() - mTraceData->mBases.count(DELETED_BASE));
}

QString SequenceInfoPage::sequenceText(const QByteArray& bases)
{
    const int length = int(bases.size());
    // Rounds up. Example: 85 bases give 3 lines.
    const int lines = (length + BASES_PER_LINE - 1) / BASES_PER_LINE;
    QString text;
    // 45 characters per line: 40 bases, 4 block spaces and the hanging space.
    text.reserve(lines * (BASES_PER_LINE + 5));
    int p = 0;
    for (int line = 0; line < lines; ++line) {
        // Every line emits 4 blocks, each with its trailing space, even past the end. Example: 85
        // bases give a last line of 5 bases and 5 spaces, making 100 characters in all.
        for (int block = 0; block < BASES_PER_LINE / BASES_PER_BLOCK; ++block) {
            if (p < length)
                text += QLatin1String(bases.constData() + p,
                                      std::min(BASES_PER_BLOCK, length - p));
            text += QLatin1Char(' ');
            p += BASES_PER_BLOCK;
        }
        // This 45th character is the space that hangs past WRAP_COLUMN 44, so word wrapping breaks
        // after exactly 40 bases.
        text += QLatin1Char(' ');
    }
    return text;
}

void SequenceInfoPage::buildPage(int firstBase, int lastBase)
{
    mFirstBase = firstBase;
    mLastBase = lastBase;
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("page1Layout"));
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    // The top spacer is fixed. The bottom one, added last, expands to take the spare height.
    layout->addItem(new QSpacerItem(21, 5, QSizePolicy::Fixed, QSizePolicy::Fixed));

    mScrollView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    mScrollView->setMinimumHeight(20);
    mGrid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // fillSequence gives mGrid its fixed size, and the width and height set below are read from
    // it.
    fillSequence(firstBase, lastBase);

    mScrollView->setWidget(mGrid);
    const int frames = 2 * mScrollView->frameWidth();
    // Room for the vertical scroll bar, so that it never covers the text.
    mScrollView->setFixedWidth(mGrid->width() + frames
                               + mScrollView->verticalScrollBar()->sizeHint().width());
    // When the grid is shorter than the view, the view shrinks to the grid plus its frames, so no
    // empty space shows below. Otherwise it keeps expanding and scrolls.
    if (mGrid->height() < mScrollView->height()) {
        mScrollView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        mScrollView->setFixedHeight(mGrid->height() + frames);
    }

    auto* row = new QHBoxLayout;
    row->addWidget(mScrollView);
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(21, 5, QSizePolicy::Fixed, QSizePolicy::Expanding));
    updateGeometry();
}

void SequenceInfoPage::fillSequence(int firstBase, int lastBase)
{
    const QByteArray bases = shownBases();
    const int length = int(bases.size());
    const int lines = (length + BASES_PER_LINE - 1) / BASES_PER_LINE;
    const QFont font = sequenceFont();

    auto* gridLayout = new QGridLayout(mGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(4);

    // The number of the first base of every line, counted in the shown text.
    mNumberLabel = new QLabel(mGrid);
    mNumberLabel->setTextFormat(Qt::PlainText);
    mNumberLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    mNumberLabel->setFont(font);
    mNumberLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    // Wide enough for four digits plus the label's margins.
    mNumberLabel->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("8888")) + 20);
    QPalette grey = mNumberLabel->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    mNumberLabel->setPalette(grey);
    mNumberLabel->setMargin(4);
    QString numbers;
    for (int line = 0; line < lines; ++line)
        numbers += QString::number(BASES_PER_LINE * line + 1) + QLatin1Char('\n');
    mNumberLabel->setText(numbers);
    gridLayout->addWidget(mNumberLabel, 0, 0);

    mTextBox = new SequenceTextBox(mGrid);
    // The drag loop scrolls this view when the pointer reaches its edges.
    mTextBox->mScrollView = mScrollView;
    mTextBox->setFont(font);
    mTextBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mTextBox->setReadOnly(true);
    mTextBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With the fixed-pitch font and word wrapping, breaks fall at the spaces within the first 44
    // columns, so each visual line holds 4 whole blocks.
    mTextBox->setLineWrapMode(QTextEdit::FixedColumnWidth);
    mTextBox->setLineWrapColumnOrWidth(WRAP_COLUMN);
    mTextBox->setWordWrapMode(QTextOption::WordWrap);
    mTextBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither bar ever shows. The box is made tall enough for all its text instead.
    mTextBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(mTextBox, &SequenceTextBox::textWheelEvent, mScrollView,
            &SequenceScrollView::onTextWheelEvent);
    mTextBox->setPlainText(sequenceText(bases));
    gridLayout->addWidget(mTextBox, 0, 1);

    // The text box shows the whole text and the numbers stand level with
    // its lines: both get the height of the taller.
    const QFontMetrics textMetrics(font);
    // Four blocks of 10 letters and a space, plus 20 pixels. Any letter measures the same in the
    // fixed-pitch font.
    mTextBox->setFixedWidth(4 * textMetrics.horizontalAdvance(QStringLiteral("GGGGGGGGGG ")) + 20);
    // Laid out now at the width it will have on screen.
    mTextBox->document()->setTextWidth(mTextBox->width() - 2 * mTextBox->frameWidth());
    const int textHeight = int(std::ceil(mTextBox->document()->size().height()))
                           + 2 * mTextBox->frameWidth();
    // The taller of the two wins, so the number lines and the text lines start level and neither
    // is cut off.
    const int height = std::max(textHeight, mNumberLabel->sizeHint().height());
    mTextBox->setMinimumSize(200, height);
    mTextBox->setFixedHeight(height);
    mNumberLabel->setFixedHeight(height);

    // firstBase and lastBase are given in as-read order and are mirrored for the reverse
    // direction. Example: with 100 bases and direction 1, bases 10 to 12 become 89 to 87, and are
    // then swapped to 87 to 89. A negative lastBase selects firstBase alone.
    if (firstBase >= 0) {
        const int count = baseCount();
        int first = firstBase;
        int last = lastBase < 0 ? firstBase : lastBase;
        if (mDirection == 1) {
            first = count - 1 - first;
            last = count - 1 - last;
        }
        if (last < first)
            std::swap(first, last);
        // Example: base 87 maps to character 87 + 8 + 2 = 97.
        const int start = textIndex(first);
        // One past the last base's character, so the selection covers that base.
        const int end = textIndex(last) + 1;
        // characterCount includes the closing paragraph separator, which is why 1 is subtracted.
        const int textLength = int(mTextBox->document()->characterCount()) - 1;
        // A range that falls outside the text, such as a base beyond the shown ones, leaves
        // nothing selected.
        if (start >= 0 && start < textLength && end < textLength && end > start) {
            QTextCursor cursor(mTextBox->document());
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            mTextBox->setTextCursor(cursor);
        }
    }

    // The 4 is the grid layout's spacing between the number column and the text.
    mGrid->setFixedWidth(mNumberLabel->width() + mTextBox->width() + 4);
    mGrid->setFixedHeight(height);
    mGrid->resize(mGrid->sizeHint());
}

void SequenceInfoPage::scrollToSelection()
{
    // Needs buildPage to have stored mFirstBase and fillSequence to have made the text box.
    if (mFirstBase < 0 || !mTextBox)
        return;
    int base = mFirstBase;
    if (mDirection == 1)
        base = baseCount() - 1 - base;
    const int line = base / BASES_PER_LINE;
    const QTextLayout* layout = mTextBox->document()->firstBlock().layout();
    // The whole text is one block, so its layout's line count is the number of wrapped lines.
    // Keeping it at least 1 keeps the division defined.
    const int lines = layout ? std::max(layout->lineCount(), 1) : 1;
    const int lineHeight = mTextBox->height() / lines;
    const int y = (line + 1) * lineHeight;
    QScrollBar* bar = mScrollView->verticalScrollBar();
    // Starts from the top, so that a small y leaves the view unscrolled.
    bar->setValue(0);
    const int visible = mScrollView->viewport()->height();
    if (y > visible)
        bar->setValue(std::min(y - visible + 75, mGrid->height() - visible));
}

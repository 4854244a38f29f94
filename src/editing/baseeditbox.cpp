/*
 * Builds and drives the one-letter base box. The constructor removes the line edit's frame and
 * margins, fixes the size, hides the box, makes it read-only behind the base validator and sets
 * its active and inactive colours. Keys never edit the box directly: typeKey writes an accepted
 * letter and reports it through editBoxType. Shortcut overrides, key presses and the line edit's
 * own context menu are refused, so they reach the parents. paintEvent then draws a one-pixel frame
 * over the line edit's own painting.
 */
#include "baseeditbox.h"

#include "drawcolors.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

const QColor kFrameColor(100, 100, 100);

} // namespace

BaseEditBox::BaseEditBox(QWidget* parent, const QFont& font)
    : QLineEdit(parent), mValidator(this)
{
    // The frame is painted by hand: the line edit's own frame and margins
    // would leave no room for the letter in 14 x 15 pixels.
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setContentsMargins(0, 0, 0, 0);
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setAlignment(Qt::AlignCenter);
    setFixedSize(kWidth, kHeight);
    hide();
    setValidator(&mValidator);
    // Read-only, so a key that reaches the line edit cannot change the text; only setText in
    // typeKey does.
    setReadOnly(true);

    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::WindowText, kFrameColor);
    pal.setColor(QPalette::Active, QPalette::Base, argbColor(LIGHT_BLUE_2));
    pal.setColor(QPalette::Active, QPalette::Highlight, argbColor(EDIT_BOX_HIGHLIGHT));
    pal.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(192, 192, 192));
    setPalette(pal);
}

BaseEditBox::~BaseEditBox() = default;

void BaseEditBox::typeKey(QKeyEvent* event)
{
    if (!hasFocus())
        return;
    QString text = event->text();
    if (event->modifiers() & Qt::ShiftModifier)
        text = text.toUpper();
    // Position 1 is the only cursor position at which the validator can answer Acceptable; 0 would
    // give Intermediate, which is not taken here.
    int pos = 1;
    if (mValidator.validate(text, pos) == QValidator::Acceptable) {
        setText(text);
        emit editBoxType(text);
    }
    selectAll();
}

void BaseEditBox::setLetterColor(const QString& text)
{
    const QChar first = text.isEmpty() ? QChar() : text.at(0).toUpper();
    // An empty text gives a null QChar. Any character past ASCII is looked up as '?', so
    // baseLetterColor only ever receives a 7-bit char.
    const QColor colour = baseLetterColor(first.unicode() < 128 ? char(first.unicode()) : '?');
    QPalette pal = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Text, colour);
        // HighlightedText gets the same colour, so the letter keeps its colour while selected, as
        // focusInEvent and typeKey leave it.
        pal.setColor(group, QPalette::HighlightedText, colour);
    }
    setPalette(pal);
}

bool BaseEditBox::event(QEvent* event)
{
    // A read-only line edit still claims Copy, Select All and the arrow keys
    // as its own; they belong to the main window's shortcuts and key handling.
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        // Only the override is refused. The key press itself then reaches keyPressEvent, which
        // ignores it as well.
        return false;
    }
    return QLineEdit::event(event);
}

void BaseEditBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // Accepted so the line edit neither moves its cursor nor selects. contextMenuEvent is
        // empty, so the line edit's own menu never opens.
        event->accept();
        emit execContextMenu();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void BaseEditBox::keyPressEvent(QKeyEvent* event)
{
    // Every key press is ignored, so Qt passes it on to the parent widget.
    event->ignore();
}

void BaseEditBox::focusInEvent(QFocusEvent* event)
{
    emit editBoxClick();
    setSelection(0, 1);
    QLineEdit::focusInEvent(event);
}

void BaseEditBox::contextMenuEvent(QContextMenuEvent* /*event*/) {}

void BaseEditBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    // Drawn after the line edit's painting so the frame lies on top. With a one-pixel pen,
    // drawRect covers one pixel past the given size, so width()-1 and height()-1 keep the
    // rectangle inside the box.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

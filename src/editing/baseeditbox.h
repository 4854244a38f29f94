#pragma once

#include "baseeditvalidator.h"

#include <QLineEdit>

class QFont;
class QKeyEvent;

// The one-letter box over a single selected base in a trace view: it shows
// the base in its colour and is where typing goes. It never edits its text
// from the keyboard itself: it is read-only and leaves keys (and the shortcuts
// of the main window) to its parents; the edit controller hands typing back
// through typeKey. Its selection manager places, colours, shows and hides it.
class BaseEditBox : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int kWidth = 14;
    static constexpr int kHeight = 15;

    // A hidden box with the given parent (a view's viewport) and a bold copy
    // of the given font (the view's strip font).
    BaseEditBox(QWidget* parent, const QFont& font);
    ~BaseEditBox() override;

    // Types a key over the base: only while the box has keyboard focus, only
    // an accepted letter (upper-cased with Shift held), which becomes the
    // box's text and is reported by editBoxType. The text is selected
    // whatever happens.
    void typeKey(QKeyEvent* event);
    // The colour of a base letter in the box: A dark green, C blue, T red,
    // anything else black; it becomes the text colour of the active and the
    // inactive look.
    void setLetterColor(const QString& text);

signals:
    void editBoxType(const QString& text);
    // The box received keyboard focus.
    void editBoxClick();
    // The right button was pressed on the box.
    void execContextMenu();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    BaseEditValidator mValidator;
};

#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QTextEdit>
#include <QWidget>

class DragPacer;
class QLabel;
class QMimeData;
class QWheelEvent;
class SequenceScrollView;
class TraceData;

// The sequence text of the information dialog: read-only, wrapped so that
// each line shows 40 bases in blocks of 10, never scrolling itself (the
// page's scroll view does). Copying gives the bare bases.
class SequenceTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit SequenceTextBox(QWidget* parent = nullptr);
    ~SequenceTextBox() override;

    // The scroll view that a drag past the box's edges scrolls.
    QPointer<SequenceScrollView> mScrollView;
    bool mMousePressed = false;
    bool mAutoScrolling = false;

signals:
    void textWheelEvent(QWheelEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // While a button is held after a press in the text: extends the selection
    // to the pointer and scrolls the page when the pointer is at its top or
    // bottom edge, every 10 ms, until the button is released or the dialog is
    // hidden. Moves that arrive meanwhile only note where the pointer is; the
    // release ends the wait at once.
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The selected text without its spaces: what copying puts on the
    // clipboard.
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Where the pointer was last seen, globally.
    QPoint mPointer;
    // The pacer of the running drag, null when none runs.
    DragPacer* mDragPacer = nullptr;
};

// The scroll view of the Sequence page.
class SequenceScrollView : public QScrollArea
{
    Q_OBJECT

public:
    explicit SequenceScrollView(QWidget* parent = nullptr);
    ~SequenceScrollView() override;

    // Scrolls by 5 pixels when the pointer (global) is at the bottom or the
    // top edge of the viewport and there is more to see that way.
    void autoScrollView(const QPoint& globalPointer);

public slots:
    // A wheel turn over the text: one notch of 120 moves 24 pixels.
    void onTextWheelEvent(QWheelEvent* event);
};

// The Sequence page: the shown bases as text, 40 a line, numbered in a column
// beside them.
class SequenceInfoPage : public QWidget
{
    Q_OBJECT

public:
    SequenceInfoPage(TraceData* data, int direction, QWidget* parent = nullptr);
    ~SequenceInfoPage() override;

    // Lays the page out with the bases first .. last (0-based, as read, in
    // display order) selected; none when first is negative.
    virtual void buildPage(int firstBase, int lastBase);
    void fillSequence(int firstBase, int lastBase);
    // Scrolls so that the line of the first pre-selected base shows.
    void scrollToSelection();

    // The shown text: blocks of 10 bases each followed by a space, and one
    // more space after every 4 blocks.
    static QString sequenceText(const QByteArray& bases);
    // The character index of the base at a position of the shown bases.
    static int textIndex(int base) { return base + base / 10 + base / 40; }
    // The shown bases: as read or reverse-complemented, deleted ones left out.
    QByteArray shownBases() const;
    // Number of bases that are not deleted.
    int baseCount() const;

    TraceData* mTraceData;
    SequenceScrollView* mScrollView;
    SequenceTextBox* mTextBox = nullptr;
    QWidget* mGrid;
    QLabel* mNumberLabel = nullptr;
    int mFirstBase = -1;
    int mLastBase = -1;
    int mDirection;
};

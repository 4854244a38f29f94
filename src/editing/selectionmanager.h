#pragma once

#include "baseeditbox.h"
#include "selectiondata.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <vector>

class AnalyzedTraceStripDrawer;
class DisplayPage;
class DragPacer;
class EditManager;
class QLineEdit;
class QMouseEvent;
class TraceData;
class TraceView;

// Turns mouse input on one trace view into base selections, shows the
// selection in the view's strips and keeps the one-letter edit box over a
// single selected base. The managers of the standard and the wrapped view
// fill in where the strips lie and how the view scrolls while dragging. A
// manager never changes the document: it reports what the user did and the
// controller decides.
class SelectionManager : public QObject
{
    Q_OBJECT

public:
    // How a view scrolls after a selection change: not at all; keeping the
    // moving end in view after a move or extension to the left or right; or
    // jumping so that the first selected base shows, 8 bases from the start.
    enum EFocusMove { eNoMove = 0, eMoveLeft = 1, eJumpTo = 2, eMoveRight = 3 };
    Q_ENUM(EFocusMove)

    // Serves the view: its mouse signals reach the manager, and the manager
    // makes its edit box on the view's viewport (none without a view). The
    // box goes with the manager.
    SelectionManager(EditManager* editManager, TraceView* view);
    ~SelectionManager() override;

    // The document; the controller follows with updateSelection of the empty
    // selection.
    virtual void setTraceData(TraceData* data);
    TraceData* traceData() const;
    TraceView* view() const;
    SelectionData selection() const { return mSelection; }
    // The Direction the controller shows.
    int direction() const;
    // Whether the drag loop runs.
    bool isDragging() const { return mInDragLoop; }
    // The edit box, null while the view has none.
    BaseEditBox* editBox() const;

    // The selection after a press on a base with its cell in screen order,
    // from this manager's selection and the controller's direction.
    SelectionData makeSelection(short base, int cellLeft, int cellRight, bool extend) const;
    // count bases from start on in screen order of dir, cells from the
    // document.
    virtual SelectionData makeRangeSelection(short start, short count, int dir) const;

    // Places the edit box over the single selected base, in its colour, and
    // shows it; hides it when the strip shows no base calls.
    virtual void showEditBox();
    // The base the view scrolls to when the moving end of a selection leaves
    // it on the left or on the right.
    virtual short leftMarginBase(short base) const = 0;
    virtual short rightMarginBase(short base) const = 0;
    // The base 8 positions left of a base on screen, within the sequence.
    short marginLeftOf(short base) const;

    // The part of a selection rectangle to repaint when it changes from old
    // to now: nothing when equal, the other one when one is empty, the union
    // when both edges moved, else the strip between the edges that differ.
    static QRect changedSelectionRect(const QRect& old, const QRect& now);

public slots:
    // Stores the selection without repainting.
    virtual void setSelectionData(SelectionData selection);
    // Applies the stored selection to the strips and repaints.
    virtual void resetSelection();
    // A press selects the base under the pointer (Shift: up to it from the
    // anchor); the right button also asks for the context menu, and only for
    // it inside the selection. Ignored while a drag runs.
    virtual void onMousePress(QMouseEvent* event);
    // The first move after a press runs the drag loop until no button is held
    // any more (or the view or document goes); later moves only tell it where
    // the pointer is.
    virtual void onMouseMove(QMouseEvent* event);
    virtual void onMouseRelease(QMouseEvent* event);
    // Repaints the view and places or hides the edit box.
    virtual void updateView();
    virtual void updateEditBox();
    // Makes the selection current in the view and scrolls as move says.
    virtual void updateSelection(SelectionData selection, SelectionManager::EFocusMove move);
    // Colours the box's letter and reports it as typed, unless the box is
    // being placed.
    virtual void onEditTextChanged(const QString& text);
    // The edit box goes while the horizontal scale is dragged, and comes back
    // afterwards; the same around a change of direction.
    virtual void onStartHScaling();
    virtual void onStopHScaling();
    virtual void onPrepareDirectionSwitch();
    virtual void onCompleteDirectionSwitch();
    // The view's edit-focus look, and where keys go.
    virtual void setEditFocus(bool on);
    bool hasEditFocus() const { return mEditFocus; }
    // The edit box; none while the view has none.
    virtual QLineEdit* getBaseEditBox() const;
    // The view laid its strips out anew: the selection and the box go back
    // onto them.
    virtual void onTraceSetup();

signals:
    void baseEdited(QChar base);
    void selectionChanging(SelectionData selection);
    void selectionChanged(SelectionData selection, SelectionManager::EFocusMove move);
    void execContextMenu();
    void traceFocusClick();

protected:
    // What the managers of the views tell about their strips. The defaults
    // fit a manager without strips.

    // The strip under a point in contents coordinates, null when none is.
    virtual const AnalyzedTraceStripDrawer* stripAt(const QPoint& contentsPos) const;
    // Sets the strips' selection bands to mSelection.
    virtual void applySelectionToStrips();
    // The selection rectangles shown now, one per strip.
    virtual std::vector<QRect> selectionRects() const;
    // Repaints what changed of the selection since the rectangles noted
    // before; a press repaints old and new whole.
    virtual void repaintSelectionChange(const std::vector<QRect>& old, bool press);
    // Scrolls the view one step when the drag position lies at an edge (and
    // may move the position where the view keeps it inside), at most once a
    // tick of the drag's pacer.
    virtual void autoScroll(QPoint& dragPos, DragPacer& pacer);
    // The strip that shows a base's letter; null when none does. Not to be
    // kept: the view may lay its strips out anew.
    virtual const AnalyzedTraceStripDrawer* stripOfBase(short base) const;

    // Makes the edit box (when the view has none), connects it and puts it in
    // the page's tab chain.
    void createEditBox();
    // The page that holds the view, null when there is none.
    DisplayPage* page() const;
    // Whether a strip has been laid out for the document.
    bool isStripReady(const AnalyzedTraceStripDrawer* strip) const;
    // One auto-scroll step along an axis, at most one per tick: by step when
    // the pointer lies beyond extent - 2 and the contents go on past the
    // viewport, back by step when it lies at or before 1 and they start
    // before it.
    void scrollAtEdge(int pointer, int extent, int contentsPos, int contentsExtent,
                      const QPoint& step, DragPacer& pacer);

    QPointer<EditManager> mEditManager;
    QPointer<TraceData> mTraceData;
    QPointer<TraceView> mView;
    SelectionData mSelection;
    // Where the pointer was last seen while dragging, in view coordinates.
    QPoint mDragPos;
    bool mInDragLoop = false;
    bool mMouseDown = false;
    QPointer<BaseEditBox> mEditBox;
    bool mPlacingEditBox = false;
    bool mEditFocus = false;
    bool mSettingEditFocus = false;

private:
    // The base under a point in the view's coordinates (as its mouse signals
    // report them) with its cell in screen order; false when there is none.
    bool baseAt(const QPoint& viewPos, short& base, int& cellLeft, int& cellRight) const;
    // Applies mSelection to the strips and repaints what changed.
    void showSelectionChange(const std::vector<QRect>& old, bool press);
    // One pass of the drag: scroll at an edge, then select from the anchor
    // to the base under the pointer.
    void dragStep(DragPacer& pacer);
    // The selection from the anchor to a base, in screen order.
    SelectionData dragSelection(short base, int cellLeft, int cellRight) const;
    bool dragGoesOn(const QPointer<TraceData>& document) const;
    void removeEditBox();
    void scrollToShow(SelectionManager::EFocusMove move);

    // The pacer of the running drag loop, woken by a move or a release.
    DragPacer* mDragPacer = nullptr;
};

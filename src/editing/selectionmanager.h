#pragma once

#include "selectiondata.h"

#include <QObject>
#include <QPointer>

class EditManager;
class QLineEdit;
class QMouseEvent;
class TraceData;
class TraceView;

// Turns mouse input on one trace view into base selections, shows the
// selection in the view's strips and keeps the one-letter edit box over a
// single selected base. This is the part the edit controller relies on; the
// managers of the standard and the wrapped view fill in the view's side. A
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

    SelectionManager(EditManager* editManager, TraceView* view);
    ~SelectionManager() override;

    // The document; the controller follows with updateSelection of the empty
    // selection.
    virtual void setTraceData(TraceData* data);
    TraceData* traceData() const;
    TraceView* view() const;
    SelectionData selection() const { return mSelection; }

    // The selection after a press on a base with its cell in screen order,
    // from this manager's selection and the controller's direction.
    SelectionData makeSelection(short base, int cellLeft, int cellRight, bool extend) const;
    // count bases from start on in screen order of dir, cells from the
    // document.
    virtual SelectionData makeRangeSelection(short start, short count, int dir) const;

    // Places the edit box over the single selected base.
    virtual void showEditBox() = 0;
    // The base the view scrolls to when the moving end of a selection leaves
    // it on the left or on the right.
    virtual short leftMarginBase(short base) const = 0;
    virtual short rightMarginBase(short base) const = 0;

public slots:
    // Stores the selection without repainting.
    virtual void setSelectionData(SelectionData selection);
    // Applies the stored selection to the strips and repaints.
    virtual void resetSelection() = 0;
    virtual void onMousePress(QMouseEvent* event);
    virtual void onMouseMove(QMouseEvent* event) = 0;
    virtual void onMouseRelease(QMouseEvent* event);
    // Repaints the view and places or hides the edit box.
    virtual void updateView() = 0;
    virtual void updateEditBox() = 0;
    // Makes the selection current in the view and scrolls as move says.
    virtual void updateSelection(SelectionData selection, SelectionManager::EFocusMove move) = 0;
    virtual void onEditTextChanged(const QString& text) = 0;
    virtual void onStartHScaling() = 0;
    virtual void onStopHScaling() = 0;
    virtual void onPrepareDirectionSwitch() = 0;
    virtual void onCompleteDirectionSwitch() = 0;
    // The view's edit-focus look, and where keys go.
    virtual void setEditFocus(bool on) = 0;
    bool hasEditFocus() const { return mEditFocus; }
    // The edit box; none while the view has none.
    virtual QLineEdit* getBaseEditBox() const;
    // The view laid its strips out anew.
    virtual void onTraceSetup() = 0;

signals:
    void baseEdited(QChar base);
    void selectionChanging(SelectionData selection);
    void selectionChanged(SelectionData selection, SelectionManager::EFocusMove move);
    void execContextMenu();
    void traceFocusClick();

protected:
    QPointer<EditManager> mEditManager;
    QPointer<TraceData> mTraceData;
    QPointer<TraceView> mView;
    SelectionData mSelection;
    bool mMouseDown = false;
    bool mEditFocus = false;
};

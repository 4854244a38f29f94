/*
 * Turns mouse input and the controller's calls into the stored selection, shows that selection on
 * the view's strips, and keeps a one-letter edit box over a single selected base. updateSelection
 * is the main path. It stores the selection, hides the box unless one base is selected, scrolls as
 * the move asks, repaints only on a change, and then places the box. The box lives on the view's
 * viewport. It is removed while the horizontal scale is dragged or the direction switches, and
 * made again afterwards. Strip layout and drag scrolling come from virtual hooks such as
 * stripOfBase, applySelectionToStrips and autoScroll.
 */
#include "selectionmanager.h"

#include "baseeditbox.h"
#include "constants.h"
#include "displaypage.h"
#include "dragpacer.h"
#include "editmanager.h"
#include "selectionmodel.h"
#include "tracedata.h"
#include "tracestripdrawer.h"
#include "traceview.h"

#include <QMouseEvent>

#include <algorithm>

SelectionManager::SelectionManager(EditManager* editManager, TraceView* view)
    : mEditManager(editManager), mView(view)
{
    // Without a view the manager has no edit box and no mouse connections, so it only stores
    // selections.
    if (!view)
        return;
    createEditBox();
    connect(view, &TraceView::mouseReleased, this, &SelectionManager::onMouseRelease);
    connect(view, &TraceView::mousePressed, this, &SelectionManager::onMousePress);
    connect(view, &TraceView::mouseMoved, this, &SelectionManager::onMouseMove);
}

SelectionManager::~SelectionManager()
{
    // A drag loop still running returns at once and touches nothing of ours.
    if (mDragPacer)
        mDragPacer->wake();
    delete mEditBox.data();
}

void SelectionManager::setTraceData(TraceData* data)
{
    mTraceData = data;
}

TraceData* SelectionManager::traceData() const
{
    return mTraceData;
}

TraceView* SelectionManager::view() const
{
    return mView;
}

int SelectionManager::direction() const
{
    // When the controller is gone the guarded pointer is null, and FORWARD is assumed.
    return mEditManager ? mEditManager->direction() : int(FORWARD);
}

BaseEditBox* SelectionManager::editBox() const
{
    return mEditBox;
}

DisplayPage* SelectionManager::page() const
{
    return mView ? qobject_cast<DisplayPage*>(mView->parentWidget()) : nullptr;
}

bool SelectionManager::isStripReady(const AnalyzedTraceStripDrawer* strip) const
{
    // A strip counts only when it was laid out for this very document and has sample positions, so
    // showEditBox can index them.
    return strip && mTraceData && strip->mTraceData == mTraceData && strip->mSamplePositions
           && !strip->mSamplePositions->empty();
}

SelectionData SelectionManager::makeSelection(short base, int cellLeft, int cellRight,
                                              bool extend) const
{
    return ::makeSelection(mSelection, base, cellLeft, cellRight, extend, direction());
}

SelectionData SelectionManager::makeRangeSelection(short start, short count, int dir) const
{
    return ::makeRangeSelection(mTraceData, start, count, dir);
}

void SelectionManager::setSelectionData(SelectionData selection)
{
    mSelection = selection;
}

QLineEdit* SelectionManager::getBaseEditBox() const
{
    return mEditBox;
}

short SelectionManager::marginLeftOf(short base) const
{
    // Eight bases to the left on screen means a larger index in the reverse complement, clamped to
    // the last base. With 100 bases, base 95 gives 99. Forward, base 5 gives 0.
    if (direction() == REVERSE_COMPLEMENT) {
        const int last = mTraceData ? int(mTraceData->mBases.size()) - 1 : base;
        return short(std::min(base + 8, last));
    }
    return short(std::max(base - 8, 0));
}

// ---- Selection changes

void SelectionManager::updateSelection(SelectionData selection,
                                       SelectionManager::EFocusMove move)
{
    const bool changed = selection != mSelection;
    mSelection = selection;
    // A box that is shown again at once stays up, so that keyboard focus does
    // not leave it in between.
    if (mEditBox && !selection.isSingleBase())
        mEditBox->hide();
    if (move != eNoMove && !selection.isEmpty())
        scrollToShow(move);
    // Strips are re-applied and repainted only on a real change, but the box is re-placed even
    // when nothing changed.
    if (changed)
        resetSelection();
    if (selection.isSingleBase())
        showEditBox();
}

void SelectionManager::scrollToShow(SelectionManager::EFocusMove move)
{
    TraceView* view = mView;
    if (!view || !mTraceData || view->traceData() != mTraceData)
        return;
    const SelectionData& s = mSelection;
    // The end that moved, and whether the view keeps a margin beyond it on
    // its right (a left end coming in) or on its left.
    short end = s.firstBase;
    bool marginRight = true;
    if (move == eMoveRight && s.lastBase != s.anchorBase) {
        end = s.isRange() ? s.lastBase : s.firstBase;
        marginRight = false;
    } else if (move == eMoveLeft && s.firstBase == s.anchorBase && s.isRange()) {
        end = s.lastBase;
        marginRight = false;
    }
    // 0 before the visible part, 1 after it, 2 in view.
    const int visibility = view->baseVisibility(end);
    if (visibility == 2)
        return;
    // A jump puts the moving end 8 bases from the left edge. Otherwise an end before the visible
    // part scrolls to the end itself or to its left margin base, and an end after it scrolls to
    // the right margin base or the end itself.
    if (move == eJumpTo)
        view->scrollToBase(marginLeftOf(end));
    else if (visibility == 0)
        view->scrollToBase(marginRight ? end : leftMarginBase(end));
    else
        view->scrollToBaseEnd(marginRight ? rightMarginBase(end) : end);
}

void SelectionManager::resetSelection()
{
    if (mTraceData)
        applySelectionToStrips();
    if (mView)
        mView->repaintContents(false);
}

void SelectionManager::onTraceSetup()
{
    // An empty selection is not pushed to the strips here, and nothing is repainted.
    if (!mSelection.isEmpty())
        applySelectionToStrips();
    if (mSelection.isSingleBase() && mEditBox)
        showEditBox();
}

void SelectionManager::updateView()
{
    if (mView)
        mView->repaintContents(false);
    updateEditBox();
}

void SelectionManager::updateEditBox()
{
    if (mSelection.isSingleBase())
        showEditBox();
    else if (mEditBox)
        mEditBox->hide();
}

// ---- The edit box

void SelectionManager::createEditBox()
{
    // Only one box exists at a time. removeEditBox clears mEditBox, and only then can this make a
    // new one.
    if (!mView || mEditBox)
        return;
    auto* box = new BaseEditBox(mView->viewport(), mView->traceFont());
    mView->addChild(box, 0, 0);
    box->hide();
    mEditBox = box;
    connect(box, &BaseEditBox::editBoxType, this, &SelectionManager::onEditTextChanged);
    if (EditManager* controller = mEditManager) {
        connect(box, &BaseEditBox::execContextMenu, controller, &EditManager::onExecContextMenu);
        connect(box, &BaseEditBox::editBoxClick, controller, &EditManager::onMyFocusClick);
    }
    if (DisplayPage* p = page())
        p->updateTabOrder(box);
}

void SelectionManager::removeEditBox()
{
    BaseEditBox* box = mEditBox;
    // mEditBox is null before the box is removed and deleted, so createEditBox can make a fresh
    // box later.
    mEditBox = nullptr;
    if (mView)
        mView->removeChild(box);
    delete box;
}

void SelectionManager::showEditBox()
{
    BaseEditBox* box = mEditBox;
    if (!box)
        return;
    const bool wasShown = !box->isHidden();
    const bool hadFocus = wasShown && box->hasFocus();
    const DisplayPage* p = page();
    const bool pageHidden = p && p->isPageHidden();

    const TraceData* data = mTraceData;
    const short base = mSelection.firstBase;
    // An empty selection yields no strip, and isStripReady then fails, which hides the box.
    const AnalyzedTraceStripDrawer* strip =
        mSelection.isEmpty() ? nullptr : stripOfBase(base);
    // isStripReady also guarantees that data is not null before it is dereferenced here.
    if (!isStripReady(strip) || base >= data->mBases.size()
        || size_t(base) >= data->mPeakPositions.size() || !strip->mShowBaseCalls) {
        box->hide();
        return;
    }
    // While set, onEditTextChanged only colours the letter and does not report the placed letter
    // as typed.
    mPlacingEditBox = true;
    const bool reverse = direction() == REVERSE_COMPLEMENT;
    const int peak = data->mPeakPositions[size_t(base)];
    // The peak's sample is counted from the strip's first sample. Forward, a peak at 250 with the
    // strip starting at 200 gives 50. Reversed, a start at 300 gives 300 − 250 − 1 = 49. Negative
    // offsets become 0.
    const int offset =
        std::max(reverse ? strip->mFirstSample - peak - 1 : peak - strip->mFirstSample, 0);
    QPoint at = mView->contentsToViewport(
        QPoint(strip->getSampleX(offset), strip->mBaseCallDrawer.mY));
    // The box is centred horizontally on the peak's x position and sits one pixel below the
    // base-call row.
    at += QPoint(-box->width() / 2 + 1, 1);

    const int len = int(data->mBases.size());
    // In the reverse complement the letter is read from the reversed string. With 100 bases,
    // forward base 10 is at 89.
    const char letter = reverse ? data->mReverseBases.at(len - 1 - base) : data->mBases.at(base);
    const QString text(QLatin1Char{letter});
    box->setText(text);
    onEditTextChanged(text);
    box->move(at);
    box->show();
    // Focus is taken when the box was hidden, or when it already had focus, and only while the
    // page is shown. A re-placed box therefore does not steal focus from another control.
    if ((!wasShown || hadFocus) && !pageHidden)
        box->setFocus();
    // The single letter is selected, so the next key typed replaces it.
    box->setSelection(0, 1);
    mPlacingEditBox = false;
}

void SelectionManager::onEditTextChanged(const QString& text)
{
    if (mEditBox)
        mEditBox->setLetterColor(text);
    if (!mPlacingEditBox && !text.isEmpty())
        emit baseEdited(text.at(0));
}

// ---- Edit focus and scaling

void SelectionManager::setEditFocus(bool on)
{
    // A nested call made while focus is being set returns at once and has no effect.
    if (mSettingEditFocus)
        return;
    mSettingEditFocus = true;
    mEditFocus = on;
    if (TraceView* view = mView) {
        if (on)
            view->showFocusFrame();
        else
            view->showNormalFrame();
    }
    if (BaseEditBox* box = mEditBox) {
        // With a box, turning focus off only clears a shown box's focus. Without one, turning it
        // on gives the view keyboard focus.
        if (!box->isHidden() && !on)
            box->clearFocus();
    } else if (on && mView) {
        mView->setFocus();
    }
    mSettingEditFocus = false;
}

void SelectionManager::onStartHScaling()
{
    if (!mEditBox)
        return;
    const bool hadEditFocus = mEditFocus;
    // The edit focus is noted before the box goes. Setting it again with no box makes the view
    // take keyboard focus, so keys still reach the view.
    removeEditBox();
    if (hadEditFocus)
        setEditFocus(true);
}

void SelectionManager::onStopHScaling()
{
    if (mEditBox)
        return;
    createEditBox();
    // The box is shown for a single base. For an empty selection showEditBox hides it again, and a
    // range leaves it hidden.
    if (!mSelection.isRange())
        showEditBox();
}

void SelectionManager::onPrepareDirectionSwitch()
{
    // A direction switch is handled like a scale drag: the box goes before the switch and comes
    // back after it.
    onStartHScaling();
}

void SelectionManager::onCompleteDirectionSwitch()
{
    onStopHScaling();
}

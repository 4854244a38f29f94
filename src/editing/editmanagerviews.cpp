// The edit controller's side towards the views: the selection managers and
// their connections to the views and pages, edit focus, the edit box and the
// context menu.

#include "editmanager.h"

#include "baseeditbox.h"
#include "contextmenus.h"
#include "displaypage.h"
#include "pagecontrols.h"
#include "standardselectionmanager.h"
#include "tracedata.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "wrappedselectionmanager.h"

#include <QAction>
#include <QCursor>

namespace {

// Returns the view's parent widget as a DisplayPage, or null when there is no view or the parent
// is no DisplayPage.
DisplayPage* pageOf(const TraceView* view)
{
    return view ? qobject_cast<DisplayPage*>(view->parentWidget()) : nullptr;
}

} // namespace

// Makes one selection manager for each view given (none for a null view) and hands both managers
// over. It then sends the views' focus clicks to onMyFocusClick, and each page's control focus
// signals to onMyUnfocusClick.
void EditManager::connectViews(TraceViewStandard* standardView, TraceViewWrapped* wrappedView)
{
    std::unique_ptr<SelectionManager> standard, wrapped;
    if (standardView)
        standard = std::make_unique<StandardSelectionManager>(this, standardView);
    if (wrappedView)
        wrapped = std::make_unique<WrappedSelectionManager>(this, wrappedView);
    setSelectionManagers(std::move(standard), std::move(wrapped));

    // The casts put both views into one list of TraceView pointers, so a single loop serves both.
    // Null entries are skipped.
    for (TraceView* view : {static_cast<TraceView*>(standardView),
                            static_cast<TraceView*>(wrappedView)}) {
        if (view)
            connect(view, &TraceView::traceFocusClick, this, &EditManager::onMyFocusClick);
    }
    // A control of a page that takes the keyboard focus takes the edit focus
    // from the views.
    for (DisplayPage* page : {pageOf(wrappedView), pageOf(standardView)}) {
        if (!page)
            continue;
        connect(page->mOriginEditBox, &OriginEditBox::baseOriginFocus, this,
                &EditManager::onMyUnfocusClick);
        connect(page->mSearchEditBox, &SequenceSearchBox::sequenceSearchFocus, this,
                &EditManager::onMyUnfocusClick);
        connect(page->mHorizScaleSlider, &ScaleSlider::sliderFocus, this,
                &EditManager::onMyUnfocusClick);
        connect(page->mVertScaleSlider, &ScaleSlider::sliderFocus, this,
                &EditManager::onMyUnfocusClick);
        connect(page->mResetScalesBtn, &ResetButton::resetBtnFocus, this,
                &EditManager::onMyUnfocusClick);
        // After a scale reset every manager re-places or hides its edit box through
        // updateEditBoxes.
        connect(page, &DisplayPage::scalesReset, this, &EditManager::updateEditBoxes);
    }
}

void EditManager::setSelectionManagers(std::unique_ptr<SelectionManager> standard,
                                       std::unique_ptr<SelectionManager> wrapped)
{
    // Moving into the unique_ptr members destroys any managers held before. Only the new ones get
    // the connections below.
    mStandard = std::move(standard);
    mWrapped = std::move(wrapped);
    forEachManager([this](SelectionManager* m) {
        connect(m, &SelectionManager::baseEdited, this, &EditManager::onBaseEdited);
        connect(m, &SelectionManager::selectionChanged, this, &EditManager::onSelectionChanged);
        connect(m, &SelectionManager::selectionChanging, this,
                &EditManager::onSelectionChanging);
        connect(m, &SelectionManager::execContextMenu, this, &EditManager::onExecContextMenu);
        connect(m, &SelectionManager::traceFocusClick, this, &EditManager::onMyFocusClick);
        // The edit box goes while the page's horizontal scale is dragged.
        if (DisplayPage* page = pageOf(m->view())) {
            // Each manager connects to the slider of its own view's page, so dragging the scale
            // removes that manager's box and releasing it brings the box back.
            connect(page->mHorizScaleSlider, &ScaleSlider::onStartValueChange, m,
                    &SelectionManager::onStartHScaling);
            connect(page->mHorizScaleSlider, &ScaleSlider::onFinishValueChange, m,
                    &SelectionManager::onStopHScaling);
        }
    });
}

void EditManager::buildContextMenu()
{
    // The menu is rebuilt from scratch each time, so calling this again does not duplicate
    // entries.
    mContextMenu.clear();
    const std::initializer_list<QAction*> groups[] = {
        {mCopyAction, mPasteAction},
        {mInsertAction, mDeleteAction},
        {mUppercaseAction, mLowercaseAction, mReplaceNsAction, mReplaceXsAction},
        {mSelectAllAction},
        {mViewSequenceAction},
    };
    for (const auto& group : groups) {
        bool groupStarted = false;
        for (QAction* action : group) {
            if (!action)
                continue;
            // A separator goes only before the first present action of a group, and only when the
            // menu already holds something. A group of null actions adds nothing, and the menu
            // never starts with a separator. If copy and paste are both null, insert comes first
            // with no separator.
            if (!groupStarted && !mContextMenu.actions().isEmpty())
                mContextMenu.addSeparator();
            groupStarted = true;
            mContextMenu.addAction(action);
        }
    }
}

void EditManager::onExecContextMenu()
{
    ContextMenus::exec(&mContextMenu, QCursor::pos());
}

void EditManager::onType(QKeyEvent* event)
{
    // Keys go to the standard manager when its view is the current one. Otherwise they go to the
    // wrapped manager, which is also used when there is no standard manager.
    SelectionManager* current = mStandard && mStandard->view() == mCurrentView ? mStandard.get()
                                                                               : mWrapped.get();
    auto* box = current ? qobject_cast<BaseEditBox*>(current->getBaseEditBox()) : nullptr;
    // A hidden box means no single base is shown for editing, so the key is dropped.
    if (box && !box->isHidden())
        box->typeKey(event);
}

void EditManager::onBaseCallsToggled(bool /*on*/)
{
    // Each display toggle only re-places the boxes, and showEditBox hides a box whose strip shows
    // no base calls. The flag itself is not needed.
    updateEditBoxes();
}

void EditManager::onBaseNumsToggled(bool /*on*/)
{
    updateEditBoxes();
}

void EditManager::onQualityToggled(bool /*on*/)
{
    updateEditBoxes();
}

void EditManager::updateEditBoxes()
{
    forEachManager([](SelectionManager* m) { m->updateEditBox(); });
}

bool EditManager::traceViewHasFocus()
{
    // Only the standard manager's edit focus is consulted. The wrapped view's focus does not count
    // here.
    return mStandard && mStandard->hasEditFocus();
}

void EditManager::onDeselectClick()
{
    // The empty selection with eNoMove clears the selection without scrolling. Without a document
    // the click is ignored.
    if (mTraceData)
        onSelectionChanged(SelectionData(), SelectionManager::eNoMove);
}

void EditManager::onMyUnfocusClick()
{
    // Edit focus is set on every manager together, so both views show the same focus state.
    // Nothing happens without a document.
    if (mTraceData)
        forEachManager([](SelectionManager* m) { m->setEditFocus(false); });
}

void EditManager::onMyFocusClick()
{
    if (mTraceData)
        forEachManager([](SelectionManager* m) { m->setEditFocus(true); });
}

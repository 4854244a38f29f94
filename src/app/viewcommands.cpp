// The view commands of the main window: the view switch, the reverse
// complement, full screen, the trace-view toolbar, the raw-data window, and
// the bookkeeping of the window's maximized state for the display pages.

#include "viewcommands.h"

#include "appwindow.h"
#include "displaypage.h"
#include "pagecontrols.h"
#include "rawdatawindow.h"
#include "tracedata.h"
#include "traceview.h"

#include <QAction>
#include <QStackedWidget>
#include <QToolBar>

#include <algorithm>

int ViewCommands::sampleAfterViewSwitch(int selectionLeft, int direction, int analyzedLength,
                                        int hiddenViewFirstSample)
{
    if (selectionLeft < 0)
        return hiddenViewFirstSample;
    if (direction == 0)
        return std::max(selectionLeft - 100, 0);
    return std::max(std::min(selectionLeft + 100, analyzedLength - 1), 0);
}

void AppWindow::selectView(QAction* action)
{
    const bool wrapped = action == viewWrappedAction;
    DisplayPage* target = wrapped ? static_cast<DisplayPage*>(displayPageWrapped1)
                                  : static_cast<DisplayPage*>(displayPageStandard1);
    DisplayPage* source = wrapped ? static_cast<DisplayPage*>(displayPageStandard1)
                                  : static_cast<DisplayPage*>(displayPageWrapped1);
    // Hiding the source page moves the keyboard focus onto a control of the
    // target page, which takes the edit focus from the views.
    const bool editFocus = viewsHaveEditFocus();
    source->onHide();
    widgetStack->setCurrentWidget(wrapped ? WStackPage2 : WStackPage1);
    target->onDisplay();
    target->mSearchEditBox->setText(source->mSearchEditBox->text());
    showViewForEditing(target->mTraceView, editFocus);
    target->mTraceView->scrollToSample(ViewCommands::sampleAfterViewSwitch(
        selectionLeft(), direction(), mTraceData ? mTraceData->mAnalyzedLength : 0,
        source->mTraceView->firstVisibleSample()));
    target->mTraceView->repaintContents(false);
}

void AppWindow::onViewReverseComp(bool on)
{
    // While a file loads, the load sets the pages up itself.
    const bool redraw = !mLoading && mTraceData;
    TraceView* view = currentDisplayPage()->mTraceView;
    const int firstSample = redraw ? view->firstVisibleSample() : 0;
    emit prepareDirectionSwitch();
    setDirection(on ? 1 : 0);
    if (redraw) {
        displayPageWrapped1->setTraceData(mTraceData, false, direction());
        displayPageStandard1->setTraceData(mTraceData, false, direction());
        // The stretch that was in view stays in view, mirrored.
        view->scrollToSampleEnd(firstSample);
    }
    emit completeDirectionSwitch();
}

void AppWindow::toggleFullScreen(bool on)
{
    DisplayPage* page = widgetStack->currentWidget() == WStackPage1
                            ? static_cast<DisplayPage*>(displayPageStandard1)
                            : static_cast<DisplayPage*>(displayPageWrapped1);
    if (on) {
        page->onHide();
        showFullScreen();
    } else {
        showNormal();
        page->onDisplay();
    }
}

void AppWindow::setFullScreenState(bool on)
{
    viewFullScreenAction->setChecked(on);
}

void AppWindow::showTraceViewToolbar(bool show)
{
    traceViewToolbar->setVisible(show);
}

void AppWindow::viewRawData(bool on)
{
    if (on) {
        if (mRawDataWindow || !mTraceData)
            return;
        // The window has no parent and deletes itself when it is closed.
        mRawDataWindow = new RawDataWindow(this, mTraceData);
        mRawDataWindow->show();
    } else if (mRawDataWindow) {
        // Closing a window that is closing already does nothing more.
        mRawDataWindow->close();
    }
}

void AppWindow::onRawDataClose()
{
    viewRawDataAction->setChecked(false);
}

void AppWindow::onShowMaximized()
{
    currentDisplayPage()->mWasMaximized = true;
}

void AppWindow::onShowNormal()
{
    DisplayPage* page = currentDisplayPage();
    if (page->mGeometrySaved) {
        page->restoreWindowGeometry();
        page->mGeometrySaved = false;
    }
    page->mWasMaximized = false;
}

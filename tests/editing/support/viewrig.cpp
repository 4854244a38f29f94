/*
 * Builds a real-widget harness around the edit controller: both display pages in a stack inside
 * the fake services' window, the named edit actions, and the controller made from the pages'
 * views. The constructor sets up the pages, names the actions, creates and connects the
 * controller, redirects context menus into a recorder, filters the window's keys, shows the
 * window, and only then loads the document in the chosen direction. The helpers map a base to
 * widget coordinates from its peak position and the strip that draws it, and send mouse and key
 * events there. LaterSteps and PacerClock drive drag loops from timers or from a test-controlled
 * clock.
 */
#include "viewrig.h"

#include "contextmenus.h"
#include "editfixture.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"
#include "wrappedselectionmanager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace edittest {

ViewRig::ViewRig(const QByteArray& bases, int direction,
                 const std::vector<unsigned char>& qualities)
    : document(makeDocument(bases, qualities))
{
    auto* layout = new QVBoxLayout(&services.window);
    layout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(&services.window);
    layout->addWidget(stack);
    standardPage = new DisplayPageStandard(stack, QStringLiteral("displayPageStandard1"));
    wrappedPage = new DisplayPageWrapped(stack, QStringLiteral("displayPageWrapped1"));
    stack->addWidget(standardPage);
    stack->addWidget(wrappedPage);
    standardPage->setup(&services);
    wrappedPage->setup(&services);
    // The wrapped page starts hidden because the standard page is on top of the stack.
    wrappedPage->mPageHidden = true;
    // page(), view() and selectionManager() all follow currentPage, so it must change whenever the
    // top page changes.
    services.currentPage = standardPage;

    // These texts are what the recorded context menus hold, so tests compare menus against these
    // names.
    const std::pair<QAction*, const char*> names[] = {
        {&copy, "Copy"},         {&paste, "Paste"},         {&insert, "Insert"},
        {&remove, "Delete"},     {&selectAll, "Select All"}, {&uppercase, "Uppercase"},
        {&lowercase, "Lowercase"}, {&replaceNs, "N's"},     {&replaceXs, "X's"},
        {&undo, "Undo"},         {&redo, "Redo"},           {&revert, "Revert"},
        {&viewSequence, "Sequence"}};
    for (const auto& [action, name] : names)
        action->setText(QString::fromLatin1(name));
    // The shortcuts are added to the window, so they fire from anywhere inside it, as in the main
    // window.
    copy.setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    selectAll.setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    services.window.addAction(&copy);
    services.window.addAction(&selectAll);

    // The controller is made only after both pages are set up, because its views come from the
    // pages' mTraceView.
    manager = std::make_unique<EditManager>(&services, standardView(), wrappedView());
    manager->setEditActions(&copy, &paste, &insert, &remove, &selectAll, &uppercase, &lowercase,
                            &replaceNs, &replaceXs, &undo, &redo, &revert, &viewSequence);
    manager->buildContextMenu();
    EditManager* m = manager.get();
    // Only these actions and the page clicks are connected; triggering the other actions reaches
    // no handler in this rig.
    connect(&copy, &QAction::triggered, m, &EditManager::onCopy);
    connect(&paste, &QAction::triggered, m, &EditManager::onPaste);
    connect(&insert, &QAction::triggered, m, &EditManager::onInsert);
    connect(&remove, &QAction::triggered, m, &EditManager::onDelete);
    connect(&selectAll, &QAction::triggered, m, &EditManager::onSelectAll);
    connect(&uppercase, &QAction::triggered, m, &EditManager::onUppercase);
    connect(standardPage, &DisplayPage::displayPageClicked, m, &EditManager::onDeselectClick);
    connect(wrappedPage, &DisplayPage::displayPageClicked, m, &EditManager::onDeselectClick);
    // The handler captures this, so the destructor removes it. Each menu is recorded as its entry
    // texts, with "-" for separators, and the handler returns menuPick instead of popping up.
    ContextMenus::setHandler([this](QMenu* menu, const QPoint&) {
        QStringList entries;
        for (const QAction* a : menu->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        menus.push_back(entries);
        return menuPick;
    });
    services.window.installEventFilter(this);

    // shown becomes false if the window fails either to show or to become active; tests check it
    // before sending input.
    shown = viewtest::showAt(services.window, 900, 560);
    services.window.activateWindow();
    shown = shown && QTest::qWaitForWindowActive(&services.window);

    // The direction is set on the controller before the document, and both pages get the document
    // in the same direction.
    manager->setDirection(direction);
    manager->setTraceData(document.get());
    standardPage->setTraceData(document.get(), true, direction);
    wrappedPage->setTraceData(document.get(), true, direction);
    manager->undoStack()->clear();
    manager->updateActions();
    // Lets the layout and paint events that the setup queued run before a test begins.
    QCoreApplication::processEvents();
}

ViewRig::~ViewRig()
{
    // The menu handler and the key filter are removed first, so neither can call into a rig that
    // is being destroyed.
    ContextMenus::setHandler({});
    services.window.removeEventFilter(this);
    // The controller is released while the document, actions and pages it refers to still exist.
    manager.reset();
}

DisplayPage* ViewRig::page() const
{
    return services.currentPage;
}

TraceView* ViewRig::view() const
{
    return page()->mTraceView;
}

SelectionManager* ViewRig::selectionManager() const
{
    // The manager is chosen by which page is on top.
    return page() == standardPage ? manager->standardSelectionManager()
                                  : manager->wrappedSelectionManager();
}

TraceViewStandard* ViewRig::standardView() const
{
    // The cast assumes that the standard page holds a TraceViewStandard; wrappedView assumes the
    // same for TraceViewWrapped.
    return static_cast<TraceViewStandard*>(standardPage->mTraceView);
}

TraceViewWrapped* ViewRig::wrappedView() const
{
    return static_cast<TraceViewWrapped*>(wrappedPage->mTraceView);
}

void ViewRig::showWrapped(bool wrapped)
{
    DisplayPage* target = wrapped ? static_cast<DisplayPage*>(wrappedPage) : standardPage;
    DisplayPage* source = wrapped ? static_cast<DisplayPage*>(standardPage) : wrappedPage;
    // The old page is told it is hidden before the stack switches, and the new one after, followed
    // by the controller's current view.
    source->onHide();
    stack->setCurrentWidget(target);
    target->onDisplay();
    services.currentPage = target;
    manager->setCurrentView(target->mTraceView);
    // The wrapped view lays the current selection onto its rows and repaints; going back to the
    // standard view resets that manager's selection instead.
    if (wrapped) {
        auto* m = static_cast<WrappedSelectionManager*>(manager->wrappedSelectionManager());
        m->applySelectionToRows();
        target->mTraceView->repaintContents(false);
    } else {
        manager->standardSelectionManager()->resetSelection();
    }
    // This reaches the manager of the new page, since currentPage was changed above.
    selectionManager()->updateEditBox();
    QCoreApplication::processEvents();
}

void ViewRig::setDirection(int direction)
{
    manager->setDirection(direction);
    // Both pages are reloaded in the new direction with false, unlike the true passed on first
    // load.
    wrappedPage->setTraceData(document.get(), false, direction);
    standardPage->setTraceData(document.get(), false, direction);
    QCoreApplication::processEvents();
}

QPoint ViewRig::basePoint(short base) const
{
    const TraceView* v = view();
    const AnalyzedTraceStripDrawer* strip = nullptr;
    int y = 0;
    // In the standard view the point sits halfway down the visible area. In the wrapped view the
    // loop keeps the last row showing the base, and the point sits mid-row.
    if (page() == standardPage) {
        strip = static_cast<const AnalyzedTraceStripDrawer*>(standardView()->mStrip.get());
        y = v->contentsY() + v->visibleHeight() / 2;
    } else {
        for (const AnalyzedTraceStripDrawer& row : wrappedView()->mStrips)
            if (row.isBaseVisible(base))
                strip = &row;
        y = strip->mY + strip->mHeight / 2;
    }
    const int peak = document->mPeakPositions[size_t(base)];
    const bool reverse = strip->mOrientation == REVERSE_COMPLEMENT;
    // The peak becomes a sample offset within the strip. Forward: first sample 0 and peak 46 give
    // 46. Reverse: first sample 100 and peak 46 give 100 - 46 - 1 = 53.
    const int offset = reverse ? strip->mFirstSample - peak - 1 : peak - strip->mFirstSample;
    // Contents coordinates are turned into viewport coordinates, then shifted by the viewport's
    // position into the view's own coordinates.
    return v->viewport()->pos() + v->contentsToViewport(QPoint(strip->getSampleX(offset), y));
}

QPoint ViewRig::windowPoint(short base) const
{
    return view()->mapTo(&services.window, basePoint(base));
}

QWindow* ViewRig::window()
{
    return services.window.windowHandle();
}

void ViewRig::click(short base, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QWidget* viewport = view()->viewport();
    // basePoint is in view coordinates, so the viewport's position is subtracted to get the
    // event's local point.
    const QPoint at = basePoint(base) - viewport->pos();
    const QPoint global = viewport->mapToGlobal(at);
    // The press carries the button as pressed, and the release carries no buttons. Both go
    // straight to the viewport, without passing the window.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, modifiers);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(viewport, &release);
}

void ViewRig::type(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Falls back to the window when nothing has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &services.window;
    // A null text lets QTest choose the key's text; a given text, for example "A" with Shift, is
    // sent as it stands.
    if (text.isNull())
        QTest::keyClick(target, Qt::Key(key), modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
}

QString ViewRig::selected() const
{
    return selectionText(manager->selection());
}

bool ViewRig::eventFilter(QObject* watched, QEvent* event)
{
    // The main window's key handler.
    if (watched == &services.window && event->type() == QEvent::KeyPress && manager
        && manager->traceViewHasFocus()) {
        manager->handleKeyPress(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QChar shownLetter(const TraceData& data, int base, int dir)
{
    // Reverse bases are stored from the other end: with five bases, base 1 reads index 3.
    const int len = int(data.mBases.size());
    return QLatin1Char(dir == REVERSE_COMPLEMENT ? data.mReverseBases.at(len - 1 - base)
                                                 : data.mBases.at(base));
}

LaterSteps::LaterSteps(std::vector<std::function<void()>> steps, int everyMs)
    : mSteps(std::move(steps)), mEveryMs(everyMs)
{
    // The first step is scheduled at once, to run everyMs later.
    scheduleNext();
}

void LaterSteps::scheduleNext()
{
    // Scheduling stops once every step has run.
    if (mNext >= mSteps.size())
        return;
    // With this as the context object, Qt drops the pending timer when the object is destroyed, so
    // the remaining steps never run.
    QTimer::singleShot(mEveryMs, this, [this] {
        // mNext advances before the next step is scheduled, so done() counts this step as soon as
        // it returns.
        mSteps[mNext++]();
        scheduleNext();
    });
}

std::unique_ptr<LaterSteps> runLater(std::vector<std::function<void()>> steps, int everyMs)
{
    return std::make_unique<LaterSteps>(std::move(steps), everyMs);
}

PacerClock::PacerClock()
{
    // The clock stays installed for this object's lifetime and is removed in the destructor.
    DragPacer::setClock(&mClock);
}

PacerClock::~PacerClock()
{
    DragPacer::setClock(nullptr);
}

bool PacerClock::tick(int ms)
{
    // The clock moves on even when no loop waits; the return value says whether one was woken.
    mClock.now += ms;
    DragPacer* pacer = DragPacer::waiting();
    if (pacer)
        pacer->wake();
    return pacer;
}

void addViewsAndDirections()
{
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<int>("dir");
    // Gives four rows: "standard, forward", "standard, reverse", "wrapped, forward" and "wrapped,
    // reverse".
    for (bool wrapped : {false, true})
        for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)})
            QTest::addRow("%s, %s", wrapped ? "wrapped" : "standard", dir ? "reverse" : "forward")
                << wrapped << dir;
}

} // namespace edittest

#pragma once

#include "constants.h"
#include "displaypage.h"
#include "dragpacer.h"
#include "editmanager.h"
#include "fakeservices.h"
#include "stripharness.h"
#include "tracedata.h"

#include <QAction>
#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QStackedWidget;
class TraceViewStandard;
class TraceViewWrapped;

namespace edittest {

// What a main window gives the editing: both display pages in a widget stack
// (the standard page on top), shown and active in an offscreen window (the
// fake services' window), a document of the given bases on both pages, an
// edit controller made from the two views with the thirteen edit actions
// (Copy on Ctrl+C and Select All on Ctrl+A, connected as the main window
// connects them) and its context menu built. Keys that reach the window go
// to the controller while the views have edit focus. The context menu does
// not pop up: the rig notes what it would show and picks menuPick.
class ViewRig : public QObject
{
    Q_OBJECT

public:
    explicit ViewRig(const QByteArray& bases, int direction = FORWARD,
                     const std::vector<unsigned char>& qualities = {});
    ~ViewRig() override;

    // Whether the window showed and became active.
    bool shown = false;

    // The page on top, its view and its selection manager.
    DisplayPage* page() const;
    TraceView* view() const;
    SelectionManager* selectionManager() const;
    TraceViewStandard* standardView() const;
    TraceViewWrapped* wrappedView() const;
    // Raises the standard or the wrapped page as the main window's view
    // switch does, the selection following.
    void showWrapped(bool wrapped);
    // Shows the other direction on both pages as the main window does.
    void setDirection(int direction);

    // Where a base's letter stands, in the coordinates of the view on top
    // (those of its mouse signals); on the last row that holds it in the
    // wrapped view.
    QPoint basePoint(short base) const;
    // The same in the coordinates of the window, for QTest.
    QPoint windowPoint(short base) const;
    QWindow* window();
    // A press (and release) on a base, as the viewport receives it.
    void click(short base, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key typed into whatever has the focus, as the window receives it.
    void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString());
    // The base selected now, as "F", "F..L" or "-" (see selectionText).
    QString selected() const;

    FakeServices services;
    striptest::OffscreenPixmapScope pixmap;
    QStackedWidget* stack = nullptr;
    DisplayPageStandard* standardPage = nullptr;
    DisplayPageWrapped* wrappedPage = nullptr;
    std::unique_ptr<TraceData> document;
    QAction copy, paste, insert, remove, selectAll, uppercase, lowercase, replaceNs, replaceXs,
        undo, redo, revert, viewSequence;
    std::unique_ptr<EditManager> manager;

    // The context menus that would have popped up, each as its entries'
    // texts ("-" for a separator), and the entry to pick.
    std::vector<QStringList> menus;
    QAction* menuPick = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The letter a base shows in a direction (the complement in the reverse
// complement).
QChar shownLetter(const TraceData& data, int base, int dir);

// Steps run one after another, each everyMs after the one before, from
// whatever event loop runs then (a drag's, which a mouse move starts and only
// a release ends). Steps not yet run when the object goes are dropped: hold
// it after everything the steps use, so that none outlives the test.
class LaterSteps : public QObject
{
public:
    LaterSteps(std::vector<std::function<void()>> steps, int everyMs);
    // How many steps have run.
    size_t done() const { return mNext; }

private:
    void scheduleNext();

    std::vector<std::function<void()>> mSteps;
    size_t mNext = 0;
    const int mEveryMs;
};

[[nodiscard]] std::unique_ptr<LaterSteps> runLater(std::vector<std::function<void()>> steps,
                                                   int everyMs = 15);

// Drag loops keep the test's time while one of these lives: they wake only
// when woken, and tick() moves the clock on and wakes the loop that waits,
// as its timer would.
class PacerClock
{
public:
    PacerClock();
    ~PacerClock();
    PacerClock(const PacerClock&) = delete;
    PacerClock& operator=(const PacerClock&) = delete;

    // Moves the clock on by ms and wakes the waiting loop; false when none
    // waits.
    bool tick(int ms = 10);
    // How often the loops have woken.
    int wakeUps() const { return mClock.wakeUps; }

private:
    DragPacer::Clock mClock;
};

// Data columns "wrapped" (bool) and "dir" (int), with a row for each view in
// each direction.
void addViewsAndDirections();

} // namespace edittest

// The selection managers on real views, in both directions: presses with and
// without Shift and with the right button, drags with the window's own mouse
// events (there and back, over three wrapped rows, auto-scrolling at the
// edges), every way the drag loop ends, scrolling after a selection change,
// and the part of the selection that is repainted.

#include "editfixture.h"
#include "selectionmodel.h"
#include "standardselectionmanager.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"
#include "viewrig.h"
#include "wrappedselectionmanager.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using edittest::addViewsAndDirections;
using edittest::runLater;
using edittest::ViewRig;

namespace {

constexpr int kRow = TraceViewWrapped::kRowHeight;

// 30 bases, base 12 deleted.
const QByteArray kBases = "ACGTACGTACGT_CGTACGTACGTACGTAC";

// A range of positions as selectionText shows it in a direction: the first
// base on screen first.
QString rangeText(int low, int high, int dir)
{
    return dir == REVERSE_COMPLEMENT ? QStringLiteral("%1..%2").arg(high).arg(low)
                                     : QStringLiteral("%1..%2").arg(low).arg(high);
}

// A window of its own, to take mouse events away from the rig's.
struct OtherWindow
{
    OtherWindow() { shown = viewtest::showAt(widget, 100, 100); }
    QWidget widget;
    bool shown = false;
};

void selectRange(ViewRig& rig, int from, int to)
{
    const int dir = rig.manager->direction();
    SelectionData s = singleBaseSelection(rig.document.get(), short(from), dir);
    if (to != from) {
        int left, right;
        screenCell(rig.document.get(), short(to), dir, left, right);
        s = makeSelection(s, short(to), left, right, true, dir);
    }
    rig.manager->onSelectionChanged(s, SelectionManager::eNoMove);
}

} // namespace

class TestSelectionManagers : public QObject
{
    Q_OBJECT

private slots:
    void presses_data();
    void presses();
    void pressWithoutADocument();
    void dragThereAndBack_data();
    void dragThereAndBack();
    void dragRepaintsOnlyWhatChanged();
    void dragOverThreeRows_data();
    void dragOverThreeRows();
    void autoScrollStopsAtTheEnd();
    void autoScrollDownTheRows();
    void dragLoopEnds_data();
    void dragLoopEnds();
    void dragLoopWaitsWithoutSpinning();
    void typingDuringADrag();
    void scrollingAfterASelectionChange_data();
    void scrollingAfterASelectionChange();
    void changedSelectionRect_data();
    void changedSelectionRect();
    void wrappedDragShowsWhatAFreshPaintShows_data();
    void wrappedDragShowsWhatAFreshPaintShows();
    void scrollingWhenARangeShrinksFromTheLeft_data();
    void scrollingWhenARangeShrinksFromTheLeft();
};

void TestSelectionManagers::presses_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<int>("dir");
    QTest::addColumn<QString>("clicks"); // L: left, S: Shift-left, R: right, then the base
    QTest::addColumn<int>("low");        // the selection's bases, -1: none
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("menus");

    struct Case
    {
        const char* name;
        const char* clicks;
        int low, high, menus;
    };
    const Case cases[] = {
        {"click", "L5", 5, 5, 0},
        {"click elsewhere", "L5 L9", 9, 9, 0},
        {"Shift above the anchor", "L4 S8", 4, 8, 0},
        {"Shift below the anchor", "L8 S4", 4, 8, 0},
        {"Shift back on the anchor", "L4 S8 S4", 4, 4, 0},
        {"Shift without a selection", "S5", -1, -1, 0},
        {"click inside a range", "L3 S7 L5", 5, 5, 0},
        {"right inside a range", "L3 S7 R5", 3, 7, 1},
        {"right on the selected base", "L4 R4", 4, 4, 1},
        {"right outside the selection", "L3 S7 R9", 9, 9, 1},
        {"right with nothing selected", "R6", 6, 6, 1},
        {"deleted base", "L12", 12, 12, 0},
    };
    for (bool wrapped : {false, true})
        for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)})
            for (const Case& c : cases)
                QTest::addRow("%s, %s, %s", wrapped ? "wrapped" : "standard",
                              dir ? "reverse" : "forward", c.name)
                    << wrapped << dir << QString::fromLatin1(c.clicks) << c.low << c.high
                    << c.menus;
}

void TestSelectionManagers::presses()
{
    QFETCH(bool, wrapped);
    QFETCH(int, dir);
    QFETCH(QString, clicks);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, menus);

    ViewRig rig(kBases, dir);
    QVERIFY(rig.shown);
    rig.showWrapped(wrapped);
    SelectionManager* m = rig.selectionManager();
    QSignalSpy focusClicks(m, &SelectionManager::traceFocusClick);
    for (const QString& click : clicks.split(QLatin1Char(' '))) {
        const short base = short(click.mid(1).toInt());
        const QChar kind = click.at(0);
        rig.click(base, kind == QLatin1Char('R') ? Qt::RightButton : Qt::LeftButton,
                  kind == QLatin1Char('S') ? Qt::ShiftModifier : Qt::NoModifier);
    }

    QCOMPARE(focusClicks.count(), clicks.count(QLatin1Char(' ')) + 1);
    const QString expected = low < 0 ? QStringLiteral("-")
                             : low == high ? QString::number(low)
                                           : rangeText(low, high, dir);
    QCOMPARE(rig.selected(), expected);
    QCOMPARE(edittest::selectionText(m->selection()), expected);
    // The other view's manager holds the same selection.
    SelectionManager* other = wrapped ? rig.manager->standardSelectionManager()
                                      : rig.manager->wrappedSelectionManager();
    QCOMPARE(other->selection(), rig.manager->selection());
    QCOMPARE(int(rig.menus.size()), menus);
    if (menus)
        QCOMPARE(rig.menus.front().first(), QStringLiteral("Copy"));

    // The box over a single base, with its letter as shown, and nothing else.
    BaseEditBox* box = m->editBox();
    QVERIFY(box);
    QCOMPARE(box->isVisible(), low >= 0 && low == high);
    if (box->isVisible()) {
        QCOMPARE(box->text(), QString(edittest::shownLetter(*rig.document, low, dir)));
        QVERIFY(box->hasFocus());
    }
    QVERIFY(!m->isDragging());
}

void TestSelectionManagers::pressWithoutADocument()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    rig.manager->setTraceData(nullptr);
    QSignalSpy focusClicks(rig.selectionManager(), &SelectionManager::traceFocusClick);
    QSignalSpy changed(rig.selectionManager(), &SelectionManager::selectionChanged);
    rig.click(5);
    rig.click(6, Qt::RightButton);
    QCOMPARE(focusClicks.count(), 2);
    QCOMPARE(changed.count(), 0);
    QVERIFY(rig.menus.empty());
    QCOMPARE(rig.selected(), QStringLiteral("-"));
}

void TestSelectionManagers::dragThereAndBack_data()
{
    addViewsAndDirections();
}

void TestSelectionManagers::dragThereAndBack()
{
    QFETCH(bool, wrapped);
    QFETCH(int, dir);

    ViewRig rig(kBases, dir);
    QVERIFY(rig.shown);
    rig.showWrapped(wrapped);
    SelectionManager* m = rig.selectionManager();
    QSignalSpy changing(m, &SelectionManager::selectionChanging);
    QSignalSpy changed(m, &SelectionManager::selectionChanged);
    QStringList seen;
    bool boxShownOverRange = false;
    auto note = [&] {
        seen << edittest::selectionText(m->selection());
        boxShownOverRange |= m->selection().isRange() && m->editBox()->isVisible();
    };

    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(3));
    QCOMPARE(rig.selected(), QStringLiteral("3"));
    const auto later = runLater({[&] { QTest::mouseMove(rig.window(), rig.windowPoint(6)); },
                                 note,
                                 [&] { QTest::mouseMove(rig.window(), rig.windowPoint(3)); },
                                 note,
                                 [&] { QTest::mouseRelease(rig.window(), Qt::LeftButton, {}, rig.windowPoint(3)); }});
    // The first move runs the drag loop until the release.
    QTest::mouseMove(rig.window(), rig.windowPoint(4));
    QVERIFY(!m->isDragging());

    QCOMPARE(seen, QStringList({rangeText(3, 6, dir), QStringLiteral("3")}));
    QVERIFY(!boxShownOverRange);
    QVERIFY(changing.count() >= 2);
    // The end of the drag makes the single base 3 current, its box shown.
    QCOMPARE(changed.count(), 2); // the press, the end of the drag
    const SelectionData s = rig.manager->selection();
    QCOMPARE(s.firstBase, short(3));
    QVERIFY(s.lastBase == 3 || s.lastBase == -1);
    QVERIFY(m->editBox()->isVisible());
    QCOMPARE(m->editBox()->text(), QString(edittest::shownLetter(*rig.document, 3, dir)));
}

void TestSelectionManagers::dragRepaintsOnlyWhatChanged()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    QWidget* viewport = rig.view()->viewport();
    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(3));
    std::unique_ptr<viewtest::PaintRecorder> recorder;
    QRegion painted;
    const auto later = runLater({[&] { QTest::mouseMove(rig.window(), rig.windowPoint(6)); },
                                 [&] { recorder = std::make_unique<viewtest::PaintRecorder>(viewport); },
                                 [&] { QTest::mouseMove(rig.window(), rig.windowPoint(7)); },
                                 [&] {
                                     painted = recorder->painted();
                                     QTest::mouseRelease(rig.window(), Qt::LeftButton, {}, rig.windowPoint(7));
                                 }});
    QTest::mouseMove(rig.window(), rig.windowPoint(4));
    QCOMPARE(rig.selected(), QStringLiteral("3..7"));
    // One base's cell more: about 12 pixels wide, the strip's height.
    QVERIFY(!painted.isEmpty());
    QVERIFY2(painted.boundingRect().width() <= 14,
             qPrintable(QString::number(painted.boundingRect().width())));
}

void TestSelectionManagers::dragOverThreeRows_data()
{
    QTest::addColumn<int>("dir");
    QTest::newRow("forward") << int(FORWARD);
    QTest::newRow("reverse") << int(REVERSE_COMPLEMENT);
}

void TestSelectionManagers::dragOverThreeRows()
{
    QFETCH(int, dir);

    // 200 bases in rows of about 800 pixels: eight rows, three in view.
    ViewRig rig(viewtest::acgt(200), dir);
    QVERIFY(rig.shown);
    rig.showWrapped(true);
    TraceViewWrapped* view = rig.wrappedView();
    const auto& rows = view->mStrips;
    QVERIFY(rows.size() >= 4 && view->visibleHeight() >= 3 * kRow);
    // A base in the middle of the top row and one in the middle of the third.
    auto middleOf = [&](int row) {
        for (int b = 0; b < 200; ++b)
            if (rows[row].isBaseVisible(b) && rows[row].isBaseVisible(b + 6)
                && rows[row].isBaseVisible(b - 6))
                return b;
        return -1;
    };
    const int from = middleOf(0), to = middleOf(2);
    QVERIFY(from >= 0 && to >= 0);

    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(short(from)));
    const auto later = runLater({[&] { QTest::mouseMove(rig.window(), rig.windowPoint(short(to))); },
                                 [&] {
                                     QTest::mouseRelease(rig.window(), Qt::LeftButton, {},
                                                         rig.windowPoint(short(to)));
                                 }});
    QTest::mouseMove(rig.window(), rig.windowPoint(short(from + (dir ? -1 : 1))));
    QCOMPARE(rig.selected(), rangeText(std::min(from, to), std::max(from, to), dir));

    // The first row from the selection's left bound to its end, the second
    // whole, the third from its start to the selection's right bound; the
    // other rows nothing.
    const SelectionData s = rig.manager->selection();
    auto offsetIn = [&](const AnalyzedTraceStripDrawer& row, int scan) {
        return dir ? row.mFirstSample - scan : scan - row.mFirstSample;
    };
    auto lastOffset = [](const AnalyzedTraceStripDrawer& row) {
        return std::abs(row.mLastSample - row.mFirstSample) - 1;
    };
    QCOMPARE(rows[0].mSelectionDrawer.mStartOffset, offsetIn(rows[0], s.selectionLeft));
    QCOMPARE(rows[0].mSelectionDrawer.mEndOffset, lastOffset(rows[0]));
    QCOMPARE(rows[1].mSelectionDrawer.mStartOffset, 0);
    QCOMPARE(rows[1].mSelectionDrawer.mEndOffset, lastOffset(rows[1]));
    QCOMPARE(rows[2].mSelectionDrawer.mStartOffset, 0);
    QCOMPARE(rows[2].mSelectionDrawer.mEndOffset, offsetIn(rows[2], s.selectionRight));
    for (size_t i = 3; i < rows.size(); ++i)
        QCOMPARE(rows[i].mSelectionDrawer.mStartOffset, -1);

    // The rows hold the same after a re-wrap.
    view->onHorizontalScaleChanged(view->mHScale * 0.9);
    const int first = rig.manager->wrappedSelectionManager()->selection().firstBase;
    int shownRows = 0;
    for (const AnalyzedTraceStripDrawer& row : view->mStrips)
        shownRows += row.mSelectionDrawer.mStartOffset >= 0;
    QVERIFY(shownRows >= 3);
    QCOMPARE(first, short(dir ? std::max(from, to) : std::min(from, to)));
}

void TestSelectionManagers::autoScrollStopsAtTheEnd()
{
    ViewRig rig(viewtest::acgt(200));
    QVERIFY(rig.shown);
    TraceView* view = rig.view();
    const int w = view->visibleWidth();
    view->setContentsPos(view->contentsWidth() - w - 40, 0);
    const int startX = view->contentsX();
    QVERIFY(startX > 0);
    // A base near the right edge, then the pointer beyond it, resting there
    // while the clock ticks.
    const short base = 190;
    QVERIFY(view->baseVisibility(base) == 2);
    edittest::PacerClock clock;
    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(base));
    const QPoint beyond = view->viewport()->mapTo(&rig.services.window, QPoint(w + 30, 40));
    // Ticks of the clock (ms): a step once 10 ms have passed since the last
    // one, whether they come at once or bit by bit.
    const std::vector<int> ticks = {10, 10, 4, 4, 4, 9, 1, 10, 10, 10, 10, 10, 10, 10};
    const std::vector<size_t> stepAt = {1, 2, 5, 7, 8, 9, 10, 11}; // then the end
    std::vector<size_t> steps; // the tick (from 1) each scroll step came with
    size_t tick = 0;
    std::vector<std::function<void()>> later;
    for (int ms : ticks)
        later.push_back([&, ms] {
            ++tick;
            QVERIFY(clock.tick(ms));
        });
    later.push_back([&] { QTest::mouseRelease(rig.window(), Qt::LeftButton, {}, beyond); });
    std::vector<int> xs;
    const auto running = runLater(later);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, running.get(), [&](int x) {
        steps.push_back(tick);
        xs.push_back(x);
    });
    QTest::mouseMove(rig.window(), beyond);

    // Scrolled to the end of the contents and no further, 5 pixels a step;
    // the selection reaches the last base.
    QCOMPARE(running->done(), later.size());
    QCOMPARE(steps, stepAt);
    for (size_t i = 0; i < xs.size(); ++i)
        QCOMPARE(xs[i], startX + 5 * int(i + 1));
    QCOMPARE(view->contentsX() + w, view->contentsWidth());
    QCOMPARE(rig.selected(), QStringLiteral("190..199"));
}

void TestSelectionManagers::autoScrollDownTheRows()
{
    ViewRig rig(viewtest::acgt(400));
    QVERIFY(rig.shown);
    rig.showWrapped(true);
    TraceViewWrapped* view = rig.wrappedView();
    const int h = view->visibleHeight();
    QVERIFY(view->contentsHeight() > h + 40);
    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(2));
    // Below the view and left of it: rows scroll up into view 8 pixels a
    // step, and the pointer counts as at the start of a row.
    const QPoint below = view->viewport()->mapTo(&rig.services.window, QPoint(-30, h + 20));
    // The drag's own timer keeps it scrolling while the pointer rests there.
    std::vector<int> ys;
    const auto later = runLater({[&] {}, [&] {}, [&] {}, [&] {},
                                 [&] { QTest::mouseRelease(rig.window(), Qt::LeftButton, {}, below); }});
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, later.get(),
            [&](int y) { ys.push_back(y); });
    QTest::mouseMove(rig.window(), below);

    QVERIFY(!ys.empty());
    for (size_t i = 0; i < ys.size(); ++i)
        QCOMPARE(ys[i], 8 * int(i + 1));
    // The row under the pointer's height, at x = 2 of the view: its first
    // base (or the one before it, on the seam).
    const int y = view->contentsY() + h + 20 + view->viewport()->y();
    const AnalyzedTraceStripDrawer* row = nullptr;
    for (const AnalyzedTraceStripDrawer& r : view->mStrips)
        if (y >= r.mY && y <= r.mY + r.mHeight)
            row = &r;
    QVERIFY(row);
    const SelectionData s = rig.manager->selection();
    QVERIFY(s.isRange());
    QCOMPARE(s.firstBase, short(2));
    const int peak = rig.document->mPeakPositions[size_t(s.lastBase)];
    QVERIFY2(std::abs(peak - row->mFirstSample) <= 12,
             qPrintable(QStringLiteral("%1 at %2, row from %3").arg(s.lastBase).arg(peak)
                            .arg(row->mFirstSample)));
}

void TestSelectionManagers::dragLoopEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("reported"); // the end of the drag makes its selection current

    // A right press during the drag is ignored; the releases then go to
    // another window that grabbed the mouse (as a menu does), so the view
    // never hears of them.
    QTest::newRow("buttons released elsewhere") << "elsewhere" << true;
    QTest::newRow("view hidden") << "hidden" << true;
    QTest::newRow("document replaced") << "replaced" << false;
    QTest::newRow("document gone") << "gone" << false;
    QTest::newRow("controller deleted") << "controller" << false;
    QTest::newRow("view deleted") << "view" << false;
}

void TestSelectionManagers::dragLoopEnds()
{
    QFETCH(QString, how);
    QFETCH(bool, reported);

    OtherWindow other;
    QVERIFY(other.shown);
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    auto replacement = edittest::makeDocument("ACGT");
    QPointer<SelectionManager> m = rig.selectionManager();
    QSignalSpy changed(m.data(), &SelectionManager::selectionChanged);
    edittest::PacerClock clock;
    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(3));
    QWindow* window = rig.window();
    const QPoint at5 = rig.windowPoint(5);
    std::function<void()> end;
    if (how == "elsewhere") {
        end = [&] {
            QTest::mousePress(window, Qt::RightButton, {}, rig.windowPoint(8));
            other.widget.grabMouse();
            QTest::mouseRelease(window, Qt::LeftButton, {}, at5);
            QTest::mouseRelease(window, Qt::RightButton, {}, at5);
            other.widget.releaseMouse();
        };
    } else if (how == "hidden") {
        end = [&] { rig.showWrapped(true); };
    } else if (how == "replaced") {
        end = [&] { rig.manager->setTraceData(replacement.get()); };
    } else if (how == "gone") {
        end = [&] {
            rig.standardPage->setTraceData(replacement.get(), true, 0);
            rig.wrappedPage->setTraceData(replacement.get(), true, 0);
            rig.document.reset();
        };
    } else if (how == "controller") {
        end = [&] { rig.manager.reset(); };
    } else {
        end = [&] {
            delete rig.standardPage;
            rig.standardPage = nullptr;
        };
    }
    // After the end the loop is woken as its timer would wake it; it must
    // stop at the first wake-up. Should it go on, a release reaching the
    // manager ends it, and the test fails.
    int ticksAfterEnd = 0;
    bool rescued = false;
    auto tick = [&] { ticksAfterEnd += clock.tick(); };
    const auto later = runLater({[&] { QTest::mouseMove(window, at5); }, [&] { end(); }, tick,
                                 tick, tick, [&] {
                                     if (m && m->isDragging()) {
                                         rescued = true;
                                         m->onMouseRelease(nullptr);
                                     }
                                 }});
    QTest::mouseMove(window, rig.windowPoint(4));
    QTRY_COMPARE(later->done(), size_t(6));
    QVERIFY(!rescued);
    QVERIFY2(ticksAfterEnd <= 1, qPrintable(QString::number(ticksAfterEnd)));
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at5);
    QCOMPARE(bool(m), how != "controller");
    if (!m)
        return;
    QVERIFY(!m->isDragging());
    QCOMPARE(changed.count(), reported ? 2 : 1);
    if (how == "elsewhere") {
        QVERIFY(rig.menus.empty());
        QCOMPARE(rig.selected(), QStringLiteral("3..5"));
    }
}

// The loop sleeps between wake-ups: a move or the release wakes it, nothing
// else while its clock stands still (a loop that polled would wake thousands
// of times over the hold).
void TestSelectionManagers::dragLoopWaitsWithoutSpinning()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    edittest::PacerClock clock;
    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(3));
    std::vector<std::function<void()>> steps(10, [] {});
    steps.push_back([&] { QTest::mouseMove(rig.window(), rig.windowPoint(6)); });
    steps.insert(steps.end(), 10, [] {});
    steps.push_back([&] { QTest::mouseMove(rig.window(), rig.windowPoint(7)); });
    steps.insert(steps.end(), 10, [] {});
    steps.push_back([&] { QTest::mouseRelease(rig.window(), Qt::LeftButton, {}, rig.windowPoint(7)); });
    const auto later = runLater(steps, 10);
    QTest::mouseMove(rig.window(), rig.windowPoint(5));
    QCOMPARE(later->done(), steps.size());
    QCOMPARE(rig.selected(), QStringLiteral("3..7"));
    // Two moves and the release; the platform may add a move of its own.
    QVERIFY2(clock.wakeUps() >= 3 && clock.wakeUps() <= 5, qPrintable(QString::number(clock.wakeUps())));
}

void TestSelectionManagers::typingDuringADrag()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    SelectionManager* m = rig.selectionManager();
    rig.manager->onMyFocusClick();
    const QByteArray before = rig.document->mBases;
    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(3));
    QVERIFY(m->editBox()->hasFocus());
    bool boxHiddenOverRange = false;
    QByteArray afterRangeTyping;
    const auto later = runLater({[&] { QTest::mouseMove(rig.window(), rig.windowPoint(6)); },
                                 [&] {
                                     boxHiddenOverRange = !m->editBox()->isVisible();
                                     rig.type(Qt::Key_G);
                                     afterRangeTyping = rig.document->mBases;
                                 },
                                 [&] { QTest::mouseMove(rig.window(), rig.windowPoint(3)); },
                                 [&] { rig.type(Qt::Key_T); },
                                 [&] { QTest::mouseRelease(rig.window(), Qt::LeftButton, {}, rig.windowPoint(3)); }});
    QTest::mouseMove(rig.window(), rig.windowPoint(4));

    QVERIFY(boxHiddenOverRange);
    QCOMPARE(afterRangeTyping, before);
    // Back on a single base the box takes typing again.
    QCOMPARE(rig.document->mBases.at(3), 't');
    QCOMPARE(rig.document->mBases.left(3), before.left(3));
    QCOMPARE(rig.document->mBases.mid(4), before.mid(4));
}

void TestSelectionManagers::scrollingAfterASelectionChange_data()
{
    addViewsAndDirections();
}

void TestSelectionManagers::scrollingAfterASelectionChange()
{
    QFETCH(bool, wrapped);
    QFETCH(int, dir);

    ViewRig rig(viewtest::acgt(400), dir);
    QVERIFY(rig.shown);
    rig.showWrapped(wrapped);
    TraceView* view = rig.view();
    const bool reverse = dir == REVERSE_COMPLEMENT;
    // Bases by their place on screen: the i-th base shown.
    auto onScreen = [&](int i) { return short(reverse ? 399 - i : i); };
    auto show = [&](int i, SelectionManager::EFocusMove move) {
        rig.manager->onSelectionChanged(singleBaseSelection(rig.document.get(), onScreen(i), dir),
                                        move);
    };
    auto position = [&] { return QPoint(view->contentsX(), view->contentsY()); };

    // A jump to a base in view does not scroll; to one out of view it brings
    // the base 8 before it on screen to the start (standard) or that base's
    // row to the top (wrapped).
    show(5, SelectionManager::eJumpTo);
    QCOMPARE(position(), QPoint(0, 0));
    show(300, SelectionManager::eJumpTo);
    QCOMPARE(view->baseVisibility(onScreen(300)), 2);
    QCOMPARE(view->baseVisibility(onScreen(292)), 2);
    if (wrapped) {
        const auto& rows = rig.wrappedView()->mStrips;
        int row = 0;
        while (!rows[size_t(row)].isBaseVisible(onScreen(292)))
            ++row;
        QCOMPARE(view->contentsY(), row * kRow);
    } else {
        QCOMPARE(view->baseVisibility(onScreen(291)), 0);
    }
    // Near the start the margin shrinks to the first base.
    show(3, SelectionManager::eJumpTo);
    QCOMPARE(position(), QPoint(0, 0));

    // Moving on: the moving end stays in view. (The standard view brings a
    // base to the very edge, where the 15-pixel box of its visibility test
    // touches the border: its letter shows.)
    auto inView = [&](int i) {
        if (wrapped)
            return view->baseVisibility(onScreen(i)) == 2;
        const int x = rig.basePoint(onScreen(i)).x() - view->viewport()->x();
        return x >= 0 && x < view->visibleWidth();
    };
    for (int i = 0; i < 250; ++i) {
        show(i, SelectionManager::eMoveRight);
        QVERIFY2(inView(i), qPrintable(QString::number(i)));
    }
    const QPoint far = position();
    QVERIFY(far != QPoint(0, 0));
    if (!wrapped)
        QVERIFY(!inView(251));
    for (int i = 249; i >= 0; --i) {
        show(i, SelectionManager::eMoveLeft);
        QVERIFY2(inView(i), qPrintable(QString::number(i)));
    }
    QCOMPARE(position(), QPoint(0, 0));
}

void TestSelectionManagers::changedSelectionRect_data()
{
    QTest::addColumn<QRect>("old");
    QTest::addColumn<QRect>("now");
    QTest::addColumn<QRect>("changed");

    const QRect a(QPoint(10, 0), QPoint(20, 127));
    QTest::newRow("equal") << a << a << QRect();
    QTest::newRow("from nothing") << QRect() << a << a;
    QTest::newRow("to nothing") << a << QRect() << a;
    QTest::newRow("both edges moved")
        << a << QRect(QPoint(30, 0), QPoint(40, 127)) << QRect(QPoint(10, 0), QPoint(40, 127));
    QTest::newRow("grew right")
        << a << QRect(QPoint(10, 0), QPoint(26, 127)) << QRect(QPoint(20, 0), QPoint(25, 127));
    QTest::newRow("shrank right")
        << a << QRect(QPoint(10, 0), QPoint(14, 127)) << QRect(QPoint(14, 0), QPoint(19, 127));
    QTest::newRow("grew left")
        << a << QRect(QPoint(4, 0), QPoint(20, 127)) << QRect(QPoint(4, 0), QPoint(9, 127));
    QTest::newRow("shrank left")
        << a << QRect(QPoint(16, 0), QPoint(20, 127)) << QRect(QPoint(10, 0), QPoint(15, 127));
}

void TestSelectionManagers::changedSelectionRect()
{
    QFETCH(QRect, old);
    QFETCH(QRect, now);
    QFETCH(QRect, changed);
    const QRect r = SelectionManager::changedSelectionRect(old, now);
    if (changed.isEmpty())
        QVERIFY(r.isEmpty());
    else
        QCOMPARE(r, changed);
}

void TestSelectionManagers::wrappedDragShowsWhatAFreshPaintShows_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("scrolled"); // pixels the rows are scrolled up
    for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)})
        for (int scrolled : {0, kRow / 2})
            QTest::addRow("%s, %s", dir ? "reverse" : "forward",
                          scrolled ? "scrolled half a row" : "first row at the top")
                << dir << scrolled;
}

void TestSelectionManagers::wrappedDragShowsWhatAFreshPaintShows()
{
    QFETCH(int, dir);
    QFETCH(int, scrolled);

    // 300 bases in rows of about 800 pixels: three rows in view.
    ViewRig rig(viewtest::acgt(300), dir);
    QVERIFY(rig.shown);
    rig.showWrapped(true);
    TraceViewWrapped* view = rig.wrappedView();
    QVERIFY(view->mStrips.size() >= 5 && view->visibleHeight() >= 3 * kRow);
    view->setContentsPos(0, scrolled);
    QCOMPARE(view->contentsY(), scrolled);
    // The bases of a row only (not on a seam), in screen order.
    auto rowBases = [&](int row) {
        std::vector<short> bases;
        for (short b = 0; b < 300; ++b) {
            int rows = 0;
            for (const AnalyzedTraceStripDrawer& r : view->mStrips)
                rows += r.isBaseVisible(b);
            if (rows == 1 && view->mStrips[size_t(row)].isBaseVisible(b))
                bases.push_back(b);
        }
        if (dir == REVERSE_COMPLEMENT)
            std::reverse(bases.begin(), bases.end());
        return bases;
    };
    const std::vector<short> row0 = rowBases(0), row1 = rowBases(1), row2 = rowBases(2);
    QVERIFY(row0.size() > 10 && row1.size() > 10 && row2.size() > 10);
    auto middle = [](const std::vector<short>& row) { return row[row.size() / 2]; };
    // From the left of the middle row: across the rows down and up, growing
    // and shrinking the selection within a row beside the anchor's row (so
    // that only that row changes), over a row at once, back onto the anchor.
    const short anchor = row1[3];
    const std::vector<short> targets = {
        middle(row2), row2.back(), middle(row2), row2.front(), row1.back(),  anchor,
        middle(row0), row0.front(), row0.back(), row1.front(), row2.back(), middle(row0),
        anchor};

    QTest::mousePress(rig.window(), Qt::LeftButton, {}, rig.windowPoint(anchor));
    QStringList seen, expected, differences;
    std::vector<std::function<void()>> steps;
    for (short target : targets) {
        expected << (target == anchor ? QString::number(anchor)
                                      : rangeText(std::min(anchor, target),
                                                  std::max(anchor, target), dir));
        steps.push_back([&, target] { QTest::mouseMove(rig.window(), rig.windowPoint(target)); });
        steps.push_back([&, target] {
            seen << rig.selected();
            const QString difference = viewtest::firstDifference(
                viewtest::viewportOnScreen(*view), viewtest::grabViewport(*view));
            if (!difference.isEmpty())
                differences << QStringLiteral("to %1: %2").arg(target).arg(difference);
        });
    }
    steps.push_back(
        [&] { QTest::mouseRelease(rig.window(), Qt::LeftButton, {}, rig.windowPoint(anchor)); });
    const auto later = runLater(steps);
    // The first move runs the drag loop until the release.
    QTest::mouseMove(rig.window(), rig.windowPoint(short(anchor + 1)));
    QVERIFY(!rig.selectionManager()->isDragging());
    QCOMPARE(view->contentsY(), scrolled);

    QCOMPARE(seen, expected);
    QCOMPARE(differences, QStringList());
}

void TestSelectionManagers::scrollingWhenARangeShrinksFromTheLeft_data()
{
    addViewsAndDirections();
}

void TestSelectionManagers::scrollingWhenARangeShrinksFromTheLeft()
{
    QFETCH(bool, wrapped);
    QFETCH(int, dir);

    ViewRig rig(viewtest::acgt(400), dir);
    QVERIFY(rig.shown);
    rig.showWrapped(wrapped);
    TraceView* view = rig.view();
    // Bases by their place on screen: the i-th base shown.
    auto onScreen = [&](int i) { return short(dir == REVERSE_COMPLEMENT ? 399 - i : i); };
    auto position = [&] { return QPoint(view->contentsX(), view->contentsY()); };
    // The range from the 250th to the 390th base on screen, anchored at its
    // right end; Shift+Right then moves its left end, the 251st base.
    auto shrinkFromTheLeft = [&] {
        selectRange(rig, onScreen(390), onScreen(250));
        const SelectionData s = rig.manager->selection();
        QCOMPARE(s.lastBase, s.anchorBase);
        rig.manager->onExtendSelectionRight();
        QCOMPARE(rig.selected(), rangeText(std::min(onScreen(251), onScreen(390)),
                                           std::max(onScreen(251), onScreen(390)), dir));
    };

    // The moving end before the view: the view scrolls to it, without a
    // margin (as scrollToBase brings it).
    view->scrollToBase(onScreen(385));
    QCOMPARE(view->baseVisibility(onScreen(251)), 0);
    shrinkFromTheLeft();
    QCOMPARE(view->baseVisibility(onScreen(251)), 2);
    QPoint at = position();
    view->scrollToBase(onScreen(251));
    QCOMPARE(position(), at);

    // After the view: its end comes to the end of the view, with a margin of
    // 8 bases in the standard view.
    view->scrollToBase(onScreen(0));
    QCOMPARE(position(), QPoint(0, 0));
    QCOMPARE(view->baseVisibility(onScreen(251)), 1);
    shrinkFromTheLeft();
    QCOMPARE(view->baseVisibility(onScreen(251)), 2);
    at = position();
    view->scrollToBaseEnd(onScreen(wrapped ? 251 : 259));
    QCOMPARE(position(), at);
}

QTEST_MAIN(TestSelectionManagers)
#include "test_selectionmanagers.moc"

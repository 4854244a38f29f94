// Selecting and editing through the main window on a real chromatogram, with
// the mouse and keys as a user gives them: a click on a base and the edit box
// over it, typing, the undo shortcut, the arrow keys and the edit shortcuts
// while the box has focus, a drag, the view switch and the reverse complement
// with a selection, the context menu, a click beside the views, and which
// controls take the edit focus.

#include "baseeditbox.h"
#include "complement.h"
#include "contextmenus.h"
#include "displaypage.h"
#include "editfixture.h"
#include "editmanager.h"
#include "pagecontrols.h"
#include "testdata.h"
#include "tracestripdrawer.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewrig.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <vector>

using edittest::runLater;
using windowtest::Answers;
using windowtest::TestWindow;

namespace {

// The main window showing abifpy/3730.ab1, shown and active. The context
// menu does not pop up: what it would show is noted and menuPick is chosen.
struct Session
{
    Session()
    {
        ContextMenus::setHandler([this](QMenu* menu, const QPoint&) {
            menus.push_back(menu->actions());
            menuFonts.push_back(menu->font());
            return menuPick;
        });
        window.resize(900, 560);
        window.fileOpen(testdata::path(QStringLiteral("abifpy/3730.ab1")), false);
        window.activateWindow();
        ready = window.mTraceData && QTest::qWaitForWindowActive(&window);
    }
    ~Session() { ContextMenus::setHandler({}); }

    TraceData& document() { return *window.mTraceData; }
    EditManager* edits() { return window.mEditManager; }
    TraceView* view() { return window.currentDisplayPage()->mTraceView; }
    bool wrapped() { return window.currentDisplayPage() == window.displayPageWrapped1; }
    SelectionManager* manager()
    {
        return wrapped() ? edits()->wrappedSelectionManager() : edits()->standardSelectionManager();
    }
    BaseEditBox* box() { return manager()->editBox(); }
    QString selected() { return edittest::selectionText(edits()->selection()); }
    QString status() { return window.statusBar()->currentMessage(); }

    // The strip of the view on top that shows a base's letter.
    const AnalyzedTraceStripDrawer* stripOf(short base)
    {
        if (!wrapped())
            return static_cast<const AnalyzedTraceStripDrawer*>(
                static_cast<TraceViewStandard*>(view())->mStrip.get());
        const AnalyzedTraceStripDrawer* strip = nullptr;
        for (const AnalyzedTraceStripDrawer& row : static_cast<TraceViewWrapped*>(view())->mStrips)
            if (row.isBaseVisible(base))
                strip = &row;
        return strip;
    }
    // A point on a base's peak, half-way down its strip, in the window.
    QPoint basePoint(short base)
    {
        const AnalyzedTraceStripDrawer* strip = stripOf(base);
        const int peak = document().mPeakPositions[size_t(base)];
        const int offset = edits()->direction() == REVERSE_COMPLEMENT
                               ? strip->mFirstSample - peak - 1
                               : peak - strip->mFirstSample;
        const int y = wrapped() ? strip->mY + strip->mHeight / 2
                                : view()->contentsY() + view()->visibleHeight() / 2;
        const QPoint at = view()->contentsToViewport(QPoint(strip->getSampleX(offset), y));
        return view()->viewport()->mapTo(&window, at);
    }
    // The base under the middle of the edit box, or a text saying why there
    // is none: the box must stand shown and whole in the viewport, on the
    // base-call band of the base's strip.
    QString baseUnderBox()
    {
        const BaseEditBox* b = box();
        if (!b || !b->isVisible())
            return QStringLiteral("no box");
        if (!view()->viewport()->rect().contains(b->geometry()))
            return QStringLiteral("box outside the viewport");
        const QPoint centre = view()->viewportToContents(b->geometry().center());
        const AnalyzedTraceStripDrawer* strip = stripOf(edits()->selection().firstBase);
        const int band = strip->mBaseCallDrawer.mY;
        if (view()->viewportToContents(b->pos()).y() != band + 1)
            return QStringLiteral("box not on the letters");
        int base = -1, left = 0, right = 0;
        strip->baseAtX(centre, base, left, right);
        return QString::number(base);
    }
    QChar shownLetter(short base)
    {
        return edittest::shownLetter(document(), base, edits()->direction());
    }

    void click(short base, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(window.windowHandle(), button, modifiers, basePoint(base));
    }
    void clickOn(QWidget* widget, QPoint at)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window, at));
    }
    // A key as the keyboard gives it to the window.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString())
    {
        if (text.isNull())
            QTest::keyClick(window.windowHandle(), key, modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key, text, modifiers);
    }

    Answers answers;
    TestWindow window;
    bool ready = false;
    std::vector<QList<QAction*>> menus;
    std::vector<QFont> menuFonts;
    QAction* menuPick = nullptr;
};

#define OPEN_SESSION(s)                                                                            \
    REQUIRE_TESTDATA();                                                                            \
    Session s;                                                                                     \
    QVERIFY(s.ready)

} // namespace

class TestWindowEditing : public QObject
{
    Q_OBJECT

private slots:
    void clickTypeAndUndo();
    void keysWhileTheBoxHasFocus();
    void dragSelectsARange();
    void viewSwitchKeepsTheSelection();
    void reverseComplementKeepsTheBase();
    void contextMenu();
    void clicksBesideTheViews();
    void controlsAndTheEditFocus();
    void baseCallsToggle();
};

void TestWindowEditing::clickTypeAndUndo()
{
    OPEN_SESSION(s);
    const QByteArray original = s.document().mBases;
    s.click(20);
    QCOMPARE(s.selected(), QStringLiteral("20"));
    QCOMPARE(s.status(), QStringLiteral("Selected Base %1:21  (Q%2)")
                             .arg(s.shownLetter(20))
                             .arg(s.document().mQualities[20]));
    QCOMPARE(s.baseUnderBox(), QStringLiteral("20"));
    QCOMPARE(s.box()->text(), QString(s.shownLetter(20)));
    QVERIFY(s.box()->hasFocus());
    QVERIFY(s.edits()->traceViewHasFocus());

    const char typed = original.at(20) == 'G' ? 'c' : 'g';
    s.key(Qt::Key(QChar(typed).toUpper().unicode()), {}, QString(QLatin1Char(typed)));
    QCOMPARE(s.document().mBases.at(20), typed);
    QCOMPARE(s.window.windowTitle(), QStringLiteral("Morvane - 3730.ab1~"));
    QCOMPARE(s.selected(), QStringLiteral("21"));
    QCOMPARE(s.baseUnderBox(), QStringLiteral("21"));
    QCOMPARE(s.box()->text(), QString(s.shownLetter(21)));
    QVERIFY(s.box()->hasFocus());

    // The undo shortcut, with the box focused.
    s.key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.document().mBases, original);
    QCOMPARE(s.window.windowTitle(), QStringLiteral("Morvane - 3730.ab1"));
    QCOMPARE(s.selected(), QStringLiteral("20"));
    QCOMPARE(s.baseUnderBox(), QStringLiteral("20"));
    QVERIFY(s.box()->hasFocus());
    QVERIFY(s.answers.messages.isEmpty());
}

void TestWindowEditing::keysWhileTheBoxHasFocus()
{
    OPEN_SESSION(s);
    const QByteArray original = s.document().mBases;
    s.click(40);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* selected;
    } steps[] = {{Qt::Key_Right, {}, "41"},
                 {Qt::Key_Left, {}, "40"},
                 {Qt::Key_Left, {}, "39"},
                 {Qt::Key_Right, Qt::ShiftModifier, "39..40"},
                 {Qt::Key_Right, Qt::ShiftModifier, "39..41"},
                 {Qt::Key_Left, Qt::ShiftModifier, "39..40"}};
    for (const auto& step : steps) {
        s.key(step.key, step.modifiers);
        const QString selected = QString::fromLatin1(step.selected);
        QCOMPARE(s.selected(), selected);
        // A range has no box.
        QCOMPARE(s.baseUnderBox(),
                 selected.contains(QLatin1Char('.')) ? QStringLiteral("no box") : selected);
    }
    QVERIFY(s.status().startsWith(QStringLiteral("Selected Bases ")));

    QGuiApplication::clipboard()->clear();
    s.key(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromLatin1(s.document().mBases.mid(39, 2)));
    // Paste takes one letter, over one base only.
    QGuiApplication::clipboard()->setText(QStringLiteral("y"));
    s.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.document().mBases, original);

    // Delete over the range, then over the single base the arrows reach.
    s.key(Qt::Key_Delete);
    QCOMPARE(s.document().mBases.mid(39, 2), QByteArray("__"));
    s.key(Qt::Key_Right);
    QCOMPARE(s.selected(), QStringLiteral("40"));
    s.key(Qt::Key_Right);
    QVERIFY(s.box()->hasFocus());
    s.key(Qt::Key_Delete);
    QCOMPARE(s.document().mBases.mid(39, 3), QByteArray("___"));
    QCOMPARE(s.status(),
             QStringLiteral("Selected Base: Deleted  (Q%1)").arg(s.document().mQualities[41]));
    s.key(Qt::Key_Right);
    s.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.document().mBases.at(42), 'y');
    QCOMPARE(s.selected(), QStringLiteral("42"));
}

void TestWindowEditing::dragSelectsARange()
{
    OPEN_SESSION(s);
    QWindow* w = s.window.windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, s.basePoint(10));
    QCOMPARE(s.selected(), QStringLiteral("10"));
    QVERIFY(s.box()->isVisible());
    bool boxOverRange = false;
    const auto later = runLater({[&] { QTest::mouseMove(w, s.basePoint(13)); },
                                 [&] { QTest::mouseMove(w, s.basePoint(14)); },
                                 [&] { boxOverRange = s.box()->isVisible(); },
                                 [&] { QTest::mouseRelease(w, Qt::LeftButton, {}, s.basePoint(14)); }});
    // The first move runs the drag until the release.
    QTest::mouseMove(w, s.basePoint(11));
    QVERIFY(!s.manager()->isDragging());
    QCOMPARE(s.selected(), QStringLiteral("10..14"));
    QVERIFY(!boxOverRange);
    QVERIFY(!s.box()->isVisible());
    QCOMPARE(s.status(), QStringLiteral("Selected Bases %1:11 - %2:15  (Length:5)")
                             .arg(s.shownLetter(10))
                             .arg(s.shownLetter(14)));
}

void TestWindowEditing::viewSwitchKeepsTheSelection()
{
    OPEN_SESSION(s);
    // A base far along the trace, out of the wrapped view's first rows.
    const short base = 300;
    s.view()->scrollToBase(base - 3);
    s.click(base);
    QCOMPARE(s.selected(), QString::number(base));
    const SelectionData selection = s.edits()->selection();

    s.window.viewWrappedAction->trigger();
    QVERIFY(s.wrapped());
    QCOMPARE(s.manager()->selection(), selection);
    QCOMPARE(s.baseUnderBox(), QString::number(base));
    QCOMPARE(s.box()->text(), QString(s.shownLetter(base)));
    QVERIFY(s.box()->hasFocus());
    QVERIFY(s.edits()->traceViewHasFocus());
    // Typing goes on in the wrapped view.
    s.key(Qt::Key_T, {}, QStringLiteral("t"));
    QCOMPARE(s.document().mBases.at(base), 't');
    QCOMPARE(s.selected(), QString::number(base + 1));
    QCOMPARE(s.baseUnderBox(), QString::number(base + 1));

    // And back, the box having moved on meanwhile; with a range selected the
    // arrows still reach the editing.
    s.window.viewStandardAction->trigger();
    QVERIFY(!s.wrapped());
    QCOMPARE(s.baseUnderBox(), QString::number(base + 1));
    QVERIFY(s.box()->hasFocus());
    s.key(Qt::Key_Right, Qt::ShiftModifier);
    s.window.viewWrappedAction->trigger();
    QVERIFY(s.edits()->traceViewHasFocus());
    s.key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(s.selected(), QStringLiteral("%1..%2").arg(base + 1).arg(base + 3));
}

void TestWindowEditing::reverseComplementKeepsTheBase()
{
    OPEN_SESSION(s);
    for (bool wrapped : {false, true}) {
        if (wrapped)
            s.window.viewWrappedAction->trigger();
        const short base = 30;
        s.view()->scrollToBase(base - 3);
        s.click(base);
        QCOMPARE(s.selected(), QString::number(base));

        s.window.viewReverseCompAction->trigger();
        QCOMPARE(s.edits()->direction(), int(REVERSE_COMPLEMENT));
        QCOMPARE(s.selected(), QString::number(base));
        const QChar complement = QLatin1Char(expectedComplement(s.document().mBases.at(base)));
        QCOMPARE(s.box()->text(), QString(complement));
        // No base is deleted: the number counts from the other end.
        QCOMPARE(s.status(), QStringLiteral("Selected Base %1:%2  (Q%3)")
                                 .arg(complement)
                                 .arg(s.document().mBases.size() - base)
                                 .arg(s.document().mQualities[base]));
        QCOMPARE(s.baseUnderBox(), QString::number(base));
        QVERIFY(s.box()->hasFocus());
        // Typing goes on leftwards in the document, rightwards on screen.
        const char forward = s.document().mBases.at(base);
        s.key(Qt::Key_A, {}, QStringLiteral("a"));
        QCOMPARE(s.document().mBases.at(base), 't');
        QCOMPARE(s.selected(), QString::number(base - 1));
        QCOMPARE(s.baseUnderBox(), QString::number(base - 1));

        s.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.document().mBases.at(base), forward);
        s.window.viewReverseCompAction->trigger();
        QCOMPARE(s.selected(), QString::number(base));
        QCOMPARE(s.box()->text(), QString(QLatin1Char(forward)));
        QCOMPARE(s.baseUnderBox(), QString::number(base));
    }
}

void TestWindowEditing::contextMenu()
{
    OPEN_SESSION(s);
    TestWindow& w = s.window;
    const QList<QAction*> entries = {w.editCopyAction,
                                     w.editPasteAction,
                                     nullptr,
                                     w.editInsertAction,
                                     w.editDeleteAction,
                                     nullptr,
                                     w.editUppercaseAction,
                                     w.editLowercaseAction,
                                     w.editReplaceNsAction,
                                     w.editReplaceXsAction,
                                     nullptr,
                                     w.editSelectAllAction,
                                     nullptr,
                                     w.viewSequenceAction};
    auto shown = [](const QList<QAction*>& actions) {
        QList<QAction*> out;
        for (QAction* a : actions)
            out << (a->isSeparator() ? nullptr : a);
        return out;
    };
    // A right click elsewhere selects first; inside the selection it only
    // opens the menu.
    s.click(50);
    s.key(Qt::Key_Right, Qt::ShiftModifier);
    s.click(60, Qt::RightButton);
    QCOMPARE(s.selected(), QStringLiteral("60"));
    s.menuPick = w.editLowercaseAction;
    s.click(60, Qt::RightButton);
    QCOMPARE(s.menus.size(), size_t(2));
    QCOMPARE(shown(s.menus.back()), entries);
    QCOMPARE(s.menuFonts.back(), *w.appFont());
    QCOMPARE(s.document().mBases.at(60), char(QChar::toLower(uint(s.document().mBases.at(60)))));
    QCOMPARE(s.document().mEditStatus[60].status, 'R');
    QCOMPARE(s.selected(), QStringLiteral("60"));
    // On the box as well.
    s.menuPick = nullptr;
    QTest::mouseClick(s.box(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(s.menus.size(), size_t(3));
}

void TestWindowEditing::clicksBesideTheViews()
{
    OPEN_SESSION(s);
    DisplayPage* page = s.window.displayPageStandard1;
    // A spot of the page that no control covers, and the window's margin
    // around the pages.
    QPoint bare(-1, -1);
    for (int y = page->height() - 1; y >= 0 && bare.x() < 0; --y)
        for (int x = 0; x < page->width() && bare.x() < 0; ++x)
            if (!page->childAt(x, y))
                bare = QPoint(x, y);
    QVERIFY(bare.x() >= 0);
    QWidget* central = s.window.centralWidget();
    for (const auto& [widget, at] : {std::pair<QWidget*, QPoint>(page, bare),
                                     std::pair<QWidget*, QPoint>(central, QPoint(1, 1))}) {
        s.click(20);
        const QString status = s.status();
        QVERIFY(s.edits()->traceViewHasFocus());
        s.clickOn(widget, at);
        QCOMPARE(s.selected(), QStringLiteral("-"));
        QVERIFY(!s.box()->isVisible());
        QVERIFY(!s.edits()->traceViewHasFocus());
        QVERIFY(!s.window.editCopyAction->isEnabled());
        QCOMPARE(s.status(), status);
        // Keys reach the editing no more.
        s.key(Qt::Key_Right);
        QCOMPARE(s.selected(), QStringLiteral("-"));
    }
}

void TestWindowEditing::controlsAndTheEditFocus()
{
    OPEN_SESSION(s);
    DisplayPage* page = s.window.displayPageStandard1;
    s.click(20);
    // The scale sliders and the reset button leave the edit focus where it
    // is; the horizontal scale brings the box back over its base.
    for (QWidget* control : {static_cast<QWidget*>(page->mVertScaleSlider),
                             static_cast<QWidget*>(page->mHorizScaleSlider),
                             static_cast<QWidget*>(page->mResetScalesBtn)}) {
        s.clickOn(control, QPoint(control->width() - 4, control->height() / 2));
        QVERIFY2(s.edits()->traceViewHasFocus(), qPrintable(control->objectName()));
        QCOMPARE(s.baseUnderBox(), QStringLiteral("20"));
        QVERIFY2(s.box()->hasFocus(), qPrintable(control->objectName()));
    }
    // The go-to-base box takes it: keys go there, not to the editing.
    OriginEditBox* origin = page->mOriginEditBox;
    s.clickOn(origin, QPoint(4, origin->height() / 2));
    QVERIFY(origin->hasFocus());
    QVERIFY(!s.edits()->traceViewHasFocus());
    const QByteArray before = s.document().mBases;
    s.key(Qt::Key_G, {}, QStringLiteral("g"));
    s.key(Qt::Key_Delete);
    QCOMPARE(s.document().mBases, before);
    QCOMPARE(s.selected(), QStringLiteral("20"));
    // A click on a base brings it back.
    s.click(25);
    QVERIFY(s.edits()->traceViewHasFocus());
    QVERIFY(s.box()->hasFocus());
}

void TestWindowEditing::baseCallsToggle()
{
    OPEN_SESSION(s);
    QAction* calls = s.window.viewBaseCallsAction;
    QVERIFY(calls->isEnabled() && calls->isChecked());
    s.click(20);
    // The pages hear of it before the editing: no letters, no box.
    calls->trigger();
    QCOMPARE(s.baseUnderBox(), QStringLiteral("no box"));
    s.click(22);
    QCOMPARE(s.baseUnderBox(), QStringLiteral("no box"));
    // The keys still reach the editing.
    QVERIFY(s.edits()->traceViewHasFocus());
    s.key(Qt::Key_Delete);
    QCOMPARE(s.document().mBases.at(22), '_');
    calls->trigger();
    QCOMPARE(s.baseUnderBox(), QStringLiteral("22"));
    QVERIFY(s.box()->hasFocus());
}

QTEST_MAIN(TestWindowEditing)
#include "test_windowediting.moc"

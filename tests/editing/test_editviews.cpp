// The edit controller with its two views, as the main window has them: the
// edit box over a selected base (place, letter, colour, base calls off,
// horizontal scaling), edit focus, typing, the shortcuts and arrow keys while
// the box has focus, the context menu, the tab ring, a view switch, and
// taking the controller away.

#include "baseeditbox.h"
#include "drawcolors.h"
#include "editfixture.h"
#include "pagecontrols.h"
#include "selectionmodel.h"
#include "tracestripdrawer.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"
#include "viewrig.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

using edittest::addViewsAndDirections;
using edittest::shownLetter;
using edittest::ViewRig;

namespace {

const QByteArray kBases = "ACGTACGTACGT_CGTACGTACGTACGTAC";

// The base-call band's top, in the view's viewport, of the strip that shows
// a base's letter.
int callBandTop(ViewRig& rig, short base)
{
    const AnalyzedTraceStripDrawer* strip = nullptr;
    if (rig.page() == rig.standardPage) {
        strip = static_cast<const AnalyzedTraceStripDrawer*>(rig.standardView()->mStrip.get());
    } else {
        for (const AnalyzedTraceStripDrawer& row : rig.wrappedView()->mStrips)
            if (row.isBaseVisible(base))
                strip = &row;
    }
    return rig.view()->contentsToViewport(QPoint(0, strip->mBaseCallDrawer.mY)).y();
}

// Where the box stands over a base: centred on its letter (within a pixel),
// one pixel below the top of the letters' band. Empty when it stands well.
QString misplacement(ViewRig& rig, short base)
{
    const BaseEditBox* box = rig.selectionManager()->editBox();
    if (!box || !box->isVisible())
        return QStringLiteral("no box");
    const QPoint letter = rig.basePoint(base) - rig.view()->viewport()->pos();
    const int centre = box->x() + box->width() / 2 - 1;
    if (std::abs(centre - letter.x()) > 1 || box->y() != callBandTop(rig, base) + 1)
        return QStringLiteral("box at (%1, %2), letter at x %3, band at y %4")
            .arg(box->x())
            .arg(box->y())
            .arg(letter.x())
            .arg(callBandTop(rig, base));
    return QString();
}

} // namespace

class TestEditViews : public QObject
{
    Q_OBJECT

private slots:
    void editBox_data();
    void editBox();
    void editBoxFollowsEveryRescale();
    void editBoxWithBaseCallsOff();
    void editFocus();
    void typing_data();
    void typing();
    void keysWhileTheBoxHasFocus();
    void contextMenu();
    void scalingTakesTheBoxAwayForAWhile();
    void tabRing();
    void viewSwitch();
    void controllerGoesWithItsBoxes();
    void scalingFromAnInactiveWindowKeepsTheEditFocus();
    void searchBoxKeepsTheFocus();
};

void TestEditViews::editBox_data()
{
    addViewsAndDirections();
}

void TestEditViews::editBox()
{
    QFETCH(bool, wrapped);
    QFETCH(int, dir);

    ViewRig rig(kBases, dir);
    QVERIFY(rig.shown);
    rig.showWrapped(wrapped);
    for (short base : {short(0), short(5), short(12), short(29)}) {
        rig.click(base);
        const BaseEditBox* box = rig.selectionManager()->editBox();
        QVERIFY(box);
        QCOMPARE(misplacement(rig, base), QString());
        const QChar letter = shownLetter(*rig.document, base, dir);
        QCOMPARE(box->text(), QString(letter));
        QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text),
                 QColor(baseLetterColor(char(letter.toUpper().unicode()))));
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QString(letter));
    }
    // The box of the hidden view stays as it was.
    SelectionManager* hidden = wrapped ? rig.manager->standardSelectionManager()
                                       : rig.manager->wrappedSelectionManager();
    QVERIFY(!hidden->editBox()->isVisible());
}

void TestEditViews::editBoxFollowsEveryRescale()
{
    ViewRig rig(viewtest::acgt(200));
    QVERIFY(rig.shown);
    for (bool wrapped : {false, true}) {
        rig.showWrapped(wrapped);
        ScaleSlider* slider = rig.page()->mHorizScaleSlider;
        rig.click(7);
        QCOMPARE(misplacement(rig, 7), QString());
        const int before = rig.selectionManager()->editBox()->x();
        // Keys on the slider, the wheel over it, a value set: each a rescale.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(misplacement(rig, 7), QString());
        QVERIFY(rig.selectionManager()->editBox()->x() != before);
        QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(slider, &wheel);
        QCOMPARE(misplacement(rig, 7), QString());
        slider->setValue(slider->value() + 10);
        QCOMPARE(misplacement(rig, 7), QString());
        QVERIFY(rig.selectionManager()->editBox()->hasFocus());
    }
}

void TestEditViews::editBoxWithBaseCallsOff()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    for (bool wrapped : {false, true}) {
        rig.showWrapped(wrapped);
        rig.click(5);
        for (DisplayPage* page : {static_cast<DisplayPage*>(rig.standardPage),
                                  static_cast<DisplayPage*>(rig.wrappedPage)})
            page->onBaseCallsToggled(false);
        rig.manager->onBaseCallsToggled(false);
        QVERIFY(!rig.selectionManager()->editBox()->isVisible());
        // A new selection shows none either.
        rig.click(6);
        QVERIFY(!rig.selectionManager()->editBox()->isVisible());
        for (DisplayPage* page : {static_cast<DisplayPage*>(rig.standardPage),
                                  static_cast<DisplayPage*>(rig.wrappedPage)})
            page->onBaseCallsToggled(true);
        rig.manager->onBaseCallsToggled(true);
        QCOMPARE(misplacement(rig, 6), QString());
    }
}

void TestEditViews::editFocus()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    TraceView* view = rig.view();
    SelectionManager* m = rig.selectionManager();
    QVERIFY(!rig.manager->traceViewHasFocus());

    // A selection: the box has keyboard focus, the views the edit focus.
    rig.click(5);
    QVERIFY(m->editBox()->hasFocus());
    QVERIFY(rig.manager->traceViewHasFocus());
    QVERIFY(rig.manager->wrappedSelectionManager()->hasEditFocus());
    QCOMPARE(view->frameShadow(), QFrame::Plain);

    // A click on the page outside everything deselects: no box, no edit focus.
    QTest::mouseClick(rig.standardPage, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(rig.selected(), QStringLiteral("-"));
    QVERIFY(!m->editBox()->isVisible());
    QVERIFY(!rig.manager->traceViewHasFocus());
    QCOMPARE(view->frameShadow(), QFrame::Sunken);

    // A control that takes the focus takes the edit focus; a click on the
    // view brings it back, with the box.
    rig.click(8);
    QVERIFY(rig.manager->traceViewHasFocus());
    rig.standardPage->mSearchEditBox->setFocus();
    QVERIFY(!rig.manager->traceViewHasFocus());
    QCOMPARE(view->frameShadow(), QFrame::Sunken);
    QVERIFY(m->editBox()->isVisible());
    rig.click(9);
    QVERIFY(rig.manager->traceViewHasFocus());
    QVERIFY(m->editBox()->hasFocus());
    // Clicking a scale slider or the reset button leaves the edit focus.
    QTest::mouseClick(rig.standardPage->mVertScaleSlider, Qt::LeftButton);
    QTest::mouseClick(rig.standardPage->mResetScalesBtn, Qt::LeftButton);
    QVERIFY(rig.manager->traceViewHasFocus());
    QVERIFY(m->editBox()->hasFocus());
}

void TestEditViews::typing_data()
{
    addViewsAndDirections();
}

void TestEditViews::typing()
{
    QFETCH(bool, wrapped);
    QFETCH(int, dir);

    ViewRig rig(kBases, dir);
    QVERIFY(rig.shown);
    rig.showWrapped(wrapped);
    const bool reverse = dir == REVERSE_COMPLEMENT;
    rig.click(5);
    rig.type(Qt::Key_G);
    // Stored forward: a typed g over a reversed base is a c.
    QCOMPARE(rig.document->mBases.at(5), reverse ? 'c' : 'g');
    QCOMPARE(rig.document->mEditStatus[5].status, 'R');
    // On to the next base on screen, its box up and focused.
    const short next = reverse ? 4 : 6;
    QCOMPARE(rig.selected(), QString::number(next));
    BaseEditBox* box = rig.selectionManager()->editBox();
    QVERIFY(box->isVisible() && box->hasFocus());
    QCOMPARE(box->text(), QString(shownLetter(*rig.document, next, dir)));
    // Shift makes the letter upper case; keys that are no base change nothing.
    rig.type(Qt::Key_T, Qt::ShiftModifier, QStringLiteral("t"));
    QCOMPARE(rig.document->mBases.at(next), reverse ? 'A' : 'T');
    const QByteArray before = rig.document->mBases;
    rig.type(Qt::Key_Z);
    rig.type(Qt::Key_5);
    QCOMPARE(rig.document->mBases, before);
    // Undo brings the base back.
    rig.manager->onUndo();
    rig.manager->onUndo();
    QCOMPARE(rig.document->mBases, edittest::makeDocument(kBases)->mBases);
}

void TestEditViews::keysWhileTheBoxHasFocus()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    rig.click(5);
    QVERIFY(rig.selectionManager()->editBox()->hasFocus());
    QGuiApplication::clipboard()->clear();
    rig.type(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("C"));
    rig.type(Qt::Key_Right);
    QCOMPARE(rig.selected(), QStringLiteral("6"));
    rig.type(Qt::Key_Left);
    rig.type(Qt::Key_Left);
    QCOMPARE(rig.selected(), QStringLiteral("4"));
    rig.type(Qt::Key_Right, Qt::ShiftModifier);
    rig.type(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(rig.selected(), QStringLiteral("4..6"));
    rig.type(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(rig.selected(), QStringLiteral("4..5"));
    // A range has no box; the keys still reach the controller.
    QVERIFY(!rig.selectionManager()->editBox()->isVisible());
    rig.type(Qt::Key_Right);
    QCOMPARE(rig.selected(), QStringLiteral("5"));
    QVERIFY(rig.selectionManager()->editBox()->hasFocus());
    rig.type(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(rig.selected(), QStringLiteral("0..29"));
    // Delete works on the range; no letter is typed over it.
    rig.type(Qt::Key_Delete);
    QCOMPARE(rig.document->mBases, QByteArray(30, '_'));
}

void TestEditViews::contextMenu()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    const QStringList entries = {"Copy",      "Paste", "-",   "Insert", "Delete",
                                 "-",         "Uppercase", "Lowercase", "N's", "X's",
                                 "-",         "Select All", "-", "Sequence"};
    for (bool wrapped : {false, true}) {
        rig.menus.clear();
        rig.showWrapped(wrapped);
        rig.menuPick = &rig.copy;
        QGuiApplication::clipboard()->clear();
        rig.click(9, Qt::RightButton);
        QCOMPARE(rig.menus.size(), size_t(1));
        QCOMPARE(rig.menus.front(), entries);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("C"));
        // The right button on the box opens it as well, on the same base.
        rig.menuPick = &rig.uppercase;
        BaseEditBox* box = rig.selectionManager()->editBox();
        QTest::mouseClick(box, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(rig.menus.size(), size_t(2));
        QCOMPARE(rig.selected(), QStringLiteral("9"));
    }
    QCOMPARE(rig.document->mBases.at(9), 'C');
    QCOMPARE(rig.document->mEditStatus[9].status, 'R');
}

void TestEditViews::scalingTakesTheBoxAwayForAWhile()
{
    ViewRig rig(viewtest::acgt(200));
    QVERIFY(rig.shown);
    for (bool wrapped : {false, true}) {
        rig.showWrapped(wrapped);
        SelectionManager* m = rig.selectionManager();
        ScaleSlider* slider = rig.page()->mHorizScaleSlider;
        rig.click(7);
        QVERIFY(rig.manager->traceViewHasFocus());

        // While the slider is dragged there is no box; the view holds the
        // keyboard focus and the edit focus stays.
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, 5));
        QVERIFY(!m->editBox());
        QVERIFY(!m->getBaseEditBox());
        QVERIFY(!slider->hasFocus());
        QCOMPARE(QApplication::focusWidget(), rig.view());
        QVERIFY(rig.manager->traceViewHasFocus());
        // Typing meanwhile goes nowhere.
        const QByteArray before = rig.document->mBases;
        rig.type(Qt::Key_G);
        QCOMPARE(rig.document->mBases, before);

        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, 5));
        QVERIFY(m->editBox());
        QCOMPARE(misplacement(rig, 7), QString());
        QVERIFY(m->editBox()->hasFocus());
        QVERIFY(rig.manager->traceViewHasFocus());

        // The same around a change of direction.
        m->onPrepareDirectionSwitch();
        QVERIFY(!m->editBox());
        rig.setDirection(REVERSE_COMPLEMENT);
        m->onCompleteDirectionSwitch();
        QCOMPARE(misplacement(rig, 7), QString());
        rig.setDirection(FORWARD);
        QCOMPARE(misplacement(rig, 7), QString());
    }
}

void TestEditViews::tabRing()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    rig.click(5);
    BaseEditBox* box = rig.selectionManager()->editBox();
    QVERIFY(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.view());
    QTest::keyClick(rig.view(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), box);
    // The box made anew after scaling takes its place.
    rig.selectionManager()->onStartHScaling();
    rig.selectionManager()->onStopHScaling();
    box = rig.selectionManager()->editBox();
    rig.standardPage->mVertScaleSlider->setFocus();
    QVERIFY(!rig.manager->traceViewHasFocus());
    QTest::keyClick(rig.standardPage->mVertScaleSlider, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(rig.manager->traceViewHasFocus());
}

void TestEditViews::viewSwitch()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    rig.click(5);
    rig.showWrapped(true);
    QCOMPARE(misplacement(rig, 5), QString());
    rig.click(9);
    rig.type(Qt::Key_A);
    QCOMPARE(rig.document->mBases.at(9), 'a');
    QCOMPARE(rig.selected(), QStringLiteral("10"));
    rig.showWrapped(false);
    QCOMPARE(misplacement(rig, 10), QString());
    QCOMPARE(rig.selectionManager()->selection(), rig.manager->selection());
}

void TestEditViews::controllerGoesWithItsBoxes()
{
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    rig.click(5);
    QVERIFY(rig.selectionManager()->editBox()->hasFocus());
    rig.manager.reset();
    for (TraceView* view : {static_cast<TraceView*>(rig.standardView()),
                            static_cast<TraceView*>(rig.wrappedView())})
        QVERIFY(view->viewport()->findChildren<BaseEditBox*>().isEmpty());
    // The views go on without it.
    rig.click(6);
    QCoreApplication::processEvents();

    // The other order, as a main window goes: its widgets first (the views,
    // and with them the boxes), the controller after them.
    ViewRig other(kBases);
    QVERIFY(other.shown);
    other.click(5);
    QPointer<BaseEditBox> box = other.selectionManager()->editBox();
    SelectionManager* m = other.selectionManager();
    delete other.stack;
    QVERIFY(!box);
    QVERIFY(!m->editBox() && !m->getBaseEditBox() && !m->view());
    other.services.currentPage = nullptr;
    // Selections and scaling find no view and no box to work on.
    other.manager->onSelectAll();
    m->onStartHScaling();
    m->onStopHScaling();
    m->updateView();
    QCOMPARE(other.selected(), QStringLiteral("0..29"));
    other.manager.reset();
}

void TestEditViews::scalingFromAnInactiveWindowKeepsTheEditFocus()
{
    // A click on the scale of a window that is not active reaches the slider
    // before the window is activated: when the box goes, no widget has the
    // keyboard focus to pass on. The view takes it all the same, so that the
    // activation gives it to the view and not to the first control.
    ViewRig rig(viewtest::acgt(200));
    QVERIFY(rig.shown);
    QWidget other;
    QVERIFY(viewtest::showAt(other, 100, 100));
    for (bool wrapped : {false, true}) {
        rig.showWrapped(wrapped);
        rig.services.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.services.window));
        rig.click(7);
        SelectionManager* m = rig.selectionManager();
        QVERIFY(m->editBox()->hasFocus());
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        ScaleSlider* slider = rig.page()->mHorizScaleSlider;
        const QPoint at(slider->width() - 3, 5);
        QTest::mousePress(slider, Qt::LeftButton, {}, at);
        QVERIFY(!m->editBox());
        QCOMPARE(rig.services.window.focusWidget(), rig.view());
        rig.services.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&rig.services.window));
        QCOMPARE(QApplication::focusWidget(), rig.view());
        QVERIFY(rig.manager->traceViewHasFocus());
        // Typing meanwhile goes nowhere, not into the go-to-base box either.
        const QString origin = rig.page()->mOriginEditBox->text();
        const QByteArray before = rig.document->mBases;
        rig.type(Qt::Key_5, {}, QStringLiteral("5"));
        rig.type(Qt::Key_G, {}, QStringLiteral("g"));
        QCOMPARE(rig.page()->mOriginEditBox->text(), origin);
        QCOMPARE(rig.document->mBases, before);

        QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
        QCOMPARE(misplacement(rig, 7), QString());
        QVERIFY(m->editBox()->hasFocus());
        QVERIFY(rig.manager->traceViewHasFocus());
    }
}

void TestEditViews::searchBoxKeepsTheFocus()
{
    // Return in the search box searches again from the hit: the box keeps
    // the keyboard focus, also when the hit is one base, whose edit box
    // would take it.
    ViewRig rig(kBases);
    QVERIFY(rig.shown);
    for (DisplayPage* page : {static_cast<DisplayPage*>(rig.standardPage),
                              static_cast<DisplayPage*>(rig.wrappedPage)}) {
        connect(page->mSearchEditBox, &SequenceSearchBox::sequenceSearchEnter,
                rig.manager.get(), &EditManager::onSearchSequenceEntered);
    }
    for (bool wrapped : {false, true}) {
        rig.showWrapped(wrapped);
        SequenceSearchBox* search = rig.page()->mSearchEditBox;
        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(search->hasFocus());
        QVERIFY(!rig.manager->traceViewHasFocus());
        search->clear();
        QTest::keyClicks(search, QStringLiteral("g"));
        rig.manager->onDeselectClick();
        // The Gs of the bases, one after another, then one back.
        const struct
        {
            Qt::KeyboardModifiers modifiers;
            const char* selected;
        } steps[] = {{{}, "2"}, {{}, "6"}, {{}, "10"}, {Qt::ShiftModifier, "6"}};
        for (const auto& step : steps) {
            QTest::keyClick(search, Qt::Key_Return, step.modifiers);
            QCOMPARE(rig.selected(), QString::fromLatin1(step.selected));
            QVERIFY(search->hasFocus());
            QVERIFY(rig.selectionManager()->editBox()->isVisible());
        }
        QCOMPARE(search->text(), QStringLiteral("g"));
    }
}

QTEST_MAIN(TestEditViews)
#include "test_editviews.moc"

// The one-letter edit box on its own: its make-up, typing only while it has
// the focus, the letter colours, and leaving keys, shortcuts and the right
// button to others.

#include "baseeditbox.h"

#include <QAction>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window holding a box (shown, with a letter) and a line edit to take the
// focus away; it records the keys that reach it and has Copy (Ctrl+C) and
// Select All (Ctrl+A) as window shortcuts.
class BoxWindow : public QWidget
{
public:
    // The box and the line edit are children of the window and are laid out one above the other.
    BoxWindow()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(other);
        box->setText(QStringLiteral("G"));
        // A new box starts hidden (see makeUp), so it is shown explicitly.
        box->show();
        copy.setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
        selectAll.setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
        addAction(&copy);
        addAction(&selectAll);
    }

    // Returns false if the window never became active; key and focus tests need an active window.
    bool showActive()
    {
        resize(200, 100);
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    BaseEditBox* box = new BaseEditBox(this, QFont());
    QLineEdit* other = new QLineEdit(this);
    QAction copy, selectAll;
    QList<QKeyCombination> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Presses of Shift or Control alone are skipped, so keys holds only whole combinations
        // such as Shift+Right.
        if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control)
            keys << event->keyCombination();
    }
};

} // namespace

class TestBaseEditBox : public QObject
{
    Q_OBJECT

private slots:
    void makeUp();
    void typeKey_data();
    void typeKey();
    void letterColours_data();
    void letterColours();
    void keysAndShortcutsGoOn();
    void rightButtonAsksForTheMenu();
};

void TestBaseEditBox::makeUp()
{
    QWidget parent;
    QFont font;
    font.setPointSize(9);
    BaseEditBox box(&parent, font);
    QVERIFY(box.isHidden());
    // The size is fixed at 14 by 15 pixels: minimum and maximum are equal.
    QCOMPARE(box.size(), QSize(14, 15));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(box.isReadOnly());
    QVERIFY(!box.hasFrame());
    QCOMPARE(box.font().pointSize(), 9);
    QCOMPARE(box.font().weight(), QFont::Bold);
    QCOMPARE(box.alignment(), Qt::AlignCenter);
    QVERIFY(box.validator());
    const QPalette pal = box.palette();
    QCOMPARE(pal.color(QPalette::Active, QPalette::WindowText), QColor(100, 100, 100));
    QCOMPARE(pal.color(QPalette::Active, QPalette::Base), QColor(215, 235, 255));
    QCOMPARE(pal.color(QPalette::Active, QPalette::Highlight), QColor(166, 204, 255));
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Base), QColor(Qt::white));
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::Highlight), QColor(192, 192, 192));

    // The letter is drawn whole inside the 1-pixel frame.
    box.setText(QStringLiteral("W"));
    box.setLetterColor(QStringLiteral("W"));
    box.show();
    const QImage shot = box.grab().toImage();
    // Opposite corners show the frame in the WindowText grey.
    QCOMPARE(shot.pixelColor(0, 0), QColor(100, 100, 100));
    QCOMPARE(shot.pixelColor(13, 14), QColor(100, 100, 100));
    // Counts dark pixels inside the one-pixel frame, 12 columns by 13 rows; more than 10 shows
    // that a letter was drawn there.
    int ink = 0;
    for (int y = 1; y < 14; ++y)
        for (int x = 1; x < 13; ++x)
            ink += shot.pixelColor(x, y).lightness() < 100;
    QVERIFY2(ink > 10, qPrintable(QString::number(ink)));
}

void TestBaseEditBox::typeKey_data()
{
    QTest::addColumn<bool>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shift");
    // An empty reported value means that no signal is expected and that the text stays "G".
    QTest::addColumn<QString>("reported"); // empty: nothing

    QTest::newRow("letter as typed") << true << int(Qt::Key_G) << "g" << false << "g";
    QTest::newRow("upper case typed") << true << int(Qt::Key_A) << "A" << false << "A";
    // With Shift, "t" is reported and shown as "T".
    QTest::newRow("Shift upper-cases") << true << int(Qt::Key_T) << "t" << true << "T";
    QTest::newRow("ambiguity code") << true << int(Qt::Key_R) << "r" << false << "r";
    QTest::newRow("letter not accepted") << true << int(Qt::Key_Z) << "z" << false << "";
    QTest::newRow("digit") << true << int(Qt::Key_5) << "5" << false << "";
    QTest::newRow("space") << true << int(Qt::Key_Space) << " " << false << "";
    QTest::newRow("key without text") << true << int(Qt::Key_Left) << "" << false << "";
    QTest::newRow("without focus") << false << int(Qt::Key_G) << "g" << false << "";
}

void TestBaseEditBox::typeKey()
{
    QFETCH(bool, focus);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, shift);
    QFETCH(QString, reported);

    BoxWindow w;
    QVERIFY(w.showActive());
    (focus ? static_cast<QWidget*>(w.box) : w.other)->setFocus();
    QCOMPARE(w.box->hasFocus(), focus);
    // Clearing the selection first lets the final check show that typing reselects the text.
    w.box->setSelection(0, 0);
    QSignalSpy typed(w.box, &BaseEditBox::editBoxType);
    QKeyEvent event(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier, text);
    // typeKey is called directly, so what is tested is the box's focus check and not key delivery.
    w.box->typeKey(&event);

    if (reported.isEmpty()) {
        QCOMPARE(typed.count(), 0);
        QCOMPARE(w.box->text(), QStringLiteral("G"));
    } else {
        QCOMPARE(typed.count(), 1);
        QCOMPARE(typed.at(0).at(0).toString(), reported);
        QCOMPARE(w.box->text(), reported);
    }
    // The text is selected again, whatever happened (with focus).
    QCOMPARE(w.box->selectedText(), focus ? w.box->text() : QString());
}

void TestBaseEditBox::letterColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    // A is green, C blue and T red in either case; every other letter, the deleted mark and the
    // empty text are black.
    QTest::newRow("A") << "A" << QColor(0, 128, 0);
    QTest::newRow("a") << "a" << QColor(0, 128, 0);
    QTest::newRow("c") << "c" << QColor(0, 0, 255);
    QTest::newRow("T") << "T" << QColor(255, 0, 0);
    QTest::newRow("G") << "G" << QColor(Qt::black);
    QTest::newRow("N") << "N" << QColor(Qt::black);
    QTest::newRow("deleted") << "_" << QColor(Qt::black);
    QTest::newRow("empty") << "" << QColor(Qt::black);
}

void TestBaseEditBox::letterColours()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);

    QWidget parent;
    BaseEditBox box(&parent, QFont());
    // The disabled colour is read before any change, to show it is left alone.
    const QColor disabledText = box.palette().color(QPalette::Disabled, QPalette::Text);
    // Setting T first makes the black rows prove a reset from red, not an untouched default.
    box.setLetterColor(QStringLiteral("T"));
    box.setLetterColor(text);
    const QPalette pal = box.palette();
    // Both the text and its highlighted form take the letter colour, in the active and inactive
    // groups alike.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(pal.color(group, QPalette::Text), colour);
        QCOMPARE(pal.color(group, QPalette::HighlightedText), colour);
    }
    QCOMPARE(pal.color(QPalette::Disabled, QPalette::Text), disabledText);
}

void TestBaseEditBox::keysAndShortcutsGoOn()
{
    // A focused read-only line edit would keep Copy, Select All and the
    // arrows to itself; the box leaves them to the window.
    BoxWindow w;
    QVERIFY(w.showActive());
    w.box->setFocus();
    QVERIFY(w.box->hasFocus());
    QSignalSpy copied(&w.copy, &QAction::triggered);
    QSignalSpy allSelected(&w.selectAll, &QAction::triggered);
    QSignalSpy typed(w.box, &BaseEditBox::editBoxType);

    // The two shortcuts fire their window actions, so they never appear among the window's
    // recorded keys.
    QTest::keyClick(w.box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(copied.count(), 1);
    QCOMPARE(allSelected.count(), 1);
    QTest::keyClick(w.box, Qt::Key_Left);
    QTest::keyClick(w.box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(w.box, Qt::Key_G);
    QTest::keyClick(w.box, Qt::Key_Backspace);
    // The arrows, G and Backspace reach the window in order, with their modifiers.
    QCOMPARE(w.keys, QList<QKeyCombination>({QKeyCombination(Qt::Key_Left),
                                             QKeyCombination(Qt::ShiftModifier, Qt::Key_Right),
                                             QKeyCombination(Qt::Key_G),
                                             QKeyCombination(Qt::Key_Backspace)}));
    // The box itself never edits its text from the keyboard.
    QCOMPARE(w.box->text(), QStringLiteral("G"));
    QCOMPARE(typed.count(), 0);
}

void TestBaseEditBox::rightButtonAsksForTheMenu()
{
    BoxWindow w;
    QVERIFY(w.showActive());
    w.box->setText(QStringLiteral("ACG"));
    w.other->setFocus();
    QSignalSpy menu(w.box, &BaseEditBox::execContextMenu);
    QSignalSpy focused(w.box, &BaseEditBox::editBoxClick);
    // The cursor is put after the first letter, to show the right click leaves it there.
    w.box->setCursorPosition(1);

    // The right press asks for the menu once, without moving the cursor.
    QTest::mouseClick(w.box, Qt::RightButton, {}, QPoint(12, 7));
    QCOMPARE(menu.count(), 1);
    QCOMPARE(w.box->cursorPosition(), 1);
    // Taking the focus (on the click) says so and selects the first letter.
    QVERIFY(w.box->hasFocus());
    QCOMPARE(focused.count(), 1);
    QCOMPARE(w.box->selectedText(), QStringLiteral("A"));
    // A left click never asks for the menu.
    QTest::mouseClick(w.box, Qt::LeftButton, {}, QPoint(2, 7));
    QCOMPARE(menu.count(), 1);
    // The line edit's own menu never opens.
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(5, 5));
    QCoreApplication::sendEvent(w.box, &context);
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TestBaseEditBox)
#include "test_baseeditbox.moc"

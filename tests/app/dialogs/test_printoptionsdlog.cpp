// The print options dialog and the options it sets: values in and out, the
// panels row greyed out with one page, and what "Cancel", Escape and the
// title-bar button leave alone.

#include "printoptions.h"
#include "printoptionsdlog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <vector>

// Qt Test runs each private slot below as a test function, and runs cleanup() after every one of
// them.
class TestPrintOptionsDlog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void defaults();
    void panelsOutsideOneToTwentyAreIgnored();
    void valuesInAndOut_data();
    void valuesInAndOut();
    void closingWithoutOkWritesNothing_data();
    void closingWithoutOkWritesNothing();
    void onePageGreysOutThePanels();
};

void TestPrintOptionsDlog::cleanup()
{
    // The handler installed by valuesInAndOut captures that test's local variables by reference.
    // Clearing it here means no later run of the dialog can call a lambda whose variables are
    // gone.
    PrintOptionsDlog::Seam::setHandler({});
}

void TestPrintOptionsDlog::defaults()
{
    // A default-constructed PrintOptions starts at 8 panels per page, one page, called bases only,
    // no printer name, portrait orientation and Letter paper.
    const PrintOptions options;
    QCOMPARE(options.mPanelsPerPage, 8);
    QVERIFY(options.onePage());
    QVERIFY(options.calledBasesOnly());
    QCOMPARE(options.printerName(), QString());
    QCOMPARE(options.mPrintOrientation, int(QPageLayout::Portrait));
    QCOMPARE(options.mPrintPageSize, int(QPageSize::Letter));
}

void TestPrintOptionsDlog::panelsOutsideOneToTwentyAreIgnored()
{
    PrintOptions options;
    // Each value here lies outside 1..20, so setPanelsPerPage keeps the previous value. Starting
    // from the default, every check in this loop sees 8.
    for (int panels : {0, 21, -1, 100}) {
        options.setPanelsPerPage(panels);
        QCOMPARE(options.mPanelsPerPage, 8);
    }
    // Values at both ends of the range and one inside are taken as given. Each check sees the
    // value just set, so 8 becomes 1, then 20, then 13.
    for (int panels : {1, 20, 13}) {
        options.setPanelsPerPage(panels);
        QCOMPARE(options.mPanelsPerPage, panels);
    }
}

void TestPrintOptionsDlog::valuesInAndOut_data()
{
    // The first three columns are the options the dialog opens with. The next three are what is
    // done inside it, and the last three are the options expected after OK.
    QTest::addColumn<bool>("onePage");
    QTest::addColumn<int>("panels");
    QTest::addColumn<bool>("calledOnly");
    // As the rows show, id 1 in mOptionGroup is the one-page button and id 2 is the panels button.
    QTest::addColumn<int>("chooseButton"); // 0: leave as is
    QTest::addColumn<int>("typedPanels");  // 0: leave as is
    QTest::addColumn<bool>("toggleCheck");
    QTest::addColumn<bool>("onePageOut");
    QTest::addColumn<int>("panelsOut");
    QTest::addColumn<bool>("calledOnlyOut");

    QTest::newRow("unchanged") << true << 8 << true << 0 << 0 << false << true << 8 << true;
    // Worked example: the dialog opens on one page with 8 panels. Clicking button 2 chooses panels
    // and 12 is typed, so the result is not one page, 12 panels, and called bases only unchanged.
    QTest::newRow("to panels") << true << 8 << true << 2 << 12 << false << false << 12 << true;
    // This row opens on panels with 3 and called bases off. It chooses one page and toggles the
    // check box, so the result is one page, panels still 3, and called bases on.
    QTest::newRow("to one page") << false << 3 << false << 1 << 0 << true << true << 3 << true;
    // The spin box value is written also with one page chosen.
    QTest::newRow("one page keeps edited panels")
        << false << 3 << true << 1 << 17 << false << true << 17 << true;
    // The spin box refuses a digit that would take it past 20.
    QTest::newRow("typed 25") << false << 5 << true << 0 << 25 << false << false << 2 << true;
}

void TestPrintOptionsDlog::valuesInAndOut()
{
    QFETCH(bool, onePage);
    QFETCH(int, panels);
    QFETCH(bool, calledOnly);
    QFETCH(int, chooseButton);
    QFETCH(int, typedPanels);
    QFETCH(bool, toggleCheck);
    QFETCH(bool, onePageOut);
    QFETCH(int, panelsOut);
    QFETCH(bool, calledOnlyOut);

    // The options are set through the setters, so out-of-range handling applies here as it does in
    // the program.
    PrintOptions options;
    options.setOnePage(onePage);
    options.setPanelsPerPage(panels);
    options.setCalledBasesOnly(calledOnly);
    // A printer name is set so the last check can show that OK leaves it untouched.
    options.setPrinterName(QStringLiteral("Lab printer"));
    // What the dialog shows of the options, read when it runs.
    struct Shown
    {
        QString title;
        // Each flag records a widget's checked or enabled state as the dialog opens, before the
        // handler clicks anything.
        bool onePage, panels, spinEnabled, calledOnly;
        int value, minimum, maximum;
    };
    // The handler adds one entry each time it is called. The test later requires exactly one,
    // which shows run() shows the dialog once.
    std::vector<Shown> runs;
    // The seam hands the built dialog to this lambda instead of letting the user interact with it.
    // The lambda returns result() as it stands after the OK click.
    PrintOptionsDlog::Seam::setHandler([&](PrintOptionsDlog& dialog) {
        QSpinBox* spin = dialog.mPanelsSpinBox;
        // The snapshot comes first so it records what the options put into the dialog, not what
        // the clicks below change.
        runs.push_back({dialog.windowTitle(), dialog.mOnePageButton->isChecked(),
                        dialog.mPanelsButton->isChecked(), spin->isEnabled(),
                        dialog.mCalledBasesCheckBox->isChecked(), spin->value(), spin->minimum(),
                        spin->maximum()});
        if (chooseButton)
            QTest::mouseClick(dialog.mOptionGroup->button(chooseButton), Qt::LeftButton);
        // The spin box is disabled while one page is chosen, and a disabled widget ignores key
        // clicks. It is enabled just for the typing, then put back so the following clicks alone
        // decide its state.
        if (typedPanels) {
            // Typed while enabled, whatever is chosen afterwards.
            const bool enabled = spin->isEnabled();
            spin->setEnabled(true);
            // Selecting all makes the typed digits replace the current value instead of being
            // added to it.
            spin->selectAll();
            QTest::keyClicks(spin, QString::number(typedPanels));
            spin->setEnabled(enabled);
        }
        if (toggleCheck)
            QTest::mouseClick(dialog.mCalledBasesCheckBox, Qt::LeftButton, Qt::NoModifier,
                              QPoint(5, dialog.mCalledBasesCheckBox->height() / 2));
        // OK is clicked last, so the options are written from the dialog's final state.
        QTest::mouseClick(dialog.mOKButton, Qt::LeftButton);
        return dialog.result();
    });
    PrintOptionsDlog::run(nullptr, options);
    QCOMPARE(runs.size(), size_t(1));
    const Shown& shown = runs.front();
    QCOMPARE(shown.title, QStringLiteral("Morvane - Print Options"));
    QCOMPARE(shown.onePage, onePage);
    // The panels button and the spin box's enabled state are both expected to be the opposite of
    // the one-page choice.
    QCOMPARE(shown.panels, !onePage);
    QCOMPARE(shown.spinEnabled, !onePage);
    QCOMPARE(shown.calledOnly, calledOnly);
    // The spin box shows the stored panel count even when one page is chosen.
    QCOMPARE(shown.value, panels);
    QCOMPARE(shown.minimum, 1);
    QCOMPARE(shown.maximum, 20);
    QCOMPARE(options.onePage(), onePageOut);
    QCOMPARE(options.mPanelsPerPage, panelsOut);
    QCOMPARE(options.calledBasesOnly(), calledOnlyOut);
    // The printer chosen in the last print run is not the dialog's.
    QCOMPARE(options.printerName(), QStringLiteral("Lab printer"));
}

void TestPrintOptionsDlog::closingWithoutOkWritesNothing_data()
{
    // The number picks the way the dialog is closed in the test: 0 clicks Cancel, 1 presses
    // Escape, 2 calls close().
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("title-bar button") << 2;
}

void TestPrintOptionsDlog::closingWithoutOkWritesNothing()
{
    QFETCH(int, how);
    PrintOptions options;
    // The constructor arguments match the options' defaults: one page, 8 panels and called bases
    // only, as the later checks require.
    PrintOptionsDlog dialog(nullptr, &options, true, 8, true);
    dialog.show();
    // The dialog must be mapped on screen before the mouse clicks reach its widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // All three controls are changed, so a write-back on any closing path would show in the checks
    // below.
    QTest::mouseClick(dialog.mPanelsButton, Qt::LeftButton);
    dialog.mPanelsSpinBox->setValue(15);
    QTest::mouseClick(dialog.mCalledBasesCheckBox, Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, dialog.mCalledBasesCheckBox->height() / 2));
    if (how == 0)
        QTest::mouseClick(dialog.mCancelButton, Qt::LeftButton);
    else if (how == 1)
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        dialog.close();
    // Each of the three ways hides the dialog.
    QVERIFY(!dialog.isVisible());
    // The options still hold their defaults, so none of the changes made in the dialog was
    // written.
    QCOMPARE(options.mPanelsPerPage, 8);
    QVERIFY(options.onePage());
    QVERIFY(options.calledBasesOnly());
}

// With one page chosen the panels row is greyed out; choosing panels brings
// it back with the focus in the spin box; one page again takes the focus
// off it.
void TestPrintOptionsDlog::onePageGreysOutThePanels()
{
    PrintOptions options;
    PrintOptionsDlog dialog(nullptr, &options, true, 8, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The focus checks only hold in an active window, so the test waits until the dialog is
    // active.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(!dialog.mPanelsSpinBox->isEnabled());
    QVERIFY(!dialog.mPanelsLabel->isEnabled());
    // QTRY_VERIFY polls because focus can settle only after queued events are handled.
    QTRY_VERIFY(dialog.mOKButton->hasFocus());

    QTest::mouseClick(dialog.mPanelsButton, Qt::LeftButton);
    QVERIFY(dialog.mPanelsSpinBox->isEnabled());
    QVERIFY(dialog.mPanelsLabel->isEnabled());
    QTRY_VERIFY(dialog.mPanelsSpinBox->hasFocus());

    QTest::mouseClick(dialog.mOnePageButton, Qt::LeftButton);
    QVERIFY(!dialog.mPanelsSpinBox->isEnabled());
    QVERIFY(!dialog.mPanelsLabel->isEnabled());
    // Once one page is chosen the spin box is disabled, and it loses the focus along with it.
    QVERIFY(!dialog.mPanelsSpinBox->hasFocus());

    // Opened with panels chosen, the spin box has the focus from the start.
    PrintOptionsDlog panels(nullptr, &options, false, 4, true);
    // This dialog is created with one page off and 4 panels, so it opens on panels.
    panels.show();
    panels.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panels));
    QTRY_VERIFY(panels.mPanelsSpinBox->hasFocus());
}

// Creates the application object and runs every test slot of TestPrintOptionsDlog.
QTEST_MAIN(TestPrintOptionsDlog)
#include "test_printoptionsdlog.moc"

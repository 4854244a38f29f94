// The view commands of the main window: where a view switch scrolls, the
// reverse complement keeping its stretch in view, the raw-data window (one
// at the most), full screen and the window states the pages keep.

#include "appwindow.h"
#include "displaypage.h"
#include "pagecontrols.h"
#include "rawdatawindow.h"
#include "stripharness.h"
#include "traceview.h"
#include "viewcommands.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using windowtest::Answers;

class TestViewCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sampleAfterViewSwitch_data();
    void sampleAfterViewSwitch();
    void viewSwitchKeepsStretchAndSearchText();
    void reverseComplementRoundTrip_data();
    void reverseComplementRoundTrip();
    void rawDataWindowAtMostOne();
    void fullScreenRestoresGeometry();
    void maximizedStateFollowsThePageOnTop();

private:
    // A window showing a document of 400 bases, a peak every 12 scans.
    void openLongDocument(AppWindow& window, const QString& format = QStringLiteral("scf"));

    striptest::OffscreenPixmapScope mPixmap;
    QTemporaryDir mDir;
};

void TestViewCommands::init()
{
    QVERIFY(mDir.isValid());
}

void TestViewCommands::openLongDocument(AppWindow& window, const QString& format)
{
    QByteArray bases;
    for (int i = 0; i < 400; ++i)
        bases += "ACGT"[(i * 7 + i / 3) % 4];
    const QString file = mDir.filePath(QStringLiteral("long.") + format);
    if (format == QLatin1String("scf"))
        windowtest::writeScf(file, bases);
    else
        windowtest::writeAbi(file, bases);
    window.resize(800, 500);
    window.fileOpen(file, false);
    QCOMPARE(window.windowTitle(), QStringLiteral("Morvane - long.") + format);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void TestViewCommands::sampleAfterViewSwitch_data()
{
    QTest::addColumn<int>("selectionLeft"); // -1: nothing selected
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("expected");
    // Samples 0 .. 4999; the hidden view starts at sample 1234.
    QTest::newRow("nothing selected: the hidden view's start") << -1 << 0 << 1234;
    QTest::newRow("nothing selected, reverse") << -1 << 1 << 1234;
    QTest::newRow("selection at 40: the start") << 40 << 0 << 0;
    QTest::newRow("selection at 1000") << 1000 << 0 << 900;
    QTest::newRow("selection at 100") << 100 << 0 << 0;
    QTest::newRow("reverse, at 1000") << 1000 << 1 << 1100;
    QTest::newRow("reverse, within 100 of the end: the last sample") << 4950 << 1 << 4999;
    QTest::newRow("reverse, at the last sample") << 4999 << 1 << 4999;
}

void TestViewCommands::sampleAfterViewSwitch()
{
    QFETCH(int, selectionLeft);
    QFETCH(int, direction);
    QFETCH(int, expected);
    QCOMPARE(ViewCommands::sampleAfterViewSwitch(selectionLeft, direction, 5000, 1234), expected);
}

void TestViewCommands::viewSwitchKeepsStretchAndSearchText()
{
    Answers answers;
    AppWindow window;
    openLongDocument(window);
    TraceView* standard = window.displayPageStandard1->mTraceView;
    TraceView* wrapped = window.displayPageWrapped1->mTraceView;
    standard->scrollToSample(1500);
    const int start = standard->firstVisibleSample();
    QVERIFY(qAbs(start - 1500) <= 1);
    window.displayPageStandard1->mSearchEditBox->setText(QStringLiteral("GATTACA"));

    window.viewWrappedAction->trigger();
    QCOMPARE(window.currentDisplayPage(), window.displayPageWrapped1);
    QVERIFY(qAbs(wrapped->firstVisibleSample() - start) <= 2);
    QCOMPARE(window.displayPageWrapped1->mSearchEditBox->text(), QStringLiteral("GATTACA"));
    QVERIFY(window.displayPageStandard1->isPageHidden());
    QVERIFY(!window.displayPageWrapped1->isPageHidden());

    // An empty search text is copied too; back on the standard page the
    // same stretch is at the start of the view.
    window.displayPageWrapped1->mSearchEditBox->clear();
    window.viewStandardAction->trigger();
    QCOMPARE(window.currentDisplayPage(), window.displayPageStandard1);
    QVERIFY(qAbs(standard->firstVisibleSample() - start) <= 3);
    QCOMPARE(window.displayPageStandard1->mSearchEditBox->text(), QString());
    QVERIFY(answers.messages.isEmpty());
}

void TestViewCommands::reverseComplementRoundTrip_data()
{
    QTest::addColumn<bool>("wrappedView");
    QTest::newRow("standard view") << false;
    QTest::newRow("wrapped view") << true;
}

void TestViewCommands::reverseComplementRoundTrip()
{
    QFETCH(bool, wrappedView);
    Answers answers;
    AppWindow window;
    openLongDocument(window);
    if (wrappedView)
        window.viewWrappedAction->trigger();
    TraceView* view = window.currentDisplayPage()->mTraceView;
    view->scrollToSample(2000);
    const int before = view->firstVisibleSample();
    QSignalSpy prepared(&window, &AppWindow::prepareDirectionSwitch);
    QSignalSpy completed(&window, &AppWindow::completeDirectionSwitch);

    window.viewReverseCompAction->trigger();
    QCOMPARE(window.direction(), 1);
    QCOMPARE(prepared.size(), 1);
    QCOMPARE(completed.size(), 1);
    for (DisplayPage* page : {static_cast<DisplayPage*>(window.displayPageStandard1),
                              static_cast<DisplayPage*>(window.displayPageWrapped1)})
        QCOMPARE(page->mTraceView->mOrientation, 1);
    // Mirrored: the sample that was first in view is now near the end of
    // the view, whose start lies further on in the forward numbering.
    // Mirrored: the view now starts further on in the forward numbering,
    // and the bases just after the sample that was first in view are still
    // in view.
    QVERIFY(view->firstVisibleSample() > before);
    const int nextBase = (before - 10) / 12 + 2; // peaks every 12 scans from scan 10
    QCOMPARE(view->baseVisibility(nextBase), 2);

    window.viewReverseCompAction->trigger();
    QCOMPARE(window.direction(), 0);
    QVERIFY2(qAbs(view->firstVisibleSample() - before) <= 4,
             qPrintable(QString::number(view->firstVisibleSample())));
    QCOMPARE(prepared.size(), 2);
    QVERIFY(answers.messages.isEmpty());
}

void TestViewCommands::rawDataWindowAtMostOne()
{
    auto rawWindows = [] {
        QList<RawDataWindow*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* raw = qobject_cast<RawDataWindow*>(w))
                found << raw;
        return found;
    };
    Answers answers;
    AppWindow window;
    openLongDocument(window, QStringLiteral("ab1"));
    QVERIFY(window.viewRawDataAction->isEnabled());

    window.viewRawDataAction->setChecked(true);
    QPointer<RawDataWindow> first = window.mRawDataWindow;
    QVERIFY(first);
    QVERIFY(first->isVisible());
    window.viewRawData(true);
    QCOMPARE(window.mRawDataWindow, first);
    QCOMPARE(rawWindows().size(), 1);

    // Its own close control turns the action off; the window goes away.
    first->close();
    QVERIFY(!window.viewRawDataAction->isChecked());
    QTRY_VERIFY(!first);
    QVERIFY(!window.mRawDataWindow);

    // On again: a new window. Off through the action: it closes.
    window.viewRawDataAction->setChecked(true);
    QPointer<RawDataWindow> second = window.mRawDataWindow;
    QVERIFY(second);
    QCOMPARE(rawWindows().size(), 1);
    window.viewRawDataAction->setChecked(false);
    QTRY_VERIFY(!second);

    // Escape closes it as well.
    window.viewRawDataAction->setChecked(true);
    QPointer<RawDataWindow> third = window.mRawDataWindow;
    third->reject();
    QVERIFY(!window.viewRawDataAction->isChecked());
    QTRY_VERIFY(!third);
    QVERIFY(rawWindows().isEmpty());
}

void TestViewCommands::fullScreenRestoresGeometry()
{
    Answers answers;
    AppWindow window;
    openLongDocument(window);
    window.move(40, 30);
    window.viewWrappedAction->trigger();
    QTRY_VERIFY(!window.isFullScreen());
    const QRect normal = window.geometry();

    window.viewFullScreenAction->trigger();
    QVERIFY(window.isFullScreen());
    QTRY_VERIFY(window.geometry() != normal);
    window.viewFullScreenAction->trigger();
    QVERIFY(!window.isFullScreen());
    QVERIFY(!window.isMaximized());
    QTRY_COMPARE(window.geometry(), normal);
    QVERIFY(!window.displayPageWrapped1->isPageHidden());

    // Maximized before: maximized after.
    window.showMaximized();
    QVERIFY(window.isMaximized());
    window.setFullScreenState(true);
    QVERIFY(window.isFullScreen());
    window.setFullScreenState(false);
    QVERIFY(window.isMaximized());
    QVERIFY(!window.isFullScreen());
    window.showNormal();
    QTRY_COMPARE(window.geometry().size(), normal.size());
}

void TestViewCommands::maximizedStateFollowsThePageOnTop()
{
    Answers answers;
    AppWindow window;
    openLongDocument(window);
    DisplayPage* standard = window.displayPageStandard1;
    window.showMaximized();
    QVERIFY(standard->mWasMaximized);
    window.showNormal();
    QVERIFY(!standard->mWasMaximized);

    // A normal size kept by the page comes back when the window returns to
    // its normal state.
    window.resize(700, 450);
    standard->mNormalGeometry = QRect(0, 0, 820, 470);
    standard->mGeometrySaved = true;
    window.showMaximized();
    window.showNormal();
    QCOMPARE(window.size(), QSize(820, 470));
    QVERIFY(!standard->mGeometrySaved);
    QVERIFY(!window.displayPageWrapped1->mWasMaximized);
}

QTEST_MAIN(TestViewCommands)
#include "test_viewcommands.moc"

// A new document in the main window starts without a selection: after File >
// Open of another file, or Revert, with bases selected, neither view shows a
// selection band any more and the status bar no longer describes the old
// selection.

#include "appwindow.h"
#include "displaypage.h"
#include "editfixture.h"
#include "editmanager.h"
#include "stripharness.h"
#include "tracedata.h"
#include "tracestripdrawer.h"
#include "traceview.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"
#include "windowtesting.h"

#include <QAction>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

using windowtest::Answers;
using windowtest::TestWindow;

namespace {

// The pixels of a view's viewport, painted afresh, that have one of the four
// shades of the selection band.
int selectionPixels(TraceView* view)
{
    const QRgb shades[] = {qRgb(230, 240, 255), qRgb(215, 235, 255), qRgb(195, 220, 255),
                           qRgb(180, 200, 230)};
    const QImage image = viewtest::grabViewport(*view);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += std::count(std::begin(shades), std::end(shades), image.pixel(x, y) | 0xff000000);
    return count;
}

// Where a base's peak lies, half-way down its strip, in the window.
QPoint basePoint(AppWindow& window, short base)
{
    TraceView* view = window.currentDisplayPage()->mTraceView;
    const AnalyzedTraceStripDrawer* strip = nullptr;
    int y = view->contentsY() + view->visibleHeight() / 2;
    if (auto* wrapped = qobject_cast<TraceViewWrapped*>(view)) {
        for (const AnalyzedTraceStripDrawer& row : wrapped->mStrips)
            if (row.isBaseVisible(base))
                strip = &row;
        y = strip->mY + strip->mHeight / 2;
    } else {
        strip = static_cast<const AnalyzedTraceStripDrawer*>(
            static_cast<TraceViewStandard*>(view)->mStrip.get());
    }
    const int offset = window.mTraceData->mPeakPositions[size_t(base)] - strip->mFirstSample;
    const QPoint at = view->contentsToViewport(QPoint(strip->getSampleX(offset), y));
    return view->viewport()->mapTo(&window, at);
}

} // namespace

class TestNewDocumentSelection : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentShowsNoSelection_data();
    void newDocumentShowsNoSelection();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestNewDocumentSelection::newDocumentShowsNoSelection_data()
{
    QTest::addColumn<bool>("wrapped"); // the view in which the bases are selected
    QTest::addColumn<bool>("revert");  // else File > Open of another file
    for (bool revert : {false, true})
        for (bool wrapped : {false, true})
            QTest::addRow("%s, %s", revert ? "revert" : "open",
                          wrapped ? "selected in the wrapped view" : "selected in the standard view")
                << wrapped << revert;
}

void TestNewDocumentSelection::newDocumentShowsNoSelection()
{
    QFETCH(bool, wrapped);
    QFETCH(bool, revert);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.scf"));
    const QString second = dir.filePath(QStringLiteral("second.scf"));
    windowtest::writeScf(first, viewtest::acgt(160));
    windowtest::writeScf(second, "TTGCA" + viewtest::acgt(140));

    Answers answers;
    TestWindow window;
    window.resize(900, 560);
    window.fileOpen(first, false);
    window.activateWindow();
    QVERIFY(window.mTraceData && QTest::qWaitForWindowActive(&window));
    TraceView* standard = window.displayPageStandard1->mTraceView;
    TraceView* wrappedView = window.displayPageWrapped1->mTraceView;
    QAction* selectedIn = wrapped ? window.viewWrappedAction : window.viewStandardAction;
    QAction* other = wrapped ? window.viewStandardAction : window.viewWrappedAction;
    selectedIn->trigger();

    // Bases 50 to 80 selected with the mouse and the keys, across the first
    // two rows of the wrapped view; both views have shown it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, basePoint(window, 50));
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(window.windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(edittest::selectionText(window.mEditManager->selection()), QStringLiteral("50..80"));
    other->trigger();
    selectedIn->trigger();
    QVERIFY(window.statusBar()->currentMessage().startsWith(QStringLiteral("Selected Bases ")));
    QVERIFY(selectionPixels(standard) > 0);
    QVERIFY(selectionPixels(wrappedView) > 0);

    if (revert) {
        window.makeEdited();
        answers.buttons = {QMessageBox::Yes};
        window.fileRevertAction->setEnabled(true);
        window.fileRevertAction->trigger();
    } else {
        answers.fileNames = {second};
        window.fileOpenAction->trigger();
    }
    QCoreApplication::processEvents();
    QVERIFY(answers.messages.isEmpty());
    QCOMPARE(window.mTraceData->mInfo[INFO_FILENAME].value, revert ? first : second);
    QVERIFY(window.undoStack()->isClean());

    QVERIFY(window.mEditManager->selection().isEmpty());
    QCOMPARE(selectionPixels(standard), 0);
    QCOMPARE(selectionPixels(wrappedView), 0);
    QCOMPARE(window.statusBar()->currentMessage(), QString());
    // Still so once the other view comes up, and back.
    other->trigger();
    selectedIn->trigger();
    QCOMPARE(selectionPixels(standard), 0);
    QCOMPARE(selectionPixels(wrappedView), 0);
}

QTEST_MAIN(TestNewDocumentSelection)
#include "test_newdocumentselection.moc"

// How long selecting and typing take on the trace views, in an offscreen
// window with the standard display page (a view of 1600 x 300) and its edit
// controller: one drag step (the pointer moves while the button is held; the
// drag loop selects up to the base under it, the status text follows, and the
// changed part is painted) and one typed letter (the key reaches the window;
// the base is replaced by an undoable command, the next base selected with
// its edit box, and the view painted), each on the largest document the
// program accepts (32,767 bases) and on 1,000 bases, timed batch by batch.
//
// Targets: each within 2 ms on 32,767 bases and within 1.5x of the same on
// 1,000 bases.

#include "benchediting.h"
#include "benchtiming.h"
#include "constants.h"
#include "displaypage.h"
#include "editmanager.h"
#include "errordlog.h"
#include "selectionmodel.h"
#include "tracestripdrawer.h"
#include "traceviewstandard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kBatches = 15;
constexpr int kPerBatch = 40;

// A window with the standard page, showing a document, and the edit
// controller; keys reaching the window go to the controller as the main
// window hands them on.
class Rig : public QObject
{
public:
    explicit Rig(int bases) : document(bench::makeDocument(bases))
    {
        services.window = &window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new DisplayPageStandard(&window, QStringLiteral("displayPageStandard1"));
        layout->addWidget(page);
        page->setup(&services);
        services.page = page;
        manager = std::make_unique<EditManager>(&services, view(), nullptr);
        window.installEventFilter(this);
        window.resize(1700, 400);
        window.show();
        activate();
        manager->setTraceData(document.get());
        page->setTraceData(document.get(), true, FORWARD);
        QCoreApplication::processEvents();
    }

    TraceViewStandard* view() const { return static_cast<TraceViewStandard*>(page->mTraceView); }

    // The window point of a base's letter.
    QPoint pointOf(short base) const
    {
        const auto* strip = static_cast<const AnalyzedTraceStripDrawer*>(view()->mStrip.get());
        const int x = strip->getSampleX(document->mPeakPositions[size_t(base)]);
        return view()->viewport()->mapTo(&window, view()->contentsToViewport(QPoint(x, 60)));
    }

    // Makes the rig's window the active one, where keys go.
    void activate()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            std::printf("  the window never became active\n");
    }

    // Paints what is due, now.
    void paint() { QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest); }

    bench::BenchServices services;
    QWidget window;
    DisplayPageStandard* page = nullptr;
    std::unique_ptr<TraceData> document;
    std::unique_ptr<EditManager> manager;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && event->type() == QEvent::KeyPress
            && manager->traceViewHasFocus()) {
            manager->handleKeyPress(static_cast<QKeyEvent*>(event));
            return true;
        }
        return false;
    }
};

// The median ms of kPerBatch drag steps in one drag: the pointer goes to
// and fro between two bases, each move extending or shrinking the selection
// by one base; each step is timed from the move to the end of its paint.
double dragBatch(Rig& rig)
{
    rig.activate();
    QWindow* window = rig.window.windowHandle();
    const short anchor = 20;
    const QPoint to[2] = {rig.pointOf(40), rig.pointOf(41)};
    std::vector<double> steps;
    QElapsedTimer clock;
    qint64 movedAt = -1;
    SelectionManager* m = rig.manager->standardSelectionManager();
    QMetaObject::Connection painted =
        QObject::connect(m, &SelectionManager::selectionChanging, &rig, [&] {
            rig.paint();
            if (movedAt >= 0)
                steps.push_back(double(clock.nsecsElapsed() - movedAt) / 1e6);
            movedAt = -1;
        });
    QTimer mover;
    mover.setInterval(2);
    QObject::connect(&mover, &QTimer::timeout, [&] {
        if (int(steps.size()) >= kPerBatch) {
            mover.stop();
            QTest::mouseRelease(window, Qt::LeftButton, {}, to[0]);
            return;
        }
        if (movedAt >= 0)
            return; // the last step has not run yet
        clock.start();
        movedAt = 0;
        QTest::mouseMove(window, to[steps.size() % 2]);
    });
    QTest::mousePress(window, Qt::LeftButton, {}, rig.pointOf(anchor));
    mover.start();
    QTest::mouseMove(window, rig.pointOf(anchor + 1)); // runs the drag until the release
    QObject::disconnect(painted);
    return steps.empty() ? -1 : bench::median(steps);
}

// The median ms of kPerBatch typed letters: each over a base selected
// beforehand (not timed), from the key to the end of the paint.
double typingBatch(Rig& rig)
{
    rig.activate();
    std::vector<double> times;
    const short base = 30;
    for (int i = 0; i < kPerBatch; ++i) {
        rig.manager->onSelectionChanged(singleBaseSelection(rig.document.get(), base, FORWARD),
                                        SelectionManager::eNoMove);
        rig.paint();
        QWidget* box = QApplication::focusWidget();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(box, i % 2 ? Qt::Key_G : Qt::Key_A);
        rig.paint();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    if (rig.manager->undoStack()->count() < kPerBatch)
        std::printf("  the letters did not reach the document\n");
    rig.manager->undoStack()->clear();
    return bench::median(times);
}

void report(const char* what, Rig& small, Rig& large, double (*batch)(Rig&))
{
    std::vector<double> smallMs, largeMs, ratios;
    for (int run = 0; run < kBatches; ++run) {
        smallMs.push_back(batch(small));
        largeMs.push_back(batch(large));
        ratios.push_back(largeMs.back() / smallMs.back());
    }
    std::printf("  %s: %5d bases %.3f ms, %5d bases %.3f ms, ratio %.2f\n", what, 1000,
                bench::median(smallMs), MAX_BASES, bench::median(largeMs),
                bench::median(ratios));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ErrorDlog::setMessageSink([](const QString&) {});
    Rig small(1000);
    Rig large(MAX_BASES);
    std::printf("Selecting and typing on the standard view (medians of %d batches of %d)\n",
                kBatches, kPerBatch);
    report("one drag step", small, large, dragBatch);
    report("one typed letter", small, large, typingBatch);
    return 0;
}

// How long the trace views take to put a document on screen, in offscreen
// windows: a full repaint of the standard view at the finest, a middle and the
// coarsest scale, one 5-pixel scroll step, a full repaint of the wrapped view,
// and going to a base in the wrapped view (re-wrap and repaint). Documents of
// 16,000 and 64,000 scans with a base every 16 scans, each in its own pair of
// views; every figure is timed run by run on both, one right after the other,
// so that the ratio of each run compares like with like on a busy machine.
//
// Targets: a full standard repaint at most 2 ms at any scale, a scroll step at
// most 0.5 ms, a full wrapped repaint at most 8 ms, going to a base at most
// 10 ms, and every 64,000-scan figure within 1.5x of the 16,000-scan one.

#include "benchtiming.h"
#include "documents.h"
#include "stripharness.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegion>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr double kRunMs = 30; // each run long enough to even out the machine's noise
constexpr double kFinest = 0.0756756756756757; // the scale slider at 100
constexpr double kMiddle = 0.7071895424836601; // the scale slider at 50
constexpr double kCoarsest = 19.4;             // the scale slider at 0

// How many calls make a run of about kRunMs.
int roundsFor(const std::function<void()>& call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    const double once = std::max(double(timer.nsecsElapsed()) / 1e6, 0.001);
    return std::max(5, int(kRunMs / once));
}

// The display page's initial scale: a base takes about 12 pixels.
double pageScale(const TraceData& doc)
{
    const int bases = int(doc.mBases.size());
    return bases > 0 ? doc.mPeakPositions[bases - 1] / double(bases) / 12.0 : 1.0;
}

// One document in a standard view of 1600 x 300 and a wrapped view of
// 1600 x 1000.
struct Fixture
{
    explicit Fixture(int scans) : doc(striptest::makeLongDocument(scans, 7, 16))
    {
        standard.setEnabled(true);
        wrapped.setEnabled(true);
        if (!viewtest::showAt(standard, 1600, 300) || !viewtest::showAt(wrapped, 1600, 1000))
            std::printf("  a view was never exposed\n");
        wrapped.mHScale = pageScale(*doc);
        wrapped.setTraceData(doc.get(), 0);
        viewtest::onScreen(&wrapped);
    }

    void showStandard(double scale)
    {
        standard.mHScale = scale;
        standard.setTraceData(doc.get(), 0);
        standard.setContentsPos(standard.contentsWidth() / 2, 0);
        viewtest::onScreen(&standard);
    }

    // One step back and forth within the trace, painted before the next.
    void scrollStep()
    {
        if (standard.contentsX() + standard.visibleWidth() + 5 > standard.contentsWidth())
            direction = -5;
        else if (standard.contentsX() < 5)
            direction = 5;
        standard.scrollBy(direction, 0);
        QCoreApplication::processEvents();
    }

    // Bases all over the trace, each with its own indent.
    void goToNextBase()
    {
        step = (step + 1) % 97;
        wrapped.goToBase(int((long long)doc->mBases.size() * step / 97));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TraceData> doc;
    TraceViewStandard standard;
    TraceViewWrapped wrapped;
    int direction = 5;
    int step = 0;
};

struct Figure
{
    std::string name;
    double small, large, ratio; // medians: ms, ms, large / small
    double target;              // ms; 0: shown without a target
    // Share of the viewport's columns the 16,000-scan trace covers against the
    // 64,000-scan one (below 1 only at coarse scales, where the shorter trace
    // ends inside the window): the 64k/16k check compares the work per painted
    // column there.
    double coverage = 1.0;
};

Figure compare(const std::string& name, double target, const std::function<void()>& small,
               const std::function<void()>& large)
{
    const bench::Paired t =
        bench::timePaired(small, roundsFor(small), large, roundsFor(large), kRuns);
    return {name, t.first, t.second, t.ratio, target};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    striptest::OffscreenPixmapScope pixmapScope;

    Fixture small(16000), large(64000);
    std::vector<Figure> figures;

    for (auto [name, scale] : {std::pair<const char*, double>{"finest", kFinest},
                               {"middle", kMiddle},
                               {"coarsest", kCoarsest}}) {
        small.showStandard(scale);
        large.showStandard(scale);
        figures.push_back(compare(std::string("standard view, full repaint, ") + name + " scale",
                                  2.0, [&] { small.standard.viewport()->repaint(); },
                                  [&] { large.standard.viewport()->repaint(); }));
        figures.back().coverage = std::min(1.0, 16000 / scale / 1600);
    }

    small.showStandard(kMiddle);
    large.showStandard(kMiddle);
    {
        // The view's own work: what is on screen moves, the new columns are
        // painted. The scroll bar's repaint (the style's business) is left
        // out here and shown below.
        viewtest::PaintRecorder recorder(small.standard.viewport());
        for (Fixture* f : {&small, &large})
            f->standard.horizontalScrollBar()->setUpdatesEnabled(false);
        figures.push_back(compare("standard view, one 5-pixel scroll step, middle scale", 0.5,
                                  [&] { small.scrollStep(); }, [&] { large.scrollStep(); }));
        for (Fixture* f : {&small, &large})
            f->standard.horizontalScrollBar()->setUpdatesEnabled(true);
        int widest = 0;
        for (const QRegion& r : recorder.paints)
            widest = std::max(widest, r.boundingRect().width());
        if (widest != 5)
            std::printf("  scroll steps painted %d columns instead of 5\n", widest);
    }
    figures.push_back(compare("  the same with the scroll bar's repaint", 0,
                              [&] { small.scrollStep(); }, [&] { large.scrollStep(); }));

    figures.push_back(compare("wrapped view, full repaint", 8.0,
                              [&] { small.wrapped.viewport()->repaint(); },
                              [&] { large.wrapped.viewport()->repaint(); }));
    figures.push_back(compare("wrapped view, go to a base (re-wrap and repaint)", 10.0,
                              [&] { small.goToNextBase(); }, [&] { large.goToNextBase(); }));

    int status = 0;
    std::printf("trace views in offscreen windows (standard 1600x300, wrapped 1600x1000), "
                "medians per call\n");
    std::printf("  %-56s %10s %10s %7s %8s\n", "", "16k scans", "64k scans", "64k/16k", "target");
    for (const Figure& f : figures) {
        if (f.target <= 0) {
            std::printf("  %-56s %7.3f ms %7.3f ms %6.2fx\n", f.name.c_str(), f.small, f.large,
                        f.ratio);
            continue;
        }
        const double perColumn = f.ratio * f.coverage;
        const bool ok = f.small <= f.target && f.large <= f.target && perColumn <= 1.5;
        std::printf("  %-56s %7.3f ms %7.3f ms %6.2fx %5.1f ms%s\n", f.name.c_str(), f.small,
                    f.large, f.ratio, f.target, ok ? "" : "  ABOVE TARGET");
        if (f.coverage < 1.0)
            std::printf("  %-56s %21s %6.2fx\n", "  the same per painted column", "", perColumn);
        if (!ok)
            status = 1;
    }
    std::printf("  At the coarsest scale the 16,000-scan trace fills %d of the 1,600 columns, the "
                "64,000-scan one all of them;\n  the 64k/16k check compares the time per painted column there.\n",
                int(16000 / kCoarsest));
    return status;
}

// How long the main window takes to put a real chromatogram on screen, in
// offscreen windows:
// - from building the window to the first painted trace of a 300 KB ABIF
//   file (biopython/3730.ab1): the window is built and shown, the file opened
//   through the open command, and the trace view painted;
// - opening the largest real ABIF file (nim-abif/Dunedin-Fwd.ab1) through the
//   open command in a window that shows another document, up to the painted
//   trace.
// The splash screen's fixed wait is not part of either. Each figure is the
// median of several runs, each in a fresh window or after another document.
//
// Targets: 50 ms and 30 ms.

#include "appwindow.h"
#include "benchtiming.h"
#include "displaypage.h"
#include "errordlog.h"
#include "traceview.h"
#include "viewharness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 15;

// Runs the event loop until the trace view has painted once more: the first
// paint of a new window comes with its first expose, later ones after the
// views were given a document. False when no paint came.
bool waitForPaint(AppWindow& window)
{
    const viewtest::PaintRecorder recorder(window.currentDisplayPage()->mTraceView->viewport());
    QElapsedTimer guard;
    guard.start();
    while (recorder.paints.empty() && guard.elapsed() < 5000)
        QCoreApplication::processEvents();
    return !recorder.paints.empty();
}

struct Figure
{
    const char* name;
    double ms;
    double target;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    bool failed = false;
    ErrorDlog::setMessageSink([&failed](const QString& text) {
        std::printf("  unexpected message: %s\n", qPrintable(text));
        failed = true;
    });
    const QString dir = bench::testdataDir();
    const QString mid = dir + QStringLiteral("/biopython/3730.ab1");
    const QString largest = dir + QStringLiteral("/nim-abif/Dunedin-Fwd.ab1");
    const QString other = dir + QStringLiteral("/abifpy/3130.ab1");
    for (const QString& file : {mid, largest, other}) {
        if (!QFileInfo(file).isFile()) {
            std::printf("main window: %s is not there, nothing measured\n", qPrintable(file));
            return 0;
        }
    }

    {
        // Warm-up: the first window decodes the embedded icons once per run
        // of the program, as start-up does before the splash ends.
        AppWindow warm;
        warm.fileOpen(mid, false);
        waitForPaint(warm);
    }

    bool painted = true;
    std::vector<double> build, open;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        AppWindow window;
        window.fileOpen(mid, false);
        painted &= waitForPaint(window);
        build.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    {
        AppWindow window;
        for (int run = 0; run < kRuns; ++run) {
            window.fileOpen(other, false);
            waitForPaint(window);
            QElapsedTimer timer;
            timer.start();
            window.fileOpen(largest, false);
            painted &= waitForPaint(window);
            open.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }

    if (!painted) {
        std::printf("  the trace view was not painted every time\n");
        failed = true;
    }
    const Figure figures[] = {
        {"window built to first painted trace, 300 KB ABIF (3730.ab1)", bench::median(build), 50},
        {"open command to painted trace, largest ABIF (Dunedin-Fwd.ab1, 348 KB)",
         bench::median(open), 30},
    };
    std::printf("main window in offscreen windows (median of %d runs)\n", kRuns);
    for (const Figure& f : figures) {
        const bool ok = f.ms <= f.target;
        failed |= !ok;
        std::printf("  %-72s %7.2f ms  target %4.0f ms%s\n", f.name, f.ms, f.target,
                    ok ? "" : "  ABOVE TARGET");
    }
    return failed ? 1 : 0;
}

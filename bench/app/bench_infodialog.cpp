// How long the chromatogram information dialog takes to open on the largest
// document there can be (32,767 bases): built with the whole sequence text,
// then shown and painted, with a base near the end pre-selected so that it
// also scrolls there.
//
// Target: at most 100 ms from construction to the painted dialog.

#include "benchtiming.h"
#include "chromatinfodlog.h"
#include "documents.h"
#include "tracedata.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr double kTargetMs = 100;
constexpr int kBases = 32767;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto doc = striptest::makeLongDocument(kBases * 12 + 18);
    std::printf("  information dialog on %d bases, median of %d runs\n", int(doc->mBases.size()),
                kRuns);

    std::vector<double> built, opened;
    for (int i = 0; i <= kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        {
            ChromatInfoDlog dialog(doc.get(), nullptr, kBases - 100, kBases - 90, i % 2);
            const double buildMs = double(timer.nsecsElapsed()) / 1e6;
            dialog.show();
            QCoreApplication::processEvents();
            dialog.repaint();
            const double openMs = double(timer.nsecsElapsed()) / 1e6;
            if (i > 0) { // the first run loads the fonts
                built.push_back(buildMs);
                opened.push_back(openMs);
            }
        }
        QCoreApplication::processEvents();
    }
    const double open = bench::median(opened);
    std::printf("  built %7.1f ms\n", bench::median(built));
    std::printf("  opened %6.1f ms  (target %.0f ms: %s)\n", open, kTargetMs,
                open <= kTargetMs ? "met" : "MISSED");
    return open <= kTargetMs ? 0 : 1;
}

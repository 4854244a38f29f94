// How long painting a trace strip takes at the coarsest scale, where every
// pixel column holds about twenty samples of each trace. The trace band draws
// one vertical segment per column and trace plus the joins between columns;
// drawing one line per sample would cost twenty times as many line calls for
// the same pixels. Figure of interest: the column drawing is at least 4x
// faster than the one-line-per-sample drawing of the same strip.

#include "documents.h"
#include "offscreenpixmap.h"
#include "stripharness.h"
#include "tracestripdrawer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kScans = 16000;
constexpr double kSamplesPerPixel = 19.4;
constexpr int kWidth = 1600;
constexpr double kRequiredSpeedUp = 4.0;

// Median of `runs` timings (milliseconds) of `rounds` calls each, per call.
double medianMs(const std::function<void()>& paint, int runs = 15, int rounds = 20)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < rounds; ++i)
            paint();
        times.push_back(double(timer.nsecsElapsed()) / 1e6 / rounds);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    striptest::OffscreenPixmapScope pixmapScope;

    auto doc = striptest::makeLongDocument(kScans, 3);
    int status = 0;
    std::printf("analysed strip of %d scans, at least %d pixels wide, painted whole "
                "(medians per paint)\n",
                kScans, kWidth);
    for (double scale : {kSamplesPerPixel, 8.0, 1.0}) {
        striptest::StripOptions options;
        options.hScale = scale;
        options.width = std::max(kWidth, int(kScans / scale));
        striptest::AnalyzedRig rig(doc.get(), options);
        const int w = options.width;
        enlargeOffscreenPixmap(w + 50, 128);

        auto traces = [&](bool perSample) {
            gOffscreenPixmap->fill(Qt::white);
            QPainter painter(gOffscreenPixmap);
            if (perSample)
                striptest::drawTracesPerSample(&painter, rig.strip.mPeakDrawer, -25, w + 50, 0);
            else
                rig.strip.mPeakDrawer.draw(&painter, -25, 0, w + 50, 127, 0);
        };
        const double columns = medianMs([&] { traces(false); });
        const double perSample = medianMs([&] { traces(true); });
        const double strip = medianMs([&] {
            gOffscreenPixmap->fill(Qt::white);
            rig.strip.paint(0, 0, w, 127, 0);
        });
        const double speedUp = perSample / columns;
        std::printf("  %5.1f samples/pixel (%5d px): traces by column %7.3f ms, one line per "
                    "sample %7.3f ms, %5.1fx; whole strip %7.3f ms\n",
                    scale, w, columns, perSample, speedUp, strip);
        if (scale == kSamplesPerPixel && speedUp < kRequiredSpeedUp) {
            std::printf("  FAILED: at %.1f samples/pixel the column drawing must be at least "
                        "%.0fx faster\n",
                        scale, kRequiredSpeedUp);
            status = 1;
        }
    }
    return status;
}

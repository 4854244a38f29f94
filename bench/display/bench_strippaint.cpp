// How long painting a trace strip takes at the coarsest scale, where every
// pixel column holds about twenty samples of each trace. The trace band draws
// one vertical extent per column and trace plus the joins between columns;
// drawing one line per sample costs twenty times as many line calls for the
// same pixels. Figure of interest: at 19.4 samples per pixel the traces of a
// 1,600-pixel strip of a 16,000-scan document paint at least 4x faster than
// with one line per sample. The whole strip (letters, numbers, baseline) is
// shown beside it, and finer scales for comparison.

#include "benchtiming.h"
#include "documents.h"
#include "offscreenpixmap.h"
#include "stripharness.h"
#include "tracestripdrawer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kScans = 16000;
constexpr double kSamplesPerPixel = 19.4;
constexpr int kWidth = 1600;
constexpr double kRequiredSpeedUp = 4.0;
constexpr int kRuns = 15;
constexpr int kRounds = 20;

// The fast and the slow way of painting, timed run by run: medians of ms per
// paint, and of slow / fast.
bench::Paired compare(const std::function<void()>& fast, const std::function<void()>& slow)
{
    return bench::timePaired(fast, kRounds, slow, kRounds, kRuns);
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
    std::printf("analysed strip of a %d-scan document, at least %d pixels wide, painted whole "
                "(medians per paint)\n",
                kScans, kWidth);
    for (double scale : {kSamplesPerPixel, 8.0, 1.0}) {
        striptest::StripOptions options;
        options.hScale = scale;
        options.width = std::max(kWidth, int(kScans / scale));
        striptest::AnalyzedRig rig(doc.get(), options);
        const int w = options.width;
        enlargeOffscreenPixmap(w + 50, 128);
        PeakDrawer& band = rig.strip.mPeakDrawer;

        // Traces alone, as the strip paints them and one line per sample.
        auto traces = [&](bool perSample) {
            gOffscreenPixmap->fill(Qt::white);
            QPainter painter(gOffscreenPixmap);
            if (perSample)
                striptest::drawTracesPerSample(&painter, band, -25, w + 50, 0);
            else
                band.draw(&painter, -25, 0, w + 50, 127, 0);
        };
        // The whole strip, and the same with the traces one line per sample
        // (the trace band given an empty range, the traces drawn after).
        auto strip = [&](bool perSample) {
            gOffscreenPixmap->fill(Qt::white);
            const int lastSample = band.mLastSample;
            if (perSample)
                band.mLastSample = band.mFirstSample;
            rig.strip.paint(0, 0, w, 127, 0);
            band.mLastSample = lastSample;
            if (perSample) {
                QPainter painter(gOffscreenPixmap);
                striptest::drawTracesPerSample(&painter, band, -25, w + 50, 0);
            }
        };
        const bench::Paired t = compare([&] { traces(false); }, [&] { traces(true); });
        const bench::Paired s = compare([&] { strip(false); }, [&] { strip(true); });

        std::printf("  %.1f samples/pixel, %d px\n", scale, w);
        std::printf("    traces       %7.3f ms, %7.3f ms with one line per sample: %4.1fx\n",
                    t.first, t.second, t.ratio);
        std::printf("    whole strip  %7.3f ms, %7.3f ms with one line per sample: %4.1fx\n",
                    s.first, s.second, s.ratio);
        if (scale == kSamplesPerPixel && t.ratio < kRequiredSpeedUp) {
            std::printf("  FAILED: at %.1f samples/pixel the traces must paint at least %.0fx "
                        "faster than with one line per sample\n",
                        scale, kRequiredSpeedUp);
            status = 1;
        }
    }
    return status;
}

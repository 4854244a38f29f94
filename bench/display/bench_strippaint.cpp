// How long painting a trace strip takes at the coarsest scale, where every
// pixel column holds about twenty samples of each trace. The trace band draws
// one vertical extent per column and trace plus the joins between columns;
// drawing one line per sample costs twenty times as many line calls for the
// same pixels. Figure of interest: at 19.4 samples per pixel the traces of a
// 1,600-pixel strip of a 16,000-scan document paint at least 4x faster than
// with one line per sample. The whole strip (letters, numbers, baseline) is
// shown beside it, and finer scales for comparison.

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
constexpr int kRuns = 15;
constexpr int kRounds = 20;

double msPerCall(const std::function<void()>& paint)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRounds; ++i)
        paint();
    return double(timer.nsecsElapsed()) / 1e6 / kRounds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times two ways of painting run by run, one right after the other, so that
// the ratio of each run compares like with like on a busy machine.
struct Comparison
{
    double fast;  // median ms
    double slow;  // median ms
    double ratio; // median of the runs' slow / fast
};

Comparison compare(const std::function<void()>& fast, const std::function<void()>& slow)
{
    std::vector<double> f, s, r;
    for (int run = 0; run < kRuns; ++run) {
        f.push_back(msPerCall(fast));
        s.push_back(msPerCall(slow));
        r.push_back(s.back() / f.back());
    }
    return {median(f), median(s), median(r)};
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
        const Comparison t = compare([&] { traces(false); }, [&] { traces(true); });
        const Comparison s = compare([&] { strip(false); }, [&] { strip(true); });

        std::printf("  %.1f samples/pixel, %d px\n", scale, w);
        std::printf("    traces       %7.3f ms, %7.3f ms with one line per sample: %4.1fx\n",
                    t.fast, t.slow, t.ratio);
        std::printf("    whole strip  %7.3f ms, %7.3f ms with one line per sample: %4.1fx\n",
                    s.fast, s.slow, s.ratio);
        if (scale == kSamplesPerPixel && t.ratio < kRequiredSpeedUp) {
            std::printf("  FAILED: at %.1f samples/pixel the traces must paint at least %.0fx "
                        "faster than with one line per sample\n",
                        scale, kRequiredSpeedUp);
            status = 1;
        }
    }
    return status;
}

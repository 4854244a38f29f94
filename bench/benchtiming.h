#pragma once

// What the benchmarks share: medians, the time per call of a run, two things
// timed run by run, and where the real chromatograms are.

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// The middle value (of an even count, the upper of the two middle ones).
template <typename T>
T median(std::vector<T> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Milliseconds per call over a run of rounds calls.
inline double msPerCall(const std::function<void()>& call, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        call();
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

// Two things timed run by run, one right after the other, so that the ratio
// of each run compares like with like on a busy machine.
struct Paired
{
    double first;  // median ms per call
    double second; // median ms per call
    double ratio;  // median of the runs' second / first
};

inline Paired timePaired(const std::function<void()>& first, int firstRounds,
                         const std::function<void()>& second, int secondRounds, int runs)
{
    std::vector<double> f, s, r;
    for (int run = 0; run < runs; ++run) {
        f.push_back(msPerCall(first, firstRounds));
        s.push_back(msPerCall(second, secondRounds));
        r.push_back(s.back() / f.back());
    }
    return {median(f), median(s), median(r)};
}

// The directory of real chromatograms: $MORVANE_TESTDATA, else the one the
// build was configured with.
inline QString testdataDir()
{
    const QString dir = qEnvironmentVariable("MORVANE_TESTDATA");
    return dir.isEmpty() ? QStringLiteral(MORVANE_TESTDATA_DEFAULT) : dir;
}

} // namespace bench

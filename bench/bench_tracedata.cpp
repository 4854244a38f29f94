// How long building the document takes, the step every open of a file goes
// through. The figure of interest is the largest document the program accepts
// (32,767 bases) and that the time grows in step with the size. Traces above
// 128 KiB come from fresh pages on every run, whose first touch the kernel
// charges to the copy: with MALLOC_MMAP_THRESHOLD_=1000000000 in the
// environment the figures show the work of the code alone.

#include "benchtiming.h"
#include "chromat.h"
#include "chromatfactory.h"
#include "constants.h"
#include "tracedata.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A synthetic chromatogram: `bases` calls 12 scans apart, every fifth one
// deleted-looking ('_') to exercise the per-base work, qualities in use.
class SyntheticChromat : public Chromat
{
public:
    explicit SyntheticChromat(int bases)
    {
        const int scans = bases * 12 + 20;
        for (auto* t : {&mA, &mC, &mG, &mT})
            t->resize(size_t(scans));
        for (int i = 0; i < scans; ++i) {
            mA[size_t(i)] = (unsigned short)(i * 7 % 1500);
            mC[size_t(i)] = (unsigned short)(i * 13 % 1700);
            mG[size_t(i)] = (unsigned short)(i * 17 % 900);
            mT[size_t(i)] = (unsigned short)(i * 3 % 1200);
        }
        for (int i = 0; i < bases; ++i) {
            mBases += "ACGTacgtN"[i % 9];
            mPeaks.push_back(10 + 12 * i);
            mQualities.push_back((unsigned char)(5 + i * 7 % 55));
        }
    }

    QByteArray getTypeName() const override { return "SCF"; }
    void getTraceA(std::vector<unsigned short>& out) const override { out = mA; }
    void getTraceC(std::vector<unsigned short>& out) const override { out = mC; }
    void getTraceG(std::vector<unsigned short>& out) const override { out = mG; }
    void getTraceT(std::vector<unsigned short>& out) const override { out = mT; }
    void getBases(QByteArray& out) const override { out = mBases; }
    void getPeakLocations(std::vector<int>& out) const override { out = mPeaks; }
    void getQualities(std::vector<unsigned char>& out) const override { out = mQualities; }

private:
    std::vector<unsigned short> mA, mC, mG, mT;
    QByteArray mBases;
    std::vector<int> mPeaks;
    std::vector<unsigned char> mQualities;
};

// Median time of building a document, in microseconds.
double medianMicroseconds(Chromat& chromat, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        TraceData data(&chromat);
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
        if (data.mBases.isEmpty())
            return -1;
    }
    return bench::median(times);
}

} // namespace

int main()
{
    std::printf("TraceData construction (median of 21 runs)\n");
    // The smallest size fits in the processor's caches; the growth is measured
    // between the two larger ones.
    double perBaseMiddle = 0;
    for (int bases : {1000, 8191, MAX_BASES}) {
        SyntheticChromat chromat(bases);
        const double us = medianMicroseconds(chromat, 21);
        std::printf("  %6d bases, %7d scans: %9.1f us  (%.3f us per base)\n", bases,
                    bases * 12 + 20, us, us / bases);
        if (bases == 8191)
            perBaseMiddle = us / bases;
        else if (bases == MAX_BASES)
            std::printf("  time per base at %d bases / at 8191 bases: %.2f (1 is linear)\n",
                        MAX_BASES, (us / bases) / perBaseMiddle);
    }

    // Real documents of about 1,000 bases, read once; only the document is timed.
    for (const char* file : {"biopython/3730.ab1", "bioperl/version3.scf"}) {
        QFile qfile(bench::testdataDir() + QLatin1Char('/') + QLatin1String(file));
        if (!qfile.open(QIODevice::ReadOnly)) {
            std::printf("  %s: not there, skipped\n", file);
            continue;
        }
        const std::unique_ptr<Chromat> chromat(createChromat(qfile));
        std::printf("  %-22s %9.1f us\n", file, medianMicroseconds(*chromat, 101));
    }
    return 0;
}

// Writes the sample chromatogram that `make run` opens: a made-up sequencing
// run of several hundred bases, written as SCF 3.00 by the program's own
// writer. The same program always writes the same file.
//
//   morvane_samplechromat <output.scf>

#include "chromat.h"
#include "chromatwriter.h"
#include "filetypes.h"
#include "scfwriter.h"
#include "tracedata.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <random>

namespace {

constexpr int kBases = 720;
constexpr int kFirstPeak = 60;
constexpr double kSpacing = 12.0;

// A four-dye run as a sequencer's base caller leaves it: peaks that are
// weak at the start, strongest early on and fading with length, growing
// wider as the run goes on, with noise and a slowly wandering baseline on
// every dye; a few places with two dyes of similar height, called with an
// ambiguity code or N, and qualities that follow the clarity of each peak.
class SampleChromat : public Chromat
{
public:
    explicit SampleChromat(const QString& fileName) : mFileName(fileName) { build(); }

    QByteArray getTypeName() const override { return FILE_TYPE_SCF; }
    void getTraceA(std::vector<unsigned short>& out) const override { append(out, mTraces[0]); }
    void getTraceC(std::vector<unsigned short>& out) const override { append(out, mTraces[1]); }
    void getTraceG(std::vector<unsigned short>& out) const override { append(out, mTraces[2]); }
    void getTraceT(std::vector<unsigned short>& out) const override { append(out, mTraces[3]); }
    void getBases(QByteArray& out) const override { out += mBases; }
    void getPeakLocations(std::vector<int>& out) const override { append(out, mPeaks); }
    void getQualities(std::vector<unsigned char>& out) const override { append(out, mQualities); }
    void getAllParameters(std::map<QByteArray, QByteArray>& out) const override
    {
        out["NAME"] = "Morvane sample";
        out["MACH"] = "Morvane sample generator";
        out["DYEP"] = "made-up four-dye run";
        out["SPAC"] = QByteArray::number(kSpacing, 'f', 2);
        out["SIGN"] = "A=812,C=745,G=688,T=903";
    }
    QString getFileName() const override { return mFileName; }
    QByteArray getSampleName() const override { return "Morvane sample"; }
    QByteArray getMachineName() const override { return "Morvane sample generator"; }
    QByteArray getComment() const override { return "Made up by the Morvane build"; }

private:
    template <typename T>
    static void append(std::vector<T>& out, const std::vector<T>& from)
    {
        out.insert(out.end(), from.begin(), from.end());
    }

    void build();
    void addPeak(int dye, double centre, double height, double width);

    QString mFileName;
    std::vector<double> mSignal[4];
    std::vector<unsigned short> mTraces[4];
    QByteArray mBases;
    std::vector<int> mPeaks;
    std::vector<unsigned char> mQualities;
};

int dyeOf(char base)
{
    switch (base) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    default: return 3;
    }
}

void SampleChromat::addPeak(int dye, double centre, double height, double width)
{
    std::vector<double>& signal = mSignal[dye];
    const int from = std::max(0, int(centre - 4 * width));
    const int to = std::min(int(signal.size()) - 1, int(centre + 4 * width));
    for (int scan = from; scan <= to; ++scan) {
        const double d = (scan - centre) / width;
        signal[size_t(scan)] += height * std::exp(-0.5 * d * d);
    }
}

void SampleChromat::build()
{
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int scans = kFirstPeak + int(kBases * kSpacing) + 80;
    for (std::vector<double>& signal : mSignal)
        signal.assign(size_t(scans), 0.0);

    // Mixed calls: the two dyes, and the code the base caller gives them.
    struct Mixed
    {
        int base;
        char first;
        char second;
        char code;
    };
    const Mixed mixed[] = {{57, 'A', 'G', 'R'}, {141, 'C', 'T', 'Y'}, {233, 'G', 'C', 'S'},
                           {318, 'A', 'T', 'W'}, {402, 'G', 'T', 'K'}, {489, 'A', 'C', 'M'},
                           {560, 'A', 'G', 'N'}, {655, 'C', 'T', 'N'}};

    double scan = kFirstPeak;
    for (int i = 0; i < kBases; ++i) {
        const double along = double(i) / kBases;
        // Weak first bases, then strong, fading toward the end.
        const double strength = std::min(1.0, 0.25 + i / 40.0) * (1.25 - 0.85 * along);
        const double width = 1.9 + 1.8 * along;
        char base = "ACGT"[random() % 4];
        double height = 1000.0 * strength * (0.55 + 0.9 * unit(random));
        int quality = int(std::clamp(12.0 + 48.0 * strength * (0.7 + 0.3 * unit(random)), 4.0, 62.0));

        const Mixed* mix = std::find_if(std::begin(mixed), std::end(mixed),
                                        [i](const Mixed& m) { return m.base == i; });
        if (mix != std::end(mixed)) {
            addPeak(dyeOf(mix->first), scan, height * 0.8, width);
            addPeak(dyeOf(mix->second), scan + 0.6, height * 0.7, width);
            base = mix->code;
            quality = 6 + int(random() % 8);
        } else {
            addPeak(dyeOf(base), scan, height, width);
        }
        mBases += base;
        mPeaks.push_back(int(std::lround(scan)));
        mQualities.push_back(static_cast<unsigned char>(quality));
        scan += kSpacing + (unit(random) - 0.5) * 3.0;
    }

    // Noise, a wandering baseline, and small echoes of the other dyes.
    for (int dye = 0; dye < 4; ++dye) {
        std::vector<double>& signal = mSignal[dye];
        const double phase = unit(random) * 6.28;
        for (int s = 0; s < scans; ++s) {
            const double baseline = 25.0 + 20.0 * std::sin(s / 450.0 + phase);
            signal[size_t(s)] += baseline + 18.0 * unit(random);
            if (random() % 97 == 0)
                addPeak(dye, s, 40.0 + 80.0 * unit(random), 2.5);
        }
        mTraces[dye].reserve(size_t(scans));
        for (double value : signal)
            mTraces[dye].push_back(static_cast<unsigned short>(std::clamp(value, 0.0, 65535.0)));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.scf>\n", argv[0]);
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    try {
        SampleChromat chromat(path);
        TraceData document(&chromat);
        ScfWriter writer(&document);
        writeChromatFile(writer, path);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], e.what());
        return 1;
    }
    return 0;
}

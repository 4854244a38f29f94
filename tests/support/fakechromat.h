#pragma once

#include "chromat.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// A chromatogram built from plain values, for tests of everything that reads a
// Chromat. Fill the public fields, then hand it to whatever reads it; each
// operation answers from its field (the output operations append to what they
// are given, as the readers do).
class FakeChromat : public Chromat
{
public:
    FakeChromat();

    // A chromatogram of `bases` with one peak per base, the first at `firstPeak`
    // and then every `spacing` scans, analysed traces of `scans` samples (at
    // least up to 8 beyond the last peak when `scans` is 0) in which each
    // A, C, G or T call (either case) rises to `height` at its peak in its own
    // dye's trace. Type "SCF" unless changed.
    static std::unique_ptr<FakeChromat> make(const QByteArray& bases, int firstPeak = 10,
                                             int spacing = 12, int scans = 0,
                                             unsigned short height = 1000);

    // Puts a peak of `height` at `scan` into the trace of a dye ('A', 'C',
    // 'G' or 'T'), a triangle 5 scans wide on either side, growing the trace
    // as needed; the higher sample wins where peaks overlap.
    void addPeak(char dye, int scan, unsigned short height);
    // The traces of all four dyes made `scans` long (zeros added or cut).
    void setScans(int scans);

    // What sourceData() returns (the bytes the chromatogram was read from).
    void setSourceData(const QByteArray& data);

    QByteArray typeName = "SCF";
    std::vector<unsigned short> traceA, traceC, traceG, traceT;
    std::vector<short> rawA, rawC, rawG, rawT;
    QByteArray bases;
    std::vector<int> peaks;
    std::vector<unsigned char> qualities;
    std::map<QByteArray, QByteArray> parameters;
    QString fileName;
    QByteArray machineName, model, sampleName, tube, gelName, comment, mobility, matrix,
        signalStrengths, spacing, lane, numLanes, runStart, runStop;

    QByteArray getTypeName() const override { return typeName; }
    void getTraceA(std::vector<unsigned short>& out) const override { append(out, traceA); }
    void getTraceG(std::vector<unsigned short>& out) const override { append(out, traceG); }
    void getTraceC(std::vector<unsigned short>& out) const override { append(out, traceC); }
    void getTraceT(std::vector<unsigned short>& out) const override { append(out, traceT); }
    void getRawTraceA(std::vector<short>& out) const override { append(out, rawA); }
    void getRawTraceG(std::vector<short>& out) const override { append(out, rawG); }
    void getRawTraceC(std::vector<short>& out) const override { append(out, rawC); }
    void getRawTraceT(std::vector<short>& out) const override { append(out, rawT); }
    void getBases(QByteArray& out) const override { out += bases; }
    void getPeakLocations(std::vector<int>& out) const override { append(out, peaks); }
    void getQualities(std::vector<unsigned char>& out) const override { append(out, qualities); }
    void getAllParameters(std::map<QByteArray, QByteArray>& out) const override
    {
        for (const auto& [key, value] : parameters)
            out[key] = value;
    }
    QString getFileName() const override { return fileName; }
    QByteArray getMachineName() const override { return machineName; }
    QByteArray getModel() const override { return model; }
    QByteArray getSampleName() const override { return sampleName; }
    QByteArray getTube() const override { return tube; }
    QByteArray getGelName() const override { return gelName; }
    QByteArray getComment() const override { return comment; }
    QByteArray getMobility() const override { return mobility; }
    QByteArray getMatrix() const override { return matrix; }
    QByteArray getSignalStrengths() const override { return signalStrengths; }
    QByteArray getSpacing() const override { return spacing; }
    QByteArray getLane() const override { return lane; }
    QByteArray getNumLanes() const override { return numLanes; }
    QByteArray getRunStart() const override { return runStart; }
    QByteArray getRunStop() const override { return runStop; }

private:
    template <typename T>
    static void append(std::vector<T>& out, const std::vector<T>& from)
    {
        out.insert(out.end(), from.begin(), from.end());
    }
    std::vector<unsigned short>* traceOf(char dye);
};

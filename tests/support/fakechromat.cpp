/*
 * Builds fake chromatograms from plain values: make() places one evenly spaced peak per base,
 * addPeak() draws each as a triangle in its dye's trace, and setScans() then fixes the length of
 * all four traces.
 */
#include "fakechromat.h"

#include "parser.h"

#include <algorithm>

FakeChromat::FakeChromat() : Chromat(new Parser(QByteArray(), QString())) {}

std::unique_ptr<FakeChromat> FakeChromat::make(const QByteArray& bases, int firstPeak,
                                               int spacing, int scans, unsigned short height)
{
    auto chromat = std::make_unique<FakeChromat>();
    chromat->bases = bases;
    for (int i = 0; i < bases.size(); ++i) {
        const int peak = firstPeak + i * spacing;
        chromat->peaks.push_back(peak);
        chromat->addPeak(bases.at(i), peak, height);
    }
    // With scans 0, "AC" at the defaults has peaks at 10 and 22, so the traces get 31 samples.
    if (scans <= 0)
        scans = bases.isEmpty() ? 0 : chromat->peaks.back() + 9;
    chromat->setScans(scans);
    return chromat;
}

std::vector<unsigned short>* FakeChromat::traceOf(char dye)
{
    switch (dye) {
    case 'A': case 'a': return &traceA;
    case 'C': case 'c': return &traceC;
    case 'G': case 'g': return &traceG;
    case 'T': case 't': return &traceT;
    default: return nullptr;
    }
}

void FakeChromat::addPeak(char dye, int scan, unsigned short height)
{
    std::vector<unsigned short>* trace = traceOf(dye);
    if (!trace || scan < 0)
        return;
    const int width = 5;
    if (int(trace->size()) < scan + width + 1)
        trace->resize(size_t(scan + width + 1), 0);
    for (int d = -width; d <= width; ++d) {
        const int at = scan + d;
        if (at < 0)
            continue;
        // Falls off linearly over 6 steps: height 1000 gives 1000 at the peak, 834 one scan away
        // and 167 five away; max keeps the higher of overlapping peaks.
        const auto value = (unsigned short)(height - height * std::abs(d) / (width + 1));
        (*trace)[size_t(at)] = std::max((*trace)[size_t(at)], value);
    }
}

void FakeChromat::setScans(int scans)
{
    for (auto* trace : {&traceA, &traceC, &traceG, &traceT})
        trace->resize(size_t(std::max(scans, 0)), 0);
}

void FakeChromat::setSourceData(const QByteArray& data)
{
    delete mParser;
    // The new parser takes the current fileName, so set that first.
    mParser = new Parser(data, fileName);
}

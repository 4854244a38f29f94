#pragma once

#include "fakechromat.h"
#include "tracedata.h"

#include <QByteArray>

#include <memory>

// Small documents for display tests, built through FakeChromat.
namespace striptest {

// One peak per base (see FakeChromat::make); type "SCF".
inline std::unique_ptr<TraceData> makeDocument(const QByteArray& bases, int firstPeak = 10,
                                               int spacing = 12, int scans = 0)
{
    auto chromat = FakeChromat::make(bases, firstPeak, spacing, scans);
    return std::make_unique<TraceData>(chromat.get());
}

// As makeDocument, with qualities (accepted for an "SCF" document when they
// vary).
inline std::unique_ptr<TraceData> makeDocument(const QByteArray& bases,
                                               const std::vector<unsigned char>& qualities,
                                               int firstPeak = 10, int spacing = 12)
{
    auto chromat = FakeChromat::make(bases, firstPeak, spacing);
    chromat->qualities = qualities;
    return std::make_unique<TraceData>(chromat.get());
}

// A document of `scans` scans that looks measured: a call every `spacing`
// scans, peaks of varying heights and widths, and noise on every trace. The
// same seed gives the same document.
inline std::unique_ptr<TraceData> makeLongDocument(int scans, unsigned seed = 1, int spacing = 12)
{
    unsigned state = seed;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    QByteArray bases;
    for (int scan = 10; scan + 8 < scans; scan += spacing)
        bases += "ACGT"[next(4)];
    auto chromat = FakeChromat::make(bases, 10, spacing, scans);
    for (auto* trace : {&chromat->traceA, &chromat->traceC, &chromat->traceG, &chromat->traceT}) {
        unsigned factor = 40 + next(120); // percent
        for (size_t i = 0; i < trace->size(); ++i) {
            if (i % spacing == 0)
                factor = 40 + next(120);
            (*trace)[i] = static_cast<unsigned short>((*trace)[i] * factor / 100 + next(60));
        }
    }
    return std::make_unique<TraceData>(chromat.get());
}

} // namespace striptest

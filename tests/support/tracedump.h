#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// A chromatogram as io_lib's trace_dump (or scf_dump) prints it.
struct TraceDump
{
    struct Base
    {
        char call = 0;                 // '-' where the file has N
        int peak = 0;
        std::array<int, 4> prob{};     // A, C, G, T
    };

    int points = 0; // NPoints: samples of each analysed trace
    std::vector<Base> bases;
    std::array<std::vector<int>, 4> traces; // A, C, G, T

    // The quality of a call from its column (A, C, G or T); -1 for other calls.
    int quality(size_t i) const;
};

// Parses trace_dump's output. False, with a reason, when it is not in the
// expected form or disagrees with its own header.
bool parseTraceDump(const QByteArray& text, TraceDump& out, QString* error = nullptr);

// Runs trace_dump on a file. False when it refuses the file (non-zero exit),
// does not finish in time, or prints something parseTraceDump rejects.
bool runTraceDump(const QString& path, TraceDump& out, QString* error = nullptr);

// The same for io_lib's scf_dump, which shows an SCF file's own fields: the
// header, the bases with all their probability columns (the call as stored)
// and the four traces; the comment block is not parsed.
bool parseScfDump(const QByteArray& text, TraceDump& out, QString* error = nullptr);
bool runScfDump(const QString& path, TraceDump& out, QString* error = nullptr);

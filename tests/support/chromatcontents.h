#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class Chromat;
class QFile;

// Everything a Chromat answers, asked in the order the document model asks.
// Used by tests, the fuzz target and the benchmarks (which compile this file
// into their own executables).
struct ChromatContents
{
    QByteArray typeName;
    std::vector<unsigned short> traceA, traceC, traceG, traceT;
    std::vector<short> rawA, rawC, rawG, rawT;
    QByteArray bases;
    std::vector<int> peaks;
    std::vector<unsigned char> qualities;
    QString fileName;
    // machine, model, sample, tube, gel, comment, mobility, matrix, signal
    // strengths, spacing, lane, lanes, run start, run stop
    std::vector<QByteArray> texts;
    std::map<QByteArray, QByteArray> parameters;

    // Equal in everything but the file name.
    bool sameData(const ChromatContents& other) const;
};

// Calls every getter of the chromatogram once; exceptions pass through.
ChromatContents readContents(const Chromat& chromat);

// The outcome of reading a file through createChromat and every getter: the
// type name, or the text of the exception that ended the reading. contents is
// filled when the reading succeeded.
QByteArray readOutcome(QFile& file, ChromatContents* contents = nullptr);

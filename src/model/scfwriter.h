#pragma once

#include "chromatwriter.h"

#include <QtGlobal>

class QDataStream;

// Writes a document as SCF 3.00, built whole from the document: the 128-byte
// header, the base section (peak indexes, the A, C, G and T probabilities,
// the calls), the four analysed traces as 16-bit second differences (each
// padded with zeros to the longest), and a comment block of key=value lines
// from the document's parameters and, for a document not read from SCF, its
// run information.
class ScfWriter : public ChromatWriter
{
public:
    explicit ScfWriter(TraceData* data);

    // The comment block as a map: the parameters, then the run information
    // under the keys the SCF reader looks up first. Line breaks become blanks
    // and '=' in a key becomes ':', so that every line reads back whole.
    void buildComments();
    // Bytes of the comment block.
    qint64 commentsSize() const;

    void writeHeader(QDataStream& out);
    void writeBody(QDataStream& out);
    void writeBases(QDataStream& out);
    void writeSamples(QDataStream& out);
    void writeComments(QDataStream& out);

    const std::map<QByteArray, QByteArray>& comments() const { return mComments; }

protected:
    void compose(QIODevice* buffer) override;
};

#pragma once

#include <QByteArray>
#include <QString>

class FileCommandHost;

// Exporting the shown sequence as a FASTA text file.
namespace SequenceExport {

// The FASTA text: ">" and the base name (" Reverse Complement" added for the
// reverse complement), then the bases without deleted ones ('_') in lines of
// 50, each line ending in a line feed. No bases: the header line alone.
QByteArray fastaText(const QString& baseName, const QByteArray& bases, bool reverseComplement);

// Asks for a name (proposed: the base name, "_rc" in the reverse-complement
// view, ".seq"), asks before overwriting, and writes the sequence as shown.
// The file is written as a save is (savefile.h); a failure shows the file-error
// message with the reason, and only a written file is reported as saved.
void fileExportSequence(FileCommandHost& host);

} // namespace SequenceExport

#pragma once

// Saved files as other programs read them: io_lib's trace_dump (ABIF and
// SCF) and Biopython (ABIF).

#include "tracedump.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace filetest {

// The calls of a chromatogram file as trace_dump reads them, N as N; the
// reason when it refuses the file.
inline QByteArray traceDumpBases(const QString& path)
{
    TraceDump dump;
    QString why;
    if (!runTraceDump(path, dump, &why))
        return "trace_dump failed: " + why.toUtf8();
    QByteArray calls;
    for (const TraceDump::Base& b : dump.bases)
        calls += b.call == '-' ? 'N' : b.call;
    return calls;
}

inline bool haveBiopython()
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"), QStringLiteral("import Bio.SeqIO")})
           == 0;
}

// The base calls (PBAS1) of an ABIF file as Biopython reads them; the
// reason when it refuses the file.
inline QByteArray biopythonBases(const QString& path)
{
    static const char script[] =
        "import sys\n"
        "from Bio import SeqIO\n"
        "v = SeqIO.read(sys.argv[1], 'abi').annotations['abif_raw']['PBAS1']\n"
        "sys.stdout.write(v if isinstance(v, str) else v.decode('latin-1'))\n";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromLatin1(script), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return "Biopython failed: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

} // namespace filetest

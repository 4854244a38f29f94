#include "tracedump.h"

#include <QList>
#include <QProcess>
#include <QTemporaryFile>

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// The fields of a line before its '#' comment.
QList<QByteArray> fields(const QByteArray& line)
{
    const qsizetype hash = line.indexOf('#');
    return (hash < 0 ? line : line.left(hash)).simplified().split(' ');
}

} // namespace

int TraceDump::quality(size_t i) const
{
    static const char calls[] = "ACGT";
    for (int k = 0; k < 4; ++k) {
        if (bases[i].call == calls[k])
            return bases[i].prob[size_t(k)];
    }
    return -1;
}

namespace {

// Where the two dump programs put what is compared.
struct DumpLayout
{
    int pointsLine;     // header line of the sample count, from 0
    int basesLine;      // header line of the base count
    int baseFields;     // fields of a base line: call, peak, probabilities, ...
    QByteArray lastSection; // a section that ends the parse (its text is free-form)
};

const DumpLayout TRACE_DUMP{1, 2, 6, QByteArray()};
const DumpLayout SCF_DUMP{1, 3, 9, "[Comments]"};

bool parseDump(const QByteArray& text, const DumpLayout& layout, TraceDump& out, QString* error)
{
    out = TraceDump();
    int headerBases = -1;
    QByteArray section;
    int headerLine = 0;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            section = line;
            if (section == layout.lastSection)
                break;
            continue;
        }
        const QList<QByteArray> f = fields(line);
        bool ok = true;
        if (section == "[Header]") {
            // trace_dump: format, NPoints, NBases, ...; scf_dump: magic, samples, offset, bases, ...
            if (headerLine == layout.pointsLine)
                out.points = f.value(0).toInt(&ok);
            else if (headerLine == layout.basesLine)
                headerBases = f.value(0).toInt(&ok);
            ++headerLine;
        } else if (section == "[Bases]") {
            if (f.size() != layout.baseFields || f[0].size() != 1)
                return fail(error, "bad base line: " + QString::fromLatin1(line));
            TraceDump::Base b;
            b.call = f[0][0];
            b.peak = f[1].toInt(&ok);
            for (size_t k = 0; k < 4 && ok; ++k)
                b.prob[k] = f[qsizetype(k) + 2].toInt(&ok);
            out.bases.push_back(b);
        } else if (section.size() == 9 && section.endsWith("_Trace]")) {
            const int k = QByteArray("ACGT").indexOf(section[1]);
            if (k < 0)
                return fail(error, "unknown trace section " + QString::fromLatin1(section));
            out.traces[size_t(k)].push_back(f.value(0).toInt(&ok));
        }
        if (!ok)
            return fail(error, "unreadable number in: " + QString::fromLatin1(line));
    }
    if (headerBases != int(out.bases.size()))
        return fail(error, QStringLiteral("header announces %1 bases, %2 listed")
                               .arg(headerBases)
                               .arg(out.bases.size()));
    for (const auto& trace : out.traces) {
        if (int(trace.size()) != out.points)
            return fail(error, QStringLiteral("a trace of %1 samples, header says %2")
                                   .arg(trace.size())
                                   .arg(out.points));
    }
    return true;
}

bool runDump(const QString& program, const QString& path, const DumpLayout& layout,
             TraceDump& out, QString* error)
{
    // The dump goes to a file, read once the program has ended: a dump of
    // tens of thousands of lines read from a pipe came back cut short once
    // on a loaded machine.
    QTemporaryFile dump;
    if (!dump.open())
        return fail(error, QStringLiteral("no temporary file for the dump"));
    QProcess p;
    p.setStandardOutputFile(dump.fileName());
    p.start(program, {path});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return fail(error, program + QStringLiteral(" did not finish"));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(error, program + QStringLiteral(" refuses the file"));
    return parseDump(dump.readAll(), layout, out, error);
}

} // namespace

bool parseTraceDump(const QByteArray& text, TraceDump& out, QString* error)
{
    return parseDump(text, TRACE_DUMP, out, error);
}

bool runTraceDump(const QString& path, TraceDump& out, QString* error)
{
    return runDump(QStringLiteral("trace_dump"), path, TRACE_DUMP, out, error);
}

bool parseScfDump(const QByteArray& text, TraceDump& out, QString* error)
{
    return parseDump(text, SCF_DUMP, out, error);
}

bool runScfDump(const QString& path, TraceDump& out, QString* error)
{
    return runDump(QStringLiteral("scf_dump"), path, SCF_DUMP, out, error);
}

#include "tracedump.h"

#include <QList>
#include <QProcess>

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

bool parseTraceDump(const QByteArray& text, TraceDump& out, QString* error)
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
            continue;
        }
        const QList<QByteArray> f = fields(line);
        bool ok = true;
        if (section == "[Header]") {
            // format, NPoints, NBases, ...
            const int value = f.value(0).toInt(&ok);
            if (headerLine == 1)
                out.points = value;
            else if (headerLine == 2)
                headerBases = value;
            ++headerLine;
        } else if (section == "[Bases]") {
            if (f.size() != 6 || f[0].size() != 1)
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

bool runTraceDump(const QString& path, TraceDump& out, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("trace_dump"), {path});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return fail(error, QStringLiteral("trace_dump did not finish"));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail(error, QStringLiteral("trace_dump refuses the file"));
    return parseTraceDump(p.readAllStandardOutput(), out, error);
}

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

// A folder of fake browsers that is the whole search path while the object
// lives. Each browser appends one line to a log, "name|pid|argument|...",
// waits for release() when asked to, and exits with the status it was given.
class FakeBrowsers
{
public:
    FakeBrowsers()
        : mOldPath(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(mDir.path()));
    }
    ~FakeBrowsers() { qputenv("PATH", mOldPath); }
    FakeBrowsers(const FakeBrowsers&) = delete;
    FakeBrowsers& operator=(const FakeBrowsers&) = delete;

    bool isValid() const { return mDir.isValid(); }

    bool add(const QString& name, int exitStatus = 0, bool waitForRelease = false,
             bool executable = true)
    {
        QString script = QStringLiteral("#!/bin/sh\nline='%1|'$$\n"
                                        "for a in \"$@\"; do line=\"$line|$a\"; done\n"
                                        "printf '%s\\n' \"$line\" >> '%2'\n")
                             .arg(name, logPath());
        if (waitForRelease)
            script += QStringLiteral("while [ ! -e '%1' ]; do /bin/sleep 0.02; done\n")
                          .arg(releasePath());
        script += QStringLiteral("exit %1\n").arg(exitStatus);
        QFile file(mDir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(script.toLocal8Bit()) < 0)
            return false;
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        return file.setPermissions(permissions);
    }

    // The lines the browsers have written so far.
    QStringList calls() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The process of the n-th call, 0 when there is none yet.
    pid_t pidOfCall(int n) const
    {
        const QStringList lines = calls();
        return n < lines.size() ? pid_t(lines[n].section(QLatin1Char('|'), 1, 1).toInt()) : 0;
    }

    // A call without its process number: "name|argument|...".
    static QString withoutPid(const QString& call)
    {
        return call.section(QLatin1Char('|'), 0, 0) + call.section(QLatin1Char('|'), 2, -1,
                                                                   QString::SectionIncludeLeadingSep);
    }

    // Lets the waiting browsers end.
    void release()
    {
        QFile file(releasePath());
        file.open(QIODevice::WriteOnly);
    }

private:
    QString logPath() const { return mDir.filePath(QStringLiteral("calls.log")); }
    QString releasePath() const { return mDir.filePath(QStringLiteral("release")); }

    QTemporaryDir mDir;
    QByteArray mOldPath;
};

// Whether the process has ended and waits to be collected (it is not collected
// here).
inline bool hasEnded(pid_t pid)
{
    siginfo_t info = {};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Whether the process is stopped (it stays so).
inline bool isStopped(pid_t pid)
{
    siginfo_t info = {};
    return waitid(P_PID, id_t(pid), &info, WSTOPPED | WNOHANG | WNOWAIT) == 0
           && info.si_pid == pid;
}

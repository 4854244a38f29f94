#include "browserlauncher.h"

#include "childexitpipe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <QUrl>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

const char BROWSER_NAMES[BROWSER_COUNT][BROWSER_NAME_LENGTH] = {
    "mozilla", "netscape", "opera", "mozilla-firebird", "firefox",
    "firebird", "atlantis", "galeon", "konqueror",
};

QByteArray browserArgument(const QString& url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QByteArray();
    const QString scheme = parsed.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QByteArray();
    return parsed.toEncoded();
}

BrowserLauncher& BrowserLauncher::instance()
{
    static QPointer<BrowserLauncher> launcher;
    if (!launcher)
        launcher = new BrowserLauncher;
    return *launcher;
}

BrowserLauncher::BrowserLauncher()
    : QObject(QCoreApplication::instance())
{
    Q_ASSERT(parent());
    if (ChildExitPipe::install()) {
        mNotifier = new QSocketNotifier(ChildExitPipe::readEnd(), QSocketNotifier::Read, this);
        connect(mNotifier, &QSocketNotifier::activated, this,
                &BrowserLauncher::collectEndedChildren);
    }
}

BrowserLauncher::~BrowserLauncher() = default;

BrowserLauncher::Result BrowserLauncher::launch(const QString& url, QObject* receiver)
{
    const QByteArray address = browserArgument(url);
    if (address.isEmpty())
        return Refused;
    if (!mNotifier)
        return NotStarted;

    // Everything the child needs is made here: after the fork it only calls
    // execvp and _exit.
    char* arguments[BROWSER_COUNT][3];
    for (int i = 0; i < BROWSER_COUNT; ++i) {
        arguments[i][0] = const_cast<char*>(BROWSER_NAMES[i]);
        arguments[i][1] = const_cast<char*>(address.constData());
        arguments[i][2] = nullptr;
    }

    const pid_t pid = fork();
    if (pid == -1)
        return NotStarted;
    if (pid == 0) {
        for (char** argv : arguments)
            execvp(argv[0], argv);
        _exit(1);
    }
    mChildren.emplace(pid, QPointer<QObject>(receiver));
    return Started;
}

void BrowserLauncher::collectEndedChildren()
{
    // Drained first: a child that ends while the others are looked at writes
    // a new byte and brings the notifier back.
    ChildExitPipe::drain();
    for (auto it = mChildren.begin(); it != mChildren.end();) {
        int status = 0;
        pid_t ended;
        do {
            ended = waitpid(it->first, &status, WNOHANG);
        } while (ended == -1 && errno == EINTR);
        if (ended == 0) {
            ++it;
            continue;
        }
        const QPointer<QObject> receiver = it->second;
        it = mChildren.erase(it);
        // A child ended by a signal, or one that is no longer there to
        // collect, is no failure to report.
        if (ended != -1 && WIFEXITED(status) && WEXITSTATUS(status) != 0 && receiver)
            QCoreApplication::postEvent(receiver, new QEvent(BROWSER_FAILED_EVENT));
    }
}

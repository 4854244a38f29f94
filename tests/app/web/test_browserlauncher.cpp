// Starting web browsers in child processes: which address is handed over,
// which browser starts, and how ended children are collected and reported.

#include "browserfailure.h"
#include "browserlauncher.h"
#include "childexitpipe.h"
#include "constants.h"
#include "fakebrowsers.h"
#include "viewharness.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString URL = QString::fromLatin1(HELP_PAGE_URL);
constexpr int WAIT_MS = 20000;

// Counts the browser-failure events it receives.
class FailureCounter : public QObject
{
public:
    int failures = 0;

    bool event(QEvent* event) override
    {
        if (event->type() != BROWSER_FAILED_EVENT)
            return QObject::event(event);
        ++failures;
        return true;
    }
};

// Stands in for the main window: shows the failure message for the address it
// was last asked for.
class Window : public QObject
{
public:
    QString currentUrl;

    bool event(QEvent* event) override
    {
        return handleBrowserFailure(event, currentUrl) || QObject::event(event);
    }
};

} // namespace

class TestBrowserLauncher : public QObject
{
    Q_OBJECT

private slots:
    void browserArgument_data();
    void browserArgument();
    void refusedAddressStartsNothing();
    void firstBrowserFoundStarts_data();
    void firstBrowserFoundStarts();
    void nonZeroExitIsReported_data();
    void nonZeroExitIsReported();
    void failureMessageNamesTheAddress();
    void goneReceiverHearsNothing();
    void twoChildrenEndingTogether();
    void otherChildrenAreLeftAlone();
    void stoppedChildDoesNotBlock();
    void signalHandlerOnlyWrites();
};

void TestBrowserLauncher::browserArgument_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("argument"); // empty: refused

    // The program's own pages.
    QTest::newRow("help page") << URL << QByteArray(HELP_PAGE_URL);
    QTest::newRow("home page") << HOME_PAGE_URL << QByteArray(HOME_PAGE_URL);
    QTest::newRow("http") << "http://example.org/a?b=c&d=%3E" << QByteArray("http://example.org/a?b=c&d=%3E");
    // What a browser is given is plain ASCII; other characters go as UTF-8,
    // percent-encoded, in place of a lossy 8-bit form.
    QTest::newRow("not ASCII") << QString::fromUtf8("https://example.org/séquence?q=α")
                               << QByteArray("https://example.org/s%C3%A9quence?q=%CE%B1");
    QTest::newRow("space and line break") << "https://example.org/a b\nc"
                                          << QByteArray("https://example.org/a%20b%0Ac");
    QTest::newRow("scheme in capitals") << "HTTPS://Example.org/" << QByteArray("https://example.org/");

    QTest::newRow("option") << "--help" << QByteArray();
    QTest::newRow("option with address") << "-remote openURL(https://example.org/)" << QByteArray();
    QTest::newRow("leading space") << " https://example.org/" << QByteArray();
    QTest::newRow("file") << "file:///etc/passwd" << QByteArray();
    QTest::newRow("javascript") << "javascript:alert(1)" << QByteArray();
    QTest::newRow("ftp") << "ftp://example.org/" << QByteArray();
    QTest::newRow("no host") << "https:///path" << QByteArray();
    QTest::newRow("bad host") << "https://-x.example/" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
}

void TestBrowserLauncher::browserArgument()
{
    QFETCH(QString, url);
    QFETCH(QByteArray, argument);
    QCOMPARE(::browserArgument(url), argument);
}

void TestBrowserLauncher::refusedAddressStartsNothing()
{
    FakeBrowsers browsers;
    QVERIFY(browsers.add(QStringLiteral("mozilla")));
    FailureCounter receiver;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QCOMPARE(launcher.launch(QStringLiteral("--new-window"), &receiver), BrowserLauncher::Refused);
    QCOMPARE(launcher.runningChildren(), 0);
    QTest::qWait(100);
    QCOMPARE(browsers.calls(), QStringList());
    QCOMPARE(receiver.failures, 0);
}

void TestBrowserLauncher::firstBrowserFoundStarts_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("notExecutable");
    QTest::addColumn<QString>("started");

    QTest::newRow("only the ninth") << QStringList{"konqueror"} << QStringList() << "konqueror";
    QTest::newRow("the first of the list") << QStringList{"konqueror", "firefox", "mozilla"}
                                           << QStringList() << "mozilla";
    QTest::newRow("third and ninth") << QStringList{"konqueror", "opera"} << QStringList()
                                     << "opera";
    // A file that cannot be run is passed over like a missing one.
    QTest::newRow("first not executable")
        << QStringList{"galeon"} << QStringList{"mozilla", "netscape"} << "galeon";
    QTest::newRow("not on the list") << QStringList{"chromium", "xdg-open", "konqueror"}
                                     << QStringList() << "konqueror";
}

void TestBrowserLauncher::firstBrowserFoundStarts()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, notExecutable);
    QFETCH(QString, started);

    FakeBrowsers browsers;
    QVERIFY(browsers.isValid());
    for (const QString& name : installed)
        QVERIFY(browsers.add(name));
    for (const QString& name : notExecutable)
        QVERIFY(browsers.add(name, 0, false, false));

    FailureCounter receiver;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QCOMPARE(launcher.launch(URL, &receiver), BrowserLauncher::Started);
    QTRY_COMPARE_WITH_TIMEOUT(launcher.runningChildren(), 0, WAIT_MS);
    QCOMPARE(browsers.calls().size(), 1);
    // The address is the only argument.
    QCOMPARE(FakeBrowsers::withoutPid(browsers.calls().constFirst()), started + "|" + URL);
    QTest::qWait(50);
    QCOMPARE(receiver.failures, 0);
}

void TestBrowserLauncher::nonZeroExitIsReported_data()
{
    QTest::addColumn<int>("exitStatus"); // of the one browser; -1: none is installed
    QTest::addColumn<int>("failures");

    QTest::newRow("none installed") << -1 << 1;
    QTest::newRow("browser exits 3") << 3 << 1;
    QTest::newRow("browser exits 0") << 0 << 0;
}

void TestBrowserLauncher::nonZeroExitIsReported()
{
    QFETCH(int, exitStatus);
    QFETCH(int, failures);

    FakeBrowsers browsers;
    if (exitStatus >= 0)
        QVERIFY(browsers.add(QStringLiteral("firefox"), exitStatus));
    FailureCounter receiver;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QCOMPARE(launcher.launch(URL, &receiver), BrowserLauncher::Started);
    QTRY_COMPARE_WITH_TIMEOUT(launcher.runningChildren(), 0, WAIT_MS);
    QTRY_COMPARE(receiver.failures, failures);
    QTest::qWait(50);
    QCOMPARE(receiver.failures, failures);
    QCOMPARE(browsers.calls().size(), exitStatus >= 0 ? 1 : 0);
}

void TestBrowserLauncher::failureMessageNamesTheAddress()
{
    FakeBrowsers browsers; // none installed
    viewtest::MessageCatcher messages;
    Window window;
    window.currentUrl = URL;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QCOMPARE(launcher.launch(URL, &window), BrowserLauncher::Started);
    QTRY_COMPARE_WITH_TIMEOUT(messages.messages.size(), size_t(1), WAIT_MS);
    QCOMPARE(messages.messages.back(),
             QStringLiteral("Sorry, unable to open your browser.  "
                            "Please use your browser to open the URL:  ")
                 + URL);

    // One message per failed request, naming the address the window gives.
    window.currentUrl = QStringLiteral("https://example.org/");
    QCOMPARE(launcher.launch(URL, &window), BrowserLauncher::Started);
    QTRY_COMPARE_WITH_TIMEOUT(messages.messages.size(), size_t(2), WAIT_MS);
    QVERIFY(messages.messages.back().endsWith(QStringLiteral("URL:  https://example.org/")));

    // Other events pass on, and show nothing.
    QEvent other(QEvent::Type(QEvent::User + 2));
    QVERIFY(!handleBrowserFailure(&other, URL));
    QTest::qWait(50);
    QCOMPARE(messages.messages.size(), size_t(2));
}

void TestBrowserLauncher::goneReceiverHearsNothing()
{
    FakeBrowsers browsers;
    QVERIFY(browsers.add(QStringLiteral("opera"), 5, true));
    auto* receiver = new FailureCounter;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QCOMPARE(launcher.launch(URL, receiver), BrowserLauncher::Started);
    delete receiver;
    browsers.release();
    QTRY_COMPARE_WITH_TIMEOUT(launcher.runningChildren(), 0, WAIT_MS);
    QTest::qWait(50);
}

void TestBrowserLauncher::twoChildrenEndingTogether()
{
    FakeBrowsers browsers;
    QVERIFY(browsers.add(QStringLiteral("netscape"), 3, true));
    FailureCounter receiver;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QCOMPARE(launcher.launch(URL, &receiver), BrowserLauncher::Started);
    QCOMPARE(launcher.launch(URL, &receiver), BrowserLauncher::Started);
    QCOMPARE(launcher.runningChildren(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(browsers.calls().size(), 2, WAIT_MS);
    const pid_t first = browsers.pidOfCall(0);
    const pid_t second = browsers.pidOfCall(1);

    // Both end while the event loop does not run, so nothing collects them
    // yet; the signals of children that end together may come as one, so one
    // byte is left to wake the loop.
    browsers.release();
    QDeadlineTimer deadline(WAIT_MS);
    while (!(hasEnded(first) && hasEnded(second)) && !deadline.hasExpired())
        usleep(10000);
    QVERIFY(hasEnded(first) && hasEnded(second));
    ChildExitPipe::drain();
    QCOMPARE(raise(SIGCHLD), 0);

    QTRY_COMPARE_WITH_TIMEOUT(launcher.runningChildren(), 0, WAIT_MS);
    QTRY_COMPARE(receiver.failures, 2);
    QTest::qWait(100);
    QCOMPARE(receiver.failures, 2);
    // No child is left to collect, not even a zombie.
    int status = 0;
    errno = 0;
    QCOMPARE(waitpid(-1, &status, WNOHANG), pid_t(-1));
    QCOMPARE(errno, ECHILD);
}

void TestBrowserLauncher::otherChildrenAreLeftAlone()
{
    const pid_t own = fork();
    QVERIFY(own != -1);
    if (own == 0)
        _exit(7);

    FakeBrowsers browsers; // none: the browser child ends with status 1
    FailureCounter receiver;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(own), WAIT_MS);
    QCOMPARE(launcher.launch(URL, &receiver), BrowserLauncher::Started);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.failures, 1, WAIT_MS);
    QCOMPARE(launcher.runningChildren(), 0);

    // The program's other child is still there to be collected by its owner.
    int status = 0;
    QCOMPARE(waitpid(own, &status, WNOHANG), own);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 7);
}

void TestBrowserLauncher::stoppedChildDoesNotBlock()
{
    FakeBrowsers browsers;
    QVERIFY(browsers.add(QStringLiteral("mozilla"), 0, true));
    FailureCounter receiver;
    BrowserLauncher& launcher = BrowserLauncher::instance();
    QCOMPARE(launcher.launch(URL, &receiver), BrowserLauncher::Started);
    QTRY_COMPARE_WITH_TIMEOUT(browsers.calls().size(), 1, WAIT_MS);
    const pid_t stopped = browsers.pidOfCall(0);
    QCOMPARE(kill(stopped, SIGSTOP), 0);
    QTRY_VERIFY_WITH_TIMEOUT(isStopped(stopped), WAIT_MS);

    // Another child ends and is collected while the stopped one is looked at,
    // and the event loop goes on answering.
    FakeBrowsers failing; // none: status 1
    QCOMPARE(launcher.launch(URL, &receiver), BrowserLauncher::Started);
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
    timer.start(5);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.failures, 1, WAIT_MS);
    QCOMPARE(launcher.runningChildren(), 1);
    QTRY_VERIFY(ticks >= 3);

    // Ended by a signal: collected, and no failure.
    QCOMPARE(kill(stopped, SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(launcher.runningChildren(), 0, WAIT_MS);
    QTest::qWait(50);
    QCOMPARE(receiver.failures, 1);
}

void TestBrowserLauncher::signalHandlerOnlyWrites()
{
    BrowserLauncher::instance();
    QVERIFY(ChildExitPipe::install());

    struct sigaction action = {};
    QCOMPARE(sigaction(SIGCHLD, nullptr, &action), 0);
    QVERIFY(action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
    QVERIFY(action.sa_flags & SA_RESTART);
    QVERIFY(action.sa_flags & SA_NOCLDSTOP);

    for (int end : {ChildExitPipe::readEnd(), ChildExitPipe::writeEnd()}) {
        QVERIFY(end >= 0);
        QVERIFY(fcntl(end, F_GETFD) & FD_CLOEXEC);
        QVERIFY(fcntl(end, F_GETFL) & O_NONBLOCK);
    }

    // With the pipe full the handler's write fails; errno stays as it was and
    // nothing blocks.
    const char byte = 0;
    while (write(ChildExitPipe::writeEnd(), &byte, 1) == 1) {
    }
    QCOMPARE(errno, EAGAIN);
    errno = EDOM;
    QCOMPARE(raise(SIGCHLD), 0);
    QCOMPARE(errno, EDOM);
    ChildExitPipe::drain();
    char spare;
    QCOMPARE(read(ChildExitPipe::readEnd(), &spare, 1), ssize_t(-1));
    QCOMPARE(errno, EAGAIN);
}

QTEST_MAIN(TestBrowserLauncher)
#include "test_browserlauncher.moc"

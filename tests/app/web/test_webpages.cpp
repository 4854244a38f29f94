// The main window's web pages: the help and home pages in the browser, and
// the message that names the address when no browser could show it.

#include "browserlauncher.h"
#include "constants.h"
#include "fakebrowsers.h"
#include "viewharness.h"
#include "webpages.h"

#include <QTest>

namespace {

constexpr int WAIT_MS = 20000;

// Stands in for the main window: passes its events to the web pages first.
class Window : public QObject
{
public:
    Window()
        : pages(this)
    {
    }

    bool event(QEvent* event) override { return pages.handleEvent(event) || QObject::event(event); }

    WebPages pages;
};

const QString HELP = QString::fromLatin1(HELP_PAGE_URL);
const QString HOME = QString::fromLatin1(HOME_PAGE_URL);

} // namespace

class TestWebPages : public QObject
{
    Q_OBJECT

private slots:
    void helpAndHomePages_data();
    void helpAndHomePages();
    void failureNamesTheLastPageAskedFor();
    void otherEventsPassOn();
};

void TestWebPages::helpAndHomePages_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("url");

    QTest::newRow("help") << true << HELP;
    QTest::newRow("home") << false << HOME;
}

void TestWebPages::helpAndHomePages()
{
    QFETCH(bool, help);
    QFETCH(QString, url);

    QVERIFY(url.startsWith(QLatin1String("https://")));
    FakeBrowsers browsers;
    QVERIFY(browsers.add(QStringLiteral("konqueror")));
    viewtest::MessageCatcher messages;
    Window window;
    QVERIFY(window.pages.currentUrl().isEmpty());
    if (help)
        window.pages.onHelpActionSelected();
    else
        window.pages.onLogoButtonClicked();
    QCOMPARE(window.pages.currentUrl(), url);

    QTRY_COMPARE_WITH_TIMEOUT(BrowserLauncher::instance().runningChildren(), 0, WAIT_MS);
    QCOMPARE(browsers.calls().size(), 1);
    QCOMPARE(FakeBrowsers::withoutPid(browsers.calls().constFirst()), "konqueror|" + url);
    QTest::qWait(50);
    QVERIFY(messages.messages.empty());
}

void TestWebPages::failureNamesTheLastPageAskedFor()
{
    FakeBrowsers browsers; // none installed
    viewtest::MessageCatcher messages;
    Window window;
    const QString message = QStringLiteral("Sorry, unable to open your browser.  "
                                           "Please use your brower to open the URL:  ");

    window.pages.onHelpActionSelected();
    QTRY_COMPARE_WITH_TIMEOUT(messages.messages.size(), size_t(1), WAIT_MS);
    QCOMPARE(messages.messages.back(), message + HELP);

    // goToUrl does not remember its address: the message still names the help
    // page. One message per failed request.
    window.pages.goToUrl(QStringLiteral("https://example.org/other"));
    QTRY_COMPARE_WITH_TIMEOUT(messages.messages.size(), size_t(2), WAIT_MS);
    QCOMPARE(messages.messages.back(), message + HELP);

    window.pages.onLogoButtonClicked();
    QTRY_COMPARE_WITH_TIMEOUT(messages.messages.size(), size_t(3), WAIT_MS);
    QCOMPARE(messages.messages.back(), message + HOME);
    QTest::qWait(50);
    QCOMPARE(messages.messages.size(), size_t(3));
}

void TestWebPages::otherEventsPassOn()
{
    viewtest::MessageCatcher messages;
    WebPages pages(nullptr);
    QEvent other(QEvent::Type(QEvent::User + 2));
    QVERIFY(!pages.handleEvent(&other));
    QVERIFY(messages.messages.empty());
}

QTEST_MAIN(TestWebPages)
#include "test_webpages.moc"

// The main window's help, home-page and About commands: the browser each
// starts, the message when none starts, and the About box.

#include "aboutbox.h"
#include "browserlauncher.h"
#include "constants.h"
#include "displaypage.h"
#include "fakebrowsers.h"
#include "licensebox.h"
#include "stripharness.h"
#include "windowtesting.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using windowtest::Answers;
using windowtest::TestWindow;

namespace {

// Bounds each QTRY wait; a check passes as soon as its condition holds, so this only limits how
// long a failing run waits.
constexpr int WAIT_MS = 20000;
const QString HELP = QString::fromLatin1(HELP_PAGE_URL);
const QString HOME = QString::fromLatin1(HOME_PAGE_URL);
// Each failure message is this prefix followed directly by the address.
const QString MESSAGE = QStringLiteral("Sorry, unable to open your browser.  "
                                       "Please use your browser to open the URL:  ");

} // namespace

class TestWindowWebPages : public QObject
{
    Q_OBJECT

private slots:
    void helpAndHomePages_data();
    void helpAndHomePages();
    void messageNamesTheLastPageAskedFor();
    void aboutBox();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestWindowWebPages::helpAndHomePages_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("url");

    QTest::newRow("online help") << true << HELP;
    QTest::newRow("maker's web site") << false << HOME;
}

void TestWindowWebPages::helpAndHomePages()
{
    QFETCH(bool, help);
    QFETCH(QString, url);

    FakeBrowsers browsers;
    QVERIFY(browsers.add(QStringLiteral("konqueror")));
    Answers answers;
    TestWindow window;
    QVERIFY(window.currentUrl().isEmpty());
    (help ? window.helpTopicsAction : window.dovrentaAction)->trigger();
    QCOMPARE(window.currentUrl(), url);

    // With no children left, the fake browser has written its call before calls() is read.
    QTRY_COMPARE_WITH_TIMEOUT(BrowserLauncher::instance().runningChildren(), 0, WAIT_MS);
    QCOMPARE(browsers.calls().size(), 1);
    QCOMPARE(FakeBrowsers::withoutPid(browsers.calls().constFirst()), "konqueror|" + url);
    // A short pause lets a queued failure message arrive, so the empty check would see it.
    QTest::qWait(50);
    QVERIFY(answers.messages.isEmpty());
}

void TestWindowWebPages::messageNamesTheLastPageAskedFor()
{
    FakeBrowsers browsers; // none installed
    Answers answers;
    TestWindow window;

    window.helpTopicsAction->trigger();
    // With no browser installed, each request gives exactly one message.
    QTRY_COMPARE_WITH_TIMEOUT(answers.messages.size(), 1, WAIT_MS);
    QCOMPARE(answers.messages.back(), MESSAGE + HELP);

    // The display page's logo goes to the home page without making it the
    // address of the message.
    window.displayPageStandard1->onLogoBtnClicked();
    QTRY_COMPARE_WITH_TIMEOUT(answers.messages.size(), 2, WAIT_MS);
    QCOMPARE(answers.messages.back(), MESSAGE + HELP);

    window.dovrentaAction->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(answers.messages.size(), 3, WAIT_MS);
    QCOMPARE(answers.messages.back(), MESSAGE + HOME);
    QTest::qWait(50);
    QCOMPARE(answers.messages.size(), 3);
}

void TestWindowWebPages::aboutBox()
{
    TestWindow window;
    QStringList shown;
    // Each InfoBox goes through this handler: it records the title, and a click on the About box's
    // license button shows the second box through the same handler, whose parent must be the About
    // box.
    InfoBox::Seam::setHandler([&](InfoBox& box) {
        shown.append(box.windowTitle());
        if (auto* about = qobject_cast<AboutBox*>(&box)) {
            // On failure QCOMPARE returns from its enclosing function, so it sits in a void lambda
            // inside this handler, which returns an int.
            [&] {
                QCOMPARE(about->parentWidget(), &window);
                QCOMPARE(about->mFont, *window.appFont());
            }();
            QTest::mouseClick(about->mLicenseButton, Qt::LeftButton);
        } else {
            [&] { QCOMPARE(box.parentWidget()->windowTitle(), QStringLiteral("About Morvane")); }();
        }
        return int(QDialog::Accepted);
    });
    window.helpAboutAction->trigger();
    // Clearing the handler stops later boxes from being caught.
    InfoBox::Seam::setHandler({});
    // The license title comes second because its box is shown from within the About box's handler
    // call.
    QCOMPARE(shown, (QStringList{"About Morvane", "License Agreement"}));
}

QTEST_MAIN(TestWindowWebPages)
#include "test_windowwebpages.moc"

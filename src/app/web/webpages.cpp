/*
 * Opens the help and home pages through the shared browser launcher and, when the window forwards
 * a failure event, names the last of those two addresses in a warning box.
 */
#include "webpages.h"

#include "browserlauncher.h"
#include "constants.h"
#include "errordlog.h"

#include <QEvent>

QString browserFailureMessage(const QString& url)
{
    return QStringLiteral("Sorry, unable to open your browser.  ")
           + QStringLiteral("Please use your brower to open the URL:  ") + url;
}

WebPages::WebPages(QObject* window)
    : mWindow(window)
{
}

void WebPages::goToUrl(const QString& url)
{
    // The launch result is dropped; only a later failure event, posted to the window, reports that
    // no browser could show the page.
    BrowserLauncher::instance().launch(url, mWindow);
}

void WebPages::onHelpActionSelected()
{
    mCurrentUrl = QString::fromLatin1(HELP_PAGE_URL);
    goToUrl(mCurrentUrl);
}

void WebPages::onLogoButtonClicked()
{
    mCurrentUrl = QString::fromLatin1(HOME_PAGE_URL);
    goToUrl(mCurrentUrl);
}

bool WebPages::handleEvent(QEvent* event)
{
    if (event->type() != BROWSER_FAILED_EVENT)
        return false;
    ErrorDlog(browserFailureMessage(currentUrl())).exec();
    return true;
}

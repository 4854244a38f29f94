/*
 * Shows the browser-failure warning for a given address when the event is the launcher's failure
 * event, and leaves every other event to the caller.
 */
#include "browserfailure.h"

#include "browserlauncher.h"
#include "errordlog.h"

#include <QEvent>
#include <QString>

QString browserFailureMessage(const QString& url)
{
    return QStringLiteral("Sorry, unable to open your browser.  ")
           + QStringLiteral("Please use your browser to open the URL:  ") + url;
}

bool handleBrowserFailure(QEvent* event, const QString& url)
{
    if (event->type() != BROWSER_FAILED_EVENT)
        return false;
    ErrorDlog(browserFailureMessage(url)).exec();
    return true;
}

#pragma once

#include <QString>

class QEvent;
class QObject;

// The message shown when no browser could show the address.
QString browserFailureMessage(const QString& url);

// What the main window does with web pages: the help page and the maker's
// home page open in an external browser, and a browser child that fails is
// reported in the warning box with the address last asked for by one of the
// two. The window forwards its slots and its events here.
class WebPages
{
public:
    // window receives the browser-failure events and passes them to
    // handleEvent().
    explicit WebPages(QObject* window);

    // Starts a browser for the address and returns at once. The address is
    // not remembered: the failure message names currentUrl().
    void goToUrl(const QString& url);
    // Remember the help page's or the home page's address, then go there.
    void onHelpActionSelected();
    void onLogoButtonClicked();
    QString currentUrl() const { return mCurrentUrl; }

    // For a browser-failure event: shows the message naming currentUrl() and
    // returns true. Any other event: false, untouched.
    bool handleEvent(QEvent* event);

private:
    QObject* mWindow;
    QString mCurrentUrl;
};

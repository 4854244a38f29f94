#pragma once

class QEvent;
class QString;

// The message shown when no browser could show the address.
QString browserFailureMessage(const QString& url);

// For a browser-failure event (BROWSER_FAILED_EVENT): shows the message
// naming url in the warning box and returns true. Any other event: false,
// and nothing is shown. The main window calls it first in its event handler,
// with the address last asked for by its help or home-page command.
bool handleBrowserFailure(QEvent* event, const QString& url);

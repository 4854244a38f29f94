#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <map>
#include <sys/types.h>

class QByteArray;
class QSocketNotifier;
class QString;

// The browsers tried, in this order, each looked up on the search path.
inline constexpr int BROWSER_COUNT = 9;
inline constexpr int BROWSER_NAME_LENGTH = 100;
extern const char BROWSER_NAMES[BROWSER_COUNT][BROWSER_NAME_LENGTH];

// Posted to the receiver of a launch whose browser child ended with a
// non-zero exit status.
inline constexpr QEvent::Type BROWSER_FAILED_EVENT = QEvent::Type(QEvent::User + 1);

// The address as it is handed to a browser: its fully encoded ASCII form.
// Empty, and nothing may be launched, unless it is an http or https address
// with a host; so the argument always begins with the scheme and can never be
// taken for an option.
QByteArray browserArgument(const QString& url);

// Starts web browsers in child processes and collects their ends. A child
// tries the browsers one after another with the address as the only argument
// and ends with status 1 when none starts. There is one launcher while the
// application object lives.
class BrowserLauncher : public QObject
{
    Q_OBJECT

public:
    enum Result {
        Started,
        Refused,   // not an address a browser is given
        NotStarted // no child process could be made
    };

    // The launcher of this application; needs the application object.
    static BrowserLauncher& instance();

    // Starts a child for the address and returns at once. When the child ends
    // with a non-zero status, a BROWSER_FAILED_EVENT is posted to receiver
    // (unless it is gone by then).
    Result launch(const QString& url, QObject* receiver);

    // The children started here that have not been collected yet.
    int runningChildren() const { return int(mChildren.size()); }

private:
    BrowserLauncher();
    ~BrowserLauncher() override;

    // Collects, without waiting, every child of this launcher that has ended,
    // each once; children that run or are stopped stay.
    void collectEndedChildren();

    QSocketNotifier* mNotifier = nullptr;
    std::map<pid_t, QPointer<QObject>> mChildren;
};

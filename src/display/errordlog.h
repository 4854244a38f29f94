#pragma once

#include <QMessageBox>

#include <functional>

class QString;

// The one message box through which every error and refusal reaches the
// user: caption "Morvane", a warning icon and one OK button, the default.
// Callers make it on the stack with the text, run exec() and let it go.
//
// While a message sink is set, exec() hands the text to the sink and returns
// at once instead of running a modal loop, so that tests can read what would
// be shown.
class ErrorDlog : public QMessageBox
{
public:
    using MessageSink = std::function<void(const QString& text)>;

    explicit ErrorDlog(const QString& text);
    ~ErrorDlog() override;

    int exec() override;

    // Sets (or, with an empty function, removes) the sink for every box.
    static void setMessageSink(MessageSink sink);
};

/*
 * Builds the warning box and, while a process-wide sink is set, routes its text there instead of
 * running a modal loop.
 */
#include "errordlog.h"

#include <QString>

namespace {

ErrorDlog::MessageSink& messageSink()
{
    static ErrorDlog::MessageSink sink;
    return sink;
}

} // namespace

ErrorDlog::ErrorDlog(const QString& text)
    : QMessageBox(QMessageBox::Warning, QStringLiteral("Morvane"), text, QMessageBox::Ok)
{
    setDefaultButton(QMessageBox::Ok);
    setModal(true);
}

ErrorDlog::~ErrorDlog() = default;

int ErrorDlog::exec()
{
    // The sink is read at each exec, so setting or clearing it also affects boxes made earlier.
    if (const MessageSink& sink = messageSink()) {
        sink(text());
        return QMessageBox::Ok;
    }
    return QMessageBox::exec();
}

void ErrorDlog::setMessageSink(MessageSink sink)
{
    messageSink() = std::move(sink);
}

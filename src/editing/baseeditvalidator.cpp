#include "baseeditvalidator.h"

#include "constants.h"

#include <QString>

#include <cstring>

namespace {

// The text upper-cased, or an empty text when it holds anything but ASCII
// (some letters outside it upper-case to an accepted one).
QByteArray asciiUpper(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 127)
            return QByteArray();
    }
    return text.toLatin1().toUpper();
}

} // namespace

BaseEditValidator::BaseEditValidator(QObject* parent) : QValidator(parent) {}

BaseEditValidator::~BaseEditValidator() = default;

QValidator::State BaseEditValidator::validate(QString& text, int& pos) const
{
    if (pos == 0)
        return Intermediate;
    if (pos != 1)
        return Invalid;
    const QByteArray upper = asciiUpper(text);
    if (upper.isEmpty())
        return Invalid;
    return QByteArray(VALID_BASES).count(upper) == 1 ? Acceptable : Invalid;
}

bool isAcceptedBaseLetter(QChar c)
{
    const QByteArray upper = asciiUpper(QString(c));
    return upper.size() == 1 && std::strchr(VALID_BASES, upper.at(0)) != nullptr;
}

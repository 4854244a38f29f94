#pragma once

#include <QString>

#include <exception>

// The message shown when writing a file failed: the file-error message with
// the file's name and, when the system gave one, its reason.
QString fileWriteErrorMessage(const QString& fileName, const QString& reason);

// The message for an exception that ended a save of the named file. Write
// failures get the file-error message with the system's reason; the reader
// and writer exceptions their fixed messages, told apart by their text; an
// allocation failure by its type.
QString saveErrorMessage(const std::exception& error, const QString& fileName);

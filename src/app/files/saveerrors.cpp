/*
 * Turns an exception that ended a save into the text of its error dialog. An allocation failure
 * and a FileWriteException are recognised by type; the other reader and writer exceptions are
 * recognised by comparing what() with the text of a default-built instance of each.
 */
#include "saveerrors.h"

#include "exceptions.h"

#include <cstring>
#include <new>

QString fileWriteErrorMessage(const QString& fileName, const QString& reason)
{
    QString message = QStringLiteral("File error.\n\nUnable to write to file ") + fileName;
    // An empty reason leaves out the blank line as well as the reason.
    if (!reason.isEmpty())
        message += QStringLiteral("\n\n") + reason;
    return message;
}

QString saveErrorMessage(const std::exception& error, const QString& fileName)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Out of Memory Error.\n\nCannot save trace.");
    if (const auto* write = dynamic_cast<const FileWriteException*>(&error))
        return fileWriteErrorMessage(fileName, QString::fromStdString(write->reason()));

    // The table is built once, on the first call. Matching is by text alone, so an exception whose
    // what() differs from the default text gets "Unknown Error", and when two entries share a text
    // the first one wins.
    static const struct
    {
        const char* what;
        const char* message;
    } byText[] = {
        {OriginFileException().what(), "Couldn't open original data file for copying or parsing."},
        {InvalidChromatException().what(), "Bad Data Error.\n\nCannot parse original data file."},
        {UnexpectedDataTypeException().what(), "Unexpected Data Type Error.\n\nPlease contact Dovrenta."},
        {DataAccessException().what(), "Data access exception.\n\nCannot parse original data file."},
    };
    for (const auto& entry : byText) {
        if (std::strcmp(error.what(), entry.what) == 0)
            return QString::fromLatin1(entry.message);
    }
    return QStringLiteral("Unknown Error.\n\nCannot copy original data file.");
}

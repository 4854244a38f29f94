/*
 * Saving runs through saveChromatFile, which builds a writer for the format string and hands it to
 * writeChromatFile; only after a successful write does it report the save, clear the undo stack
 * and ask the host to refresh. fileSave falls back to fileSaveAs until the host records that a
 * save has written under the document's own name. fileSaveAs changes the remembered directory, the
 * document's name and format entries and the window title only once the write has succeeded. Any
 * exception from building or running the writer is shown in an error dialog and turned into a
 * false result.
 */
#include "savecommands.h"

#include "abiwriter.h"
#include "errordlog.h"
#include "exceptions.h"
#include "filecommandhost.h"
#include "filenotices.h"
#include "filetypes.h"
#include "saveerrors.h"
#include "scfwriter.h"
#include "tracedata.h"
#include "userdialogs.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QUndoStack>

#include <memory>

namespace SaveCommands {

namespace {

// Only the SCF and ABIF type strings have writers, and only the ABIF writer is told whether the
// trace was edited. Any other format throws FileWriteException, which saveChromatFile catches and
// shows as a file error with the format in the reason.
std::unique_ptr<ChromatWriter> makeWriter(TraceData* data, const QByteArray& format, bool edited)
{
    if (format == FILE_TYPE_SCF)
        return std::make_unique<ScfWriter>(data);
    if (format == FILE_TYPE_ABIF)
        return std::make_unique<AbiWriter>(data, edited);
    throw FileWriteException("No writer for the format " + format.toStdString());
}

} // namespace

bool fileSave(FileCommandHost& host)
{
    TraceData* data = host.traceData();
    if (!data)
        return false;
    // The stored format is turned into Latin-1 bytes because makeWriter compares it with the
    // byte-string type constants.
    const bool saved = host.savedUnderOwnName()
                           ? saveChromatFile(host, data->mInfo[INFO_FILENAME].value,
                                             data->mInfo[INFO_FORMAT].value.toLatin1())
                           : fileSaveAs(host);
    // The flag is set only after a write, so a cancelled or failed Save As leaves the next Save
    // asking for a name again.
    if (saved)
        host.setSavedUnderOwnName(true);
    return saved;
}

bool fileSaveAs(FileCommandHost& host)
{
    TraceData* data = host.traceData();
    if (!data)
        return false;
    // An ABIF document starts on the ABI filter and is offered both filters; any other document is
    // offered SCF alone.
    const bool fromAbif = data->mInfo[INFO_FORMAT].value == QLatin1String(FILE_TYPE_ABIF);
    QString selectedFilter = QLatin1String(fromAbif ? ABI_FILTER : SCF_FILTER);

    UserDialogs::FileRequest request;
    request.kind = UserDialogs::FileRequest::Save;
    request.parent = host.hostWindow();
    request.caption = QStringLiteral("Save Sequence File As");
    request.startPath = proposedName(host.lastDir(), host.chromatBaseName());
    request.filter = fromAbif ? QStringLiteral("%1;;%2").arg(ABI_FILTER, SCF_FILTER)
                              : QString::fromLatin1(SCF_FILTER);
    request.selectedFilter = &selectedFilter;
    const QString chosen = UserDialogs::chooseFile(request);
    if (chosen.isEmpty())
        return false;

    // ABIF only when the document came from ABIF and the ABI filter stayed selected; every other
    // case writes SCF.
    const QByteArray format =
        fromAbif && selectedFilter == QLatin1String(ABI_FILTER) ? FILE_TYPE_ABIF : FILE_TYPE_SCF;
    const QString name = withSaveExtension(chosen, format);
    // The overwrite question is asked about the name after the extension is added: "run" saved
    // with the ABI filter asks about "run.ab1".
    if (!confirmOverwrite(host.hostWindow(), name) || !saveChromatFile(host, name, format))
        return false;

    host.setLastDir(QFileInfo(name).path());
    data->mInfo[INFO_FILENAME].value = name;
    data->mInfo[INFO_FORMAT].value = QString::fromLatin1(format);
    host.hostWindow()->setWindowTitle(QStringLiteral("Morvane - ") + QFileInfo(name).fileName());
    return true;
}

bool saveChromatFile(FileCommandHost& host, const QString& fileName, const QByteArray& format)
{
    TraceData* data = host.traceData();
    if (!data)
        return false;
    QUndoStack* undoStack = host.undoStack();
    try {
        // Without an undo stack the trace counts as edited, so the ABIF writer rewrites the calls.
        const bool edited = !undoStack || !undoStack->isClean();
        const std::unique_ptr<ChromatWriter> writer = makeWriter(data, format, edited);
        writeChromatFile(*writer, fileName);
    } catch (const std::exception& e) {
        ErrorDlog(saveErrorMessage(e, fileName)).exec();
        return false;
    }
    reportSaved(host.hostWindow(), fileName);
    // The undo history is cleared only after a successful write, so a failed save keeps it.
    if (undoStack)
        undoStack->clear();
    host.refreshAfterSave();
    return true;
}

QString proposedName(const QString& lastDir, const QString& baseName)
{
    // Dots become underscores so the proposal carries no extension: "/data" and "run.1" give
    // "/data/run_1_copy".
    QString base = baseName;
    base.replace(QLatin1Char('.'), QLatin1Char('_'));
    return lastDir + QLatin1Char('/') + base + QStringLiteral("_copy");
}

QString withSaveExtension(const QString& name, const QByteArray& format)
{
    const bool scf = format == FILE_TYPE_SCF;
    const QStringList kept = scf ? QStringList{QStringLiteral(".scf")}
                                 : QStringList{QStringLiteral(".abi"), QStringLiteral(".abd"),
                                               QStringLiteral(".ab1")};
    // The check ignores case, so "trace.AB1" is kept as it is; "trace.scf" saved as ABIF becomes
    // "trace.scf.ab1".
    for (const QString& extension : kept) {
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return name;
    }
    return name + (scf ? QStringLiteral(".scf") : QStringLiteral(".ab1"));
}

} // namespace SaveCommands

/*
 * The export takes the document, the shown direction and the base name from the host, asks for a
 * target name, and writes the text built by fastaText through saveFileContents. A failure is
 * reported with saveErrorMessage, as a save failure is. The remembered directory and the
 * status-bar report change only after a successful write.
 */
#include "sequenceexport.h"

#include "constants.h"
#include "errordlog.h"
#include "filecommandhost.h"
#include "filenotices.h"
#include "saveerrors.h"
#include "savefile.h"
#include "tracedata.h"
#include "userdialogs.h"

#include <QFileInfo>
#include <QMainWindow>

namespace SequenceExport {

namespace {

constexpr int LINE_LENGTH = 50;

} // namespace

QByteArray fastaText(const QString& baseName, const QByteArray& bases, bool reverseComplement)
{
    QByteArray sequence = bases;
    // Deleted bases are removed before the text is split, so every full line holds 50 kept bases.
    sequence.replace(QByteArray(1, DELETED_BASE), QByteArray());

    QByteArray text = '>' + baseName.toUtf8();
    if (reverseComplement)
        text += " Reverse Complement";
    text += '\n';
    // One line feed per 50 bases plus one covers the last part line; 120 bases reserve 120 + 2 + 1
    // bytes.
    text.reserve(text.size() + sequence.size() + sequence.size() / LINE_LENGTH + 1);
    // With 120 bases the lines start at 0, 50 and 100 and hold 50, 50 and 20 bases.
    for (qsizetype at = 0; at < sequence.size(); at += LINE_LENGTH)
        text += sequence.mid(at, LINE_LENGTH) + '\n';
    return text;
}

void fileExportSequence(FileCommandHost& host)
{
    const TraceData* data = host.traceData();
    if (!data)
        return;
    // Any direction other than 0 counts as the reverse complement; it chooses mReverseBases, the
    // "_rc" proposal and the header suffix.
    const bool reverse = host.direction() != 0;
    const QString baseName = host.chromatBaseName();

    UserDialogs::FileRequest request;
    request.kind = UserDialogs::FileRequest::Save;
    request.parent = host.hostWindow();
    request.caption = QStringLiteral("Save Sequence Text File As");
    request.startPath = host.lastDir() + QLatin1Char('/') + baseName
                        + (reverse ? QStringLiteral("_rc") : QString()) + QStringLiteral(".seq");
    request.filter = QStringLiteral("Sequence (*.seq)");
    const QString name = UserDialogs::chooseFile(request);
    if (name.isEmpty() || !confirmOverwrite(host.hostWindow(), name))
        return;

    try {
        saveFileContents(name, fastaText(baseName, reverse ? data->mReverseBases : data->mBases,
                                         reverse));
    } catch (const std::exception& e) {
        ErrorDlog(saveErrorMessage(e, name)).exec();
        return;
    }
    reportSaved(host.hostWindow(), name);
    host.setLastDir(QFileInfo(name).path());
}

} // namespace SequenceExport

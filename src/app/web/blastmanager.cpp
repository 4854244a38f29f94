/*
 * Opens a BLAST web page for the loaded trace. Each slot names a search program. openBlastPage
 * joins the service address, those program parameters and the query from buildQuery into a URL and
 * hands it to the application's URL opener. The query is a header line with the base name, then
 * the bases of the shown strand or of the selection. Nothing happens without a window widget, an
 * edit manager or trace data.
 */
#include "blastmanager.h"

#include "appservices.h"
#include "constants.h"
#include "editmanager.h"
#include "selectiondata.h"
#include "tracedata.h"

#include <QUrl>
#include <QWidget>

// The widget is taken once here; a null appWindow leaves it null, and openBlastPage then does
// nothing.
BlastManager::BlastManager(AppServices* appWindow, EditManager* editManager)
    : mAppWindow(appWindow),
      mAppWindowWidget(appWindow ? appWindow->mainWindowWidget() : nullptr),
      mEditManager(editManager)
{
}

BlastManager::~BlastManager() = default;

void BlastManager::onBlastN()
{
    openBlastPage("PAGE=Nucleotides&PROGRAM=blastn");
}

void BlastManager::onBlastX()
{
    openBlastPage("PAGE=Translations&PROGRAM=blastx");
}

void BlastManager::onTBlastX()
{
    openBlastPage("PAGE=Translations&PROGRAM=tblastx");
}

void BlastManager::onMegaBlast()
{
    openBlastPage("PAGE=MegaBlast");
}

void BlastManager::openBlastPage(const char* programParameters)
{
    // Without a window or an edit manager there is nowhere to send the page, so it returns
    // quietly.
    if (!mAppWindowWidget || !mEditManager)
        return;
    const TraceData* data = mEditManager->traceData();
    if (!data)
        return;
    const QString url = QLatin1String(BLAST_SERVICE_URL)
                        + QLatin1String("/blast/Blast.cgi?CMD=Web&")
                        + QLatin1String(programParameters) + QLatin1String("&QUERY=")
                        + buildQuery(mAppWindow->chromatBaseName(), *data,
                                     mEditManager->selection(), mEditManager->direction());
    mAppWindow->goToUrl(url);
}

QString BlastManager::buildQuery(const QString& baseName, const TraceData& data,
                                 const SelectionData& selection, int direction)
{
    // The header starts with an encoded '>'; the base name is percent-encoded so that spaces or
    // '&' in it cannot break the query.
    QString query = QStringLiteral("%3E") + QString::fromLatin1(QUrl::toPercentEncoding(baseName));
    if (direction == 1)
        query += QStringLiteral("%20Reverse%20Complement");
    query += QStringLiteral("%0a");

    const QByteArray& shown = direction == 1 ? data.mReverseBases : data.mBases;
    QByteArray bases = shown;
    if (!selection.isEmpty()) {
        // A range counts lowBase to highBase inclusive, e.g. low 10 and high 14 give 5 bases; any
        // other selection gives one base.
        const int count = selection.isRange() ? selection.highBase() - selection.lowBase() + 1 : 1;
        // In the reverse complement the first base on screen is the higher
        // position; the reversed string holds it at the mirrored index.
        const int start = direction == 1 ? int(data.mBases.size()) - 1 - selection.firstBase
                                         : selection.firstBase;
        // With 100 bases, firstBase 10 on the reverse strand starts at index 89. mid stops at the
        // string's end, so a selection running past it yields fewer bases.
        bases = shown.mid(start, count);
    }
    // Deleted bases are removed after the cut, so the count includes them and the query can hold
    // fewer bases than were selected.
    bases.replace(DELETED_BASE, QByteArray());
    // The bases are the file's own text: whatever they hold ('#', '&', '%',
    // '+') must reach the service as typed, not end or alter the query.
    return query + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(bases)));
}

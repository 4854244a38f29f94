#include "blastmanager.h"

#include "appservices.h"
#include "constants.h"
#include "tracedata.h"

#include <QUrl>
#include <QWidget>

#include <cstdlib>

BlastManager::BlastManager(AppServices* appWindow, QObject* editManager,
                           EditStateReader readEditState)
    : mAppWindow(appWindow),
      mAppWindowWidget(appWindow ? appWindow->mainWindowWidget() : nullptr),
      mEditManager(editManager),
      mReadEditState(std::move(readEditState))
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
    if (!mAppWindowWidget || !mEditManager || !mReadEditState)
        return;
    const EditState state = mReadEditState();
    if (!state.traceData)
        return;
    const QString url = QLatin1String(BLAST_SERVICE_URL)
                        + QLatin1String("/blast/Blast.cgi?CMD=Web&")
                        + QLatin1String(programParameters) + QLatin1String("&QUERY=")
                        + buildQuery(mAppWindow->chromatBaseName(), state);
    mAppWindow->goToUrl(url);
}

QString BlastManager::buildQuery(const QString& baseName, const EditState& state)
{
    const TraceData& data = *state.traceData;
    QString query = QStringLiteral("%3E") + QString::fromLatin1(QUrl::toPercentEncoding(baseName));
    if (state.direction == 1)
        query += QStringLiteral("%20Reverse%20Complement");
    query += QStringLiteral("%0a");

    const QByteArray& shown = state.direction == 1 ? data.mReverseBases : data.mBases;
    QByteArray bases;
    if (state.firstBase == -1) {
        bases = shown;
    } else {
        const bool single = state.lastBase == -1 || state.lastBase == state.firstBase;
        const int count = single ? 1 : std::abs(state.lastBase - state.firstBase) + 1;
        const int start = state.direction == 1 ? int(data.mBases.size()) - 1 - state.firstBase
                                               : state.firstBase;
        bases = shown.mid(start, count);
    }
    bases.replace(DELETED_BASE, QByteArray());
    return query + QString::fromLatin1(bases);
}

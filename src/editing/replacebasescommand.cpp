/*
 * Replaces a stored run of forward positions with one repeated letter, or with the run's own
 * letters upper- or lower-cased. Undo writes back the bases saved when the command was made. Each
 * run reports a selection through selectionChanged with a jump.
 */
#include "replacebasescommand.h"

#include "constants.h"
#include "selectionmodel.h"
#include "tracedata.h"
#include "tracedataeditor.h"

#include <QString>

#include <cstdlib>

ReplaceBasesCommand::ReplaceBasesCommand(EditManager* editManager,
                                         const SelectionData& selection, const QChar& newBase,
                                         bool typing, TraceData* data)
    : TraceEditCommand(editManager, selection, data), mNewBase(newBase), mTyping(typing)
{
    // A single base keeps the count of 1. A range covers both ends in either screen order: first
    // 12 and last 9 give a count of 4 starting at 9.
    mStart = selection.firstBase;
    if (selection.isRange()) {
        mCount = short(std::abs(selection.lastBase - selection.firstBase) + 1);
        mStart = selection.lowBase();
    }
    if (data)
        mOldBases = data->mBases.mid(mStart, mCount);
    const bool caseMarker = newBase == QLatin1Char(MAKE_UPPER_CASE)
                            || newBase == QLatin1Char(MAKE_LOWER_CASE);
    // A case marker is kept as it is, because it names an operation on the letters already there
    // rather than a letter.
    if (mDirection == REVERSE_COMPLEMENT && !caseMarker)
        mNewBase = QLatin1Char(complementBase(newBase.toLatin1()));
}

ReplaceBasesCommand::~ReplaceBasesCommand() = default;

void ReplaceBasesCommand::redo()
{
    TraceData* data = mTraceData;
    if (!data)
        return;
    QByteArray bases;
    // The case markers re-read the current bases on every redo, so the result follows the letters
    // present at that moment.
    if (mNewBase == QLatin1Char(MAKE_UPPER_CASE))
        bases = data->mBases.mid(mStart, mCount).toUpper();
    else if (mNewBase == QLatin1Char(MAKE_LOWER_CASE))
        bases = data->mBases.mid(mStart, mCount).toLower();
    else
        bases = QByteArray(mCount, mNewBase.toLatin1());
    TraceDataEditor(data).replaceBases(mStart, mCount, QString::fromLatin1(bases), false);

    SelectionData shown;
    // Only the first run of a typed single letter moves the selection on by one base, so typing
    // continues on the next base. A redo after an undo selects what was selected at creation
    // instead.
    if (mTyping && mFirstRun && mCount == 1)
        shown = moveSelectionRight(mSelection, data, currentDirection());
    else
        shown = creationSelectionNow();
    mFirstRun = false;
    emit selectionChanged(shown, SelectionManager::eJumpTo);
}

void ReplaceBasesCommand::undo()
{
    TraceData* data = mTraceData;
    if (!data)
        return;
    TraceDataEditor(data).replaceBases(mStart, mCount, QString::fromLatin1(mOldBases), true);
    emit selectionChanged(creationSelectionNow(), SelectionManager::eJumpTo);
}

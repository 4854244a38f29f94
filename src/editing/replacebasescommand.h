#pragma once

#include "traceeditcommand.h"

#include <QByteArray>
#include <QChar>

// Replaces the selected bases: by a letter (typed, pasted, N or X), by the
// deleted-base marker, or by their own letters made upper or lower case
// (the case markers).
class ReplaceBasesCommand : public TraceEditCommand
{
    Q_OBJECT

public:
    // A letter is stored as the forward letter: made in the reverse
    // complement, its complement. typing: the letter was typed over the
    // selected base, and the first run moves the selection on by one base.
    ReplaceBasesCommand(EditManager* editManager, const SelectionData& selection,
                        const QChar& newBase, bool typing, TraceData* data);
    ~ReplaceBasesCommand() override;

    void redo() override;
    void undo() override;

private:
    short mStart = 0;      // first forward position replaced
    short mCount = 1;      // bases replaced
    QByteArray mOldBases;  // the bases as they were at creation
    QChar mNewBase;        // letter, or '_', '>' or '<'
    bool mTyping;
    bool mFirstRun = true;
};

#pragma once

// Makes the commit of every save fail while it lives, as a failed replace or
// sync of the finished file would: the file is written whole, then the save
// cancels it. For tests that link the model library.

#include "savefile.h"

#include <QSaveFile>
#include <QString>

class FailingCommit
{
public:
    FailingCommit()
    {
        setBeforeCommitHook([this](QSaveFile& file) {
            ++commits;
            file.cancelWriting();
            reason = file.errorString();
        });
    }
    ~FailingCommit() { setBeforeCommitHook({}); }

    FailingCommit(const FailingCommit&) = delete;
    FailingCommit& operator=(const FailingCommit&) = delete;

    // The commits that were made to fail, and the reason the file gave.
    int commits = 0;
    QString reason;
};

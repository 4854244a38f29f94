// The window's side of saving and exporting: its slots forward to the file
// commands (files/savecommands.h, files/sequenceexport.h), which reach the
// window through FileCommandHost.

#include "appwindow.h"

#include "editmanager.h"
#include "savecommands.h"
#include "sequenceexport.h"

#include <QAction>
#include <QFile>

bool AppWindow::fileSave()
{
    return SaveCommands::fileSave(*this);
}

bool AppWindow::fileSaveAs()
{
    return SaveCommands::fileSaveAs(*this);
}

void AppWindow::fileExportSequence()
{
    SequenceExport::fileExportSequence(*this);
}

// Only the file's name reaches the save command; this method does not open or write the QFile
// itself.
bool AppWindow::saveChromatFile(QFile& file, const QByteArray& format)
{
    return SaveCommands::saveChromatFile(*this, file.fileName(), format);
}

TraceData* AppWindow::traceData() const
{
    return mTraceData;
}

// The window itself is the host's main window.
QMainWindow* AppWindow::hostWindow()
{
    return this;
}

// Enables Save again and lets the edit manager update its actions.
void AppWindow::refreshAfterSave()
{
    fileSaveAction->setEnabled(true);
    mEditManager->updateActions();
}

QString AppWindow::lastDir() const
{
    return mLastDir;
}

// The directory is only stored here, and nothing in this file checks it.
void AppWindow::setLastDir(const QString& dir)
{
    mLastDir = dir;
}

bool AppWindow::savedUnderOwnName() const
{
    return mSavedUnderOwnName;
}

// Only stored here; the save commands read and set this flag through these accessors.
void AppWindow::setSavedUnderOwnName(bool saved)
{
    mSavedUnderOwnName = saved;
}

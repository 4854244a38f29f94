/*
 * Carries out opening a chromatogram into the main window. open settles unsaved changes and takes
 * a name from its caller or a file dialog. It then opens the file and calls the window's
 * loadChromatFile inside a try, turning any exception into an error box. load parses the file into
 * a new TraceData and, once the file is recognised, swaps it in and updates the edit controller,
 * the actions, both display pages, any raw-data window and the caption. revert, mayEndProgram and
 * the drag-and-drop handlers lead into the same open path or the same unsaved-changes question.
 */
#include "opening.h"

#include "appwindow.h"
#include "chromat.h"
#include "chromatfactory.h"
#include "displaypage.h"
#include "errordlog.h"
#include "exceptions.h"
#include "rawdatawindow.h"
#include "tracedata.h"
#include "userdialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUndoStack>
#include <QUrl>

#include <memory>
#include <new>

namespace Opening {

namespace {

// Translates in the AppWindow context, so these strings share the window's translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("AppWindow", text);
}

void showError(const QString& message)
{
    ErrorDlog box(message);
    box.exec();
}

// Sets the window's loading flag for a scope, however the scope is left.
class LoadingFlag
{
public:
    // The destructor clears the flag on every exit from the scope, including early returns and
    // exceptions.
    explicit LoadingFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~LoadingFlag() { mFlag = false; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    bool& mFlag;
};

// With unsaved changes, asks whether to save them first: Yes saves and goes
// on only when the save succeeded, No goes on, Cancel stops.
bool settleUnsavedChanges(AppWindow& window, const char* question)
{
    // A clean stack has nothing to save, so no question is asked.
    if (window.undoStack()->isClean())
        return true;
    UserDialogs::Question ask;
    ask.parent = &window;
    ask.text = tr(question);
    ask.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    ask.defaultButton = QMessageBox::Yes;
    switch (UserDialogs::ask(ask)) {
    case QMessageBox::Yes:
        // fileSave's result decides: a failed or cancelled save stops the caller.
        return window.fileSave();
    case QMessageBox::No:
        return true;
    // Cancel, and closing the box, stop the caller.
    default:
        return false;
    }
}

QString askForFileName(AppWindow& window)
{
    UserDialogs::FileRequest request;
    request.kind = UserDialogs::FileRequest::Open;
    request.parent = &window;
    request.objectName = QStringLiteral("open file dialog");
    request.caption = tr("Choose a file to open");
    request.startPath = window.mLastDir;
    request.filter = QStringLiteral("All (*);;ABI (*.abi *.ab1 *.abd);;SCF (*.scf)");
    request.selectedFilter = window.mSelectedFilter;
    return UserDialogs::chooseFile(request);
}

// Brings the actions into line with a newly loaded document.
void enableActionsFor(AppWindow& window, const TraceData& data)
{
    window.viewQualityAction->setChecked(data.mHasQuality);
    window.viewQualityAction->setEnabled(data.mHasQuality);

    // Only ABIF documents offer raw data.
    if (data.mInfo[INFO_FORMAT].value == QLatin1String("ABIF")) {
        window.viewRawDataAction->setEnabled(true);
    } else {
        // No raw data: an open raw-data window closes (and turns its action off).
        if (window.mRawDataWindow)
            window.mRawDataWindow->close();
        window.viewRawDataAction->setEnabled(false);
    }

    // Base calls and numbers come on with the first document; later loads
    // keep the user's choice.
    for (QAction* action : {window.viewBaseCallsAction, window.viewNumbersAction}) {
        // An action that is still disabled shows that no document was loaded before.
        if (!action->isEnabled()) {
            action->setEnabled(true);
            action->setChecked(true);
        }
    }

    for (QAction* action :
         {window.viewStandardAction, window.viewWrappedAction, window.viewChromatInfoAction,
          window.viewReverseCompAction, window.filePrintAction, window.filePrintOptionsAction,
          window.fileExportAction, window.fileExportSequenceAction, window.fileSaveAction,
          window.fileSaveAsAction, window.editSelectAllAction, window.editFindSequenceAction})
        action->setEnabled(true);
    // Back to the direction as read; while loading, only the edit controller
    // hears of it.
    window.viewReverseCompAction->setChecked(false);
    window.exportMenu->menuAction()->setEnabled(true);
}

} // namespace

void open(AppWindow& window, const QString& givenName, bool checkUnsaved)
{
    if (checkUnsaved
        && !settleUnsavedChanges(window, "You have unsaved changes.\nDo you wish to save the "
                                         "file before opening another one?"))
        return;
    // An empty given name asks the user. An empty answer ends the call with nothing changed.
    const QString name = givenName.isEmpty() ? askForFileName(window) : givenName;
    if (name.isEmpty())
        return;

    LoadingFlag loading(window.mLoading);
    // Held by unique_ptr, so every early return deletes it unless it is kept as the window's file.
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::ReadOnly)) {
        showError(tr("File error.\n\nUnable to open file."));
        return;
    }
    // Remembered so that success shows as a changed pointer: a load that rejects the file returns
    // without replacing the document.
    const TraceData* shown = window.mTraceData;
    QString failure;
    try {
        window.loadChromatFile(file.get());
    } catch (const std::exception& e) {
        failure = readFailureMessage(&e);
    } catch (...) {
        failure = readFailureMessage(nullptr);
    }
    // Closed whether or not reading succeeded. A kept file object stays closed.
    file->close();
    if (!failure.isEmpty()) {
        showError(failure);
        return;
    }
    if (window.mTraceData != shown) {
        // The shown document was read from this file now.
        delete window.mFile;
        // The window takes ownership of the file it now shows.
        window.mFile = file.release();
    }
}

void load(AppWindow& window, QFile* file)
{
    // An unrecognised file is recognised by the type name "Unknown". The old document then stays
    // shown.
    std::unique_ptr<Chromat> chromat(createChromat(*file));
    if (chromat->getTypeName() == "Unknown") {
        showError(unrecognisedFileMessage());
        return;
    }
    // If this throws, the old document is still in place.
    auto data = std::make_unique<TraceData>(chromat.get());
    chromat.reset(); // the document keeps no reference to it

    // From here on nothing fails: the new document replaces the old one.
    delete window.mTraceData;
    window.mTraceData = data.release();
    TraceData& shown = *window.mTraceData;
    // The edit controller gets the document first, with its undo stack cleared, before the actions
    // and pages are updated.
    window.setEditDocument(&shown);
    enableActionsFor(window, shown);
    window.displayPageStandard1->setTraceData(&shown, true, 0);
    window.displayPageWrapped1->setTraceData(&shown, true, 0);
    if (window.mRawDataWindow)
        window.mRawDataWindow->setTraceData(&shown);

    const QFileInfo info(file->fileName());
    window.setWindowTitle(tr("Morvane - ") + info.fileName());
    window.mLastDir = info.path();
    // A fresh load has no name of its own to save under yet, so the next Save asks for one.
    window.mSavedUnderOwnName = false;
}

void revert(AppWindow& window)
{
    if (!window.mTraceData)
        return;
    UserDialogs::Question ask;
    ask.parent = &window;
    ask.text = tr("Are you sure you want to revert and lose your changes?");
    ask.buttons = QMessageBox::Yes | QMessageBox::Cancel;
    ask.defaultButton = QMessageBox::Yes;
    // Reopens the document's own file by name and skips the unsaved-changes question, since the
    // user has already agreed to lose the changes.
    if (UserDialogs::ask(ask) == QMessageBox::Yes)
        window.fileOpen(window.mTraceData->mInfo[INFO_FILENAME].value, false);
}

bool mayEndProgram(AppWindow& window)
{
    return settleUnsavedChanges(
        window, "You have unsaved changes.\nDo you wish to save the file before exiting?");
}

QString readFailureMessage(const std::exception* failure)
{
    // dynamic_cast of a null pointer gives null, so a null failure falls through to the end.
    if (dynamic_cast<const std::bad_alloc*>(failure))
        return tr("Out of Memory Error.\n\nCannot display trace.");
    struct Row
    {
        const char* what;
        const char* message;
    };
    // Failures are told apart by their what() text, compared with the what() of a default-made
    // exception of each type.
    const Row rows[] = {
        {InvalidChromatException().what(), "Bad Data Error.\n\nCannot parse file."},
        {UnexpectedDataTypeException().what(),
         "Unexpected Data Type Error.\n\nPlease contact Dovrenta."},
        {DataAccessException().what(), "Data access exception.\n\nCannot parse file."},
    };
    if (failure) {
        for (const Row& row : rows) {
            if (qstrcmp(failure->what(), row.what) == 0)
                return tr(row.message);
        }
    }
    // Unmatched and null failures get this generic message.
    return tr("Unknown Error.\n\nCannot display trace.");
}

QString unrecognisedFileMessage()
{
    return tr("This file is not a recognized chromatogram file type.<br>")
           + tr("Morvane can read the following commonly used formats:<br><br>")
           + tr("- The \"ABD\" or \"ABI\" file format used by the 373, 377, ")
           + tr("3100, and 3700 series sequencers ") + tr("produced by Applied Biosystems.<br><br>")
           + tr("- The \"SCF\" file format introduced in the Staden package<br><br>")
           + tr("If your file is one of these types and you are getting this message, ")
           + tr("then the file is corrupted<br>");
}

QString draggedFileName(const QMimeData* data)
{
    // Only the first URL counts. A URL that is not a local file gives an empty name.
    if (!data || !data->hasUrls() || data->urls().isEmpty())
        return QString();
    return data->urls().constFirst().toLocalFile();
}

void dragEnter(AppWindow& window, QDragEnterEvent* event)
{
    // Drops are refused while the chromat info dialog is open.
    if (window.mChromatInfoDlog || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Shows the dragged file's name for 2000 ms.
    window.statusBar()->showMessage(draggedFileName(event->mimeData()), 2000);
}

void drop(AppWindow& window, QDropEvent* event)
{
    if (window.mChromatInfoDlog || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so that no box runs inside its delivery.
    const QString name = draggedFileName(event->mimeData());
    // name is captured by value, since the event's data does not outlive its delivery. The window
    // must still exist when the queued call runs, and unsaved changes are checked first.
    QMetaObject::invokeMethod(
        &window, [&window, name] { window.fileOpen(name, true); }, Qt::QueuedConnection);
}

} // namespace Opening

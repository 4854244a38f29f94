#pragma once

#include "appservices.h"
#include "filecommandhost.h"
#include "printoptions.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

class BlastManager;
class DisplayPage;
class DisplayPageStandard;
class DisplayPageWrapped;
class EditManager;
class QAction;
class QActionGroup;
class QDialog;
class QFile;
class QFont;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QToolBar;
class QUndoStack;
class QVBoxLayout;
class RawDataWindow;
class TraceData;
class TraceView;

// The main window: the two display pages in a widget stack (the wrapped page
// first, the standard page on top at start), the actions, menus and toolbars
// of the action table (appactions.h), the shown document and the file it was
// read from, the edit controller, and the services the pages, the raw-data
// window and the dialogs need. Its slots are the program's commands; each
// forwards to the code that does the work: the view commands
// (viewcommands.cpp), opening and closing (files/), saving and exporting
// (files/, through the FileCommandHost side in savewiring.cpp), printing, the
// dialogs and the browser. The print options (printoptions.h) are the
// window's own, kept for the run.
class AppWindow : public QMainWindow,
                  public AppServices,
                  public FileCommandHost,
                  public PrintOptions
{
    Q_OBJECT

public:
    explicit AppWindow(QWidget* parent = nullptr, const QString& name = QString(),
                       Qt::WindowFlags flags = Qt::Window);
    ~AppWindow() override;

    // Builds and shows the document read from the open file; the file is
    // left open. Reader failures leave as exceptions, having changed nothing.
    virtual void loadChromatFile(QFile* file);
    // Turns full screen on or off through its action.
    virtual void setFullScreenState(bool on);
    // The address last sent to the browser by the help or the maker button.
    virtual QString currentUrl() const;

    // The application font fitted at start-up (the window's own, not a copy).
    QFont* appFont() override;

    // Writes the document to the file in the format ("ABIF" or "SCF"); true
    // when the file was written.
    virtual bool saveChromatFile(QFile& file, const QByteArray& format);

    // The document's file name without directory, without a final ".gz" and
    // then without one final ".abi", ".abd", ".ab1" or ".scf" (in any case).
    // Empty while no document is shown.
    QString chromatBaseName() const override;
    // The same rule for any file name.
    static QString chromatBaseNameOf(const QString& fileName);
    // The wrapped page while its stack page is shown, else the standard page.
    DisplayPage* currentDisplayPage() const override;
    QWidget* mainWindowWidget() override;
    void showStatusMessage(const QString& text) override;
    void setCaption(const QString& caption) override;

    // What the save and export commands need of the window (savewiring.cpp).
    TraceData* traceData() const override;
    QMainWindow* hostWindow() override;
    void refreshAfterSave() override;
    QString lastDir() const override;
    void setLastDir(const QString& dir) override;
    bool savedUnderOwnName() const override;
    void setSavedUnderOwnName(bool saved) override;

    // Font fitting: the font at 15 points, made one point smaller at a time
    // while its line height exceeds 14 pixels, but not below 1 point. The
    // line height is measured by the given function (the font's metrics when
    // none is given).
    using LineHeight = std::function<int(const QFont&)>;
    static QFont fitAppFont(const QFont& font, const LineHeight& lineHeight = LineHeight());

    // The edit controller's side of the window (editwiring.cpp): the undo
    // stack whose clean state says whether the document has unsaved edits,
    // the shown direction (0 as read, 1 reverse complement), and the
    // selection's left bound in scans (-1 when nothing is selected).
    QUndoStack* undoStack() const override;
    int direction() const override;
    int selectionLeft() const;
    // Hands a newly loaded document to the edit controller: an empty
    // selection, an empty undo stack, the edit actions to suit.
    void setEditDocument(TraceData* data);

    QStackedWidget* widgetStack;
    QWidget* WStackPage2;
    DisplayPageWrapped* displayPageWrapped1;
    QWidget* WStackPage1;
    DisplayPageStandard* displayPageStandard1;
    QMenuBar* MenuBar;
    QMenu* fileMenu;
    QMenu* exportMenu;
    QMenu* editMenu;
    QMenu* viewMenu;
    QMenu* toolbarsMenu;
    QMenu* helpMenu;
    QToolBar* mainToolbar;
    QToolBar* traceViewToolbar;
    QToolBar* dovrentaToolbar;
    // The actions, in the order of the action table.
    QAction* fileOpenAction;
    QAction* fileExitAction;
    QActionGroup* viewChangeActionGroup;
    QAction* viewStandardAction;
    QAction* viewWrappedAction;
    QAction* viewNumbersAction;
    QAction* viewBaseCallsAction;
    QAction* viewQualityAction;
    QAction* viewChromatInfoAction;
    QAction* viewTraceToolbarAction;
    QAction* viewFullScreenAction;
    QAction* viewToolbarsAction;
    QAction* viewMainToolbarAction;
    QAction* helpTopicsAction;
    QAction* windowArrangeTileAction;
    QAction* windowArrangeStackAction;
    QAction* helpAboutAction;
    QAction* windowArrangeAllAction;
    QAction* fileOpenInNewAction;
    QAction* dovrentaAction;
    QAction* viewDovrentaToolbarAction;
    QAction* filePrintAction;
    QAction* filePrintOptionsAction;
    QAction* fileExportSequenceAction;
    QAction* fileExportAction;
    QAction* fileSaveAsAction;
    QAction* fileRevertAction;
    QAction* fileSaveAction;
    QAction* editUndoAction;
    QAction* editCopyAction;
    QAction* editPasteAction;
    QAction* editInsertAction;
    QAction* editUppercaseAction;
    QAction* editDeleteAction;
    QAction* editLowercaseAction;
    QAction* editReplaceNsAction;
    QAction* editReplaceXsAction;
    QAction* editRedoAction;
    QAction* editSelectAllAction;
    QAction* viewSequenceAction;
    QAction* editFindSequenceAction;
    QAction* editBlastAction;
    QAction* editBlastNAction;
    QAction* editBlastXAction;
    QAction* editTBlastXAction;
    QAction* editMegaBlastAction;
    QAction* viewRawDataAction;
    QAction* viewReverseCompAction;
    QVBoxLayout* AppWindowLayout;
    QVBoxLayout* WStackPage2Layout;
    QVBoxLayout* WStackPage1Layout;

    // The raw-data window while it exists.
    QPointer<RawDataWindow> mRawDataWindow;
    // Nothing creates a BLAST query builder: null throughout a run.
    BlastManager* mBlastManager = nullptr;
    // The filter last chosen in the open dialog; owned.
    QString* mSelectedFilter = nullptr;
    // The shown document, owned; null until the first load.
    TraceData* mTraceData = nullptr;
    // The file of the shown document, owned and closed; null until the first
    // successful load.
    QFile* mFile = nullptr;
    // The directory the file dialogs start in.
    QString mLastDir;
    QString mCurrentUrl;
    // The application font, owned.
    QFont* mAppFont = nullptr;
    // The edit controller, owned.
    EditManager* mEditManager = nullptr;
    // The chromatogram-information dialog while it runs; drags and drops are
    // ignored meanwhile.
    QPointer<QDialog> mChromatInfoDlog;
    // True while a file is being opened and loaded.
    bool mLoading = false;
    // Set once Save has written the document under its own name.
    bool mSavedUnderOwnName = false;

public slots:
    // Open with the unsaved-changes question and the open dialog.
    virtual void fileOpen();
    // Asks to confirm, then reopens the document's file without asking about
    // unsaved changes.
    virtual void fileRevert();
    // Opens the named file (the open dialog asks for a name when it is
    // empty), asking first about unsaved changes when checkUnsaved is set.
    virtual void fileOpen(const QString& name, bool checkUnsaved);
    // Ends the program, asking first about unsaved changes.
    virtual void fileExit();
    // Sets up what the window needs before it is shown and shows it.
    virtual void init();
    // Releases what the window owns; the destructor runs it first.
    virtual void destroy();
    // Shows the standard or the wrapped page.
    virtual void selectView(QAction* action);
    virtual void fileOpenInNewWindow();
    // Starts an external browser on the address in a child process and
    // returns at once. A browser that fails is reported in the warning box
    // with currentUrl(), not with this address.
    void goToUrl(const QString& url) override;
    virtual void openChromatInfo();
    virtual void openAboutBox();
    virtual void showTraceViewToolbar(bool show);
    virtual void toggleFullScreen(bool on);
    virtual void onLogoButtonClicked();
    virtual void onHelpActionSelected();
    virtual void filePrint();
    virtual void filePrintOptions();
    virtual void fileExportSequence();
    virtual bool fileSave();
    virtual bool fileSaveAs();
    // Opens the raw-data window (one at the most) or closes it.
    virtual void viewRawData(bool on);
    // The raw-data window is closing: the raw-data action goes off.
    void onRawDataClose() override;
    // Shows the document as read or as its reverse complement, keeping the
    // same stretch of trace in view.
    virtual void onViewReverseComp(bool on);

signals:
    void prepareDirectionSwitch();
    void completeDirectionSwitch();

protected slots:
    // Sets every text the window shows.
    virtual void languageChange();
    // The window was maximized, or returned to its normal state: the page on
    // top keeps note for its page changes.
    virtual void onShowMaximized();
    virtual void onShowNormal();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Ends the program once the exit command has decided so.
    virtual void endProgram();

private:
    // The edit controller's side (editwiring.cpp).
    void createEditManager();
    void releaseEditManager();
    void setDirection(int direction);
    // Whether the trace views have the edit focus (keys go to the editing).
    bool viewsHaveEditFocus() const;
    void showViewForEditing(TraceView* view, bool editFocus);
    bool forwardKeyToEditing(QKeyEvent* event);
    void clearSelectionByClick();

    // The window's own actions wired to its slots.
    void connectActions();
    // The display pages wired to the actions.
    void connectPages();
    // The size a new window opens at: at least 600 x 329, and large enough
    // for the pages' controls and for the empty view's hint, whole.
    QSize firstWindowSize();
};

// The one main window of a run, set by main.
extern AppWindow* gMainWindow;

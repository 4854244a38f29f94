// The main window's actions, menus and toolbars: every action's texts, keys,
// tips and start-up state, the menus and toolbars in order, what can be used
// before a document is open, the icon sets, the view group and the toolbar
// toggle.

#include "appwindow.h"
#include "displaypage.h"
#include "stripharness.h"
#include "windowtesting.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <memory>

using windowtest::Answers;
using windowtest::TestWindow;

namespace {

// One row per action the window must build: the member that holds it, its object name, every text
// it shows, its shortcut, and its check and enable state right after construction with no document
// open.
struct ExpectedAction
{
    // Pointer to the AppWindow member, so that each row can check that the member and the child
    // found by name are the same action.
    QAction* AppWindow::*field;
    const char* name;
    const char* iconText; // what tool buttons show
    const char* text;     // what menus show
    // Shortcut in portable text form, such as "Ctrl+Shift+S"; empty when the action has no
    // shortcut.
    const char* accel;
    const char* toolTip; // as shown, also where the tool tip comes from the text
    const char* statusTip;
    // Whether the action is checkable; the next field is its checked state, which is false in
    // every row that is not checkable.
    bool toggle;
    bool on;
    bool enabled; // at start, with no document
};

using W = AppWindow;
// Each row becomes one data row of actionRows, named by its object name; the order here is the
// order of the test's rows, not of the menus.
const ExpectedAction kActions[] = {
    {&W::fileOpenAction, "fileOpenAction", "Open", "&Open...", "Ctrl+O", "Open",
     "Open Chromatogram File", false, false, true},
    {&W::fileExitAction, "fileExitAction", "Exit", "E&xit", "", "Exit", "", false, false, true},
    {&W::viewStandardAction, "viewStandardAction", "Action", "&Standard View", "",
     "Standard View", "Display Standard View", true, true, false},
    {&W::viewWrappedAction, "viewWrappedAction", "Wrapped View", "&Wrapped View", "",
     "Wrapped View", "Display Wrapped View", true, false, false},
    {&W::viewNumbersAction, "viewNumbersAction", "Base Position Numbers",
     "Base Position &Numbers", "", "Base Position Numbers", "Display Base Position Numbers",
     true, false, false},
    {&W::viewBaseCallsAction, "viewBaseCallsAction", "Action", "Base &Calls", "", "Base Calls",
     "Display Base Calls", true, false, false},
    {&W::viewQualityAction, "viewQualityAction", "Action", "&Quality Values", "", "Quality",
     "Display Quality Histograms", true, false, false},
    {&W::viewChromatInfoAction, "viewChromatInfoAction", "Action", "Chromatogram &Info",
     "Ctrl+I", "Chromatogram Info", "Display Chromatogram Info", false, false, false},
    {&W::viewTraceToolbarAction, "viewTraceToolbarAction", "Action", "Trace View", "",
     "Trace View", "Show Trace View Toolbar", true, true, true},
    {&W::viewFullScreenAction, "viewFullScreenAction", "Action", "&Full Screen", "Ctrl+Up",
     "Full Screen", "Toggle Full Screen State", true, false, true},
    {&W::viewToolbarsAction, "viewToolbarsAction", "Toolbars", "Toolbars", "", "Toolbars", "",
     false, false, true},
    {&W::viewMainToolbarAction, "viewMainToolbarAction", "Main", "Main", "", "Main", "", false,
     false, false},
    {&W::helpTopicsAction, "helpTopicsAction", "Online Help", "Online &Help", "", "Online Help",
     "Online Help - www.dovrenta.example/morvane/help", false, false, true},
    {&W::windowArrangeTileAction, "windowArrangeTileAction", "Tile", "Tile", "",
     "Tile windows vertically", "", false, false, true},
    {&W::windowArrangeStackAction, "windowArrangeStackAction", "Stack", "Stack", "",
     "Stack windows", "", false, false, true},
    {&W::helpAboutAction, "helpAboutAction", "About", "&About Morvane...", "", "About Morvane",
     "", false, false, true},
    {&W::windowArrangeAllAction, "windowArrangeAllAction", "Arrange All", "Arrange All", "",
     "Arrange All", "", false, false, true},
    {&W::fileOpenInNewAction, "fileOpenInNewAction", "Open in New Window",
     "Open in New Window", "", "Open in New Window", "", false, false, true},
    {&W::dovrentaAction, "dovrentaAction", "Go to Dovrenta Website", "Go to Dovrenta Website",
     "", "www.dovrenta.example", "Go to Dovrenta Website - www.dovrenta.example", false, false,
     true},
    {&W::viewDovrentaToolbarAction, "viewDovrentaToolbarAction", "Action", "Dovrenta", "",
     "Dovrenta Toolbar", "", false, false, false},
    {&W::filePrintAction, "filePrintAction", "Print", "&Print...", "Ctrl+P", "Print",
     "Print Trace - Use Print Options to Customize", false, false, false},
    {&W::filePrintOptionsAction, "filePrintOptionsAction", "Print Options", "P&rint Options",
     "Ctrl+Shift+P", "Print Options", "Customize your printing options", false, false, false},
    {&W::fileExportSequenceAction, "fileExportSequenceAction", "Action", "DNA Sequence: FASTA",
     "", "Export Sequence as FASTA", "Export DNA Sequence to Text File, FASTA Format", false,
     false, false},
    {&W::fileExportAction, "fileExportAction", "Export", "&Export", "", "Export", "", false,
     false, false},
    {&W::fileSaveAsAction, "fileSaveAsAction", "Save As...", "Save &As...", "Ctrl+Shift+S",
     "Save As", "Save file with different name or format", false, false, false},
    {&W::fileRevertAction, "fileRevertAction", "Revert To Saved", "Re&vert To Saved", "",
     "Revert To Saved", "Revert to the saved version of your file", false, false, false},
    {&W::fileSaveAction, "fileSaveAction", "Save", "&Save", "Ctrl+S", "Save", "Save File", false,
     false, false},
    {&W::editUndoAction, "editUndoAction", "Undo", "&Undo", "Ctrl+Z", "Undo",
     "Undo previous edit", false, false, false},
    {&W::editCopyAction, "editCopyAction", "Copy", "&Copy", "Ctrl+C", "Copy",
     "Copy selected base(s) to clipboard", false, false, false},
    {&W::editPasteAction, "editPasteAction", "Paste", "&Paste", "Ctrl+V", "Paste",
     "Paste base(s) from clipboard", false, false, false},
    {&W::editInsertAction, "editInsertAction", "Insert Before Base", "&Insert Before Base",
     "Ctrl+B", "Insert Before Base", "Insert a base before the current base", false, false,
     false},
    {&W::editUppercaseAction, "editUppercaseAction", "Convert To Uppercase",
     "Convert To &Uppercase", "Ctrl+U", "Convert To Uppercase",
     "Convert selected base(s) to uppercase", false, false, false},
    {&W::editDeleteAction, "editDeleteAction", "Delete", "&Delete", "Ctrl+X", "Delete",
     "Delete selected base(s)", false, false, false},
    {&W::editLowercaseAction, "editLowercaseAction", "Convert To Lowercase",
     "Convert To &Lowercase", "Ctrl+L", "Convert To Lowercase",
     "Convert selected base(s) to lowercase", false, false, false},
    {&W::editReplaceNsAction, "editReplaceNsAction", "Replace With N's", "Replace With &N's",
     "Ctrl+Shift+N", "Replace With N's", "Replace selected base(s) with N's", false, false,
     false},
    {&W::editReplaceXsAction, "editReplaceXsAction", "Replace With Xs", "Replace With &Xs",
     "Ctrl+Shift+X", "Replace With Xs", "Replace selected base(s) with X's", false, false,
     false},
    {&W::editRedoAction, "editRedoAction", "Redo", "&Redo", "Ctrl+Y", "Redo",
     "Redo the last undone action", false, false, false},
    {&W::editSelectAllAction, "editSelectAllAction", "Select All", "Select &All", "Ctrl+A",
     "Select All", "Select all bases", false, false, false},
    {&W::viewSequenceAction, "viewSequenceAction", "Action", "Nucleotide Sequence", "",
     "View Nucleotide Sequence", "Open Chromatogram Info to Sequence page", false, false, true},
    {&W::editFindSequenceAction, "editFindSequenceAction", "Find Sequence", "Find Sequence",
     "Ctrl+F", "Find Sequence", "", false, false, false},
    {&W::editBlastAction, "editBlastAction", "BLAST Sequence", "BLAST Sequence", "",
     "BLAST Sequence", "", false, false, false},
    {&W::editBlastNAction, "editBlastNAction", "Nucleotide, BLASTn", "Nucleotide, BLASTn",
     "Ctrl+Shift+B", "Nucleotide, BLASTn", "Go to NCBI Nucleotide BLAST (BLASTn) Page", false,
     false, false},
    {&W::editBlastXAction, "editBlastXAction", "Translated, BLASTx", "Translated, BLASTx", "",
     "Translated, BLASTx", "Go to NCBI Translating BLAST (BLASTx) Page", false, false, false},
    {&W::editTBlastXAction, "editTBlastXAction", "Translated, TBLASTx", "Translated, TBLASTx",
     "", "Translated, TBLASTx", "Go to NCBI Translating BLAST (TBLASTx) Page", false, false,
     false},
    {&W::editMegaBlastAction, "editMegaBlastAction", "MegaBLAST", "MegaBLAST", "", "MegaBLAST",
     "Go to NCBI MegaBLAST Page", false, false, false},
    {&W::viewRawDataAction, "viewRawDataAction", "Raw Data", "Raw Data", "", "Raw Data",
     "Display Raw Data", true, false, false},
    {&W::viewReverseCompAction, "viewReverseCompAction", "Reverse Complement",
     "Reverse Complement", "Ctrl+R", "Reverse Complement", "Display Reverse Complement", true,
     false, false},
};

// A menu or toolbar as text: object names of its actions, "|" for a
// separator, a submenu as its title and its entries in brackets.
QString describe(const QList<QAction*>& actions)
{
    // Submenus recurse, so the export submenu comes out as "&Export[fileExportSequenceAction]"
    // inside the File menu's brackets. Parts are joined by single spaces, so "a | b" means a
    // separator between a and b.
    QStringList parts;
    for (QAction* action : actions) {
        // Separators are tested before menus, so a separator never recurses.
        if (action->isSeparator())
            parts << QStringLiteral("|");
        else if (QMenu* menu = action->menu())
            parts << menu->title() + QLatin1Char('[') + describe(menu->actions()) + QLatin1Char(']');
        else
            parts << action->objectName();
    }
    return parts.join(QLatin1Char(' '));
}

// The actions a user can reach in the menus and toolbars.
void collectShown(const QList<QAction*>& actions, QSet<QAction*>& into)
{
    // Recurses into submenus and keeps only leaf actions, so a submenu's own action (such as
    // Export) is never in the set. An action that is both in a menu and on a toolbar counts once,
    // because the set drops duplicates.
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        if (QMenu* menu = action->menu())
            collectShown(menu->actions(), into);
        else
            into.insert(action);
    }
}

} // namespace

// Each slot builds its own window, so no state carries from one test to the next.
class TestAppActions : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs actionRows_data with actionRows by the _data suffix and runs actionRows once
    // for each row added there.
    void actionRows_data();
    void actionRows();
    void menus();
    void toolbars();
    void usableWithoutDocument();
    void iconSets();
    void textsCanBeExchanged();
    void viewGroupReportsOnce();
    void traceToolbarFollowsItsAction();

private:
    // Held for the life of the test object, so its scope covers every slot.
    striptest::OffscreenPixmapScope mPixmap;
};

void TestAppActions::actionRows_data()
{
    // A single int column indexes kActions, so adding an action to the check means adding one
    // table row and nothing else.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kActions)); ++i)
        QTest::newRow(kActions[i].name) << i;
}

void TestAppActions::actionRows()
{
    QFETCH(int, row);
    const ExpectedAction& expected = kActions[row];
    AppWindow window;
    // The lookup is by object name among all the window's children, so a missing or misnamed
    // action fails here before any field is compared.
    QAction* action = window.findChild<QAction*>(QLatin1String(expected.name));
    QVERIFY(action);
    // Member-pointer access: the window's own field must point at that very child.
    QCOMPARE(window.*expected.field, action);
    QCOMPARE(action->iconText(), QLatin1String(expected.iconText));
    QCOMPARE(action->text(), QLatin1String(expected.text));
    // Portable text keeps the comparison independent of the platform's native key names.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
             QLatin1String(expected.accel));
    QCOMPARE(action->toolTip(), QLatin1String(expected.toolTip));
    QCOMPARE(action->statusTip(), QLatin1String(expected.statusTip));
    QCOMPARE(action->isCheckable(), expected.toggle);
    QCOMPARE(action->isChecked(), expected.on);
    QCOMPARE(action->isEnabled(), expected.enabled);
    // Only the standard and wrapped views belong to the exclusive view group; every other action
    // must be outside it.
    const bool inGroup = action == window.viewStandardAction || action == window.viewWrappedAction;
    QCOMPARE(action->actionGroup() == window.viewChangeActionGroup, inGroup);
}

void TestAppActions::menus()
{
    AppWindow window;
    // The menu bar QMainWindow reports must be the one the window keeps in its field.
    QCOMPARE(window.menuBar(), window.MenuBar);
    QCOMPARE(window.MenuBar->objectName(), QStringLiteral("MenuBar"));
    // Each entry is one top-level menu in describe's notation. Joined with spaces, the entries
    // must equal the whole menu bar, so the order, the separators and where each submenu sits are
    // all checked at once.
    const QStringList expected = {
        "&File[fileOpenAction fileSaveAction fileSaveAsAction | "
        "&Export[fileExportSequenceAction] | filePrintOptionsAction filePrintAction | "
        "fileRevertAction | fileExitAction]",
        "&Edit[editUndoAction editRedoAction | editCopyAction editPasteAction | "
        "editInsertAction editDeleteAction | editUppercaseAction editLowercaseAction "
        "editReplaceNsAction editReplaceXsAction | editFindSequenceAction | "
        "editSelectAllAction]",
        "&View[viewStandardAction viewWrappedAction | viewNumbersAction viewBaseCallsAction "
        "viewQualityAction | viewChromatInfoAction | viewReverseCompAction viewRawDataAction | "
        "Toolbars[viewMainToolbarAction viewTraceToolbarAction viewDovrentaToolbarAction] | "
        "viewFullScreenAction]",
        "&Help[helpTopicsAction | helpAboutAction]",
    };
    QCOMPARE(describe(window.MenuBar->actions()), expected.join(QLatin1Char(' ')));
    QCOMPARE(window.fileMenu->title(), QStringLiteral("&File"));
    QCOMPARE(window.exportMenu->title(), QStringLiteral("&Export"));
    QCOMPARE(window.toolbarsMenu->title(), QStringLiteral("Toolbars"));
    // The export submenu waits for a document.
    QVERIFY(!window.exportMenu->menuAction()->isEnabled());
    // The Toolbars submenu can be opened with no document, even though its Main entry is disabled
    // according to the table.
    QVERIFY(window.toolbarsMenu->menuAction()->isEnabled());
}

void TestAppActions::toolbars()
{
    AppWindow window;
    QStringList shown;
    // Toolbars come in the order of the window's child list, so the expected list below also fixes
    // the order in which they are added; each must sit in the top area.
    for (QToolBar* toolbar : window.findChildren<QToolBar*>()) {
        QCOMPARE(window.toolBarArea(toolbar), Qt::TopToolBarArea);
        shown << toolbar->windowTitle() + QLatin1String(": ") + describe(toolbar->actions());
    }
    QCOMPARE(shown, QStringList({
                        "MainToolbar: fileOpenAction fileSaveAction filePrintAction "
                        "viewChromatInfoAction",
                        "Trace View: viewStandardAction viewWrappedAction | viewNumbersAction "
                        "viewBaseCallsAction viewQualityAction viewReverseCompAction",
                        "Dovrenta: dovrentaAction",
                    }));
    QCOMPARE(window.mainToolbar->windowTitle(), QStringLiteral("MainToolbar"));
    QCOMPARE(window.dovrentaToolbar->windowTitle(), QStringLiteral("Dovrenta"));

    // Only the trace-view toolbar is listed in the window's own toolbar menu.
    std::unique_ptr<QMenu> dockMenu(window.createPopupMenu());
    // The popup menu belongs to the caller, hence the unique_ptr above. Hidden entries and
    // separators are skipped, so only the toggles a user would see are compared.
    QStringList listed;
    for (QAction* action : dockMenu->actions())
        if (action->isVisible() && !action->isSeparator())
            listed << action->text();
    QCOMPARE(listed, QStringList({"Trace View"}));
}

void TestAppActions::usableWithoutDocument()
{
    AppWindow window;
    // Gathers every leaf action reachable from the menu bar and from every toolbar, then keeps the
    // enabled ones by name.
    QSet<QAction*> shown;
    collectShown(window.MenuBar->actions(), shown);
    for (QToolBar* toolbar : window.findChildren<QToolBar*>())
        collectShown(toolbar->actions(), shown);
    QStringList usable;
    for (QAction* action : shown)
        if (action->isEnabled())
            usable << action->objectName();
    // QSet iteration order is unspecified, so the names are sorted before comparing.
    usable.sort();
    QCOMPARE(usable, QStringList({"dovrentaAction", "fileExitAction", "fileOpenAction",
                                  "helpAboutAction", "helpTopicsAction",
                                  "viewFullScreenAction", "viewTraceToolbarAction"}));
    // Shown only in the edit controller's context menu, and usable there.
    QVERIFY(!shown.contains(window.viewSequenceAction));
    // It is enabled from the start, even though no menu or toolbar shows it.
    QVERIFY(window.viewSequenceAction->isEnabled());
}

void TestAppActions::iconSets()
{
    // Every image of every set is there: a key that is not in the image
    // table would leave its place empty.
    struct Set
    {
        QAction* AppWindow::*field;
        int images;
        QSize size;
    };
    // images counts pixmap sizes over three modes times two states, which is six slots. So six
    // means one size in each slot, eight means some mode and state hold more than one size, and
    // two covers only part of the slots.
    const Set sets[] = {
        {&W::viewStandardAction, 8, QSize(28, 28)}, {&W::viewWrappedAction, 8, QSize(28, 28)},
        {&W::viewNumbersAction, 8, QSize(28, 28)},  {&W::viewBaseCallsAction, 8, QSize(28, 28)},
        {&W::viewQualityAction, 8, QSize(28, 28)},  {&W::viewChromatInfoAction, 8, QSize(28, 28)},
        {&W::fileOpenAction, 6, QSize(28, 28)},     {&W::fileSaveAction, 8, QSize(28, 28)},
        {&W::filePrintAction, 8, QSize(28, 28)},    {&W::viewReverseCompAction, 8, QSize(28, 28)},
        {&W::dovrentaAction, 2, QSize(73, 28)},
    };
    AppWindow window;
    int withIcons = 0;
    for (QAction* action : window.findChildren<QAction*>())
        withIcons += !action->icon().isNull();
    QCOMPARE(withIcons, int(std::size(sets)));
    for (const Set& set : sets) {
        const QIcon icon = (window.*set.field)->icon();
        int images = 0;
        // The Selected mode is left out of the count.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            for (QIcon::State state : {QIcon::Off, QIcon::On})
                images += int(icon.availableSizes(mode, state).size());
        QCOMPARE(images, set.images);
        // availableSizes with no arguments looks at the Normal mode and Off state only, so the
        // stated size must be among the normal images.
        QVERIFY(icon.availableSizes().contains(set.size));
    }
    // Tool buttons use 28 by 28, the size of every set but the wide one of 73 by 28.
    QCOMPARE(window.iconSize(), QSize(28, 28));
    QVERIFY(!window.windowIcon().isNull());
}

void TestAppActions::textsCanBeExchanged()
{
    // Every text, accelerators and tips included, goes through the window's
    // translation function.
    class Exchange : public QTranslator
    {
    public:
        // Reports itself non-empty, so the application treats it as a real translator even though
        // it loads no file.
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*,
                          int) const override
        {
            // Only texts asked for in the AppWindow context are replaced. An empty result counts
            // as no translation, so the source text is used instead.
            if (qstrcmp(context, "AppWindow") != 0)
                return QString();
            // The shortcut's key string is translated like any text, so Ctrl+O becomes Ctrl+K. The
            // help tip's pattern keeps its %1, which is filled in after translation.
            static const QHash<QString, QString> texts = {
                {"&Open...", "&Öffnen..."},      {"Ctrl+O", "Ctrl+K"},
                {"&File", "&Datei"},             {"Toolbars", "Leisten"},
                {"Trace View", "Spuransicht"},   {"Online Help - %1", "Hilfe - %1"},
                {"Morvane", "Morvane!"},
            };
            return texts.value(QString::fromUtf8(source));
        }
    };
    AppWindow window;
    Exchange exchange;
    QCoreApplication::installTranslator(&exchange);
    // Installing a translator posts a LanguageChange event; sending posted events delivers it, so
    // the window retranslates before the values are read.
    QCoreApplication::sendPostedEvents();
    // Values are captured while the translator is installed and compared only after it is removed,
    // so a failing comparison, which returns at once, cannot leave the translator installed.
    const QString caption = window.windowTitle();
    const QString openText = window.fileOpenAction->text();
    const QString openKey = window.fileOpenAction->shortcut().toString();
    const QString fileTitle = window.fileMenu->title();
    const QString toolbarsTitle = window.toolbarsMenu->title();
    const QString toolbarLabel = window.traceViewToolbar->windowTitle();
    const QString helpTip = window.helpTopicsAction->statusTip();
    QCoreApplication::removeTranslator(&exchange);
    // Removing the translator posts another LanguageChange, delivered here so that the texts
    // revert to the source strings checked at the end.
    QCoreApplication::sendPostedEvents();

    QCOMPARE(caption, QStringLiteral("Morvane!"));
    QCOMPARE(openText, QStringLiteral("&Öffnen..."));
    QCOMPARE(openKey, QStringLiteral("Ctrl+K"));
    QCOMPARE(fileTitle, QStringLiteral("&Datei"));
    QCOMPARE(toolbarsTitle, QStringLiteral("Leisten"));
    QCOMPARE(toolbarLabel, QStringLiteral("Spuransicht"));
    QCOMPARE(helpTip, QStringLiteral("Hilfe - www.dovrenta.example/morvane/help"));
    // And back.
    QCOMPARE(window.fileOpenAction->text(), QStringLiteral("&Open..."));
    QCOMPARE(window.fileOpenAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
}

void TestAppActions::viewGroupReportsOnce()
{
    // The SCF file lives in a temporary directory kept for the whole test. Answers captures any
    // error text, so the last check can require that none was shown.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.scf"));
    windowtest::writeScf(file, "ACGTACGTAC");
    Answers answers;
    TestWindow window;
    // Opening a document is what enables the view actions; with no document they stay disabled.
    window.fileOpen(file, false);
    QVERIFY(window.viewWrappedAction->isEnabled());

    // Triggering through the exclusive group reaches selectView, which TestWindow records before
    // passing the call on.
    window.viewWrappedAction->trigger();
    QCOMPARE(window.viewsSelected, QList<QAction*>({window.viewWrappedAction}));
    QVERIFY(!window.viewStandardAction->isChecked());
    QCOMPARE(window.currentDisplayPage(), window.displayPageWrapped1);

    // Choosing the view already shown changes nothing.
    window.viewWrappedAction->trigger();
    // Re-choosing the shown view keeps it checked. The count must stay at one, so selectView must
    // not be called again.
    QVERIFY(window.viewWrappedAction->isChecked());
    QCOMPARE(window.viewsSelected.size(), 1);

    window.viewStandardAction->trigger();
    QCOMPARE(window.viewsSelected,
             QList<QAction*>({window.viewWrappedAction, window.viewStandardAction}));
    // Switching back unchecks the wrapped view through the group's exclusivity and shows the
    // standard page.
    QVERIFY(!window.viewWrappedAction->isChecked());
    QCOMPARE(window.currentDisplayPage(), window.displayPageStandard1);
    QVERIFY(answers.messages.isEmpty());
}

void TestAppActions::traceToolbarFollowsItsAction()
{
    AppWindow window;
    // Toolbar visibility only holds once the window is shown, so the test waits until it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.traceViewToolbar->isVisible());

    // Hidden from the window's own toolbar menu: the action goes off.
    window.traceViewToolbar->toggleViewAction()->trigger();
    // Triggering the toolbar's own toggle action hides it, and the view action must follow to
    // unchecked.
    QVERIFY(!window.traceViewToolbar->isVisible());
    QVERIFY(!window.viewTraceToolbarAction->isChecked());

    // The reverse path: the view action shows the toolbar, and the toolbar's toggle action
    // follows.
    window.viewTraceToolbarAction->trigger();
    QVERIFY(window.traceViewToolbar->isVisible());
    QVERIFY(window.traceViewToolbar->toggleViewAction()->isChecked());

    // Hidden any other way.
    window.traceViewToolbar->hide();
    // After a direct hide, the view action must be unchecked too, so the window tracks the
    // toolbar's visibility itself rather than only the actions. Checking the action then shows the
    // toolbar again.
    QVERIFY(!window.viewTraceToolbarAction->isChecked());
    window.viewTraceToolbarAction->setChecked(true);
    QVERIFY(window.traceViewToolbar->isVisible());
}

// QTEST_MAIN builds the application that the widgets need and runs every private slot in order.
QTEST_MAIN(TestAppActions)
#include "test_appactions.moc"

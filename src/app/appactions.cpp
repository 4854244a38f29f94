/*
 * Builds the main window's actions, toolbars and menus from constant tables, then fills in their
 * texts and icons. Each action row names the window field it fills, its object name, texts,
 * shortcut, tips, an optional address, its flags and an optional icon set; toolbar and menu rows
 * list entries that are actions, submenus or separators. create makes every object and stores it
 * in the window, and it must run before setTexts and setIcons, which dereference those stored
 * fields. Menus are built in table order, so a submenu must appear before any menu that holds it.
 * actionRows, menuRows and toolbarRows hand out the tables with their lengths.
 */
#include "appactions.h"

#include "appwindow.h"
#include "constants.h"
#include "embeddedimages.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

// Texts are marked for translation in the window's context.
#define TR(text) QT_TRANSLATE_NOOP("AppWindow", text)

namespace AppActions {

namespace {

using W = AppWindow;
// Short names for the icon modes and states, so that each slot row in the tables below fits on one
// line.
constexpr QIcon::Mode N = QIcon::Normal;
constexpr QIcon::Mode D = QIcon::Disabled;
constexpr QIcon::Mode A = QIcon::Active;
constexpr QIcon::State Off = QIcon::Off;
constexpr QIcon::State OnState = QIcon::On;

// A full set in slot order: small normal off, small normal on, small disabled
// off, small active off, large normal on, large normal off, large disabled
// off, large active off.
#define FULL_SET(name, s0, s1, s2, s3, l0, l1, l2, l3)                                       \
    const IconSlot name##Slots[] = {{s0, N, Off}, {s1, N, OnState}, {s2, D, Off},          \
                                    {s3, A, Off}, {l0, N, OnState}, {l1, N, Off},          \
                                    {l2, D, Off}, {l3, A, Off}};                           \
    const IconSet name = {name##Slots, 8};

// Each expansion defines an eight-slot array named after the set, plus the set that points to it.
// For kStandardView, slot 1 is "StandardViewDn1_S.png" under Normal mode and the On state, so the
// checked button uses that image, while slot 5, "StandardView.PNG", is the large Normal and Off
// image. QIcon chooses among the added sizes when it draws.
FULL_SET(kStandardView, "StandardView_s.PNG", "StandardViewDn1_S.png", "StandardViewD_s.PNG",
         "StandardViewA_s.PNG", "StandardViewDn1.png", "StandardView.PNG", "StandardViewD.PNG",
         "StandardViewA.PNG")
FULL_SET(kWrappedView, "WrappedView_s.PNG", "WrappedViewDn1_S.png", "WrappedViewD_s.PNG",
         "WrappedViewA_s.PNG", "WrappedViewDn1.png", "WrappedView.PNG", "WrappedViewD.PNG",
         "WrappedViewA.PNG")
FULL_SET(kBaseNumbers, "BaseNumbers_s.PNG", "BaseNumbersDn1_S.png", "BaseNumbersD_s.PNG",
         "BaseNumbersA_s.PNG", "BaseNumbersDn1.png", "BaseNumbers.PNG", "BaseNumbersD.PNG",
         "BaseNumbersA.PNG")
FULL_SET(kBaseCalls, "BaseCalls_s.PNG", "BaseCallsDn1_S.png", "BaseCallsD_s.PNG",
         "BaseCallsA_s.PNG", "BaseCallsDn1.png", "BaseCalls.PNG", "BaseCallsD.PNG",
         "BaseCallsA.PNG")
FULL_SET(kQuality, "Quality_s.PNG", "QualityDn1_S.png", "QualityD_s.PNG", "QualityA_s.PNG",
         "QualityDn1.png", "Quality.PNG", "QualityD.PNG", "QualityA.PNG")
FULL_SET(kChromatInfo, "ChromatInfo_s.PNG", "ChromatInfoDn1_S.png", "ChromatInfoD_s.PNG",
         "ChromatInfoA_s.PNG", "ChromatInfoDn1.png", "ChromatInfo.PNG", "ChromatInfoD.PNG",
         "ChromatInfoA.PNG")
FULL_SET(kSave, "Save_S.PNG", "SaveDn1_S.PNG", "SaveD_S.PNG", "SaveA_S.PNG", "SaveDn1.PNG",
         "Save.PNG", "SaveD.PNG", "SaveA.PNG")
FULL_SET(kPrint, "Print_s.PNG", "PrintDn1_s.PNG", "PrintD_s.PNG", "PrintA_s.PNG",
         "PrintDn1.PNG", "Print.PNG", "PrintD.PNG", "PrintA.PNG")
FULL_SET(kRevComp, "RevComp_S.PNG", "RevCompDn1_S.PNG", "RevCompD_S.PNG", "RevCompA_S.PNG",
         "RevCompDn1.PNG", "RevComp.PNG", "RevCompD.PNG", "RevCompA.PNG")
#undef FULL_SET

// The open icon has no disabled images: the action is always usable.
const IconSlot kFileOpenSlots[] = {
    {"fileopen_s.PNG", N, Off},     {"fileopenDn1_S.png", N, OnState},
    {"fileopenA_s.PNG", A, Off},    {"fileopenDn1.png", N, OnState},
    {"fileopen.PNG", N, Off},       {"fileopenA.PNG", A, Off}};
// The count must equal the number of slots in the array, because setIcons reads exactly this many
// entries.
const IconSet kFileOpen = {kFileOpenSlots, 6};

// Only Normal and Active images, with no On or Disabled ones.
const IconSlot kTinyDovrentaSlots[] = {{"TinyDovrenta_G.PNG", N, Off},
                                       {"TinyDovrentaA_G.PNG", A, Off}};
const IconSet kTinyDovrenta = {kTinyDovrentaSlots, 2};

// Short names for two of the flags. On and InGroup are written out in full in the rows.
constexpr unsigned T = Toggle;
constexpr unsigned E = Enabled;

// Field order, as create and setTexts read it: window field, object name, text, menu text,
// shortcut, tool tip, status tip, address, flags and icons. A null menu text makes the menu show
// the text instead. A row without E starts disabled and a row without T is not checkable. In a row
// with an address, each tip's %1 becomes the shortened address, so the help row's status tip reads
// "Online Help - " followed by that address.
const ActionRow kActions[] = {
    {&W::fileOpenAction, "fileOpenAction", TR("Open"), TR("&Open..."), TR("Ctrl+O"), TR("Open"),
     TR("Open Chromatogram File"), nullptr, E, &kFileOpen},
    {&W::fileExitAction, "fileExitAction", TR("Exit"), TR("E&xit"), nullptr, nullptr, nullptr,
     nullptr, E, nullptr},
    {&W::viewStandardAction, "viewStandardAction", TR("Action"), TR("&Standard View"), nullptr,
     TR("Standard View"), TR("Display Standard View"), nullptr, T | On | InGroup, &kStandardView},
    {&W::viewWrappedAction, "viewWrappedAction", TR("Wrapped View"), TR("&Wrapped View"),
     nullptr, TR("Wrapped View"), TR("Display Wrapped View"), nullptr, T | InGroup,
     &kWrappedView},
    {&W::viewNumbersAction, "viewNumbersAction", TR("Base Position Numbers"),
     TR("Base Position &Numbers"), nullptr, nullptr, TR("Display Base Position Numbers"),
     nullptr, T, &kBaseNumbers},
    {&W::viewBaseCallsAction, "viewBaseCallsAction", TR("Action"), TR("Base &Calls"), nullptr,
     TR("Base Calls"), TR("Display Base Calls"), nullptr, T, &kBaseCalls},
    {&W::viewQualityAction, "viewQualityAction", TR("Action"), TR("&Quality Values"), nullptr,
     TR("Quality"), TR("Display Quality Histograms"), nullptr, T, &kQuality},
    {&W::viewChromatInfoAction, "viewChromatInfoAction", TR("Action"), TR("Chromatogram &Info"),
     TR("Ctrl+I"), TR("Chromatogram Info"), TR("Display Chromatogram Info"), nullptr, 0,
     &kChromatInfo},
    {&W::viewTraceToolbarAction, "viewTraceToolbarAction", TR("Action"), TR("Trace View"),
     nullptr, nullptr, TR("Show Trace View Toolbar"), nullptr, T | On | E, nullptr},
    {&W::viewFullScreenAction, "viewFullScreenAction", TR("Action"), TR("&Full Screen"),
     TR("Ctrl+Up"), TR("Full Screen"), TR("Toggle Full Screen State"), nullptr, T | E, nullptr},
    {&W::viewToolbarsAction, "viewToolbarsAction", TR("Toolbars"), TR("Toolbars"), nullptr,
     nullptr, nullptr, nullptr, E, nullptr},
    {&W::viewMainToolbarAction, "viewMainToolbarAction", TR("Main"), TR("Main"), nullptr,
     nullptr, nullptr, nullptr, 0, nullptr},
    {&W::helpTopicsAction, "helpTopicsAction", TR("Online Help"), TR("Online &Help"), nullptr,
     nullptr, TR("Online Help - %1"), HELP_PAGE_URL, E, nullptr},
    {&W::windowArrangeTileAction, "windowArrangeTileAction", "", TR("Tile"), nullptr,
     TR("Tile windows vertically"), nullptr, nullptr, E, nullptr},
    {&W::windowArrangeStackAction, "windowArrangeStackAction", TR("Stack"), TR("Stack"), nullptr,
     TR("Stack windows"), nullptr, nullptr, E, nullptr},
    {&W::helpAboutAction, "helpAboutAction", TR("About"), TR("&About Morvane..."), nullptr,
     TR("About Morvane"), nullptr, nullptr, E, nullptr},
    {&W::windowArrangeAllAction, "windowArrangeAllAction", TR("Arrange All"), TR("Arrange All"),
     nullptr, nullptr, nullptr, nullptr, E, nullptr},
    {&W::fileOpenInNewAction, "fileOpenInNewAction", TR("Open in New Window"),
     TR("Open in New Window"), nullptr, nullptr, nullptr, nullptr, E, nullptr},
    {&W::dovrentaAction, "dovrentaAction", TR("Go to Dovrenta Website"),
     TR("Go to Dovrenta Website"), nullptr, TR("%1"), TR("Go to Dovrenta Website - %1"),
     HOME_PAGE_URL, E, &kTinyDovrenta},
    {&W::viewDovrentaToolbarAction, "viewDovrentaToolbarAction", TR("Action"), TR("Dovrenta"),
     nullptr, TR("Dovrenta Toolbar"), nullptr, nullptr, 0, nullptr},
    {&W::filePrintAction, "filePrintAction", TR("Print"), TR("&Print..."), TR("Ctrl+P"),
     TR("Print"), TR("Print Trace - Use Print Options to Customize"), nullptr, 0, &kPrint},
    {&W::filePrintOptionsAction, "filePrintOptionsAction", TR("Print Options"),
     TR("P&rint Options"), TR("Ctrl+Shift+P"), TR("Print Options"),
     TR("Customize your printing options"), nullptr, 0, nullptr},
    {&W::fileExportSequenceAction, "fileExportSequenceAction", TR("Action"),
     TR("DNA Sequence: FASTA"), nullptr, TR("Export Sequence as FASTA"),
     TR("Export DNA Sequence to Text File, FASTA Format"), nullptr, 0, nullptr},
    {&W::fileExportAction, "fileExportAction", TR("Export"), TR("&Export"), nullptr, nullptr,
     nullptr, nullptr, 0, nullptr},
    {&W::fileSaveAsAction, "fileSaveAsAction", TR("Save As..."), TR("Save &As..."),
     TR("Ctrl+Shift+S"), nullptr, TR("Save file with different name or format"), nullptr, 0,
     nullptr},
    {&W::fileRevertAction, "fileRevertAction", TR("Revert To Saved"), TR("Re&vert To Saved"),
     nullptr, nullptr, TR("Revert to the saved version of your file"), nullptr, 0, nullptr},
    {&W::fileSaveAction, "fileSaveAction", TR("Save"), TR("&Save"), TR("Ctrl+S"), TR("Save"),
     TR("Save File"), nullptr, 0, &kSave},
    {&W::editUndoAction, "editUndoAction", TR("Undo"), TR("&Undo"), TR("Ctrl+Z"), TR("Undo"),
     TR("Undo previous edit"), nullptr, 0, nullptr},
    {&W::editCopyAction, "editCopyAction", TR("Copy"), TR("&Copy"), TR("Ctrl+C"), nullptr,
     TR("Copy selected base(s) to clipboard"), nullptr, 0, nullptr},
    {&W::editPasteAction, "editPasteAction", TR("Paste"), TR("&Paste"), TR("Ctrl+V"), nullptr,
     TR("Paste base(s) from clipboard"), nullptr, 0, nullptr},
    {&W::editInsertAction, "editInsertAction", TR("Insert Before Base"),
     TR("&Insert Before Base"), TR("Ctrl+B"), nullptr,
     TR("Insert a base before the current base"), nullptr, 0, nullptr},
    {&W::editUppercaseAction, "editUppercaseAction", TR("Convert To Uppercase"),
     TR("Convert To &Uppercase"), TR("Ctrl+U"), nullptr,
     TR("Convert selected base(s) to uppercase"), nullptr, 0, nullptr},
    {&W::editDeleteAction, "editDeleteAction", TR("Delete"), TR("&Delete"), TR("Ctrl+X"),
     nullptr, TR("Delete selected base(s)"), nullptr, 0, nullptr},
    {&W::editLowercaseAction, "editLowercaseAction", TR("Convert To Lowercase"),
     TR("Convert To &Lowercase"), TR("Ctrl+L"), nullptr,
     TR("Convert selected base(s) to lowercase"), nullptr, 0, nullptr},
    {&W::editReplaceNsAction, "editReplaceNsAction", TR("Replace With N's"),
     TR("Replace With &N's"), TR("Ctrl+Shift+N"), nullptr,
     TR("Replace selected base(s) with N's"), nullptr, 0, nullptr},
    {&W::editReplaceXsAction, "editReplaceXsAction", TR("Replace With Xs"),
     TR("Replace With &Xs"), TR("Ctrl+Shift+X"), nullptr,
     TR("Replace selected base(s) with X's"), nullptr, 0, nullptr},
    {&W::editRedoAction, "editRedoAction", TR("Redo"), TR("&Redo"), TR("Ctrl+Y"), nullptr,
     TR("Redo the last undone action"), nullptr, 0, nullptr},
    {&W::editSelectAllAction, "editSelectAllAction", TR("Select All"), TR("Select &All"),
     TR("Ctrl+A"), nullptr, TR("Select all bases"), nullptr, 0, nullptr},
    {&W::viewSequenceAction, "viewSequenceAction", TR("Action"), TR("Nucleotide Sequence"),
     nullptr, TR("View Nucleotide Sequence"), TR("Open Chromatogram Info to Sequence page"),
     nullptr, E, nullptr},
    {&W::editFindSequenceAction, "editFindSequenceAction", TR("Find Sequence"),
     TR("Find Sequence"), TR("Ctrl+F"), nullptr, nullptr, nullptr, 0, nullptr},
    {&W::editBlastAction, "editBlastAction", TR("BLAST Sequence"), TR("BLAST Sequence"), nullptr,
     nullptr, nullptr, nullptr, 0, nullptr},
    {&W::editBlastNAction, "editBlastNAction", TR("Nucleotide, BLASTn"),
     TR("Nucleotide, BLASTn"), TR("Ctrl+Shift+B"), nullptr,
     TR("Go to NCBI Nucleotide BLAST (BLASTn) Page"), nullptr, 0, nullptr},
    {&W::editBlastXAction, "editBlastXAction", TR("Translated, BLASTx"),
     TR("Translated, BLASTx"), nullptr, nullptr, TR("Go to NCBI Translating BLAST (BLASTx) Page"),
     nullptr, 0, nullptr},
    {&W::editTBlastXAction, "editTBlastXAction", TR("Translated, TBLASTx"),
     TR("Translated, TBLASTx"), nullptr, nullptr,
     TR("Go to NCBI Translating BLAST (TBLASTx) Page"), nullptr, 0, nullptr},
    {&W::editMegaBlastAction, "editMegaBlastAction", TR("MegaBLAST"), TR("MegaBLAST"), nullptr,
     nullptr, TR("Go to NCBI MegaBLAST Page"), nullptr, 0, nullptr},
    {&W::viewRawDataAction, "viewRawDataAction", TR("Raw Data"), nullptr, nullptr, nullptr,
     TR("Display Raw Data"), nullptr, T, nullptr},
    {&W::viewReverseCompAction, "viewReverseCompAction", TR("Reverse Complement"), nullptr,
     TR("Ctrl+R"), TR("Reverse Complement"), TR("Display Reverse Complement"), nullptr, T,
     &kRevComp},
};

// An entry with an action adds that action, an entry with a submenu adds the submenu's menu
// action, and an entry with neither adds a separator.
constexpr Entry act(QAction* AppWindow::*action)
{
    return {action, nullptr};
}
constexpr Entry sub(QMenu* AppWindow::*submenu)
{
    return {nullptr, submenu};
}
// Both fields are null, which addEntries reads as a separator.
constexpr Entry kSeparator = {nullptr, nullptr};

// The export submenu is added through its menu action, so exportMenu must already be built by the
// time this list is read.
const Entry kFileMenu[] = {act(&W::fileOpenAction),         act(&W::fileSaveAction),
                           act(&W::fileSaveAsAction),       kSeparator,
                           sub(&W::exportMenu),             kSeparator,
                           act(&W::filePrintOptionsAction), act(&W::filePrintAction),
                           kSeparator,                      act(&W::fileRevertAction),
                           kSeparator,                      act(&W::fileExitAction)};
const Entry kExportMenu[] = {act(&W::fileExportSequenceAction)};
const Entry kEditMenu[] = {act(&W::editUndoAction),      act(&W::editRedoAction),
                           kSeparator,                   act(&W::editCopyAction),
                           act(&W::editPasteAction),     kSeparator,
                           act(&W::editInsertAction),    act(&W::editDeleteAction),
                           kSeparator,                   act(&W::editUppercaseAction),
                           act(&W::editLowercaseAction), act(&W::editReplaceNsAction),
                           act(&W::editReplaceXsAction), kSeparator,
                           act(&W::editFindSequenceAction), kSeparator,
                           act(&W::editSelectAllAction)};
const Entry kViewMenu[] = {act(&W::viewStandardAction),    act(&W::viewWrappedAction),
                           kSeparator,                     act(&W::viewNumbersAction),
                           act(&W::viewBaseCallsAction),   act(&W::viewQualityAction),
                           kSeparator,                     act(&W::viewChromatInfoAction),
                           kSeparator,                     act(&W::viewReverseCompAction),
                           act(&W::viewRawDataAction),     kSeparator,
                           sub(&W::toolbarsMenu),          kSeparator,
                           act(&W::viewFullScreenAction)};
const Entry kToolbarsMenu[] = {act(&W::viewMainToolbarAction), act(&W::viewTraceToolbarAction),
                               act(&W::viewDovrentaToolbarAction)};
const Entry kHelpMenu[] = {act(&W::helpTopicsAction), kSeparator, act(&W::helpAboutAction)};

// Expands to the array and its element count, the last two fields of a menu or toolbar row.
#define ENTRIES(list) list, int(std::size(list))

// Submenus come before the menus that hold them.
const MenuRow kMenus[] = {
    {&W::exportMenu, TR("&Export"), false, ENTRIES(kExportMenu)},
    {&W::toolbarsMenu, TR("Toolbars"), false, ENTRIES(kToolbarsMenu)},
    {&W::fileMenu, TR("&File"), true, ENTRIES(kFileMenu)},
    {&W::editMenu, TR("&Edit"), true, ENTRIES(kEditMenu)},
    {&W::viewMenu, TR("&View"), true, ENTRIES(kViewMenu)},
    {&W::helpMenu, TR("&Help"), true, ENTRIES(kHelpMenu)},
};

// The same QAction pointer goes into a menu and into a toolbar, so any change to its enabled or
// checked state shows in both places.
const Entry kMainToolbar[] = {act(&W::fileOpenAction), act(&W::fileSaveAction),
                              act(&W::filePrintAction), act(&W::viewChromatInfoAction)};
const Entry kTraceViewToolbar[] = {act(&W::viewStandardAction), act(&W::viewWrappedAction),
                                   kSeparator,                  act(&W::viewNumbersAction),
                                   act(&W::viewBaseCallsAction), act(&W::viewQualityAction),
                                   act(&W::viewReverseCompAction)};
const Entry kDovrentaToolbar[] = {act(&W::dovrentaAction)};

// Fields: the window field, the object name, the label that setTexts uses as the window title, and
// the entries.
const ToolbarRow kToolbars[] = {
    {&W::mainToolbar, "mainToolbar", TR("MainToolbar"), ENTRIES(kMainToolbar)},
    {&W::traceViewToolbar, "traceViewToolbar", TR("Trace View"), ENTRIES(kTraceViewToolbar)},
    {&W::dovrentaToolbar, "dovrentaToolbar", TR("Dovrenta"), ENTRIES(kDovrentaToolbar)},
};
#undef ENTRIES

// Works for both QMenu and QToolBar, because it only calls addAction and addSeparator. Entries are
// added in list order. The action field is checked first, so an entry that set both fields would
// add only its action.
template <typename Container>
void addEntries(AppWindow& window, Container* to, const Entry* entries, int count)
{
    for (int i = 0; i < count; ++i) {
        if (entries[i].action)
            to->addAction(window.*entries[i].action);
        else if (entries[i].submenu)
            to->addAction((window.*entries[i].submenu)->menuAction());
        else
            to->addSeparator();
    }
}

// Looks each text up in the AppWindow context, the same context that TR marks it in, so the
// translations are found.
QString tr(const char* text)
{
    return AppWindow::tr(text);
}

// An address as the tips show it: without its scheme and a final slash.
QString shownAddress(const char* url)
{
    QString address = QString::fromLatin1(url);
    const int scheme = address.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        address.remove(0, scheme + 3);
    if (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

// The count comes back through the pointer, which must not be null. The table is static and stays
// valid for the whole run.
const ActionRow* actionRows(int* count)
{
    *count = int(std::size(kActions));
    return kActions;
}

const MenuRow* menuRows(int* count)
{
    *count = int(std::size(kMenus));
    return kMenus;
}

const ToolbarRow* toolbarRows(int* count)
{
    *count = int(std::size(kToolbars));
    return kToolbars;
}

// The group is made first so that actions flagged InGroup can be parented to it.
void create(AppWindow& window)
{
    window.viewChangeActionGroup = new QActionGroup(&window);
    window.viewChangeActionGroup->setObjectName(QStringLiteral("viewChangeActionGroup"));
    window.viewChangeActionGroup->setExclusive(true);

    // Actions are made before any toolbar or menu, because addEntries reads the window fields they
    // fill.
    for (const ActionRow& row : kActions) {
        QObject* parent = &window;
        if (row.flags & InGroup)
            parent = window.viewChangeActionGroup;
        auto* action = new QAction(parent);
        action->setObjectName(QString::fromLatin1(row.name));
        // Each flag maps onto one property. For example, viewStandardAction has T, On and InGroup
        // but not E, so it starts checkable, checked and disabled.
        action->setCheckable(row.flags & Toggle);
        action->setChecked(row.flags & On);
        action->setEnabled(row.flags & Enabled);
        // The group is exclusive, so checking one view action unchecks the others in the group.
        if (row.flags & InGroup)
            window.viewChangeActionGroup->addAction(action);
        // Stores the action through the row's member pointer. Later code reaches the action only
        // through this field.
        window.*row.field = action;
    }

    for (const ToolbarRow& row : kToolbars) {
        auto* toolbar = new QToolBar(&window);
        toolbar->setObjectName(QString::fromLatin1(row.name));
        // Every toolbar goes to the top area in table order, and the entries then come from the
        // row's list.
        window.addToolBar(Qt::TopToolBarArea, toolbar);
        addEntries(window, toolbar, row.entries, row.count);
        window.*row.field = toolbar;
    }
    // The maker button shows its picture at full size.
    window.dovrentaToolbar->setIconSize(QSize(73, 28));

    // menuBar() creates the bar if the window has none yet.
    window.MenuBar = window.menuBar();
    window.MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // Rows are handled in table order. Export and Toolbars come first, so their fields are set
    // before File and View add them as submenus.
    for (const MenuRow& row : kMenus) {
        auto* menu = new QMenu(&window);
        // Stored before its entries are added, because a later menu row reads this field for its
        // submenu.
        window.*row.field = menu;
        addEntries(window, menu, row.entries, row.count);
        // Only the top-level menus go on the bar. Submenus appear inside their parent menus
        // through their menu actions.
        if (row.inMenuBar)
            window.MenuBar->addMenu(menu);
    }
}

// Requires create to have run, since it dereferences every action, menu and toolbar field. It sets
// every text through tr, so each call reads the current translations again.
void setTexts(AppWindow& window)
{
    for (const ActionRow& row : kActions) {
        QAction* action = window.*row.field;
        const QString address = row.address ? shownAddress(row.address) : QString();
        // Only rows that have an address pass the tip through arg. Tips on other rows are used as
        // translated.
        auto fill = [&](const char* text) {
            return row.address ? tr(text).arg(address) : tr(text);
        };
        const QString text = tr(row.text);
        // The menu label comes from the menu text when one is given, while the icon text below
        // always comes from the row's text.
        action->setText(row.menuText ? tr(row.menuText) : text);
        action->setIconText(text);
        // A row without a shortcut gets an empty key sequence, which clears any shortcut set
        // before.
        action->setShortcut(row.accel ? QKeySequence(tr(row.accel)) : QKeySequence());
        // A null tip leaves whatever tip the action already has.
        if (row.toolTip)
            action->setToolTip(fill(row.toolTip));
        if (row.statusTip)
            action->setStatusTip(fill(row.statusTip));
    }
    for (const MenuRow& row : kMenus)
        (window.*row.field)->setTitle(tr(row.title));
    for (const ToolbarRow& row : kToolbars)
        (window.*row.field)->setWindowTitle(tr(row.label));
}

// Rows without an icon set are skipped, so those actions keep whatever icon they already have.
void setIcons(AppWindow& window)
{
    for (const ActionRow& row : kActions) {
        if (!row.icons)
            continue;
        QIcon icon;
        // Adds each slot's pixmap under its own mode and state. The icon is built whole before
        // being set, so the action receives it in a single call.
        for (int i = 0; i < row.icons->count; ++i) {
            const IconSlot& slot = row.icons->images[i];
            icon.addPixmap(pixmapFromMimeSource(QString::fromLatin1(slot.key)), slot.mode,
                           slot.state);
        }
        (window.*row.field)->setIcon(icon);
    }
}

} // namespace AppActions

#pragma once

#include <QIcon>

class AppWindow;
class QAction;
class QMenu;
class QToolBar;

// The main window's command vocabulary as one table: its actions (object
// names, texts, accelerators, tips, toggle flags, start-up states and icon
// sets), the menus with their separators and submenus, and the toolbars.
namespace AppActions {

// One place of an image in an icon set.
struct IconSlot
{
    const char* key; // embedded image, matched exactly
    QIcon::Mode mode;
    QIcon::State state;
};

// An icon set: its images, each for a mode and a state; the image's own size
// (20, 28 or 73 by 28 pixels) says which size it serves.
struct IconSet
{
    const IconSlot* images;
    int count;
};

enum ActionFlag : unsigned {
    Toggle = 1,  // a toggle action
    On = 2,      // a toggle action that is on at start
    Enabled = 4, // usable at start, before a document is loaded
    InGroup = 8, // a member of the view action group (standard or wrapped view)
};

// One row of the action table. Texts are untranslated; the window passes
// them through its translation function. A null text is not set.
struct ActionRow
{
    QAction* AppWindow::*field;
    const char* name;      // object name
    const char* text;      // the text tool buttons show (and menus, without a menu text)
    const char* menuText;  // the text menus show
    const char* accel;     // accelerator, as translatable text
    const char* toolTip;   // tool buttons show the text when none is set
    const char* statusTip; //
    const char* address;   // fills %1 of the tips: a web address, shown without its scheme
    unsigned flags;
    const IconSet* icons;
};

// An entry of a menu or toolbar: an action, a submenu, or (both null) a
// separator.
struct Entry
{
    QAction* AppWindow::*action;
    QMenu* AppWindow::*submenu;
};

struct MenuRow
{
    QMenu* AppWindow::*field;
    const char* title;
    bool inMenuBar; // false: a submenu
    const Entry* entries;
    int count;
};

struct ToolbarRow
{
    QToolBar* AppWindow::*field;
    const char* name;
    const char* label;
    const Entry* entries;
    int count;
};

// The tables, in creation order.
const ActionRow* actionRows(int* count);
const MenuRow* menuRows(int* count);
const ToolbarRow* toolbarRows(int* count);

// Creates the actions with their names, flags and states, the view action
// group, the toolbars with their actions, the menu bar and its menus.
void create(AppWindow& window);
// Sets every text of the table: action texts, accelerators and tips, menu
// titles and toolbar labels.
void setTexts(AppWindow& window);
// Gives the actions their icon sets, built from the embedded images.
void setIcons(AppWindow& window);

} // namespace AppActions

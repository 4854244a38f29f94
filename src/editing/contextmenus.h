#pragma once

#include <QPoint>

#include <functional>

class QAction;
class QMenu;

// Popping up the edit context menu. The menu runs modally unless a handler is
// set; tests set one that records what would be shown and picks an entry.
namespace ContextMenus {

// Shows the menu at a global position until the user picks an entry or
// dismisses it; returns the entry triggered, or null. A handler's pick is
// triggered here, as the menu would, when it is enabled.
QAction* exec(QMenu* menu, const QPoint& globalPos);

using Handler = std::function<QAction*(QMenu* menu, const QPoint& globalPos)>;
// Sets (or, with an empty function, removes) the handler.
void setHandler(Handler handler);

} // namespace ContextMenus

/*
 * Shows the edit context menu either modally or through a handler kept in a function-local static,
 * which a test sets to choose an entry without opening the menu.
 */
#include "contextmenus.h"

#include <QAction>
#include <QMenu>

namespace ContextMenus {

namespace {

Handler& handler()
{
    static Handler h;
    return h;
}

} // namespace

QAction* exec(QMenu* menu, const QPoint& globalPos)
{
    if (const Handler& h = handler()) {
        QAction* chosen = h(menu, globalPos);
        if (!chosen || !chosen->isEnabled())
            return nullptr;
        chosen->trigger();
        return chosen;
    }
    return menu->exec(globalPos);
}

void setHandler(Handler h)
{
    handler() = std::move(h);
}

} // namespace ContextMenus

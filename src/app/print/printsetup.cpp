/*
 * Runs the print set-up through a handler kept in a function-local static. Without a handler, it
 * falls back to a modal QPrintDialog.
 */
#include "printsetup.h"

#include <QPrintDialog>
#include <QPrinter>

namespace PrintSetup {

namespace {

Handler& handler()
{
    static Handler h;
    return h;
}

} // namespace

bool run(QPrinter& printer, QWidget* parent)
{
    if (const Handler& h = handler())
        return h(printer, parent);
    QPrintDialog dialog(&printer, parent);
    // The dialog offers only pages 1 to 99.
    dialog.setMinMax(1, 99);
    return dialog.exec() == QDialog::Accepted;
}

void setHandler(Handler h)
{
    handler() = std::move(h);
}

} // namespace PrintSetup

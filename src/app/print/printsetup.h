#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The printer set-up of a print job: Qt's print dialog on the printer,
// unless a handler is set. Tests set a handler that plays the dialog's part
// (pointing the printer at a PDF file, choosing pages) without a modal loop.
namespace PrintSetup {

// Returns true when the job is to go ahead with the printer as set up.
using Handler = std::function<bool(QPrinter& printer, QWidget* parent)>;

bool run(QPrinter& printer, QWidget* parent);
// Sets (or, with an empty function, removes) the handler.
void setHandler(Handler handler);

} // namespace PrintSetup

#pragma once

#include <QDialog>

#include <functional>

class QString;

// A modal information box of the main window (the About box, the licence
// box): a customised frame with title bar, system menu and close button.
//
// While an exec handler is set, exec() hands the box to the handler and
// returns its answer instead of running a modal loop, so that tests can look
// at what would be shown and press its buttons.
class InfoBox : public QDialog
{
public:
    using ExecHandler = std::function<int(InfoBox& box)>;

    InfoBox(QWidget* parent, const QString& caption);
    ~InfoBox() override;

    int exec() override;

    // Sets (or, with an empty function, removes) the handler for every box.
    static void setExecHandler(ExecHandler handler);
};

#pragma once

#include "modalseam.h"

#include <QDialog>

class QString;

// A modal information box of the main window (the About box, the licence
// box): a customised frame with title bar, system menu and close button.
// exec() goes through the seam that tests answer.
class InfoBox : public QDialog
{
public:
    using Seam = ModalSeam<InfoBox>;

    InfoBox(QWidget* parent, const QString& caption);
    ~InfoBox() override;

    int exec() override;
};

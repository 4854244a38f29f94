/*
 * Gives every information box the same modal, customised frame and caption. exec returns the seam
 * handler's answer when a handler is set, and otherwise runs QDialog::exec.
 */
#include "infobox.h"

#include <QString>

InfoBox::InfoBox(QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setWindowTitle(caption);
}

InfoBox::~InfoBox() = default;

int InfoBox::exec()
{
    if (const Seam::Handler& handler = Seam::handler())
        return handler(*this);
    return QDialog::exec();
}

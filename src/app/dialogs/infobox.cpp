#include "infobox.h"

#include <QString>

namespace {

InfoBox::ExecHandler& execHandler()
{
    static InfoBox::ExecHandler handler;
    return handler;
}

} // namespace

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
    if (const ExecHandler& handler = execHandler())
        return handler(*this);
    return QDialog::exec();
}

void InfoBox::setExecHandler(ExecHandler handler)
{
    execHandler() = std::move(handler);
}

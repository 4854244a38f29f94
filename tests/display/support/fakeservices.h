#pragma once

#include "appservices.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// A stand-in for the main window's services: a plain top-level widget as the
// window, a font, a base name, and a record of the calls, status texts and
// caption.
class FakeServices : public AppServices
{
public:
    FakeServices();
    ~FakeServices() override;

    QFont* appFont() override { return &font; }
    DisplayPage* currentDisplayPage() const override { return currentPage; }
    QString chromatBaseName() const override { return baseName; }
    void goToUrl(const QString& url) override { urls << url; }
    void onRawDataClose() override;
    QWidget* mainWindowWidget() override { return &window; }
    void showStatusMessage(const QString& text) override { statusMessages << text; }
    void setCaption(const QString& text) override { caption = text; }

    QFont font;
    QWidget window;
    DisplayPage* currentPage = nullptr;
    QString baseName = QStringLiteral("sample");
    QStringList urls;
    int rawDataCloses = 0;
    // Every status text shown, oldest first, and the caption last set.
    QStringList statusMessages;
    QString caption;
    // Runs on every onRawDataClose, after counting it.
    std::function<void()> onClose;
};

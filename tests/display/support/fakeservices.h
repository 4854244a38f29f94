#pragma once

#include "appservices.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// A stand-in for the main window's services: a plain top-level widget as the
// window, a font, a base name, and a record of the calls.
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

    QFont font;
    QWidget window;
    DisplayPage* currentPage = nullptr;
    QString baseName = QStringLiteral("sample");
    QStringList urls;
    int rawDataCloses = 0;
    // Runs on every onRawDataClose, after counting it.
    std::function<void()> onClose;
};

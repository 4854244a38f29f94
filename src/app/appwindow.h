#pragma once

#include "appservices.h"

#include <QMainWindow>

#include <functional>

class DisplayPage;
class DisplayPageStandard;
class DisplayPageWrapped;
class QFont;
class QStackedWidget;
class QVBoxLayout;
class TraceData;

// The main window. It holds the two display pages in a widget stack (the
// wrapped page first, the standard page on top at start), the application
// font and the shown document, and offers the pages, the raw-data window and
// the dialogs the services they need.
class AppWindow : public QMainWindow, public AppServices
{
    Q_OBJECT

public:
    explicit AppWindow(QWidget* parent = nullptr, const QString& name = QString(),
                       Qt::WindowFlags flags = Qt::Window);
    ~AppWindow() override;

    // The application font fitted at start-up (the window's own, not a copy).
    QFont* appFont() override;
    // The wrapped page while its stack page is shown, else the standard page.
    DisplayPage* currentDisplayPage() const override;
    // The document's file name without directory, without a final ".gz" and
    // then without one final ".abi", ".abd", ".ab1" or ".scf" (in any case).
    // Empty while no document is shown.
    QString chromatBaseName() const override;
    QWidget* mainWindowWidget() override;
    void showStatusMessage(const QString& text) override;
    void setCaption(const QString& caption) override;

    // Font fitting: the font at 15 points, made one point smaller at a time
    // while its line height exceeds 14 pixels, but not below 1 point. The
    // line height is measured by the given function (the font's metrics when
    // none is given).
    using LineHeight = std::function<int(const QFont&)>;
    static QFont fitAppFont(const QFont& font, const LineHeight& lineHeight = LineHeight());

    QStackedWidget* widgetStack;
    QWidget* WStackPage2;
    DisplayPageWrapped* displayPageWrapped1;
    QWidget* WStackPage1;
    DisplayPageStandard* displayPageStandard1;
    QVBoxLayout* AppWindowLayout;
    QVBoxLayout* WStackPage2Layout;
    QVBoxLayout* WStackPage1Layout;
    // The shown document, owned; null until the first load.
    TraceData* mTraceData = nullptr;
    // The application font, owned.
    QFont* mAppFont = nullptr;

public slots:
    // Sets up what the window needs before it is shown: the application
    // font, the display pages, the standard page on top.
    virtual void init();
    // Asks for the page at the address to be shown in an external browser.
    // Starting a browser is not part of the program yet: this does nothing.
    void goToUrl(const QString& url) override;
    // The raw-data window is closing. Nothing in the window follows it yet.
    void onRawDataClose() override;
};

#pragma once

class DisplayPage;
class QFont;
class QString;
class QWidget;

// What the display pages, the raw-data window and the edit controller need of
// the main window.
// The main window implements it; the display layer knows the main window only
// through it, so that it can be built and tested without one.
class AppServices
{
public:
    virtual ~AppServices();

    // The application font fitted at start-up; the window keeps it.
    virtual QFont* appFont() = 0;
    // The display page on top of the window.
    virtual DisplayPage* currentDisplayPage() const = 0;
    // The file name of the shown document without directory and without its
    // chromatogram and compression extensions.
    virtual QString chromatBaseName() const = 0;
    // Shows the page at the address in an external web browser.
    virtual void goToUrl(const QString& url) = 0;
    // Hears that the raw-data window is closing.
    virtual void onRawDataClose() = 0;
    // The main window itself, whose geometry and window state the pages keep
    // across page changes; the raw-data window opens next to it.
    virtual QWidget* mainWindowWidget() = 0;
    // Shows a text in the status bar until another replaces it.
    virtual void showStatusMessage(const QString& text) = 0;
    // Sets the main window's caption.
    virtual void setCaption(const QString& caption) = 0;
};

#pragma once

class QMainWindow;
class QString;
class QWidget;

// What the writing commands say to the user besides their errors.

// When the file exists, asks whether to overwrite it (OK, the default, or
// Cancel); true when it may be written: it does not exist or OK was chosen.
bool confirmOverwrite(QWidget* parent, const QString& fileName);

// "File <name> saved" in the window's status bar for 2000 ms.
void reportSaved(QMainWindow* window, const QString& fileName);

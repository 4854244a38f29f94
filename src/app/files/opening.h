#pragma once

#include <exception>

class AppWindow;
class QDragEnterEvent;
class QDropEvent;
class QFile;
class QMimeData;
class QString;

// The main window's road from a file name to a shown document, and the
// commands around it: open, revert, the unsaved-changes question of opening
// and exiting, and dropping a file on the window.
namespace Opening {

// Opens the named file (asking for a name when it is empty) and shows its
// document; with checkUnsaved, asks first what to do with unsaved changes. A
// file that cannot be opened or read is reported and changes nothing.
void open(AppWindow& window, const QString& name, bool checkUnsaved);
// Builds the document from the open file and shows it. A file of no known
// type is reported and changes nothing; reader failures leave as exceptions
// before anything has changed.
void load(AppWindow& window, QFile* file);
// Asks to confirm, then reopens the document's file.
void revert(AppWindow& window);
// Whether the program may end: without unsaved changes at once, else as the
// user answers (a save first that must succeed, or discarding them).
bool mayEndProgram(AppWindow& window);

// The message that a reader failure is reported with, chosen by its type
// and text; null for a failure that is not a std::exception.
QString readFailureMessage(const std::exception* failure);
// The message for a file of no known type.
QString unrecognisedFileMessage();

// The local file named by the first URI of a drag; empty when it names none.
QString draggedFileName(const QMimeData* data);
// A drag enters the window: one carrying URIs is accepted and its file
// named in the status bar for 2000 ms.
void dragEnter(AppWindow& window, QDragEnterEvent* event);
// A drop opens its first file, once the drop is over.
void drop(AppWindow& window, QDropEvent* event);

} // namespace Opening

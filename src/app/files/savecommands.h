#pragma once

#include <QByteArray>
#include <QString>

class FileCommandHost;

// Saving the shown document as ABIF or SCF: Save, Save As and the save itself.
// Every save goes through writeChromatFile, so a failed save leaves the target
// as it was (but for a file that must be written in place, see savefile.h);
// its message names the file and the reason, and the document, its undo stack
// and the window stay as they were.
namespace SaveCommands {

// The filters of the save dialog; each selects a format.
inline constexpr char ABI_FILTER[] = "ABI (*.ab1)";
inline constexpr char SCF_FILTER[] = "SCF (*.scf)";

// Saves under the document's own name once a Save has written there, else
// runs fileSaveAs. True when the file was written.
bool fileSave(FileCommandHost& host);

// Asks for a name and a format (a document read from SCF can only be saved
// as SCF), adds the format's extension where the name has none of it, asks
// before overwriting, and saves; the document then stands for the new file.
// True when the file was written.
bool fileSaveAs(FileCommandHost& host);

// Writes the document to the file as "ABIF" or "SCF", reports it in the
// status bar and marks the document clean. An ABIF save rewrites the base
// calls, qualities and peaks only when the undo stack is not clean. On a
// failure it shows the message and returns false.
bool saveChromatFile(FileCommandHost& host, const QString& fileName, const QByteArray& format);

// The name Save As proposes: the directory, the base name with every '.' made
// '_', and "_copy".
QString proposedName(const QString& lastDir, const QString& baseName);

// The name a file chosen with a filter is written to: ".scf" added for SCF
// unless the name ends in it, ".ab1" for ABIF unless it ends in ".abi", ".abd"
// or ".ab1" (in any case).
QString withSaveExtension(const QString& name, const QByteArray& format);

} // namespace SaveCommands

#pragma once

class QByteArray;
class QString;

// Puts the bytes into a file whole or not at all: written through QSaveFile
// and committed only when every write has succeeded, so a failed write leaves
// the target as it was, and a write over a longer file leaves no stale tail.
// An existing character device (/dev/null, /dev/full) is written directly,
// every write checked; other targets that are not regular files (a directory,
// a named pipe) are refused. Throws FileWriteException, with the system's
// reason, when the target cannot be written.
void saveFileContents(const QString& fileName, const QByteArray& contents);

#pragma once

#include <functional>

class QByteArray;
class QSaveFile;
class QString;

// Puts the bytes into a file whole or not at all: written through QSaveFile
// and committed only when every write has succeeded, so a failed write leaves
// the target as it was, and a write over a longer file leaves no stale tail.
// Where no file can be made beside an existing target (a folder the user may
// not write, holding a file they may), the bytes are written into the target
// itself: it keeps its owner and permissions and is cut to the new length,
// but a write that fails there leaves it cut short. An existing character
// device (/dev/null, /dev/full) is written directly, every write checked;
// other targets that are not regular files (a directory, a named pipe) are
// refused. Throws FileWriteException, with the system's reason, when the
// target cannot be written.
void saveFileContents(const QString& fileName, const QByteArray& contents);

// Called with the file once every byte is written, just before it is
// committed; a test makes the commit fail there (QSaveFile::cancelWriting())
// as a failed replace or sync would. None by default; an empty function
// removes it.
using BeforeCommitHook = std::function<void(QSaveFile& file)>;
void setBeforeCommitHook(BeforeCommitHook hook);

#include "savefile.h"

#include "chromatwriter.h"
#include "exceptions.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <sys/stat.h>

namespace {

BeforeCommitHook& beforeCommitHook()
{
    static BeforeCommitHook hook;
    return hook;
}

[[noreturn]] void failWrite(const QIODevice& device)
{
    throw FileWriteException(device.errorString().toStdString());
}

// Writes the bytes directly to an open character device.
void writeDevice(const QString& fileName, const QByteArray& contents)
{
    QFile device(fileName);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failWrite(device);
    ChromatWriter::writeChecked(&device, contents);
    if (!device.flush())
        failWrite(device);
    device.close();
    if (device.error() != QFileDevice::NoError)
        failWrite(device);
}

enum class TargetKind { Regular, CharacterDevice, Other };

// What the name stands for once links are followed; a name that does not
// exist yet is a new regular file.
TargetKind targetKind(const QString& fileName)
{
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return TargetKind::Regular;
    if (S_ISREG(st.st_mode))
        return TargetKind::Regular;
    if (S_ISCHR(st.st_mode))
        return TargetKind::CharacterDevice;
    return TargetKind::Other;
}

} // namespace

void saveFileContents(const QString& fileName, const QByteArray& contents)
{
    switch (targetKind(fileName)) {
    case TargetKind::CharacterDevice:
        // A device cannot be replaced by a new file, and must not be.
        writeDevice(fileName, contents);
        return;
    case TargetKind::Other:
        throw FileWriteException("Not a regular file");
    case TargetKind::Regular:
        break;
    }
    // Unbuffered: QSaveFile's commit does not notice a write that fails while
    // it flushes its buffer, so every byte must reach the file before it.
    // Where no file can be made beside the target (a folder the user may not
    // write, holding a file they may), the bytes go into the target itself:
    // truncated and rewritten, it keeps its owner and permissions.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failWrite(file);
    try {
        ChromatWriter::writeChecked(&file, contents);
        if (beforeCommitHook())
            beforeCommitHook()(file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    // A failure noted before the commit (a cancelled write) makes the commit
    // fail, but the commit forgets its reason: keep it for the message.
    const QString noted = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    if (!file.commit()) {
        if (file.error() == QFileDevice::NoError && !noted.isEmpty())
            throw FileWriteException(noted.toStdString());
        failWrite(file);
    }
}

void setBeforeCommitHook(BeforeCommitHook hook)
{
    beforeCommitHook() = std::move(hook);
}

#include "chromatwriter.h"

#include "constants.h"
#include "exceptions.h"
#include "tracedata.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>

#include <sys/stat.h>

#include <stdexcept>

namespace {

[[noreturn]] void failWrite(const QIODevice* device)
{
    throw FileWriteException(device ? device->errorString().toStdString() : std::string());
}

// Writes the bytes directly to an open character device.
void writeDevice(const QString& fileName, const QByteArray& contents)
{
    QFile device(fileName);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        failWrite(&device);
    ChromatWriter::writeChecked(&device, contents);
    if (!device.flush())
        failWrite(&device);
    device.close();
    if (device.error() != QFileDevice::NoError)
        failWrite(&device);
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

ChromatWriter::ChromatWriter(TraceData* data) : mData(data)
{
    mBases = data->mBases;
    mBases.replace(QByteArray(1, DELETED_BASE), QByteArray());
    data->getPeakPositionsForSave(mPeakPositions);
    if (data->mHasQuality)
        data->getQualitiesForSave(mQualities);
}

ChromatWriter::~ChromatWriter() = default;

QByteArray ChromatWriter::fileContents()
{
    if (!mData)
        throw std::runtime_error("the document is gone");
    QByteArray contents;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::ReadWrite);
    compose(&buffer);
    buffer.close();
    return contents;
}

void ChromatWriter::write(QIODevice* device)
{
    const QByteArray contents = fileContents();
    writeChecked(device, contents);
    if (auto* file = qobject_cast<QFileDevice*>(device)) {
        if (!file->flush())
            failWrite(file);
        if (!file->isSequential() && file->size() > file->pos() && !file->resize(file->pos()))
            failWrite(file);
    }
}

void ChromatWriter::saved(const QByteArray&) {}

void ChromatWriter::writeChecked(QIODevice* device, const QByteArray& data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = device->write(data.constData() + done, data.size() - done);
        if (n <= 0)
            failWrite(device);
        done += n;
    }
}

void writeChromatFile(ChromatWriter& writer, const QString& fileName)
{
    const QByteArray contents = writer.fileContents();

    switch (targetKind(fileName)) {
    case TargetKind::CharacterDevice:
        // A device cannot be replaced by a new file, and must not be.
        writeDevice(fileName, contents);
        break;
    case TargetKind::Other:
        throw FileWriteException("not a regular file");
    case TargetKind::Regular: {
        QSaveFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            failWrite(&file);
        try {
            ChromatWriter::writeChecked(&file, contents);
        } catch (...) {
            file.cancelWriting();
            throw;
        }
        if (!file.commit())
            failWrite(&file);
        break;
    }
    }
    writer.saved(contents);
}

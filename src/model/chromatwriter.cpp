/*
 * Base writer: at construction it copies the document's bases without deletion markers, its peak
 * positions and, when qualities are on, its qualities. fileContents runs a subclass's compose into
 * an in-memory buffer. write or writeChromatFile then delivers those bytes, and the latter reports
 * success through saved.
 */
#include "chromatwriter.h"

#include "constants.h"
#include "exceptions.h"
#include "savefile.h"
#include "tracedata.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>

#include <stdexcept>

namespace {

[[noreturn]] void failWrite(const QIODevice* device)
{
    throw FileWriteException(device ? device->errorString().toStdString() : std::string());
}

} // namespace

ChromatWriter::ChromatWriter(TraceData* data) : mData(data)
{
    mBases = data->mBases;
    // Every DELETED_BASE marker is removed, so "AC_G" becomes "ACG".
    mBases.replace(QByteArray(1, DELETED_BASE), QByteArray());
    data->getPeakPositionsForSave(mPeakPositions);
    if (data->mHasQuality)
        data->getQualitiesForSave(mQualities);
}

ChromatWriter::~ChromatWriter() = default;

QByteArray ChromatWriter::fileContents()
{
    // mData is a QPointer, which becomes null once the document is destroyed.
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
        // Only a seekable file is cut, at the position the write reached.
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
        // A return of zero or less counts as failure, which also keeps the loop from spinning
        // forever.
        if (n <= 0)
            failWrite(device);
        done += n;
    }
}

void writeChromatFile(ChromatWriter& writer, const QString& fileName)
{
    const QByteArray contents = writer.fileContents();
    saveFileContents(fileName, contents);
    writer.saved(contents);
}

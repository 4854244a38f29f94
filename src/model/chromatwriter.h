#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <map>
#include <vector>

class QIODevice;
class TraceData;

// Base of the chromatogram writers. At construction it takes what every
// format writes from the document: the bases without deleted ones, their peak
// positions and, while the document's qualities are in use, their qualities.
// A writer builds the whole file in memory before anything reaches a device,
// so a file that cannot be built leaves the target untouched.
class ChromatWriter
{
public:
    // The document must outlive the writer's use; a writer serves one save.
    explicit ChromatWriter(TraceData* data);
    virtual ~ChromatWriter();

    ChromatWriter(const ChromatWriter&) = delete;
    ChromatWriter& operator=(const ChromatWriter&) = delete;

    // Builds the whole file, then writes it to the device from its current
    // position, checking every write; a file device is flushed and cut at the
    // end of the data, so no tail of a longer file stays behind. Throws
    // FileWriteException when the device does not take everything, and the
    // writer's own exceptions when the file cannot be built (nothing is
    // written then).
    virtual void write(QIODevice* device);

    // The whole file as the writer makes it.
    QByteArray fileContents();

    // Told by writeChromatFile once the contents are safely in the target.
    virtual void saved(const QByteArray& contents);

    // Writes all of data at the device's position; FileWriteException otherwise.
    static void writeChecked(QIODevice* device, const QByteArray& data);

protected:
    // Writes the file onto an empty in-memory device open for reading and
    // writing, positioned at 0.
    virtual void compose(QIODevice* buffer) = 0;

    QPointer<TraceData> mData;
    QByteArray mBases;
    std::vector<int> mPeakPositions;
    std::vector<unsigned char> mQualities;
    std::map<QByteArray, QByteArray> mComments;
};

// Saves a document through a writer to a file: the whole file is built first,
// then put into the file by saveFileContents (whole or not at all, see
// savefile.h). On success the writer is told (an ABIF writer then makes the
// written bytes the document's source). Throws FileWriteException when the
// target cannot be written and the writer's exceptions when the file cannot
// be built; the target is untouched in either case, unless it had to be
// written in place and the write itself failed (see savefile.h).
void writeChromatFile(ChromatWriter& writer, const QString& fileName);

#include "scfwriter.h"

#include "constants.h"
#include "exceptions.h"
#include "tracedata.h"

#include <QDataStream>
#include <QIODevice>

#include <limits>
#include <stdexcept>

namespace {

constexpr qint32 HEADER_SIZE = 128;
// Bytes of the base section per base: a 32-bit peak index, four probabilities, the call.
constexpr qint64 BASE_RECORD_SIZE = 9;
// Bytes of the sample section per scan: four channels of 16-bit values.
constexpr qint64 SCAN_SIZE = 8;
constexpr int SPARE_FIELDS = 18;

// The run information a converted document carries, under the key it is written as.
struct InfoKey
{
    InfoIndex index;
    const char* key;
};

const InfoKey kInfoKeys[] = {
    {INFO_SAMPLE_NAME, "NAME"}, {INFO_PLATE_LABEL, "GELN"}, {INFO_INSTR_MODEL, "SRCE"},
    {INFO_INSTR_NAME, "MACH"},  {INFO_RUN_START, "STRT"},   {INFO_RUN_STOP, "STOP"},
    {INFO_LANE, "LANE"},        {INFO_SPACING, "SPAC"},     {INFO_SIGNAL_STRS, "SIGN"},
    {INFO_MOBILITY, "DYEP"},    {INFO_COMMENT, "COMM"},
};

// A comment line ends at a line feed and the block at a NUL: neither may
// stand inside a key or a value, nor a carriage return of a line break.
QByteArray withoutLineBreaks(QByteArray text)
{
    for (char& c : text) {
        if (c == '\n' || c == '\r' || c == '\0')
            c = ' ';
    }
    return text;
}

qint32 checkedInt32(qint64 value)
{
    if (value > std::numeric_limits<qint32>::max())
        throw std::length_error("the SCF file would be too large");
    return qint32(value);
}

} // namespace

ScfWriter::ScfWriter(TraceData* data) : ChromatWriter(data) {}

void ScfWriter::buildComments()
{
    std::map<QByteArray, QByteArray> comments = mData->mTags;
    if (mData->mInfo[INFO_FORMAT].value != QLatin1String(FILE_TYPE_SCF)) {
        for (const InfoKey& row : kInfoKeys) {
            const QString& value = mData->mInfo[row.index].value;
            if (!value.trimmed().isEmpty())
                comments.emplace(row.key, value.toLatin1());
        }
    }
    // The reader splits a line at its first '=': a key keeps none.
    mComments.clear();
    for (const auto& [key, value] : comments) {
        QByteArray safeKey = withoutLineBreaks(key);
        safeKey.replace('=', ':');
        mComments.emplace(safeKey, withoutLineBreaks(value));
    }
}

qint64 ScfWriter::commentsSize() const
{
    qint64 size = 0;
    for (const auto& [key, value] : mComments)
        size += key.size() + value.size() + 2;
    return size;
}

void ScfWriter::writeHeader(QDataStream& out)
{
    const qint64 n = mBases.size();
    const qint64 scans = mData->mAnalyzedLength;
    const qint32 samplesOffset = checkedInt32(HEADER_SIZE + BASE_RECORD_SIZE * n);
    out.writeRawData(".scf", 4);
    out << qint32(scans) << samplesOffset << qint32(n);
    out << qint32(0) << qint32(0); // clips
    out << HEADER_SIZE;            // bases offset
    out << checkedInt32(commentsSize());
    out << checkedInt32(samplesOffset + SCAN_SIZE * scans);
    out.writeRawData("3.00", 4);
    out << qint32(2) << qint32(0) << qint32(0) << qint32(0); // sample size, code set, private data
    for (int i = 0; i < SPARE_FIELDS; ++i)
        out << qint32(0);
}

void ScfWriter::writeBody(QDataStream& out)
{
    writeBases(out);
    writeSamples(out);
    writeComments(out);
}

void ScfWriter::writeBases(QDataStream& out)
{
    const size_t n = size_t(mBases.size());
    for (size_t i = 0; i < n; ++i)
        out << qint32(i < mPeakPositions.size() ? mPeakPositions[i] : 0);

    // Each called A, C, G or T carries its quality in its own channel.
    QByteArray probabilities(qsizetype(4 * n), '\0');
    if (mData->mHasQuality) {
        static const char letters[] = "ACGT";
        for (size_t k = 0; k < 4; ++k) {
            for (size_t i = 0; i < n && i < mQualities.size(); ++i) {
                const char call = mBases.at(qsizetype(i));
                const char upper = call >= 'a' && call <= 'z' ? char(call - 'a' + 'A') : call;
                if (upper == letters[k])
                    probabilities[qsizetype(k * n + i)] = char(mQualities[i]);
            }
        }
    }
    out.writeRawData(probabilities.constData(), int(probabilities.size()));
    out.writeRawData(mBases.constData(), int(mBases.size()));
}

void ScfWriter::writeSamples(QDataStream& out)
{
    const size_t scans = size_t(mData->mAnalyzedLength);
    const std::vector<unsigned short>* traces[] = {&mData->mAnalyzedTraceA, &mData->mAnalyzedTraceC,
                                                   &mData->mAnalyzedTraceG, &mData->mAnalyzedTraceT};
    for (const std::vector<unsigned short>* trace : traces) {
        // second differences, in 16 bits with wrap-around; shorter traces end in zeros
        quint16 previous = 0;
        quint16 previousDifference = 0;
        for (size_t i = 0; i < scans; ++i) {
            const quint16 x = i < trace->size() ? (*trace)[i] : 0;
            const quint16 difference = quint16(x - previous);
            out << qint16(quint16(difference - previousDifference));
            previous = x;
            previousDifference = difference;
        }
    }
}

void ScfWriter::writeComments(QDataStream& out)
{
    for (const auto& [key, value] : mComments) {
        out.writeRawData(key.constData(), int(key.size()));
        out.writeRawData("=", 1);
        out.writeRawData(value.constData(), int(value.size()));
        out.writeRawData("\n", 1);
    }
}

void ScfWriter::compose(QIODevice* buffer)
{
    QDataStream out(buffer); // big-endian
    buildComments();
    writeHeader(out);
    writeBody(out);
    if (out.status() != QDataStream::Ok)
        throw FileWriteException(buffer->errorString().toStdString());
}

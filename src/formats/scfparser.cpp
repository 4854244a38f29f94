#include "scfparser.h"

#include "dbyteparser.h"
#include "exceptions.h"

#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

namespace {

const char kScfMagic[] = ".scf";
const int kWrapperSize = 128;

// Undoes the two running differences of a version 3 channel while reading it:
// s1 is the running sum of the stored values, s2 the running sum of s1, both
// in the width of the samples (modulo 256 or 65536).
template <typename T>
void decodeDeltas(const uchar* p, qint64 count, unsigned short* out)
{
    T s1 = 0;
    T s2 = 0;
    for (qint64 i = 0; i < count; ++i) {
        T stored;
        if constexpr (sizeof(T) == 2)
            stored = qFromBigEndian<quint16>(p + 2 * i);
        else
            stored = p[i];
        s1 = T(s1 + stored);
        s2 = T(s2 + s1);
        out[i] = s2;
    }
}

} // namespace

double ScfHeader::versionNumber() const
{
    bool ok = false;
    const double number = QByteArray(version).toDouble(&ok);
    return ok ? number : 0.0;
}

ScfParser::ScfParser(const QByteArray& data, const QString& fileName)
    : Parser(data, fileName)
{
    try {
        mDataStart = mData.startsWith(kScfMagic) ? 0 : kWrapperSize;
        readHeader();
        readComments();
        if (mHeader.versionNumber() < 3) {
            readSamplesV2();
            readBasesV2();
        } else {
            readSamplesV3();
            readBasesV3();
        }
        mValid = true;
    } catch (const std::exception& e) {
        rethrowByText(e);
    }
}

void ScfParser::readHeader()
{
    DByteParser p(mData, mDataStart);
    p.readBytes(mHeader.magic, 4);
    p.readInt(mHeader.samples);
    p.readInt(mHeader.samplesOffset);
    p.readInt(mHeader.bases);
    p.readInt(mHeader.basesLeftClip);
    p.readInt(mHeader.basesRightClip);
    p.readInt(mHeader.basesOffset);
    p.readInt(mHeader.commentsSize);
    p.readInt(mHeader.commentsOffset);
    p.readBytes(mHeader.version, 4);
    p.readInt(mHeader.sampleSize);
    p.readInt(mHeader.codeSet);
    p.readInt(mHeader.privateSize);
}

qint64 ScfParser::position(int offset) const
{
    if (offset < 0)
        throw DataAccessException();
    return qint64(mDataStart) + offset;
}

const uchar* ScfParser::section(int offset, qint64 count, qint64 width) const
{
    const qint64 start = position(offset);
    DByteParser(mData, 0).require(start, count, width);
    return reinterpret_cast<const uchar*>(mData.constData()) + start;
}

void ScfParser::readComments()
{
    const qint64 size = mHeader.commentsSize;
    const char* block = reinterpret_cast<const char*>(section(mHeader.commentsOffset, size, 1));
    // The block is text: it ends at its first NUL.
    const void* nul = std::memchr(block, '\0', size_t(size));
    QByteArrayView text(block, nul ? static_cast<const char*>(nul) - block : size);

    // Lines key=value, each ended by a line feed. Text after the last line
    // feed is ignored, and the first line without '=' ends the block.
    qsizetype from = 0;
    for (;;) {
        const qsizetype lf = text.indexOf('\n', from);
        if (lf < 0)
            break;
        const QByteArrayView line = text.sliced(from, lf - from);
        from = lf + 1;
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            break;
        // the first occurrence of a key wins
        mComments.emplace(line.first(eq).trimmed().toByteArray(),
                          line.sliced(eq + 1).trimmed().toByteArray());
    }
}

void ScfParser::readSamplesV2()
{
    // Points one after another, each the A, C, G and T sample.
    const int w = mHeader.sampleSize == 2 ? 2 : 1;
    const qint64 count = mHeader.samples;
    const uchar* p = section(mHeader.samplesOffset, count, 4 * w);
    mSamplesA.resize(size_t(count));
    mSamplesC.resize(size_t(count));
    mSamplesG.resize(size_t(count));
    mSamplesT.resize(size_t(count));
    if (w == 2) {
        for (qint64 i = 0; i < count; ++i, p += 8) {
            mSamplesA[i] = qFromBigEndian<quint16>(p);
            mSamplesC[i] = qFromBigEndian<quint16>(p + 2);
            mSamplesG[i] = qFromBigEndian<quint16>(p + 4);
            mSamplesT[i] = qFromBigEndian<quint16>(p + 6);
        }
    } else {
        for (qint64 i = 0; i < count; ++i, p += 4) {
            mSamplesA[i] = p[0];
            mSamplesC[i] = p[1];
            mSamplesG[i] = p[2];
            mSamplesT[i] = p[3];
        }
    }
}

void ScfParser::readSamplesV3()
{
    // Four channel blocks A, C, G, T, each stored as second differences.
    const int w = mHeader.sampleSize == 2 ? 2 : 1;
    const qint64 count = mHeader.samples;
    const uchar* p = section(mHeader.samplesOffset, 4 * count, w);
    std::vector<unsigned short>* channels[4] = {&mSamplesA, &mSamplesC, &mSamplesG, &mSamplesT};
    for (std::vector<unsigned short>* channel : channels) {
        channel->resize(size_t(count));
        if (w == 2)
            decodeDeltas<quint16>(p, count, channel->data());
        else
            decodeDeltas<quint8>(p, count, channel->data());
        p += count * w;
    }
}

void ScfParser::readBasesV2()
{
    // Records of 12 bytes: peak index, probabilities A C G T, call, 3 spare.
    const int n = baseCount();
    const uchar* p = section(mHeader.basesOffset, n, 12);
    mPeakIndexes.resize(size_t(n));
    mProbA.resize(size_t(n));
    mProbC.resize(size_t(n));
    mProbG.resize(size_t(n));
    mProbT.resize(size_t(n));
    mBases = QByteArray(n, Qt::Uninitialized);
    char* calls = mBases.data();
    for (int i = 0; i < n; ++i, p += 12) {
        mPeakIndexes[i] = qFromBigEndian<qint32>(p);
        mProbA[i] = p[4];
        mProbC[i] = p[5];
        mProbG[i] = p[6];
        mProbT[i] = p[7];
        calls[i] = char(p[8]);
    }
    mBases = cutAtNul(mBases);
}

void ScfParser::readBasesV3()
{
    // n peak indexes, then n probabilities of each of A, C, G, T, then n calls.
    const int n = baseCount();
    const uchar* p = section(mHeader.basesOffset, n, 9);
    mPeakIndexes.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        mPeakIndexes[i] = qFromBigEndian<qint32>(p + 4 * i);
    mProbA.assign(p + 4 * n, p + 5 * n);
    mProbC.assign(p + 5 * n, p + 6 * n);
    mProbG.assign(p + 6 * n, p + 7 * n);
    mProbT.assign(p + 7 * n, p + 8 * n);
    mBases = cutAtNul(QByteArray(reinterpret_cast<const char*>(p + 8 * n), n));
}

QByteArray ScfParser::firstComment(std::initializer_list<const char*> keys) const
{
    for (const char* key : keys) {
        const auto it = mComments.find(QByteArray::fromRawData(key, qsizetype(std::strlen(key))));
        if (it != mComments.end())
            return it->second;
    }
    return QByteArray("");
}

void ScfParser::getQualities(std::vector<unsigned char>& out) const
{
    const int n = int(mBases.size());
    out.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        switch (mBases[i]) {
        case 'A': case 'a': out[i] = mProbA[i]; break;
        case 'C': case 'c': out[i] = mProbC[i]; break;
        case 'G': case 'g': out[i] = mProbG[i]; break;
        case 'T': case 't': out[i] = mProbT[i]; break;
        default: out[i] = 0; break;
        }
    }
}

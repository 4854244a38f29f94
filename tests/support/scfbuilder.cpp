/*
 * Collects the fields of an SCF file through chained setters and writes the file in one pass.
 * sections() places the samples, bases and comments after the 128-byte header in the chosen order.
 * build() writes the header from those offsets, or from any override that was set, then writes the
 * sections in that same order. samplesSection() and basesSection() encode in the version 2 or
 * version 3 layout chosen by setVersion. They assume traces of equal length and one peak per call.
 */
#include "scfbuilder.h"

#include <QtEndian>

namespace {

void appendInt(QByteArray& out, qint32 value)
{
    // SCF stores each integer as four big-endian bytes.
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendSample(QByteArray& out, unsigned value, int width)
{
    // A 2-byte sample goes out high byte first; a 1-byte sample keeps only the low byte, so 0x1234
    // becomes 0x34.
    if (width == 2)
        out.append(char(value >> 8 & 0xFF));
    out.append(char(value & 0xFF));
}

} // namespace

ScfBuilder& ScfBuilder::setVersion(const QByteArray& text, int layout)
{
    mVersion = text;
    mLayout = layout;
    return *this;
}

ScfBuilder& ScfBuilder::setSampleSize(int size)
{
    mSampleSize = size;
    return *this;
}

ScfBuilder& ScfBuilder::setTraces(const std::vector<unsigned short>& a,
                                  const std::vector<unsigned short>& c,
                                  const std::vector<unsigned short>& g,
                                  const std::vector<unsigned short>& t)
{
    mTraces[0] = a;
    mTraces[1] = c;
    mTraces[2] = g;
    mTraces[3] = t;
    return *this;
}

ScfBuilder& ScfBuilder::setBases(const QByteArray& calls, const std::vector<int>& peaks)
{
    mCalls = calls;
    mPeaks = peaks;
    return *this;
}

ScfBuilder& ScfBuilder::setProbabilities(const std::vector<unsigned char>& a,
                                         const std::vector<unsigned char>& c,
                                         const std::vector<unsigned char>& g,
                                         const std::vector<unsigned char>& t)
{
    mProbs[0] = a;
    mProbs[1] = c;
    mProbs[2] = g;
    mProbs[3] = t;
    return *this;
}

ScfBuilder& ScfBuilder::setComments(const QByteArray& block)
{
    mComments = block;
    return *this;
}

ScfBuilder& ScfBuilder::setWrapper(bool wrapper)
{
    mWrapper = wrapper;
    return *this;
}

ScfBuilder& ScfBuilder::setBasesFirst(bool basesFirst)
{
    mBasesFirst = basesFirst;
    return *this;
}

ScfBuilder& ScfBuilder::setSampleCount(int count)
{
    mSampleCount = count;
    return *this;
}

ScfBuilder& ScfBuilder::setSamplesOffset(int offset)
{
    mSamplesOffset = offset;
    return *this;
}

ScfBuilder& ScfBuilder::setBaseCount(int count)
{
    mBaseCount = count;
    return *this;
}

ScfBuilder& ScfBuilder::setBasesOffset(int offset)
{
    mBasesOffset = offset;
    return *this;
}

ScfBuilder& ScfBuilder::setCommentsSize(int size)
{
    mCommentsSize = size;
    return *this;
}

ScfBuilder& ScfBuilder::setCommentsOffset(int offset)
{
    mCommentsOffset = offset;
    return *this;
}

QByteArray ScfBuilder::samplesSection() const
{
    const int width = sampleWidth();
    const size_t count = mTraces[0].size();
    QByteArray out;
    // Layouts below 3 interleave the channels sample by sample (A0 C0 G0 T0 A1 ...), and the count
    // is taken from the first channel.
    if (mLayout < 3) {
        for (size_t i = 0; i < count; ++i) {
            for (const std::vector<unsigned short>& trace : mTraces)
                appendSample(out, trace[i], width);
        }
        return out;
    }
    // second differences, in the sample width with wrap-around
    const unsigned mask = width == 2 ? 0xFFFF : 0xFF;
    for (const std::vector<unsigned short>& trace : mTraces) {
        unsigned previous = 0;
        unsigned previousDelta = 0;
        for (size_t i = 0; i < count; ++i) {
            // For 1-byte samples with the trace 10, 13, 20, the deltas are 10, 3, 7 and the
            // written values 10, 249 (3 - 10 wrapped) and 4.
            const unsigned delta = (trace[i] - previous) & mask;
            appendSample(out, (delta - previousDelta) & mask, width);
            previous = trace[i];
            previousDelta = delta;
        }
    }
    return out;
}

QByteArray ScfBuilder::basesSection() const
{
    const int n = int(mCalls.size());
    // Probability columns shorter than the calls read as 0 past their end.
    auto probability = [this](int channel, int i) {
        return i < int(mProbs[channel].size()) ? char(mProbs[channel][i]) : char(0);
    };
    QByteArray out;
    // Version 2 records take 12 bytes each: a 4-byte peak, four probabilities, the call and 3 zero
    // bytes.
    if (mLayout < 3) {
        for (int i = 0; i < n; ++i) {
            appendInt(out, mPeaks[i]);
            for (int channel = 0; channel < 4; ++channel)
                out.append(probability(channel, i));
            out.append(mCalls[i]);
            out.append(3, '\0');
        }
        return out;
    }
    // Version 3 writes columns instead: all peaks, then each channel's probabilities, then the
    // calls, 9 bytes per base in all.
    for (int i = 0; i < n; ++i)
        appendInt(out, mPeaks[i]);
    for (int channel = 0; channel < 4; ++channel) {
        for (int i = 0; i < n; ++i)
            out.append(probability(channel, i));
    }
    out.append(mCalls);
    return out;
}

ScfBuilder::Sections ScfBuilder::sections() const
{
    // Sizes come from the data, not from the header overrides, so the real positions stay correct
    // even when the header is made to disagree.
    const int samplesSize = int(mTraces[0].size()) * 4 * sampleWidth();
    const int basesSize = int(mCalls.size()) * (mLayout < 3 ? 12 : 9);
    Sections s;
    // Offsets count from the SCF data, so the wrapper does not shift them. With 2 bases in version
    // 3 and bases first, the bases sit at 128 and the samples at 146.
    if (mBasesFirst) {
        s.bases = 128;
        s.samples = s.bases + basesSize;
        s.comments = s.samples + samplesSize;
    } else {
        s.samples = 128;
        s.bases = s.samples + samplesSize;
        s.comments = s.bases + basesSize;
    }
    s.end = s.comments + int(mComments.size());
    return s;
}

QByteArray ScfBuilder::build() const
{
    const Sections s = sections();
    QByteArray out;
    // The wrapper is filled first, and the header is appended after it.
    if (mWrapper)
        out.fill('W', 128);
    out.append(".scf");
    appendInt(out, mSampleCount.value_or(int(mTraces[0].size())));
    appendInt(out, mSamplesOffset.value_or(s.samples));
    appendInt(out, mBaseCount.value_or(int(mCalls.size())));
    appendInt(out, 0); // left clip
    appendInt(out, 0); // right clip
    appendInt(out, mBasesOffset.value_or(s.bases));
    appendInt(out, mCommentsSize.value_or(int(mComments.size())));
    appendInt(out, mCommentsOffset.value_or(s.comments));
    // The version text is padded with zero bytes or cut to exactly 4 bytes.
    out.append(mVersion.leftJustified(4, '\0', true));
    appendInt(out, mSampleSize);
    appendInt(out, 0); // code set
    appendInt(out, 0); // private size
    appendInt(out, 0); // private offset
    // 18 zero words fill the spare space, bringing the header to 128 bytes (4 + 32 + 4 + 16 + 72).
    for (int i = 0; i < 18; ++i)
        appendInt(out, 0);
    // The sections follow in the same order that sections() used to compute the offsets.
    if (mBasesFirst)
        out.append(basesSection()).append(samplesSection());
    else
        out.append(samplesSection()).append(basesSection());
    out.append(mComments);
    return out;
}

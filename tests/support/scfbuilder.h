#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// Builds SCF files in memory: version 2 layout (interleaved samples, 12-byte
// base records) or version 3 layout (channels of second differences, bases in
// columns), 1- or 2-byte samples, a comment block of any bytes and an optional
// 128-byte wrapper. Header fields can be made to disagree with the sections
// to show damaged files.
class ScfBuilder
{
public:
    // Where the sections lie, counted from the start of the SCF data.
    struct Sections
    {
        int samples = 0;
        int bases = 0;
        int comments = 0;
        int end = 0;
    };

    // The version text of the header and the layout the sections are written
    // in (2 or 3); by default "3.00" and 3.
    ScfBuilder& setVersion(const QByteArray& text, int layout);
    // The header's sample size; samples are written 2 bytes wide for 2 and
    // 1 byte wide (the low byte) for any other value.
    ScfBuilder& setSampleSize(int size);
    // Four channels of equal length.
    ScfBuilder& setTraces(const std::vector<unsigned short>& a, const std::vector<unsigned short>& c,
                          const std::vector<unsigned short>& g, const std::vector<unsigned short>& t);
    // The calls and one peak index per call; probabilities default to 0.
    ScfBuilder& setBases(const QByteArray& calls, const std::vector<int>& peaks);
    ScfBuilder& setProbabilities(const std::vector<unsigned char>& a, const std::vector<unsigned char>& c,
                                 const std::vector<unsigned char>& g, const std::vector<unsigned char>& t);
    ScfBuilder& setComments(const QByteArray& block);
    // 128 bytes of filler in front of the SCF data.
    ScfBuilder& setWrapper(bool wrapper);
    // Sections in the order bases, samples, comments instead of samples,
    // bases, comments.
    ScfBuilder& setBasesFirst(bool basesFirst);

    // Header values written in place of the true ones.
    ScfBuilder& setSampleCount(int count);
    ScfBuilder& setSamplesOffset(int offset);
    ScfBuilder& setBaseCount(int count);
    ScfBuilder& setBasesOffset(int offset);
    ScfBuilder& setCommentsSize(int size);
    ScfBuilder& setCommentsOffset(int offset);

    Sections sections() const;
    int sampleWidth() const { return mSampleSize == 2 ? 2 : 1; }
    QByteArray build() const;

private:
    QByteArray samplesSection() const;
    QByteArray basesSection() const;

    QByteArray mVersion = "3.00";
    int mLayout = 3;
    int mSampleSize = 2;
    std::vector<unsigned short> mTraces[4];
    QByteArray mCalls;
    std::vector<int> mPeaks;
    std::vector<unsigned char> mProbs[4];
    QByteArray mComments;
    bool mWrapper = false;
    bool mBasesFirst = false;
    std::optional<int> mSampleCount;
    std::optional<int> mSamplesOffset;
    std::optional<int> mBaseCount;
    std::optional<int> mBasesOffset;
    std::optional<int> mCommentsSize;
    std::optional<int> mCommentsOffset;
};

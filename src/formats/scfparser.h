#pragma once

#include "parser.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <map>
#include <vector>

// The 128-byte SCF header as read, in file order. Offsets count from the start
// of the SCF data (0, or 128 behind a wrapper).
struct ScfHeader
{
    char magic[5] = {};
    int samples = 0;        // sample points per channel
    int samplesOffset = 0;
    int bases = 0;          // only the low 16 bits are used
    int basesLeftClip = 0;
    int basesRightClip = 0;
    int basesOffset = 0;
    int commentsSize = 0;
    int commentsOffset = 0;
    char version[5] = {};   // such as "2.00" or "3.00"
    int sampleSize = 0;     // 2: 16-bit samples; anything else: 1 byte
    int codeSet = 0;
    int privateSize = 0;

    // The version text as a number; 0 when it is not one.
    double versionNumber() const;
};

// Decodes a whole SCF file (version 2 or 3, 8- or 16-bit samples, with or
// without a 128-byte wrapper) when constructed. A file too short for what its
// header announces, or with a negative count or offset, throws
// DataAccessException; any other failure leaves as a plain std::exception.
class ScfParser : public Parser
{
public:
    ScfParser(const QByteArray& data, const QString& fileName);

    const ScfHeader& header() const { return mHeader; }
    const std::vector<unsigned short>& samplesA() const { return mSamplesA; }
    const std::vector<unsigned short>& samplesC() const { return mSamplesC; }
    const std::vector<unsigned short>& samplesG() const { return mSamplesG; }
    const std::vector<unsigned short>& samplesT() const { return mSamplesT; }
    const QByteArray& bases() const { return mBases; }
    const std::vector<int>& peakIndexes() const { return mPeakIndexes; }
    const std::map<QByteArray, QByteArray>& comments() const { return mComments; }

    // The value of the first of the keys the comment block holds; "" when none.
    QByteArray firstComment(std::initializer_list<const char*> keys) const;
    // One quality per base: the probability of the called base's channel, 0
    // for a call other than A, C, G or T (either case).
    void getQualities(std::vector<unsigned char>& out) const;

private:
    void readHeader();
    void readComments();
    void readSamplesV2();
    void readSamplesV3();
    void readBasesV2();
    void readBasesV3();

    // Absolute position of an offset of the header; refuses negative offsets.
    qint64 position(int offset) const;
    // Start of a section of count elements of width bytes at the header's
    // offset; throws DataAccessException unless the whole section is in the data.
    const uchar* section(int offset, qint64 count, qint64 width) const;
    int baseCount() const { return mHeader.bases & 0xFFFF; }

    int mDataStart = 0;
    ScfHeader mHeader;
    std::vector<unsigned short> mSamplesA;
    std::vector<unsigned short> mSamplesC;
    std::vector<unsigned short> mSamplesG;
    std::vector<unsigned short> mSamplesT;
    QByteArray mBases;
    std::vector<int> mPeakIndexes;
    std::vector<unsigned char> mProbA;
    std::vector<unsigned char> mProbC;
    std::vector<unsigned char> mProbG;
    std::vector<unsigned char> mProbT;
    std::map<QByteArray, QByteArray> mComments;
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <vector>

class Chromat;

// Per-base edit record: how many replacements are stacked on the base and
// whether it is unchanged (' '), replaced ('R') or inserted ('I').
struct EditStatus
{
    short count = 0;
    char status = ' ';
};

// One row of the information table.
struct InfoField
{
    QString key;
    QString value;
};

// Indexes of the information table.
enum InfoIndex {
    INFO_FILENAME = 0,
    INFO_FORMAT,
    INFO_SAMPLE_ID,
    INFO_SAMPLE_NAME,
    INFO_PLATE_LABEL,
    INFO_INSTR_MODEL,
    INFO_INSTR_NAME,
    INFO_RUN_START,
    INFO_RUN_STOP,
    INFO_LANE,
    INFO_NUM_LANES,
    INFO_SPACING,
    INFO_SIGNAL_STRS,
    INFO_MOBILITY,
    INFO_MATRIX,
    INFO_COMMENT,
    INFO_COUNT
};

// The document: a complete, format-independent copy of one opened
// chromatogram. Built once from a Chromat; afterwards its per-base fields
// change only through TraceDataEditor. Fields are read directly by the
// display, editing and saving code.
class TraceData : public QObject
{
    Q_OBJECT

public:
    // Throws InvalidChromatException for a document of more than MAX_BASES
    // bases, and whatever the Chromat operations throw.
    explicit TraceData(Chromat* chromat);
    ~TraceData() override;

    double getAutoScaleFactor() const;
    int getBaseLeft(unsigned short base) const;
    int getBaseRight(unsigned short base) const;
    bool getNonDeletedRange(short pos, short count, short& firstPos, short& firstNumber,
                            short& lastPos, short& lastNumber) const;
    short getBaseNumber(short pos) const;
    short getPositionOfBase(short number) const;
    bool getPositionRange(short startNumber, short count, short& pos, short& length) const;
    void getPeakPositionsForSave(std::vector<int>& out) const;
    void getQualitiesForSave(std::vector<unsigned char>& out) const;

    bool checkQualityValues();
    void scaleQualityValues();
    unsigned char scaleQualityValue(unsigned char q) const;

    std::vector<unsigned short> mAnalyzedTraceA, mAnalyzedTraceC, mAnalyzedTraceG, mAnalyzedTraceT;
    std::vector<short> mRawTraceA, mRawTraceC, mRawTraceG, mRawTraceT;
    unsigned short mMaxAnalyzedValue = 0;
    int mRawMax = 0;
    int mRawMin = 32767;
    int mAnalyzedLength = 0;
    int mRawLength = 0;
    QByteArray mBases;
    QByteArray mReverseBases;
    std::vector<int> mPeakPositions;
    std::vector<unsigned char> mQualities;
    std::vector<unsigned char> mScaledQualities;
    unsigned char mQualityMark = 0;
    unsigned char mMaxQuality = 0;
    bool mHasQuality = false;
    std::vector<EditStatus> mEditStatus;
    std::array<InfoField, INFO_COUNT> mInfo;
    std::map<QByteArray, QByteArray> mTags;
    // The bytes the document was read from (decompressed), for documents read
    // from ABIF; the ABIF writer copies them. Replaced by the bytes of every
    // successful ABIF save.
    QByteArray mSourceData;

private:
    void findMaxAnalyzedValue();
    void findRawRange();
    void findAnalyzedLength();
    void findRawLength();
    void loadInfoFields(Chromat* chromat);
};

// Reverse complement of a base string; keeps case, maps IUPAC codes, leaves
// markers and unknown characters as they are.
QByteArray reverseComplement(const QByteArray& s);

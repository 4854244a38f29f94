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
    // bases, and whatever the Chromat operations throw. The per-base arrays
    // are made to agree with the bases: peaks beyond the base count are
    // dropped, missing ones repeat the last peak (0 when there is none), every
    // peak is clamped to the analysed traces, and qualities whose count
    // differs from the base count are dropped (the document has none).
    explicit TraceData(Chromat* chromat);
    ~TraceData() override;

    // Initial vertical scale of a trace display: above 0, at most 1.0.
    double getAutoScaleFactor() const;
    // Scan bounds of the cell of a base: from half-way to the previous peak to
    // half-way to the next peak plus 1 (the right bound is at most
    // mAnalyzedLength, one past the last scan). -1 for an index that is not a
    // base (the "none" of a selection arrives as 65535).
    int getBaseLeft(unsigned short base) const;
    int getBaseRight(unsigned short base) const;
    // The first and last base that is not deleted within pos .. pos + count - 1
    // and their numbers; false, with every output -1, when there is none or
    // when the range does not lie inside the bases.
    bool getNonDeletedRange(short pos, short count, short& firstPos, short& firstNumber,
                            short& lastPos, short& lastNumber) const;
    // 1-based number of the base at a position, deleted bases not counted;
    // -1 for a position that is not a base.
    short getBaseNumber(short pos) const;
    // The deleted bases among the positions from .. to - 1 (both kept within
    // the bases). Fast: status texts count them on every selection change.
    int deletedCount(int from, int to) const;
    // Position of the base with a 1-based number, or -1.
    short getPositionOfBase(short number) const;
    // Positions covering the base numbers startNumber .. startNumber + count - 1
    // (deleted bases inside included); false, outputs untouched, when the
    // numbers are not all there.
    bool getPositionRange(short startNumber, short count, short& pos, short& length) const;
    // Peak positions and qualities of the bases that are not deleted, in order.
    // The qualities only while mHasQuality; out is left alone otherwise.
    void getPeakPositionsForSave(std::vector<int>& out) const;
    void getQualitiesForSave(std::vector<unsigned char>& out) const;

    bool checkQualityValues();
    void scaleQualityValues();
    unsigned char scaleQualityValue(unsigned char q) const;

    // The nearest scan of the analysed traces: peaks always index a sample
    // (0 when there are no scans at all).
    int clampPeak(int scan) const;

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
    // One per base, or none when the file has none. While mHasQuality is
    // false they are not shown, and edits leave them as loaded (a file whose
    // quality count differs from its base count gives each base the value at
    // its position, 0 past the file's values).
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
    // The entries of a per-base array whose bases are not deleted, in order.
    template <typename T>
    void copyKeptEntries(const std::vector<T>& values, std::vector<T>& out) const;
};

// Reverse complement of a base string; keeps case, maps IUPAC codes, leaves
// markers and unknown characters as they are.
QByteArray reverseComplement(const QByteArray& s);
// The complement of one base character, as reverseComplement maps it.
char complementBase(char c);

/*
 * Builds the document from an opened Chromat and answers questions about its bases, peaks and
 * qualities. The constructor copies the traces, bases, peaks, qualities, run information and
 * parameters. It then finds the trace lengths and value ranges, and only after that clamps the
 * peaks, because clampPeak reads mAnalyzedLength. Quality values count only when their number
 * matches the bases and they pass checkQualityValues; scaleQualityValues then fills the scaled
 * copy. Base-number queries skip positions holding DELETED_BASE, so position and number differ
 * once bases are deleted. Complements come from a 256-entry table built on first use.
 */
#include "tracedata.h"

#include "chromat.h"
#include "constants.h"
#include "exceptions.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Labels in InfoIndex order; loadInfoFields stores entry i as the key of mInfo[i], so the order
// must follow the enum.
const char* const kInfoKeys[INFO_COUNT] = {
    "Filename",    "Format",      "Sample ID", "Sample Name", "Plate Label", "Instr. Model",
    "Instr. Name", "Run Start",   "Run Stop",  "Lane",        "#Lanes",      "Spacing",
    "Signal Strs", "Mobility",    "Matrix",    "Comment",
};

// Instruments whose quality values are not to be trusted.
const char* const kModelsWithoutQualities[] = {"310", "373", "373A", "377"};

// ASCII-only case mapping, independent of locale; every byte outside a..z or A..Z is returned
// unchanged.
char toUpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
char toLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

struct ComplementTable
{
    char map[256];

    ComplementTable()
    {
        // Codes looked up by their upper-case form; a character with no pair keeps itself, e.g.
        // '-' stays '-'.
        static const char pairs[][2] = {
            {'A', 'T'}, {'B', 'V'}, {'C', 'G'}, {'D', 'H'}, {'G', 'C'}, {'H', 'D'},
            {'K', 'M'}, {'M', 'K'}, {'N', 'N'}, {'R', 'Y'}, {'S', 'S'}, {'T', 'A'},
            {'U', 'A'}, {'V', 'B'}, {'W', 'W'}, {'X', 'X'}, {'Y', 'R'},
        };
        for (int code = 0; code < 256; ++code) {
            const char c = char(code);
            const char upper = toUpperAscii(c);
            char complement = c;
            for (const auto& pair : pairs) {
                if (pair[0] == upper) {
                    complement = pair[1];
                    break;
                }
            }
            // The result takes the case of the source: below 'a' (read as a
            // signed byte) is upper case.
            map[code] = static_cast<signed char>(c) < 'a' ? toUpperAscii(complement)
                                                          : toLowerAscii(complement);
        }
    }
};

// Function-local static: built once, on the first complement request.
const ComplementTable& complementTable()
{
    static const ComplementTable table;
    return table;
}

// Returns start for an empty vector, so the caller's start is both the seed and the floor.
template <typename T>
T largestOf(const std::vector<T>& v, T start)
{
    for (T x : v)
        start = std::max(start, x);
    return start;
}

} // namespace

char complementBase(char c)
{
    return complementTable().map[static_cast<unsigned char>(c)];
}

QByteArray reverseComplement(const QByteArray& s)
{
    const ComplementTable& table = complementTable();
    const qsizetype n = s.size();
    // Left uninitialized because the loop writes every one of the n bytes.
    QByteArray result(n, Qt::Uninitialized);
    const char* in = s.constData();
    char* out = result.data();
    for (qsizetype i = 0; i < n; ++i)
        out[n - 1 - i] = table.map[static_cast<unsigned char>(in[i])];
    return result;
}

// Each Chromat call fills a member directly; a throw from any of them leaves no document.
TraceData::TraceData(Chromat* chromat) : QObject(nullptr)
{
    chromat->getTraceA(mAnalyzedTraceA);
    chromat->getTraceC(mAnalyzedTraceC);
    chromat->getTraceG(mAnalyzedTraceG);
    chromat->getTraceT(mAnalyzedTraceT);
    chromat->getRawTraceA(mRawTraceA);
    chromat->getRawTraceC(mRawTraceC);
    chromat->getRawTraceG(mRawTraceG);
    chromat->getRawTraceT(mRawTraceT);

    chromat->getBases(mBases);
    // Positions and counts are signed 16-bit everywhere.
    if (mBases.size() > MAX_BASES)
        throw InvalidChromatException();
    mReverseBases = reverseComplement(mBases);

    chromat->getPeakLocations(mPeakPositions);
    chromat->getQualities(mQualities);
    loadInfoFields(chromat);
    chromat->getAllParameters(mTags);
    // Only ABIF documents keep their source bytes; for every other format mSourceData stays empty.
    if (mInfo[INFO_FORMAT].value == QLatin1String(FILE_TYPE_ABIF))
        mSourceData = chromat->sourceData();

    // These four must run before the peak clamping below, which depends on mAnalyzedLength.
    findMaxAnalyzedValue();
    findRawRange();
    findAnalyzedLength();
    findRawLength();

    // Every per-base array gets exactly one entry per base.
    const size_t n = size_t(mBases.size());
    // Example: 3 bases with peaks {10, 20} become {10, 20, 20}; surplus peaks are cut off by the
    // same resize.
    if (mPeakPositions.size() != n) {
        const int last = mPeakPositions.empty() ? 0 : mPeakPositions.back();
        mPeakPositions.resize(n, last);
    }
    for (int& peak : mPeakPositions)
        peak = clampPeak(peak);
    // Qualities of another count are not used. Each base still keeps the
    // file's value at its position (the first values belong to the bases in
    // order, as other tools read them), 0 where the file has none, so that a
    // save keeps them with their bases.
    const bool qualitiesFit = mQualities.size() == n;
    // An empty quality list stays empty; otherwise it is cut or padded with 0 to n, e.g. 5 values
    // for 3 bases keep the first 3.
    if (!qualitiesFit)
        mQualities.resize(mQualities.empty() ? 0 : n, 0);

    // qualitiesFit was taken before the resize, so a padded or cut list never counts as real
    // qualities.
    mHasQuality = qualitiesFit && !mQualities.empty() && checkQualityValues();
    if (mHasQuality)
        scaleQualityValues();

    // Every base starts unedited; the editor keeps this array in step with mBases.
    mEditStatus.assign(n, EditStatus());
}

TraceData::~TraceData() = default;

void TraceData::findMaxAnalyzedValue()
{
    unsigned short m = 0;
    m = largestOf(mAnalyzedTraceA, m);
    m = largestOf(mAnalyzedTraceC, m);
    m = largestOf(mAnalyzedTraceG, m);
    m = largestOf(mAnalyzedTraceT, m);
    mMaxAnalyzedValue = m;
}

void TraceData::findRawRange()
{
    int high = 0;
    // Starts at the 16-bit maximum, so with no raw samples mRawMin stays 32767 and mRawMax stays
    // 0.
    int low = 32767;
    for (const std::vector<short>* trace : {&mRawTraceA, &mRawTraceC, &mRawTraceG, &mRawTraceT}) {
        for (short x : *trace) {
            high = std::max(high, int(x));
            low = std::min(low, int(x));
        }
    }
    mRawMax = high;
    mRawMin = low;
}

void TraceData::findAnalyzedLength()
{
    // The longest of the four traces; shorter ones are treated as ending in zeros by the SCF
    // writer.
    mAnalyzedLength = int(std::max({mAnalyzedTraceA.size(), mAnalyzedTraceC.size(),
                                    mAnalyzedTraceG.size(), mAnalyzedTraceT.size()}));
}

void TraceData::findRawLength()
{
    mRawLength = int(std::max(
        {mRawTraceA.size(), mRawTraceC.size(), mRawTraceG.size(), mRawTraceT.size()}));
}

void TraceData::loadInfoFields(Chromat* chromat)
{
    for (int i = 0; i < INFO_COUNT; ++i)
        mInfo[i].key = QString::fromLatin1(kInfoKeys[i]);

    auto set = [this](InfoIndex index, const QByteArray& value) {
        mInfo[index].value = QString::fromLatin1(value);
    };
    set(INFO_FORMAT, chromat->getTypeName());
    // The file name is already a QString and is stored without Latin-1 conversion.
    mInfo[INFO_FILENAME].value = chromat->getFileName();
    set(INFO_INSTR_NAME, chromat->getMachineName());
    set(INFO_INSTR_MODEL, chromat->getModel());
    set(INFO_SAMPLE_NAME, chromat->getSampleName());
    set(INFO_PLATE_LABEL, chromat->getGelName());
    set(INFO_SAMPLE_ID, chromat->getTube());
    set(INFO_COMMENT, chromat->getComment());
    set(INFO_MOBILITY, chromat->getMobility());
    set(INFO_MATRIX, chromat->getMatrix());
    set(INFO_SIGNAL_STRS, chromat->getSignalStrengths());
    set(INFO_SPACING, chromat->getSpacing());
    set(INFO_LANE, chromat->getLane());
    set(INFO_NUM_LANES, chromat->getNumLanes());
    set(INFO_RUN_START, chromat->getRunStart());
    set(INFO_RUN_STOP, chromat->getRunStop());
}

int TraceData::clampPeak(int scan) const
{
    // Example: with 100 scans, 150 becomes 99 and -5 becomes 0.
    if (mAnalyzedLength <= 0)
        return 0;
    return std::clamp(scan, 0, mAnalyzedLength - 1);
}

bool TraceData::checkQualityValues()
{
    mHasQuality = false;
    const std::vector<unsigned char>& q = mQualities;
    if (q.empty() || q.size() != size_t(mBases.size()))
        return false;

    const QString& format = mInfo[INFO_FORMAT].value;
    // ABIF qualities are refused for the listed models, SCF qualities go on to the value test, and
    // any other format has none.
    if (format == QLatin1String(FILE_TYPE_ABIF)) {
        // Real files store the model padded with blanks ("310 ").
        const QString model = mInfo[INFO_INSTR_MODEL].value.trimmed();
        for (const char* unreliable : kModelsWithoutQualities) {
            if (model == QLatin1String(unreliable))
                return false;
        }
    } else if (format != QLatin1String(FILE_TYPE_SCF)) {
        return false;
    }

    // The values are accepted only if all are at most 100, one is above 1, and the nonzero ones
    // vary: one differs from its neighbour and one at an even index differs from two places back.
    // Zeros take no part in the change tests, so {20, 20, 20, 20} fails.
    bool aboveOne = false;
    bool changesFromPrevious = false;
    bool changesFromSecondPrevious = false;
    for (size_t i = 0; i < q.size(); ++i) {
        if (q[i] > 100)
            return false;
        if (q[i] > 1)
            aboveOne = true;
        if (q[i] == 0)
            continue;
        if (i >= 1 && q[i] != q[i - 1])
            changesFromPrevious = true;
        if (i >= 2 && i % 2 == 0 && q[i] != q[i - 2])
            changesFromSecondPrevious = true;
    }
    mHasQuality = aboveOne && changesFromPrevious && changesFromSecondPrevious;
    return mHasQuality;
}

void TraceData::scaleQualityValues()
{
    mQualityMark = 0;
    mMaxQuality = 0;
    mScaledQualities.clear();
    if (mQualities.empty())
        return;
    mMaxQuality = largestOf(mQualities, (unsigned char)0);
    // The scaled value of quality 20 when the maximum is at least 20: maximum 40 gives a mark of
    // 10, and maximum 10 gives 20.
    mQualityMark = (unsigned char)(400 / std::max(int(mMaxQuality), 20));
    mScaledQualities.resize(mQualities.size());
    for (size_t i = 0; i < mQualities.size(); ++i)
        mScaledQualities[i] = scaleQualityValue(mQualities[i]);
}

unsigned char TraceData::scaleQualityValue(unsigned char q) const
{
    if (mMaxQuality == 0)
        return 0;
    // The largest quality maps to 20, e.g. 30 with a maximum of 40 gives 15; the min keeps the
    // result within a byte.
    return (unsigned char)std::min(int(q) * 20 / int(mMaxQuality), 255);
}

double TraceData::getAutoScaleFactor() const
{
    const size_t n = size_t(mBases.size());
    const char* bases = mBases.constData(); // terminated: bases[n] is 0, no call

    // Height of the called channel at the base's peak; calls other than upper-case A, C, G and T,
    // and peaks outside their trace, give no height.
    auto height = [&](size_t pos, int& h) {
        const std::vector<unsigned short>* trace = nullptr;
        switch (bases[pos]) {
        case 'A': trace = &mAnalyzedTraceA; break;
        case 'C': trace = &mAnalyzedTraceC; break;
        case 'G': trace = &mAnalyzedTraceG; break;
        case 'T': trace = &mAnalyzedTraceT; break;
        default: return false;
        }
        const int peak = mPeakPositions[pos];
        if (peak < 0 || size_t(peak) >= trace->size())
            return false;
        h = (*trace)[size_t(peak)];
        return true;
    };

    // Positions visited: while there is a peak, up to and including the end
    // of the base string.
    const size_t visited = std::min(mPeakPositions.size(), n + 1);
    // Fewer than two positions leave nothing to average and would make visited - 1 zero.
    if (visited < 2)
        return 1.0;

    int64_t sum = 0;
    for (size_t pos = 0; pos < visited; ++pos) {
        int h = 0;
        if (height(pos, h))
            sum += h;
    }
    // The first mean divides by visited - 1, while the terminating position n, when visited, adds
    // no height.
    const int64_t mean1 = sum / int64_t(visited - 1);

    int64_t sum2 = 0;
    int64_t counted = 0;
    int h = 0;
    for (size_t pos = 0; pos < visited; ++pos) {
        height(pos, h);
        // Only heights between a third of the first mean and three times it enter the second mean,
        // so outliers do not pull the scale.
        if (mean1 / 3 < h && h < 3 * mean1) {
            sum2 += h;
            ++counted;
        }
    }
    if (counted == 0 || mMaxAnalyzedValue == 0)
        return 1.0;
    const int64_t mean2 = sum2 / counted;
    // Example: a mean of 1000 with a maximum of 4000 gives 0.55; 2000 would give 1.1, which is
    // returned as 1.0.
    const double factor = double(mean2) * 2.2 / double(mMaxAnalyzedValue);
    if (!(factor < 1.0))
        return 1.0;
    return factor;
}

int TraceData::getBaseLeft(unsigned short base) const
{
    if (base >= mPeakPositions.size())
        return -1;
    const int p = mPeakPositions[base];
    // The first base has no previous peak, so its cell reaches 8 scans to the left, never below 0.
    if (base == 0)
        return std::max(p - 8, 0);
    // Example: peaks 100 and 120 give base 1 a left bound of 110 and base 0 a right bound of 111.
    return std::max(p - (p - mPeakPositions[base - 1]) / 2, 0);
}

int TraceData::getBaseRight(unsigned short base) const
{
    if (base >= mPeakPositions.size())
        return -1;
    const int p = mPeakPositions[base];
    int right;
    if (base < mBases.size() && size_t(base) + 1 < mPeakPositions.size())
        right = p + (mPeakPositions[base + 1] - p) / 2 + 1;
    else
        right = p + 8;
    return std::min(right, mAnalyzedLength);
}

bool TraceData::getNonDeletedRange(short pos, short count, short& firstPos, short& firstNumber,
                                   short& lastPos, short& lastNumber) const
{
    // The outputs are set to -1 first so that every false return leaves them defined.
    firstPos = firstNumber = lastPos = lastNumber = -1;
    const int n = int(mBases.size());
    if (pos < 0 || count < 1 || int(pos) + int(count) > n)
        return false;
    const char* bases = mBases.constData();

    int first = pos;
    int last = pos + count - 1;
    while (first <= last && bases[first] == DELETED_BASE)
        ++first;
    if (first > last)
        return false;
    // Stops at first at the latest, which is known not to be deleted, so last never goes below
    // first.
    while (bases[last] == DELETED_BASE)
        --last;
    firstPos = short(first);
    lastPos = short(last);
    firstNumber = getBaseNumber(firstPos);
    lastNumber = getBaseNumber(lastPos);
    return true;
}

short TraceData::getBaseNumber(short pos) const
{
    if (pos < 0 || pos >= mBases.size())
        return -1;
    // Example: with position 1 deleted, position 2 is base number 3 - 1 = 2.
    return short(pos + 1 - deletedCount(0, pos));
}

int TraceData::deletedCount(int from, int to) const
{
    // Both bounds are pulled into 0 .. size and to is kept at or above from, so an inverted range
    // counts 0.
    from = std::clamp(from, 0, int(mBases.size()));
    to = std::clamp(to, from, int(mBases.size()));
    const char* bases = mBases.constData();
    int count = 0;
    int i = from;
#if defined(__SSE2__)
    // 16 bases at a time; a byte lane counts up to 255 before it is summed.
    const __m128i marker = _mm_set1_epi8(DELETED_BASE);
    while (to - i >= 16) {
        __m128i lanes = _mm_setzero_si128();
        // A block ends by 255 steps, so no byte lane can pass 255 and wrap.
        const int blockEnd = std::min(to - 15, i + 255 * 16);
        for (; i < blockEnd; i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bases + i));
            // cmpeq yields -1 in each matching byte, so subtracting it adds one to that byte lane.
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(chunk, marker));
        }
        // sad_epu8 adds the 16 lane counts into two 64-bit halves; the high half's low 16 bits sit
        // at epi16 index 4.
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    // The tail, and the whole range without SSE2, is counted one byte at a time.
    for (; i < to; ++i)
        count += bases[i] == DELETED_BASE;
    return count;
}

short TraceData::getPositionOfBase(short number) const
{
    const char* bases = mBases.constData();
    int seen = 0;
    for (int i = 0; i < mBases.size(); ++i) {
        // Only bases that are not deleted advance the count, so a number of 0 or less is never
        // matched and gives -1.
        if (bases[i] != DELETED_BASE && ++seen == number)
            return short(i);
    }
    return -1;
}

bool TraceData::getPositionRange(short startNumber, short count, short& pos, short& length) const
{
    // A count of 0 or 1 covers the start number alone.
    const int endNumber = count <= 1 ? startNumber : startNumber + count - 1;
    const char* bases = mBases.constData();
    int start = -1;
    int seen = 0;
    for (int i = 0; i < mBases.size(); ++i) {
        if (bases[i] == DELETED_BASE)
            continue;
        ++seen;
        if (seen == startNumber)
            start = i;
        if (seen == endNumber) {
            // start is still unset when startNumber was never reached, e.g. when it is 0 or
            // negative.
            if (start < 0)
                return false;
            pos = short(start);
            // Example: with position 2 deleted, numbers 2 .. 3 give pos 1 and length 3, the
            // deleted base inside included.
            length = short(i - start + 1);
            return true;
        }
    }
    return false;
}

void TraceData::getPeakPositionsForSave(std::vector<int>& out) const
{
    copyKeptEntries(mPeakPositions, out);
}

void TraceData::getQualitiesForSave(std::vector<unsigned char>& out) const
{
    // Without usable qualities the caller's vector is left as it was.
    if (mHasQuality)
        copyKeptEntries(mQualities, out);
}

template <typename T>
void TraceData::copyKeptEntries(const std::vector<T>& values, std::vector<T>& out) const
{
    // out gets one slot per base that is not deleted; the loop reads only as far as the shorter of
    // the bases and values.
    const qsizetype kept = mBases.size() - mBases.count(DELETED_BASE);
    out.resize(size_t(kept));
    const size_t m = std::min(size_t(mBases.size()), values.size());
    size_t k = 0;
    for (size_t i = 0; i < m; ++i) {
        if (mBases.at(qsizetype(i)) != DELETED_BASE)
            out[k++] = values[i];
    }
}

#include "tracedataeditor.h"

#include "constants.h"
#include "tracedata.h"

#include <algorithm>

namespace {

// Quality given to an inserted base.
constexpr unsigned char INSERTED_QUALITY = 10;

template <typename T>
void insertAt(std::vector<T>& v, int index, const T& value)
{
    v.insert(v.begin() + index, value);
}

template <typename T>
void eraseAt(std::vector<T>& v, int index)
{
    if (index < int(v.size()))
        v.erase(v.begin() + index);
}

} // namespace

TraceDataEditor::TraceDataEditor(TraceData* data) : mData(data) {}

TraceDataEditor::~TraceDataEditor() = default;

// An insertion needs an existing base to stand beside and room for one more.
static bool canInsertBeside(const TraceData* d, short index)
{
    const int n = int(d->mBases.size());
    return index >= 0 && index < n && n < MAX_BASES;
}

// Inserts the new base at position `at` with the given peak into every
// per-base array; `mirror` is its position in the reverse string.
static void insertBase(TraceData* d, int at, int mirror, char c, int peak)
{
    d->mBases.insert(at, c);
    d->mReverseBases.insert(mirror, complementBase(c));
    insertAt(d->mPeakPositions, at, peak);
    insertAt(d->mEditStatus, at, EditStatus{0, 'I'});
    if (d->mHasQuality) {
        insertAt(d->mQualities, at, INSERTED_QUALITY);
        insertAt(d->mScaledQualities, at, d->scaleQualityValue(INSERTED_QUALITY));
    }
}

int TraceDataEditor::insertBaseBefore(short index, const QChar& base)
{
    TraceData* d = mData;
    if (!d || !canInsertBeside(d, index))
        return -1;
    const int n = int(d->mBases.size());
    // The left bound of the cell of the base the new one goes before.
    const int peak = d->clampPeak(d->getBaseLeft((unsigned short)index));
    insertBase(d, index, n - index, base.toLatin1(), peak);
    return peak;
}

int TraceDataEditor::insertBaseAfter(short index, const QChar& base)
{
    TraceData* d = mData;
    if (!d || !canInsertBeside(d, index))
        return -1;
    const int n = int(d->mBases.size());
    // The right bound of the cell of the base at index; after the last base
    // that may be one past the last scan, so it is clamped to the trace.
    const int peak = d->clampPeak(d->getBaseRight((unsigned short)index));
    insertBase(d, index + 1, n - index - 1, base.toLatin1(), peak);
    return peak;
}

void TraceDataEditor::replaceBases(short start, short count, const QString& text, bool undo)
{
    TraceData* d = mData;
    if (!d)
        return;
    const int n = int(d->mBases.size());
    if (start < 0 || count < 1 || int(start) + int(count) > n || text.size() != count)
        return;

    const QByteArray letters = text.toLatin1();
    d->mBases.replace(start, count, letters);
    d->mReverseBases.replace(n - start - count, count, reverseComplement(letters));

    const int end = std::min(int(start) + int(count), int(d->mEditStatus.size()));
    for (int i = start; i < end; ++i) {
        EditStatus& s = d->mEditStatus[size_t(i)];
        if (s.status == 'I')
            continue;
        if (!undo) {
            s.status = 'R';
            s.count = short(s.count + 1);
        } else {
            s.count = short(s.count - 1);
            if (s.count <= 0) {
                s.status = ' ';
                s.count = 0;
            }
        }
    }
}

void TraceDataEditor::deleteBase(short index)
{
    TraceData* d = mData;
    if (!d)
        return;
    const int n = int(d->mBases.size());
    if (index < 0 || index >= n)
        return;
    d->mBases.remove(index, 1);
    d->mReverseBases.remove(n - index - 1, 1);
    eraseAt(d->mPeakPositions, index);
    eraseAt(d->mEditStatus, index);
    if (d->mHasQuality) {
        eraseAt(d->mQualities, index);
        eraseAt(d->mScaledQualities, index);
    }
}

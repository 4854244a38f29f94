/*
 * Tests TraceDataEditor on TraceData documents that are built from FakeChromat fixtures or loaded
 * from test files. Table-driven tests check where insertBaseBefore and insertBaseAfter put the new
 * peak, how replaceBases stacks replacement counts and undoes them, that deleteBase takes back an
 * insertion, and that out-of-range edits or a missing document change nothing. A randomised run
 * keeps one ModelBase per base beside the document. It applies random edits, undos and redos
 * through a fresh editor each time, and after every step compares each per-base array with the
 * model. Snapshot compares whole documents before and after.
 */
#include "tracedataeditor.h"

#include "chromatfactory.h"
#include "complement.h"
#include "constants.h"
#include "fakechromat.h"
#include "testdata.h"
#include "tracedata.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Every per-base part of a document, for comparing documents whole.
struct Snapshot
{
    // Copies of the document's per-base arrays, taken when the snapshot is made.
    QByteArray bases, reverse;
    std::vector<int> peaks;
    std::vector<unsigned char> qualities, scaled;
    QByteArray statuses;
    std::vector<short> counts;

    // Flattens each EditStatus into a status byte and a count, so operator== can compare plain
    // containers.
    explicit Snapshot(const TraceData& d)
        : bases(d.mBases), reverse(d.mReverseBases), peaks(d.mPeakPositions),
          qualities(d.mQualities), scaled(d.mScaledQualities)
    {
        for (const EditStatus& s : d.mEditStatus) {
            statuses += s.status;
            counts.push_back(s.count);
        }
    }
    // Equal only when all seven arrays match element by element, lengths included.
    bool operator==(const Snapshot& o) const
    {
        return bases == o.bases && reverse == o.reverse && peaks == o.peaks
               && qualities == o.qualities && scaled == o.scaled && statuses == o.statuses
               && counts == o.counts;
    }
};

using Bytes = QList<int>;

// Builds a chromat with one peak per base and the given scan count; an empty qualities list leaves
// the chromat with no qualities. Bytes is a QList<int> so test rows can write brace lists.
std::unique_ptr<FakeChromat> fixture(const QByteArray& bases, const Bytes& peaks, int scans,
                                     const Bytes& qualities = {})
{
    auto chromat = std::make_unique<FakeChromat>();
    chromat->bases = bases;
    chromat->peaks.assign(peaks.begin(), peaks.end());
    chromat->qualities.assign(qualities.begin(), qualities.end());
    chromat->setScans(scans);
    return chromat;
}

// A reference model of one document: what each base should hold after the
// edits the randomised run makes.
struct ModelBase
{
    // The letter the document should show.
    char letter;
    // The peak index; it never changes after a base is loaded or inserted.
    int peak;
    // Zero for every base when the document has no qualities in use; check() then ignores these
    // fields.
    unsigned char quality, scaled;
    // Replacements applied and not yet undone; it stays 0 for an inserted base.
    short count;
    // ' ' is untouched, 'R' is replaced and 'I' is inserted.
    char status;
};

// An edit as the edit commands make it: inserting an N beside a base, or
// replacing a run of bases by a letter, '_' or a case marker.
struct Edit
{
    // true for an insertion; start, count, newBase and oldBases are then unused.
    bool insert = false;
    bool before = true; // insert: before the base at p, else after the base at p - 1
    int p = 0;          // insert: index of the new base
    int peak = -1;      // insert: the peak the first run gave it
    // The replaced run: count is 1 to 6 and never reaches past the last base.
    int start = 0, count = 0;
    // One of the choices in makeEdit.
    char newBase = 0;
    // The letters before this edit, which undo writes back.
    QByteArray oldBases;
};

// Keeps a linear history in mStack with mDone edits applied. The model is updated by the same
// rules the editor is expected to follow, so any divergence shows up in check().
class RandomEditRun
{
public:
    // Every loaded base starts with count 0 and status ' '. The loaded qualities are kept so that
    // check() can show that qualities not in use are never touched.
    RandomEditRun(TraceData& data, quint32 seed) : mData(data), mRandom(seed)
    {
        for (int i = 0; i < data.mBases.size(); ++i) {
            const bool q = data.mHasQuality;
            mModel.push_back({data.mBases[i], data.mPeakPositions[size_t(i)],
                              q ? data.mQualities[size_t(i)] : (unsigned char)0,
                              q ? data.mScaledQualities[size_t(i)] : (unsigned char)0, 0, ' '});
        }
        mLoadedQualities = data.mQualities;
    }

    // One step: a new edit, an undo or a redo. Returns what went wrong, if anything.
    QString step()
    {
        // Rolls under 35 undo when an edit is applied. Otherwise rolls under 50 redo when undone
        // edits remain. Any other roll, or a branch with nothing to do, makes a new edit.
        const int roll = int(mRandom.bounded(100));
        if (roll < 35 && mDone > 0) {
            undo(mStack[size_t(--mDone)]);
            ++mUndos;
        } else if (roll < 50 && mDone < int(mStack.size())) {
            redo(mStack[size_t(mDone++)]);
        } else {
            // A new edit drops the undone edits above mDone, as in a linear undo history.
            mStack.resize(size_t(mDone));
            mStack.push_back(makeEdit());
            redo(mStack.back());
            ++mDone;
        }
        return check();
    }

    QString undoAll()
    {
        // Undoes from the top of the stack and checks after each step, so the first failing undo
        // is reported.
        while (mDone > 0) {
            undo(mStack[size_t(--mDone)]);
            const QString error = check();
            if (!error.isEmpty())
                return error;
        }
        return QString();
    }

    int undos() const { return mUndos; }
    int maxStacked() const { return mMaxStacked; }
    int inserts() const { return mInserts; }

private:
    // Makes an insertion 20 times in 100. Inserting after the selected base gives the new base
    // index selected + 1, so with n = 5 and selected = 4 the new base becomes the last.
    Edit makeEdit()
    {
        Edit e;
        const int n = int(mData.mBases.size());
        const int selected = int(mRandom.bounded(n));
        if (mRandom.bounded(100) < 20) {
            e.insert = true;
            e.before = mRandom.bounded(2) == 0;
            e.p = e.before ? selected : selected + 1;
            return e;
        }
        // Short runs, often on a small stretch so that replacements stack.
        e.start = mRandom.bounded(4) == 0 ? int(mRandom.bounded(std::min(n, 12))) : selected;
        // With start = n - 1 the bound is 1, giving count 1; a run therefore never passes the end.
        e.count = 1 + int(mRandom.bounded(std::min(6, n - e.start)));
        // '_' and both case markers appear twice, which weights them; sizeof - 1 leaves out the
        // terminating zero.
        static const char choices[] = "ACGTNXacgtn__<<>>";
        e.newBase = choices[mRandom.bounded(int(sizeof choices - 1))];
        // Recorded when the edit is made. Because history is linear, every redo of this edit
        // starts from these same letters.
        e.oldBases = mData.mBases.mid(e.start, e.count);
        return e;
    }

    // Takes the edit by reference so that the first run can record the insertion's peak; every
    // later redo must give the same peak.
    void redo(Edit& e)
    {
        // A fresh editor for each operation, so no editor state carries between steps.
        TraceDataEditor editor(&mData);
        if (e.insert) {
            const int peak = e.before ? editor.insertBaseBefore(short(e.p), QChar('N'))
                                      : editor.insertBaseAfter(short(e.p - 1), QChar('N'));
            if (e.peak < 0)
                e.peak = peak;
            else if (peak != e.peak)
                mFault = QString("redone insertion at %1 got peak %2, first %3").arg(e.p).arg(peak).arg(e.peak);
            // The model expects an inserted base to get quality 10 and its scaled value when
            // qualities are in use, and 0 otherwise.
            const unsigned char q = mData.mHasQuality ? 10 : 0;
            const unsigned char s = mData.mHasQuality ? mData.scaleQualityValue(10) : 0;
            mModel.insert(mModel.begin() + e.p, ModelBase{'N', peak, q, s, 0, 'I'});
            ++mInserts;
            return;
        }
        // A case change sends the current run, case-changed, in a single call, so mixed-case
        // letters keep their identities.
        if (e.newBase == MAKE_UPPER_CASE || e.newBase == MAKE_LOWER_CASE) {
            const QByteArray current = mData.mBases.mid(e.start, e.count);
            const QByteArray changed =
                e.newBase == MAKE_UPPER_CASE ? current.toUpper() : current.toLower();
            editor.replaceBases(short(e.start), short(e.count), QString::fromLatin1(changed), false);
            for (int i = 0; i < e.count; ++i)
                replaced(e.start + i, changed[i]);
        } else {
            // Any other letter is sent one base per call. Either way each base's count rises by
            // exactly one.
            for (int i = e.start; i < e.start + e.count; ++i) {
                editor.replaceBases(short(i), 1, QString(QChar(e.newBase)), false);
                replaced(i, e.newBase);
            }
        }
    }

    // Undoing an insertion deletes the base at the index it was given. Undoing a replacement
    // writes back oldBases with the undo flag set.
    void undo(const Edit& e)
    {
        TraceDataEditor editor(&mData);
        if (e.insert) {
            editor.deleteBase(short(e.p));
            mModel.erase(mModel.begin() + e.p);
            return;
        }
        editor.replaceBases(short(e.start), short(e.count), QString::fromLatin1(e.oldBases), true);
        for (int i = 0; i < e.count; ++i) {
            ModelBase& b = mModel[size_t(e.start + i)];
            b.letter = e.oldBases[i];
            // An inserted base stays 'I' with count 0 whatever is undone over it.
            if (b.status == 'I')
                continue;
            // Only the undo of the last stacked replacement returns a base to ' '. The count never
            // goes below 0.
            if (--b.count <= 0) {
                b.count = 0;
                b.status = ' ';
            }
        }
    }

    // Applies the editor's replacement rule to the model and records the deepest stack reached.
    void replaced(int i, char letter)
    {
        ModelBase& b = mModel[size_t(i)];
        b.letter = letter;
        if (b.status != 'I') {
            b.status = 'R';
            ++b.count;
            mMaxStacked = std::max(mMaxStacked, int(b.count));
        }
    }

    // Returns the first difference found, or an empty string. A fault recorded during redo takes
    // precedence over all other checks.
    QString check() const
    {
        if (!mFault.isEmpty())
            return mFault;
        const TraceData& d = mData;
        const size_t n = size_t(d.mBases.size());
        // Every per-base array must keep the length of the bases.
        if (size_t(d.mReverseBases.size()) != n || d.mPeakPositions.size() != n
            || d.mEditStatus.size() != n)
            return QString("per-base arrays differ in length: %1 bases").arg(n);
        // With qualities in use they stay per-base. Without them the loaded array must be
        // unchanged and no scaled array may appear.
        if (d.mHasQuality) {
            if (d.mQualities.size() != n || d.mScaledQualities.size() != n)
                return QString("quality arrays differ in length from %1 bases").arg(n);
        } else if (d.mQualities != mLoadedQualities || !d.mScaledQualities.empty()) {
            return QString("qualities not in use were changed");
        }
        if (mModel.size() != n)
            return QString("%1 bases, %2 expected").arg(n).arg(mModel.size());
        for (size_t i = 0; i < n; ++i) {
            const ModelBase& m = mModel[i];
            const char c = d.mBases[qsizetype(i)];
            // The reverse string is read backwards, so base i is matched against position n - 1 -
            // i.
            if (d.mReverseBases[qsizetype(n - 1 - i)] != expectedComplement(c))
                return QString("reverse string is not the reverse complement at %1").arg(i);
            if (c != m.letter)
                return QString("base %1 is '%2', '%3' expected").arg(i).arg(c).arg(m.letter);
            // Besides matching the model, each peak must lie in [0, mAnalyzedLength).
            if (d.mPeakPositions[i] != m.peak || d.mPeakPositions[i] < 0
                || d.mPeakPositions[i] >= d.mAnalyzedLength)
                return QString("peak %1 is %2, %3 expected").arg(i).arg(d.mPeakPositions[i]).arg(m.peak);
            if (d.mHasQuality && (d.mQualities[i] != m.quality || d.mScaledQualities[i] != m.scaled))
                return QString("quality of base %1 changed").arg(i);
            const EditStatus& s = d.mEditStatus[i];
            if (s.status != m.status || s.count != m.count)
                return QString("edit status of base %1 is '%2' %3, '%4' %5 expected")
                    .arg(i).arg(s.status).arg(s.count).arg(m.status).arg(m.count);
        }
        return QString();
    }

    // A reference, so the document must outlive the run.
    TraceData& mData;
    QRandomGenerator mRandom;
    std::vector<ModelBase> mModel;
    std::vector<unsigned char> mLoadedQualities;
    std::vector<Edit> mStack;
    // The number of stack entries currently applied; the entries above it can be redone.
    int mDone = 0;
    int mUndos = 0;
    int mInserts = 0;
    int mMaxStacked = 0;
    // Set by redo when a repeated insertion gets a different peak.
    QString mFault;
};

} // namespace

// QTest slots, each of which builds its own documents.
class TestTraceDataEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertBefore_data()
    {
        QTest::addColumn<Bytes>("peaks");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("peak");
        QTest::addColumn<QByteArray>("bases");
        QTest::addColumn<QByteArray>("reverse");
        // From the rows: a first peak of 30 gives the new base 22, and a first peak of 5 gives 0,
        // never below scan 0. Between peaks 100 and 111 the new base gets 106; between 100 and 110
        // it gets 105.
        QTest::newRow("first, near scan 0") << Bytes{5, 17} << 0 << 0 << QByteArray("NAC")
                                            << QByteArray("GTN");
        QTest::newRow("first") << Bytes{30, 42} << 0 << 22 << QByteArray("NAC") << QByteArray("GTN");
        QTest::newRow("second, odd gap") << Bytes{100, 111} << 1 << 106 << QByteArray("ANC")
                                         << QByteArray("GNT");
        QTest::newRow("second, even gap") << Bytes{100, 110} << 1 << 105 << QByteArray("ANC")
                                          << QByteArray("GNT");
    }

    void insertBefore()
    {
        QFETCH(Bytes, peaks);
        QFETCH(int, index);
        QFETCH(int, peak);
        auto chromat = fixture("AC", peaks, 200);
        TraceData data(chromat.get());
        // The insertion returns the new base's peak, which must also appear in the peak array.
        QCOMPARE(TraceDataEditor(&data).insertBaseBefore(short(index), QChar('N')), peak);
        QTEST(data.mBases, "bases");
        QTEST(data.mReverseBases, "reverse");
        // All other peaks keep their values and shift by one place.
        std::vector<int> expected(peaks.begin(), peaks.end());
        expected.insert(expected.begin() + index, peak);
        QCOMPARE(data.mPeakPositions, expected);
        // The inserted base is marked 'I' with count 0, and every per-base array grows to 3.
        QCOMPARE(data.mEditStatus[size_t(index)].status, 'I');
        QCOMPARE(data.mEditStatus[size_t(index)].count, short(0));
        QCOMPARE(data.mEditStatus.size(), size_t(3));
    }

    void insertAfter_data()
    {
        QTest::addColumn<Bytes>("peaks");
        QTest::addColumn<int>("scans");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("peak");
        QTest::addColumn<QByteArray>("bases");
        QTest::addColumn<QByteArray>("reverse");
        // Compared with insertBefore, the even gap of 100 and 110 gives 106 here, not 105.
        QTest::newRow("between, odd gap") << Bytes{100, 111} << 1004 << 0 << 106 << QByteArray("AgC")
                                          << QByteArray("GcT");
        QTest::newRow("between, even gap") << Bytes{100, 110} << 1004 << 0 << 106 << QByteArray("AgC")
                                           << QByteArray("GcT");
        QTest::newRow("last, room for 8") << Bytes{100, 990} << 1004 << 1 << 998 << QByteArray("ACg")
                                          << QByteArray("cGT");
        // The right bound of the last cell is the trace's length, one past its
        // last scan: the new base's peak stays on the last scan.
        QTest::newRow("last, 4 before the end") << Bytes{100, 1000} << 1004 << 1 << 1003
                                                << QByteArray("ACg") << QByteArray("cGT");
        QTest::newRow("last, on the last scan") << Bytes{100, 1003} << 1004 << 1 << 1003
                                                << QByteArray("ACg") << QByteArray("cGT");
        QTest::newRow("equal peaks on the last scan") << Bytes{1003, 1003} << 1004 << 0 << 1003
                                                      << QByteArray("AgC") << QByteArray("GcT");
    }

    void insertAfter()
    {
        QFETCH(Bytes, peaks);
        QFETCH(int, scans);
        QFETCH(int, index);
        QFETCH(int, peak);
        auto chromat = fixture("AC", peaks, scans);
        TraceData data(chromat.get());
        // A precondition the "last" rows rely on: the last base's right bound is its peak + 8,
        // capped at the scan count. For example 990 + 8 = 998, while 1000 + 8 gives min(1008,
        // 1004) = 1004.
        QCOMPARE(data.getBaseRight(1), std::min(peaks[1] + 8, scans));
        // Inserting a lower-case 'g' keeps its case, and the reverse string holds 'c'.
        QCOMPARE(TraceDataEditor(&data).insertBaseAfter(short(index), QChar('g')), peak);
        QTEST(data.mBases, "bases");
        QTEST(data.mReverseBases, "reverse");
        std::vector<int> expected(peaks.begin(), peaks.end());
        expected.insert(expected.begin() + index + 1, peak);
        QCOMPARE(data.mPeakPositions, expected);
        QCOMPARE(data.mEditStatus[size_t(index + 1)].status, 'I');
    }

    void insertionsWithQualities()
    {
        // Largest quality 40: an inserted base has quality 10, scaled 5.
        auto chromat = fixture("ACGT", {10, 20, 30, 40}, 60, {40, 20, 30, 10});
        TraceData data(chromat.get());
        QVERIFY(data.mHasQuality);
        TraceDataEditor editor(&data);
        editor.insertBaseBefore(0, QChar('N'));
        // After the first insertion there are five bases, so index 4 is the last and the new base
        // goes at the end.
        editor.insertBaseAfter(4, QChar('N'));
        QCOMPARE(data.mQualities, (std::vector<unsigned char>{10, 40, 20, 30, 10, 10}));
        QCOMPARE(data.mScaledQualities, (std::vector<unsigned char>{5, 20, 10, 15, 5, 5}));
        // Deletes index 5 before 0, so the first deletion does not shift the second base.
        editor.deleteBase(5);
        editor.deleteBase(0);
        QCOMPARE(data.mQualities, chromat->qualities);
        QCOMPARE(data.mScaledQualities, (std::vector<unsigned char>{20, 10, 15, 5}));

        // Qualities not in use stay as they were loaded.
        chromat->qualities = {40, 40, 40, 40};
        TraceData rejected(chromat.get());
        QVERIFY(!rejected.mHasQuality);
        TraceDataEditor(&rejected).insertBaseAfter(1, QChar('N'));
        QCOMPARE(rejected.mQualities, chromat->qualities);
        QVERIFY(rejected.mScaledQualities.empty());
        TraceDataEditor(&rejected).deleteBase(0);
        QCOMPARE(rejected.mQualities, chromat->qualities);
    }

    void replaceAndUndo()
    {
        auto chromat = fixture("ACGTA", {10, 20, 30, 40, 50}, 60, {10, 20, 30, 40, 50});
        TraceData data(chromat.get());
        const Snapshot loaded(data);
        TraceDataEditor editor(&data);

        // Replacing a single base updates the reverse string with its complement.
        editor.replaceBases(2, 1, "T", false);
        QCOMPARE(data.mBases, QByteArray("ACTTA"));
        QCOMPARE(data.mReverseBases, QByteArray("TAAGT"));
        QCOMPARE(data.mEditStatus[2].status, 'R');
        QCOMPARE(data.mEditStatus[2].count, short(1));
        // Peaks and qualities stay with a replaced or deleted base.
        editor.replaceBases(1, 3, "a_c", false);
        QCOMPARE(data.mBases, QByteArray("Aa_cA"));
        QCOMPARE(data.mReverseBases, QByteArray("Tg_tT"));
        QCOMPARE(data.mPeakPositions, loaded.peaks);
        QCOMPARE(data.mQualities, loaded.qualities);
        QCOMPARE(data.mEditStatus[2].count, short(2));
        QCOMPARE(data.mEditStatus[1].count, short(1));

        // One undo of two stacked replacements leaves the base replaced.
        editor.replaceBases(1, 3, "CTT", true);
        QCOMPARE(data.mBases, QByteArray("ACTTA"));
        QCOMPARE(data.mEditStatus[2].status, 'R');
        QCOMPARE(data.mEditStatus[2].count, short(1));
        QCOMPARE(data.mEditStatus[1].status, ' ');
        QCOMPARE(data.mEditStatus[1].count, short(0));
        // Undoing the first replacement restores the loaded document exactly.
        editor.replaceBases(2, 1, "G", true);
        QVERIFY(Snapshot(data) == loaded);

        // An undo never counts below 0.
        editor.replaceBases(0, 1, "A", true);
        QCOMPARE(data.mEditStatus[0].status, ' ');
        QCOMPARE(data.mEditStatus[0].count, short(0));
    }

    void insertedBaseStaysInserted()
    {
        auto chromat = fixture("AC", {10, 20}, 40);
        TraceData data(chromat.get());
        TraceDataEditor editor(&data);
        // Inserting before 1 gives "ANC". Replacing all three marks bases 0 and 2 'R' but leaves
        // the new base 'I' with count 0.
        editor.insertBaseBefore(1, QChar('N'));
        editor.replaceBases(0, 3, "__T", false);
        QCOMPARE(data.mBases, QByteArray("__T"));
        QCOMPARE(data.mReverseBases, QByteArray("A__"));
        QCOMPARE(data.mEditStatus[1].status, 'I');
        QCOMPARE(data.mEditStatus[1].count, short(0));
        QCOMPARE(data.mEditStatus[0].status, 'R');
        // After the undo, base 0 returns to ' ' while base 1 stays inserted.
        editor.replaceBases(0, 3, "ANC", true);
        QCOMPARE(data.mEditStatus[1].status, 'I');
        QCOMPARE(data.mEditStatus[0].status, ' ');
    }

    void deleteTakesBackAnInsertion_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("before");
        // Covers every base, including an insertion after the last one (index 3).
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("before %d", i) << i << true;
            QTest::addRow("after %d", i) << i << false;
        }
    }

    void deleteTakesBackAnInsertion()
    {
        QFETCH(int, index);
        QFETCH(bool, before);
        // Mixed case, '_' and qualities, so the restored reverse string and qualities are checked
        // as well.
        auto chromat = fixture("AcG_", {3, 15, 27, 39}, 44, {30, 20, 10, 40});
        TraceData data(chromat.get());
        const Snapshot loaded(data);
        TraceDataEditor editor(&data);
        if (before) {
            editor.insertBaseBefore(short(index), QChar('N'));
            // Deleting the new base, at index or at index + 1 for an insertion after, must restore
            // the whole snapshot.
            editor.deleteBase(short(index));
        } else {
            editor.insertBaseAfter(short(index), QChar('N'));
            editor.deleteBase(short(index + 1));
        }
        QVERIFY(Snapshot(data) == loaded);
    }

    // Indexes that are not bases, counts that do not fit and texts of the
    // wrong length change nothing; the inserts answer -1.
    void refusedEdits_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("insert before -1") << "before" << -1 << 0 << QString();
        QTest::newRow("insert before the end") << "before" << 4 << 0 << QString();
        // 32767 is the largest short; "delete short min" below uses the smallest.
        QTest::newRow("insert before 32767") << "before" << 32767 << 0 << QString();
        QTest::newRow("insert after -1") << "after" << -1 << 0 << QString();
        QTest::newRow("insert after the end") << "after" << 4 << 0 << QString();
        QTest::newRow("replace at -1") << "replace" << -1 << 1 << "A";
        QTest::newRow("replace from -1 into the bases") << "replace" << -1 << 2 << "AA";
        QTest::newRow("replace at the end") << "replace" << 4 << 1 << "A";
        QTest::newRow("replace past the end") << "replace" << 3 << 2 << "AA";
        QTest::newRow("replace 0 bases") << "replace" << 1 << 0 << QString();
        QTest::newRow("replace -1 bases") << "replace" << 1 << -1 << QString();
        QTest::newRow("replace, text too short") << "replace" << 1 << 2 << "A";
        QTest::newRow("replace, text too long") << "replace" << 1 << 1 << "AA";
        // Start plus count passes the short range.
        QTest::newRow("replace, short max") << "replace" << 1 << 32767 << "A";
        QTest::newRow("delete -1") << "delete" << -1 << 0 << QString();
        QTest::newRow("delete the end") << "delete" << 4 << 0 << QString();
        QTest::newRow("delete short min") << "delete" << -32768 << 0 << QString();
    }

    void refusedEdits()
    {
        QFETCH(QString, op);
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, text);
        auto chromat = fixture("AC_T", {10, 20, 30, 40}, 50, {10, 20, 30, 40});
        TraceData data(chromat.get());
        // One replacement first, so a refused edit that touched counts or statuses would show.
        TraceDataEditor(&data).replaceBases(1, 1, "G", false);
        const Snapshot before(data);
        TraceDataEditor editor(&data);
        // Only the insertions return a value; replace and delete are judged by the snapshot alone.
        if (op == "before")
            QCOMPARE(editor.insertBaseBefore(short(index), QChar('N')), -1);
        else if (op == "after")
            QCOMPARE(editor.insertBaseAfter(short(index), QChar('N')), -1);
        else if (op == "replace")
            editor.replaceBases(short(index), short(count), text, false);
        else
            editor.deleteBase(short(index));
        QVERIFY(Snapshot(data) == before);
    }

    void refusedOnEmptyFullOrGoneDocuments()
    {
        // A document with no bases refuses every edit and stays empty.
        auto empty = fixture("", {}, 0);
        TraceData none(empty.get());
        TraceDataEditor onEmpty(&none);
        QCOMPARE(onEmpty.insertBaseBefore(0, QChar('N')), -1);
        QCOMPARE(onEmpty.insertBaseAfter(0, QChar('N')), -1);
        onEmpty.replaceBases(0, 1, "A", false);
        onEmpty.deleteBase(0);
        QVERIFY(none.mBases.isEmpty() && none.mPeakPositions.empty() && none.mEditStatus.empty());

        // A full document takes no more bases: counts stay within 16 bits.
        QByteArray bases(MAX_BASES, 'A');
        auto big = FakeChromat::make(bases, 10, 2);
        TraceData full(big.get());
        TraceDataEditor onFull(&full);
        QCOMPARE(onFull.insertBaseBefore(0, QChar('N')), -1);
        QCOMPARE(onFull.insertBaseAfter(MAX_BASES - 1, QChar('N')), -1);
        QCOMPARE(int(full.mBases.size()), MAX_BASES);
        // After one deletion there is room for exactly one insertion, which brings the length back
        // to MAX_BASES.
        onFull.deleteBase(0);
        QVERIFY(onFull.insertBaseAfter(MAX_BASES - 2, QChar('N')) >= 0);
        QCOMPARE(int(full.mPeakPositions.size()), MAX_BASES);

        // An editor outlives its document harmlessly.
        auto chromat = fixture("AC", {10, 20}, 40);
        // Created with new so the document can be deleted while the editor still holds it.
        auto* data = new TraceData(chromat.get());
        TraceDataEditor orphan(data);
        delete data;
        QCOMPARE(orphan.insertBaseBefore(0, QChar('N')), -1);
        orphan.replaceBases(0, 1, "A", false);
        orphan.deleteBase(0);
    }

    void randomEditsAndUndos_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("ABIF 3730, 1165 bases") << "biopython/3730.ab1";
        QTest::newRow("SCF 3, 1106 bases") << "bioperl/version3.scf";
        QTest::newRow("qualities not in use, 868 bases") << "biopython/310.ab1";
        QTest::newRow("built, 1106 bases") << QString();
    }

    void randomEditsAndUndos()
    {
        QFETCH(QString, file);
        std::unique_ptr<Chromat> chromat;
        // An empty file name selects the built document, which needs no test data.
        if (file.isEmpty()) {
            chromat = builtDocument();
        } else {
            REQUIRE_TESTDATA();
            QFile qfile(testdata::path(file));
            QVERIFY(qfile.open(QIODevice::ReadOnly));
            chromat.reset(createChromat(qfile));
        }
        TraceData data(chromat.get());
        // At least 800 bases, so random runs and insertions spread over a long sequence.
        QVERIFY(data.mBases.size() >= 800);
        const Snapshot loaded(data);

        // A fixed seed makes the run repeatable, so a failing step number can be replayed.
        RandomEditRun run(data, 20240611);
        for (int i = 0; i < 10000; ++i) {
            const QString error = run.step();
            // Checked after every step; the message names the step and the first difference.
            QVERIFY2(error.isEmpty(), qPrintable(QString("step %1: %2").arg(i).arg(error)));
        }
        const QString error = run.undoAll();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Undoing everything returns the loaded document.
        QVERIFY(Snapshot(data) == loaded);
        // It also equals a fresh load from the same chromat, which shows that the chromat was left
        // as it was.
        TraceData reloaded(chromat.get());
        QVERIFY(Snapshot(data) == Snapshot(reloaded));
        // The run did what it is meant to exercise.
        QVERIFY(run.undos() > 2000);
        QVERIFY(run.inserts() > 500);
        QVERIFY(run.maxStacked() >= 3);
    }

private:
    // A document of 1106 bases with qualities in use.
    static std::unique_ptr<Chromat> builtDocument()
    {
        // Seed 7 makes the built document the same on every run. Bases come from nine letters,
        // including lower case and N.
        QRandomGenerator random(7);
        QByteArray bases;
        for (int i = 0; i < 1106; ++i)
            bases += "ACGTacgtN"[random.bounded(9)];
        auto chromat = FakeChromat::make(bases, 6, 12);
        for (int i = 0; i < bases.size(); ++i)
            chromat->qualities.push_back((unsigned char)random.bounded(2, 62));
        return chromat;
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestTraceDataEditor)
#include "test_tracedataeditor.moc"

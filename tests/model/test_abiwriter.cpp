#include "abiwriter.h"

#include "exceptions.h"
#include "fakechromat.h"
#include "tempfiles.h"
#include "writertesting.h"

#include <QTemporaryDir>
#include <QTest>

using namespace writertesting;

namespace {

const char* const PATCHED[] = {"PBAS1", "PCON1", "PLOC1"};

// Edits a document of k bases into one of n: the first base replaced, then
// bases deleted (spread over the sequence) or Ns inserted (at the start, the
// end and in the middle, in turn).
void editToLength(EditedDocument& e, int n)
{
    TraceData& d = *e.doc;
    const int k = int(d.mBases.size());
    if (k > 0)
        e.replace(0, d.mBases.at(0) == 'G' ? "T" : "G");
    if (n < k) {
        std::vector<int> keep;
        for (int i = 0; i < n; ++i)
            keep.push_back(i * k / n);
        e.keepOnly(keep);
    }
    for (int i = 0; k + i < n; ++i) {
        const int size = int(d.mBases.size());
        switch (i % 3) {
        case 0: e.insertN(0, true); break;
        case 1: e.insertN(size - 1, false); break;
        default: e.insertN(size / 2, true); break;
        }
    }
}

QByteArray basesOfLength(int n)
{
    QByteArray bases;
    for (int i = 0; i < n; ++i)
        bases += "ACGTTGCA"[i % 8];
    return bases;
}

} // namespace

class TestAbiWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An unedited document is saved as the bytes it was read from, behind a
    // wrapper too; an edited one whose data did not change as well.
    void unchangedDocumentIsCopied_data()
    {
        QTest::addColumn<bool>("wrapper");
        QTest::addColumn<bool>("edited");
        QTest::newRow("plain") << false << false;
        QTest::newRow("wrapped") << true << false;
        QTest::newRow("plain, edited flag") << false << true;
        QTest::newRow("wrapped, edited flag") << true << true;
    }

    void unchangedDocumentIsCopied()
    {
        QFETCH(bool, wrapper);
        QFETCH(bool, edited);
        AbiFixture f;
        f.wrapper = wrapper;
        const QByteArray source = abiFile(f);
        const auto doc = documentFrom(source);
        AbiWriter writer(doc.get(), edited);
        QCOMPARE(writer.fileContents(), source);
    }

    // Each of PBAS1, PCON1 and PLOC1 stays in its room while its data fit,
    // goes into its entry when it has 4 bytes or less, and moves to the end
    // otherwise ('p' in place, 'i' in the entry, 'e' at the end, '-' absent);
    // the file reads back as the document and nothing else changes.
    void placement_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("qualities");
        QTest::addColumn<bool>("wrapper");
        QTest::addColumn<bool>("truncated"); // the directory runs past the end of the file
        QTest::addColumn<QByteArray>("places");

        QTest::newRow("a base replaced") << 10 << 10 << true << false << false << QByteArray("ppp");
        QTest::newRow("shorter") << 10 << 7 << true << false << false << QByteArray("ppp");
        QTest::newRow("four bases left") << 10 << 4 << true << false << false << QByteArray("iip");
        QTest::newRow("three bases left") << 10 << 3 << true << false << false << QByteArray("iip");
        QTest::newRow("two bases left") << 10 << 2 << true << false << false << QByteArray("iii");
        QTest::newRow("nothing left") << 10 << 0 << true << false << false << QByteArray("iii");
        QTest::newRow("longer") << 10 << 12 << true << false << false << QByteArray("eee");
        QTest::newRow("from the entry to the end") << 3 << 5 << true << false << false << QByteArray("eee");
        QTest::newRow("peaks outgrow the entry") << 2 << 3 << true << false << false << QByteArray("iie");
        QTest::newRow("one base to none") << 1 << 0 << true << false << false << QByteArray("iii");
        QTest::newRow("no qualities in the file") << 10 << 12 << false << false << false << QByteArray("e-e");
        QTest::newRow("wrapped, longer") << 10 << 12 << true << true << false << QByteArray("eee");
        QTest::newRow("wrapped, four bases") << 10 << 4 << true << true << false << QByteArray("iip");
        QTest::newRow("cut directory, longer") << 10 << 12 << true << false << true << QByteArray("eee");
        QTest::newRow("cut directory, shorter") << 10 << 7 << true << false << true << QByteArray("ppp");
    }

    void placement()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, qualities);
        QFETCH(bool, wrapper);
        QFETCH(bool, truncated);
        QFETCH(QByteArray, places);

        AbiFixture f;
        f.bases = basesOfLength(from);
        f.withQualities = qualities;
        f.wrapper = wrapper;
        f.missingEntries = truncated ? 3 : 0;
        const QByteArray source = abiFile(f);
        EditedDocument e(documentFrom(source));
        editToLength(e, to);
        QCOMPARE(keptBases(*e.doc).size(), qsizetype(to));

        const QByteArray saved = AbiWriter(e.doc.get(), true).fileContents();
        checkReadsBackAs(saved, e, qualities);
        if (QTest::currentTestFailed())
            return;
        checkOtherTagsUnchanged(source, saved);
        if (QTest::currentTestFailed())
            return;

        const AbiParser before(source, QString());
        const AbiParser after(saved, QString());
        const qint64 sizes[] = {to, to, 2 * to};
        qint64 moved = 0;
        for (int i = 0; i < 3; ++i) {
            const AbiDirEntry* was = before.findEntry(PATCHED[i]);
            const AbiDirEntry* is = after.findEntry(PATCHED[i]);
            QCOMPARE(places[i] == '-', is == nullptr);
            if (!is)
                continue;
            QCOMPARE(is->elementCount, to);
            QCOMPARE(qint64(is->dataSize), sizes[i]);
            switch (places[i]) {
            case 'i':
                QCOMPARE(is->dataPosition, is->entryPosition + 20);
                break;
            case 'p':
                QCOMPARE(is->dataPosition, was->dataPosition);
                break;
            case 'e':
                QCOMPARE(is->dataPosition, source.size() + moved);
                moved += sizes[i];
                break;
            }
        }
        QCOMPARE(saved.size(), source.size() + moved);
    }

    // Saved, edited again and saved again: each save starts from the bytes
    // of the last one, so items go from the end of the file into their
    // entries and back out, and an unedited save repeats the last one.
    void successiveSaves()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray source = abiFile(AbiFixture());
        EditedDocument e(documentFrom(source));
        const QString first = dir.filePath("first.ab1");
        const QString second = dir.filePath("second.ab1");
        const QString third = dir.filePath("third.ab1");

        e.keepOnly({2, 5});
        {
            AbiWriter writer(e.doc.get(), true);
            writeChromatFile(writer, first);
        }
        QCOMPARE(e.doc->mSourceData, readFileBytes(first));
        checkReadsBackAs(readFileBytes(first), e, true);
        QVERIFY(!QTest::currentTestFailed());

        for (int i = 0; i < 4; ++i)
            e.insertN(2, false);
        e.replace(5, "C");
        {
            AbiWriter writer(e.doc.get(), true);
            writeChromatFile(writer, second);
        }
        const QByteArray saved = readFileBytes(second);
        checkReadsBackAs(saved, e, true);
        QVERIFY(!QTest::currentTestFailed());
        checkOtherTagsUnchanged(source, saved);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(AbiParser(saved, QString()).findEntry("PBAS1")->dataPosition >= source.size());

        {
            AbiWriter writer(e.doc.get(), false);
            writeChromatFile(writer, third);
        }
        QCOMPARE(readFileBytes(third), saved);
    }

    // While the document does not use its qualities (a model whose values are
    // not trusted), PCON1 keeps the file's own value for every base that came
    // from it, following the base through deletions and insertions.
    void qualitiesNotInUseStayWithTheirBases()
    {
        AbiFixture f;
        f.bases = "ACGTA"; // qualities 10 17 24 31 38
        f.model = "310";
        EditedDocument e(documentFrom(abiFile(f)));
        QVERIFY(!e.doc->mHasQuality);
        e.replace(0, "_");
        e.insertN(2, false);
        e.replace(4, "G");

        AbiWriter writer(e.doc.get(), true);
        const std::vector<unsigned char> expected{17, 24, 0, 31, 38};
        QCOMPARE(writer.fileQualities(), expected);
        checkReadsBackAs(writer.fileContents(), e, true);
    }

    // Damaged files whose patched items share their room with something else
    // the reader reads: writing them in place would change that too (the new
    // peaks over directory entries, the new qualities over the new bases), so
    // they go to the end of the file, and the save reads back as the edited
    // document with every other entry as it was; an unedited save still
    // copies the file.
    void patchedItemsInSharedRoom_data()
    {
        QTest::addColumn<QByteArray>("moved");
        QTest::addColumn<QByteArray>("onto");
        QTest::newRow("qualities on the bases") << QByteArray("PCON1") << QByteArray("PBAS1");
        QTest::newRow("peaks in the directory") << QByteArray("PLOC1") << QByteArray();
    }

    void patchedItemsInSharedRoom()
    {
        QFETCH(QByteArray, moved);
        QFETCH(QByteArray, onto);
        QByteArray source = abiFile(AbiFixture());
        {
            const AbiParser p(source, QString());
            const qint32 offset = onto.isEmpty()
                                      ? qint32(p.header().directoryOffset - p.baseOffset())
                                      : p.findEntry(onto)->dataOffset + 2;
            qToBigEndian(offset, source.data() + p.findEntry(moved)->entryPosition + 20);
        }
        EditedDocument e(documentFrom(source));
        QCOMPARE(AbiWriter(e.doc.get(), false).fileContents(), source);
        e.replace(3, "A");
        const QByteArray saved = AbiWriter(e.doc.get(), true).fileContents();
        checkReadsBackAs(saved, e, true);
        checkOtherTagsUnchanged(source, saved);
        const AbiParser after(saved, QString());
        QVERIFY(after.findEntry(moved)->dataPosition >= source.size());
    }

    // A document the writer cannot save as ABIF is refused with the
    // exception the save command reports, before anything is written.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("source"); // empty: a document read from SCF
        QTest::addColumn<bool>("dropSource");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QByteArray>("error");

        const QByteArray origin = OriginFileException().what();
        const QByteArray invalid = InvalidChromatException().what();
        AbiFixture noBases;
        noBases.withBases = false;
        AbiFixture noPeaks;
        noPeaks.withPeaks = false;
        QTest::newRow("not from ABIF") << QByteArray() << false << false << origin;
        QTest::newRow("source bytes gone") << abiFile(AbiFixture()) << true << false << origin;
        QTest::newRow("edited, no PBAS1") << abiFile(noBases) << false << true << invalid;
        QTest::newRow("edited, no PLOC1") << abiFile(noPeaks) << false << true << invalid;
        QTest::newRow("unedited, no PBAS1") << abiFile(noBases) << false << false << QByteArray();
        QTest::newRow("unedited, no PLOC1") << abiFile(noPeaks) << false << false << QByteArray();
        // Patched as they stand, bases stored as a counted string would lose
        // their first letter when read back.
        AbiFixture counted;
        counted.basesAsCountedString = true;
        QTest::newRow("edited, bases as a counted string") << abiFile(counted) << false << true
                                                           << invalid;
    }

    void refusals()
    {
        QFETCH(QByteArray, source);
        QFETCH(bool, dropSource);
        QFETCH(bool, edited);
        QFETCH(QByteArray, error);

        std::unique_ptr<TraceData> doc;
        if (source.isEmpty()) {
            const auto chromat = FakeChromat::make("ACGT");
            doc = std::make_unique<TraceData>(chromat.get());
        } else {
            doc = documentFrom(source);
        }
        if (dropSource)
            doc->mSourceData.clear();

        QByteArray saved;
        QByteArray thrown;
        try {
            AbiWriter writer(doc.get(), edited);
            saved = writer.fileContents();
        } catch (const std::exception& e) {
            thrown = e.what();
        }
        QCOMPARE(thrown, error);
        if (error.isEmpty())
            QCOMPARE(saved, source);
    }
};

QTEST_GUILESS_MAIN(TestAbiWriter)
#include "test_abiwriter.moc"

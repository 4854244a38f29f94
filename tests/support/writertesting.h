#pragma once

// Helpers of the writer tests: documents from file bytes, edits as the edit
// commands make them (with a record of where every base came from), and the
// checks that a saved ABIF file holds the document and nothing else changed.

#include "abichromat.h"
#include "abifbuilder.h"
#include "abiparser.h"
#include "chromatfactory.h"
#include "dbyteparser.h"
#include "scfchromat.h"
#include "scfparser.h"
#include "tracedata.h"
#include "tracedataeditor.h"

#include <QFile>
#include <QtEndian>
#include <QSysInfo>
#include <QTest>

#include <memory>
#include <vector>

namespace writertesting {

// n bases of a repeating pattern, for documents longer than the fixture's.
inline QByteArray longBases(int n)
{
    QByteArray bases;
    for (int i = 0; i < n; ++i)
        bases += "ACGTTGCAAG"[i % 10];
    return bases;
}

// A document read from the bytes of a chromatogram file, as opening it would.
inline std::unique_ptr<TraceData> documentFrom(const QByteArray& bytes,
                                               const QString& name = QStringLiteral("memory"))
{
    DByteParser::bigEndianHost = QSysInfo::ByteOrder == QSysInfo::BigEndian;
    std::unique_ptr<Chromat> chromat;
    if (AbiChromat::isAbif(bytes))
        chromat = std::make_unique<AbiChromat>(new AbiParser(bytes, name));
    else
        chromat = std::make_unique<ScfChromat>(new ScfParser(bytes, name));
    return std::make_unique<TraceData>(chromat.get());
}

// A document opened from a file; null when it does not open as ABIF or SCF.
inline std::unique_ptr<TraceData> loadDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    try {
        const std::unique_ptr<Chromat> chromat(createChromat(file));
        const QByteArray type = chromat->getTypeName();
        if (type != "ABIF" && type != "SCF")
            return nullptr;
        return std::make_unique<TraceData>(chromat.get());
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The bases a saved file must hold: the document's, deleted ones left out.
inline QByteArray keptBases(const TraceData& d)
{
    QByteArray bases = d.mBases;
    return bases.replace("_", "");
}

inline std::vector<int> keptPeaks(const TraceData& d)
{
    std::vector<int> peaks;
    d.getPeakPositionsForSave(peaks);
    return peaks;
}

// A document edited through TraceDataEditor as the edit commands do (deleting
// is replacing by '_', inserting puts in an N), remembering for every base the
// position it had at loading (-1 for inserted bases).
class EditedDocument
{
public:
    explicit EditedDocument(std::unique_ptr<TraceData> d) : doc(std::move(d))
    {
        for (int i = 0; i < doc->mBases.size(); ++i)
            origin.push_back(i);
        loadedQualities = doc->mQualities;
    }

    void insertN(int index, bool before)
    {
        TraceDataEditor editor(doc.get());
        const int at = before ? index : index + 1;
        const int peak = before ? editor.insertBaseBefore(short(index), QChar('N'))
                                : editor.insertBaseAfter(short(index), QChar('N'));
        if (peak >= 0)
            origin.insert(origin.begin() + at, -1);
    }

    void replace(int start, const QByteArray& text)
    {
        TraceDataEditor(doc.get()).replaceBases(short(start), short(text.size()),
                                                QString::fromLatin1(text), false);
    }

    // Deletes every base but the ones at the given positions.
    void keepOnly(const std::vector<int>& keep)
    {
        QByteArray text(doc->mBases.size(), '_');
        for (int i : keep)
            text[i] = doc->mBases[i];
        replace(0, text);
    }

    // The qualities a saved ABIF file must hold for the kept bases: while the
    // document uses its qualities, its own (10 for an inserted base);
    // otherwise those the source held for each base that came from it (0 for
    // inserted ones).
    std::vector<unsigned char> expectedQualities() const
    {
        std::vector<unsigned char> out;
        for (size_t i = 0; i < origin.size(); ++i) {
            if (doc->mBases.at(qsizetype(i)) == '_')
                continue;
            if (origin[i] >= 0)
                out.push_back(loadedQualities.empty() ? 0 : loadedQualities[size_t(origin[i])]);
            else
                out.push_back(doc->mHasQuality ? 10 : 0);
        }
        return out;
    }

    std::unique_ptr<TraceData> doc;
    std::vector<int> origin;
    std::vector<unsigned char> loadedQualities;
};

// A small ABIF file: four analysed traces (DATA9-12 with the dye order GATC),
// base calls, peaks and qualities, and other tags on either side of them, some
// stored in their entries.
struct AbiFixture
{
    QByteArray bases = "ACGTACGTAC";
    bool withBases = true;
    bool basesAsCountedString = false; // PBAS1 of type 18, not characters
    bool withPeaks = true;
    bool withQualities = true;
    QByteArray model = "3730";
    bool wrapper = false;
    // Entries the header announces beyond those the file holds, as in a
    // file cut short in its directory.
    int missingEntries = 0;
};

inline QByteArray abiFile(const AbiFixture& f)
{
    AbifBuilder b;
    b.wrapper = f.wrapper;
    const int n = int(f.bases.size());
    const int scans = 12 * n + 20;
    for (int k = 0; k < 4; ++k) {
        std::vector<qint16> trace;
        for (int i = 0; i < scans; ++i)
            trace.push_back(qint16((i * (k + 3) * 37) % 900));
        b.shorts("DATA", 9 + k, trace);
    }
    b.text("FWO_", 1, "GATC");
    b.text("MODL", 1, f.model);
    b.shorts("LANE", 1, {5});
    b.text("PBAS", 2, f.bases);
    if (f.withBases && f.basesAsCountedString)
        b.pString("PBAS", 1, f.bases);
    else if (f.withBases)
        b.text("PBAS", 1, f.bases);
    if (f.withQualities) {
        QByteArray q;
        for (int i = 0; i < n; ++i)
            q += char(10 + (i * 7) % 40);
        b.bytes("PCON", 1, q);
    }
    if (f.withPeaks) {
        std::vector<qint16> peaks;
        for (int i = 0; i < n; ++i)
            peaks.push_back(qint16(10 + 12 * i));
        b.shorts("PLOC", 1, peaks);
    }
    b.text("SMPL", 1, "sample seven");
    b.shorts("S/N%", 1, {100, 200, 300, 400});
    if (f.missingEntries > 0)
        b.entryCount = quint32(10 + f.withBases + f.withQualities + f.withPeaks + f.missingEntries);
    return b.build();
}

// Every directory entry but PBAS1, PCON1 and PLOC1 is where it was with the
// same bytes and the same data; the header is unchanged but for its entry
// count, which a directory running past the end of its file may lose (the
// directory must then still read the same).
inline void checkOtherTagsUnchanged(const QByteArray& source, const QByteArray& saved)
{
    const AbiParser before(source, QString());
    const AbiParser after(saved, QString());
    const int base = before.baseOffset();
    QCOMPARE(saved.left(base + 18), source.left(base + 18));
    QCOMPARE(saved.mid(base + 22, 12), source.mid(base + 22, 12));
    if (after.header().entryCount != before.header().entryCount)
        QVERIFY(saved.size() > source.size());
    QCOMPARE(after.directory().size(), before.directory().size());
    for (const auto& [key, entry] : before.directory()) {
        const AbiDirEntry* now = after.findEntry(key);
        QVERIFY2(now, key.constData());
        QCOMPARE(now->entryPosition, entry.entryPosition);
        const QByteArray was = source.mid(entry.entryPosition, 28);
        const QByteArray is = saved.mid(entry.entryPosition, 28);
        if (key == "PBAS1" || key == "PCON1" || key == "PLOC1") {
            // name, number, element type and size, and the handle stay
            QCOMPARE(is.left(12), was.left(12));
            QCOMPARE(is.mid(24), was.mid(24));
            continue;
        }
        QVERIFY2(is == was, key.constData());
        const qint64 size = quint32(entry.dataSize);
        QVERIFY2(saved.mid(entry.dataPosition, size) == source.mid(entry.dataPosition, size),
                 key.constData());
    }
}

// The saved ABIF file, read as the program reads it, holds the document's
// bases, peaks and the expected qualities (none when the source had none).
inline void checkReadsBackAs(const QByteArray& saved, const EditedDocument& edited,
                             bool sourceHasQualities)
{
    const std::unique_ptr<TraceData> back = documentFrom(saved);
    QCOMPARE(back->mBases, keptBases(*edited.doc));
    QCOMPARE(back->mPeakPositions, keptPeaks(*edited.doc));
    const std::vector<unsigned char> qualities =
        sourceHasQualities ? edited.expectedQualities() : std::vector<unsigned char>();
    QCOMPARE(back->mQualities, qualities);
}

// The file with its PCON1 entry patched to count delta qualities more than it
// holds, its data where they were (a file whose quality count differs from
// its base count).
inline QByteArray withQualityCountChanged(const QByteArray& source, int delta)
{
    const AbiParser parser(source, QString());
    const AbiDirEntry* e = parser.findEntry("PCON1");
    if (!e)
        return QByteArray();
    QByteArray patched = source;
    qToBigEndian(qint32(e->elementCount + delta), patched.data() + e->entryPosition + 12);
    qToBigEndian(qint32(e->dataSize + delta), patched.data() + e->entryPosition + 16);
    return patched;
}

} // namespace writertesting

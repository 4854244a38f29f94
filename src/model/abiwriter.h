#pragma once

#include "chromatwriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

class AbiParser;
struct AbiDirEntry;

// Writes a document as ABIF: a copy of the bytes the document was loaded from
// (TraceData::mSourceData) and, when the document has been edited, the base
// calls (PBAS1), qualities (PCON1) and peak positions (PLOC1) rewritten. Each
// of the three stays where it was while its new data fit its old room, goes
// into its entry's own offset field when it has 4 bytes or less (as ABIF
// stores small items), and moves to the end of the file otherwise. Nothing
// else of the file changes.
class AbiWriter : public ChromatWriter
{
public:
    // edited: whether the document has changed since it was loaded or last
    // saved. Throws OriginFileException when the document did not come from an
    // ABIF file (no source bytes, or its format is not ABIF), and the
    // AbiParser's exceptions when the source bytes cannot be parsed. An edited
    // save whose file would not read back as written (a damaged source that
    // stores the items where patching them changes other parts) throws
    // InvalidChromatException when the file is made.
    AbiWriter(TraceData* data, bool edited);
    ~AbiWriter() override;

    // Once saved, the written bytes are what the document stands for: a later
    // unedited save copies them.
    void saved(const QByteArray& contents) override;

    // Copies the source bytes to the device at its position; false when the
    // device did not take them all.
    bool copyOriginal(QIODevice* device);
    // The data of the three patched items, each written at a position.
    void writeBases(QIODevice* device, qint64 position);
    void writeQualities(QIODevice* device, qint64 position);
    void writePeaks(QIODevice* device, qint64 position);
    void releaseParser();

    // The quality bytes PCON1 gets: the document's qualities while they are in
    // use; otherwise the file's own quality of every base that came from it
    // (0 for inserted bases), so that they stay with their bases.
    const std::vector<unsigned char>& fileQualities() const { return mFileQualities; }

protected:
    void compose(QIODevice* buffer) override;

private:
    // Sets count, size and place of an entry's new data in the copy and
    // returns where the data go; end is the end of the copy, moved on past
    // data placed there.
    qint64 placeData(QIODevice* device, const AbiDirEntry& entry, qint32 count, qint64 size,
                     qint64& end);
    // Whether bytes position .. position + size - 1 of the source hold
    // something else the reader reads: the header, the directory, or the
    // data of another entry. The entry's new data then go to the end.
    bool sharesRoom(const AbiDirEntry& entry, qint64 position, qint64 size) const;
    void keepDirectoryInFile(QIODevice* device);
    // Throws InvalidChromatException unless the patched file reads back with
    // the bases, peaks and qualities written and opens as a document.
    void checkReadsBack(QIODevice* device);
    void takeFileQualities(const TraceData& data);

    QByteArray mSource;
    std::unique_ptr<AbiParser> mParser;
    bool mEdited;
    std::vector<unsigned char> mFileQualities;
};

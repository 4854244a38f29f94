// Feeds arbitrary bytes to createChromat as the content of a file, asks the
// resulting chromatogram for everything it holds, and saves the document as
// ABIF and SCF into memory, reading the saved bytes back. Reader exceptions are
// the expected way to refuse input; anything else (a crash, a sanitizer
// report, a hang) is a finding.

#include "abichromat.h"
#include "abiparser.h"
#include "abiwriter.h"
#include "chromat.h"
#include "chromatcontents.h"
#include "chromatfactory.h"
#include "exceptions.h"
#include "scfchromat.h"
#include "scfparser.h"
#include "scfwriter.h"
#include "tracedata.h"
#include "tracedataeditor.h"

#include <QFile>
#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// The input lives in an in-memory file, opened by path like any chromatogram
// (the gzip reader reopens the file by its name).
int gInputFile = -1;
QString gInputPath;

// The document built from what was read: every per-base array has one entry
// per base, every peak indexes the traces, and edits at both ends keep the
// arrays in step.
void checkInStep(const TraceData& d)
{
    const size_t n = size_t(d.mBases.size());
    if (size_t(d.mReverseBases.size()) != n || d.mPeakPositions.size() != n
        || d.mEditStatus.size() != n
        || (d.mHasQuality && (d.mQualities.size() != n || d.mScaledQualities.size() != n)))
        std::abort();
    for (int peak : d.mPeakPositions) {
        if (peak < 0 || (d.mAnalyzedLength > 0 && peak >= d.mAnalyzedLength))
            std::abort();
    }
}

void buildDocument(Chromat& chromat)
{
    TraceData data(&chromat);
    checkInStep(data);
    const double factor = data.getAutoScaleFactor();
    if (!(factor > 0.0 && factor <= 1.0))
        std::abort();
    const int n = int(data.mBases.size());
    for (int i = 0; i < n; ++i) {
        data.getBaseLeft((unsigned short)i);
        data.getBaseRight((unsigned short)i);
    }
    if (n == 0)
        return;
    TraceDataEditor editor(&data);
    editor.insertBaseAfter(short(n - 1), QChar('N'));
    editor.insertBaseBefore(0, QChar('N'));
    checkInStep(data);
    editor.replaceBases(0, 2, QStringLiteral("_a"), false);
    editor.deleteBase(0);
    editor.deleteBase(short(data.mBases.size() - 1));
    checkInStep(data);
}

// A saved file read back from memory as opening it would.
std::unique_ptr<TraceData> readBack(const QByteArray& bytes)
{
    const std::unique_ptr<Chromat> chromat(createChromat(bytes, QStringLiteral("saved")));
    if (chromat->getTypeName() != "ABIF" && chromat->getTypeName() != "SCF")
        std::abort(); // a writer made something that is neither
    return std::make_unique<TraceData>(chromat.get());
}

// Saves the document with the writer into memory: the file must read back
// with the bases saved (the document's without deleted ones; an unedited ABIF
// save is the file as read, '_' calls included), or the writer refuses with
// one of its own exceptions.
void saveAndReadBack(ChromatWriter& writer, const TraceData& doc, bool copied = false)
{
    QByteArray saved;
    try {
        saved = writer.fileContents();
    } catch (const OriginFileException&) {
        return;
    } catch (const InvalidChromatException&) {
        return;
    } catch (const DataAccessException&) {
        return;
    } catch (const FileWriteException&) {
        return;
    } catch (...) {
        std::abort();
    }
    QByteArray bases = doc.mBases;
    if (!copied)
        bases.replace("_", "");
    try {
        if (readBack(saved)->mBases != bases)
            std::abort();
    } catch (...) {
        std::abort();
    }
}

// Every readable document saves: as ABIF when it came from ABIF (unedited, a
// copy; edited, patched), and as SCF.
void saveDocument(Chromat& chromat)
{
    TraceData data(&chromat);
    if (chromat.getTypeName() == "ABIF") {
        AbiWriter unedited(&data, false);
        saveAndReadBack(unedited, data, true);
        AbiWriter edited(&data, true);
        saveAndReadBack(edited, data);
    }
    ScfWriter scf(&data);
    saveAndReadBack(scf, data);
    if (data.mBases.isEmpty())
        return;
    TraceDataEditor editor(&data);
    editor.insertBaseAfter(short(data.mBases.size() - 1), QChar('N'));
    editor.replaceBases(0, 1, QStringLiteral("_"), false);
    if (chromat.getTypeName() == "ABIF") {
        AbiWriter edited(&data, true);
        saveAndReadBack(edited, data);
    }
    ScfWriter editedScf(&data);
    saveAndReadBack(editedScf, data);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gInputFile = memfd_create("chromat", 0);
    if (gInputFile < 0)
        std::abort();
    gInputPath = QStringLiteral("/proc/self/fd/%1").arg(gInputFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (ftruncate(gInputFile, 0) != 0
        || pwrite(gInputFile, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();

    QFile file(gInputPath);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    try {
        const std::unique_ptr<Chromat> chromat(createChromat(file));
        const ChromatContents contents = readContents(*chromat);
        // twice: every operation gives the same result each time
        if (!readContents(*chromat).sameData(contents))
            std::abort();
        chromat->sourceData();
        buildDocument(*chromat);
        saveDocument(*chromat);
    } catch (const std::exception&) {
        // a refused file
    }
    return 0;
}

// Feeds arbitrary bytes to createChromat as the content of a file and asks
// the resulting chromatogram for everything it holds. Reader exceptions are
// the expected way to refuse input; anything else (a crash, a sanitizer
// report, a hang) is a finding.

#include "chromat.h"
#include "chromatcontents.h"
#include "chromatfactory.h"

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
    } catch (const std::exception&) {
        // a refused file
    }
    return 0;
}

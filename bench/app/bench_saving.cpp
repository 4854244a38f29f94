// How long a save takes, from the command to the file on disk: the largest
// real ABIF file of the test data, edited (a base typed over, an N inserted,
// a base deleted, so that the three patched items move to the end of the
// file) and saved as ABIF through the save command into a temporary
// directory. Also, for comparison: the same save unedited (a copy of the
// source bytes), as SCF, and building the ABIF file in memory alone.
//
// Target: the edited ABIF save within 10 ms.

#include "benchtiming.h"
#include "chromat.h"
#include "chromatfactory.h"
#include "chromatwriter.h"
#include "filetypes.h"
#include "abiwriter.h"
#include "savecommands.h"
#include "testhost.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 60;

std::unique_ptr<TraceData> loadAbif(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    try {
        const std::unique_ptr<Chromat> chromat(createChromat(file));
        if (chromat->getTypeName() != FILE_TYPE_ABIF)
            return nullptr;
        return std::make_unique<TraceData>(chromat.get());
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The largest file of the test data that opens as ABIF.
QString largestAbif(const QString& dir)
{
    QString best;
    qint64 bestSize = -1;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const qint64 size = QFileInfo(path).size();
        if (size > bestSize && loadAbif(path)) {
            best = path;
            bestSize = size;
        }
    }
    return best;
}

// Median milliseconds of a save, each run prepared (untimed) by `prepare`.
double medianSaveMs(filetest::TestHost& host, const QString& target, const QByteArray& format,
                    const std::function<void(int)>& prepare, bool& ok)
{
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        prepare(run);
        QElapsedTimer timer;
        timer.start();
        ok = SaveCommands::saveChromatFile(host, target, format) && ok;
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString source = largestAbif(bench::testdataDir());
    if (source.isEmpty()) {
        std::printf("no ABIF file in %s: nothing measured\n", qPrintable(bench::testdataDir()));
        return 0;
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    filetest::Dialogs dialogs; // a failure shows no box but fails the run
    filetest::TestHost host;
    host.data = loadAbif(source);
    const int n = int(host.data->mBases.size());
    std::printf("file: %s (%lld bytes, %d bases)\n", qPrintable(QDir(bench::testdataDir()).relativeFilePath(source)),
                QFileInfo(source).size(), n);

    bool ok = true;
    const QString abif = dir.filePath("saved.ab1");
    const double edited = medianSaveMs(host, abif, FILE_TYPE_ABIF, [&](int run) {
        host.typeOver(short(run % n), 'A');
        host.insertN(short(n / 2));
        host.deleteBase(short(n / 3));
    }, ok);
    const double unedited = medianSaveMs(host, abif, FILE_TYPE_ABIF, [](int) {}, ok);
    const double scf = medianSaveMs(host, dir.filePath("saved.scf"), FILE_TYPE_SCF, [](int) {}, ok);

    std::vector<double> build;
    for (int run = 0; run < kRuns; ++run) {
        host.insertN(short(n / 2));
        AbiWriter writer(host.data.get(), true);
        QElapsedTimer timer;
        timer.start();
        const QByteArray contents = writer.fileContents();
        build.push_back(double(timer.nsecsElapsed()) / 1e6);
        ok = ok && !contents.isEmpty();
    }

    std::printf("edited ABIF save:      %7.3f ms (target 10 ms)%s\n", edited,
                edited <= 10 ? "" : "  ABOVE TARGET");
    std::printf("unedited ABIF save:    %7.3f ms\n", unedited);
    std::printf("SCF save:              %7.3f ms\n", scf);
    std::printf("edited ABIF in memory: %7.3f ms\n", bench::median(build));
    if (!ok || !dialogs.errors.isEmpty()) {
        std::printf("a save failed: %s\n", qPrintable(dialogs.errors.join(QLatin1Char(' '))));
        return 1;
    }
    return edited <= 10 ? 0 : 1;
}

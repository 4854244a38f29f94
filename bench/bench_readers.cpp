// Reads every ABIF and SCF file of the test data through createChromat and
// every Chromat getter, many passes in one process, and prints the median
// time per file for each format.
//
//   bench_readers [passes] [--files]   (test data: $MORVANE_TESTDATA or the configured directory)
//   --files also prints the median of every file.

#include "benchtiming.h"
#include "chromat.h"
#include "chromatcontents.h"
#include "chromatfactory.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Sample
{
    QString path;
    QByteArray type;
    std::vector<qint64> nanos; // one per pass
};

// One complete reading: open, recognise, parse, every getter.
QByteArray readOnce(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return readOutcome(file);
}

double ms(qint64 nanos)
{
    return double(nanos) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    int passes = 300;
    bool perFile = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--files") == 0)
            perFile = true;
        else
            passes = std::max(1, std::atoi(argv[i]));
    }
    const QString root = bench::testdataDir();
    if (!QDir(root).exists()) {
        std::printf("bench_readers: no test data at %s: nothing measured\n", qPrintable(root));
        return 0;
    }

    std::vector<Sample> samples;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray type = readOnce(path);
        if (type == "ABIF" || type == "SCF")
            samples.push_back({path, type, {}});
    }
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.path < b.path; });

    QElapsedTimer timer;
    for (int pass = 0; pass < passes; ++pass) {
        for (Sample& s : samples) {
            timer.start();
            const QByteArray type = readOnce(s.path);
            s.nanos.push_back(timer.nsecsElapsed());
            if (type != s.type) {
                std::printf("bench_readers: %s read as %s, first as %s\n", qPrintable(s.path),
                            type.constData(), s.type.constData());
                return 1;
            }
        }
    }

    std::map<QByteArray, std::vector<qint64>> perFormat; // per-file medians
    for (const Sample& s : samples) {
        perFormat[s.type].push_back(bench::median(s.nanos));
        if (perFile)
            std::printf("%-5s %9.4f ms  %s\n", s.type.constData(), ms(perFormat[s.type].back()),
                        qPrintable(QDir(root).relativeFilePath(s.path)));
    }

    std::printf("chromatogram readers (createChromat + every getter), %d passes\n", passes);
    std::printf("%-6s %6s %16s %16s\n", "format", "files", "median ms/file", "slowest ms/file");
    for (const auto& [type, medians] : perFormat) {
        std::printf("%-6s %6zu %16.4f %16.4f\n", type.constData(), medians.size(),
                    ms(bench::median(medians)),
                    ms(*std::max_element(medians.begin(), medians.end())));
    }
    return 0;
}

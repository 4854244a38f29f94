// How long a whole print run takes: a real trace of about 1,000 bases
// (jillion/GBKAK82TF.scf, 1,019 bases) printed to a PDF file on a letter
// page, whole on one page and in panels of 8, in both directions. The
// printer set-up is answered through its seam.
//
// Target: at most 1 s for the one-page run.

#include "benchtiming.h"
#include "chromat.h"
#include "chromatfactory.h"
#include "printoptions.h"
#include "printsetup.h"
#include "tracedata.h"
#include "traceprinter.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr double kTargetMs = 1000;

std::unique_ptr<TraceData> loadDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::unique_ptr<Chromat> chromat(createChromat(file));
    return std::make_unique<TraceData>(chromat.get());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = bench::testdataDir() + QStringLiteral("/jillion/GBKAK82TF.scf");
    auto doc = loadDocument(path);
    if (!doc) {
        std::printf("  %s is not there: nothing measured\n", qPrintable(path));
        return 0;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    PrintSetup::setHandler([&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });

    std::printf("  printing %d bases (%d scans) to PDF, median of %d runs\n",
                int(doc->mBases.size()), doc->mAnalyzedLength, kRuns);
    bool met = true;
    for (bool onePage : {true, false}) {
        for (int direction : {0, 1}) {
            PrintOptions options;
            options.setOnePage(onePage);
            int pages = 0;
            auto run = [&] {
                TracePrinter job(&options, nullptr, doc.get(), options.mPanelsPerPage, direction,
                                 options.mPrintOrientation, options.mPrintPageSize);
                job.print();
                pages = job.mPageCount;
            };
            run(); // fonts and images are loaded once per process
            std::vector<double> times;
            for (int i = 0; i < kRuns; ++i)
                times.push_back(bench::msPerCall(run, 1));
            const double ms = bench::median(times);
            const bool target = onePage && direction == 0;
            if (target)
                met = met && ms <= kTargetMs;
            std::printf("  %-9s %-8s %d page(s)  %7.1f ms%s\n", onePage ? "one page" : "8 panels",
                        direction == 0 ? "native" : "reverse", pages, ms,
                        target ? (ms <= kTargetMs ? "  (target 1000 ms: met)"
                                                  : "  (target 1000 ms: MISSED)")
                               : "");
        }
    }
    PrintSetup::setHandler({});
    return met ? 0 : 1;
}

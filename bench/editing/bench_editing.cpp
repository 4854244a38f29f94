// How long the editing core takes on the largest document the program
// accepts (32,767 bases): a sequence search forward and one backward that
// each run over the whole sequence, and one edit command (the push with its
// change of the document, the selection and action updates, status text and
// caption) against the same command on 1,000 bases, timed run by run.
//
// Targets: each search within 5 ms; one edit command on 32,767 bases within
// 0.2 ms and no slower than 1.5x the same on 1,000 bases.

#include "appservices.h"
#include "benchtiming.h"
#include "constants.h"
#include "editmanager.h"
#include "errordlog.h"
#include "fakechromat.h"
#include "pagecontrols.h"
#include "selectionmodel.h"
#include "tracedata.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The main window's services, keeping only what was last shown.
class BenchServices : public AppServices
{
public:
    QFont* appFont() override { return &font; }
    DisplayPage* currentDisplayPage() const override { return nullptr; }
    QString chromatBaseName() const override { return QStringLiteral("bench"); }
    void goToUrl(const QString&) override {}
    void onRawDataClose() override {}
    QWidget* mainWindowWidget() override { return nullptr; }
    void showStatusMessage(const QString& text) override { status = text; }
    void setCaption(const QString& text) override { caption = text; }

    QFont font;
    QString status, caption;
};

// `count` bases of a repeating mixed sequence, one in 50 deleted, with
// qualities; `motif` replaces the bases at `at`.
std::unique_ptr<TraceData> makeDocument(int count, const QByteArray& motif = {}, int at = 0)
{
    QByteArray bases;
    unsigned state = 7;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bases += i % 50 == 25 ? '_' : "ACGT"[(state >> 16) % 4];
    }
    bases.replace(at, motif.size(), motif);
    auto chromat = FakeChromat::make(bases);
    chromat->fileName = QStringLiteral("/data/bench.ab1");
    for (int i = 0; i < count; ++i)
        chromat->qualities.push_back((unsigned char)(10 + i % 40));
    return std::make_unique<TraceData>(chromat.get());
}

struct Editing
{
    explicit Editing(std::unique_ptr<TraceData> doc)
        : document(std::move(doc)), manager(&services, nullptr, nullptr)
    {
        manager.setTraceData(document.get());
        manager.undoStack()->clear();
    }
    BenchServices services;
    std::unique_ptr<TraceData> document;
    EditManager manager;
};

// Median ms of one search from an empty selection; expectedFirst is the
// first selected base it must find (-2: any).
double searchMs(Editing& e, const QString& pattern, bool forward, short expectedFirst)
{
    SequenceSearchBox box;
    box.setText(pattern);
    std::vector<double> times;
    for (int run = 0; run < 21; ++run) {
        e.manager.onDeselectClick();
        times.push_back(bench::msPerCall([&] { e.manager.onSearchSequenceEntered(&box, forward); },
                                         1));
        if (expectedFirst != -2 && e.manager.selection().firstBase != expectedFirst) {
            std::printf("  search for %s found %d, not %d\n", qPrintable(pattern),
                        e.manager.selection().firstBase, expectedFirst);
            return -1;
        }
    }
    return bench::median(times);
}

void searches()
{
    std::printf("Sequence search over %d bases (median of 21 runs)\n", MAX_BASES);
    // A motif found only at the far end of the search.
    const QByteArray motif = "NNNNNNNNNN";
    Editing atEnd(makeDocument(MAX_BASES, motif, MAX_BASES - 20));
    Editing atStart(makeDocument(MAX_BASES, motif, 10));
    for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)}) {
        const bool rev = dir == REVERSE_COMPLEMENT;
        // Forward runs to the end of the shown sequence, backward to its
        // beginning: which document has the motif there depends on the
        // direction.
        Editing& forwardDoc = rev ? atStart : atEnd;
        Editing& backwardDoc = rev ? atEnd : atStart;
        forwardDoc.manager.setDirection(dir);
        backwardDoc.manager.setDirection(dir);
        const short forwardHit = short(rev ? 19 : MAX_BASES - 20);
        const short backwardHit = short(rev ? MAX_BASES - 11 : 10);
        std::printf("  direction %d: forward to the end %.3f ms, backward to the start %.3f ms\n",
                    dir, searchMs(forwardDoc, QStringLiteral("N{10}"), true, forwardHit),
                    searchMs(backwardDoc, QStringLiteral("N{10}"), false, backwardHit));
    }
    // Backward with matches everywhere: the last one before the end.
    Editing dense(makeDocument(MAX_BASES));
    std::printf("  backward, overlapping matches everywhere (\"A+\"): %.3f ms\n",
                searchMs(dense, QStringLiteral("A+"), false, -2));
}

void editCommands()
{
    std::printf("One edit command (replace the base with N; median of 21 runs)\n");
    for (int dir : {int(FORWARD), int(REVERSE_COMPLEMENT)}) {
        // A base near the end of the screen: its number counts nearly all
        // bases before it on screen.
        Editing small(makeDocument(1000));
        Editing large(makeDocument(MAX_BASES));
        const bool rev = dir == REVERSE_COMPLEMENT;
        for (Editing* e : {&small, &large}) {
            const int kept = int(e->document->mBases.size()) - e->document->deletedCount(0, MAX_BASES);
            e->manager.setDirection(dir);
            e->manager.onSequenceTextSelected(rev ? 10 : kept - 10, 1);
        }
        const int rounds = 400;
        std::vector<double> smallMs, largeMs, ratios;
        for (int run = 0; run < 21; ++run) {
            small.manager.undoStack()->clear();
            large.manager.undoStack()->clear();
            smallMs.push_back(bench::msPerCall([&] { small.manager.onReplaceWithNs(); }, rounds));
            largeMs.push_back(bench::msPerCall([&] { large.manager.onReplaceWithNs(); }, rounds));
            ratios.push_back(largeMs.back() / smallMs.back());
        }
        if (large.manager.undoStack()->count() != rounds)
            std::printf("  the commands did not reach the stack\n");
        std::printf("  direction %d: %5d bases %.4f ms, %5d bases %.4f ms, ratio %.2f\n", dir,
                    1000, bench::median(smallMs), MAX_BASES, bench::median(largeMs),
                    bench::median(ratios));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ErrorDlog::setMessageSink([](const QString&) {});
    searches();
    editCommands();
    return 0;
}

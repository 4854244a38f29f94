#pragma once

// What the editing benchmarks share: the main window's services and long
// documents.

#include "appservices.h"
#include "fakechromat.h"
#include "tracedata.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <memory>

namespace bench {

// The main window's services, keeping only what was last shown.
class BenchServices : public AppServices
{
public:
    QFont* appFont() override { return &font; }
    DisplayPage* currentDisplayPage() const override { return page; }
    QString chromatBaseName() const override { return QStringLiteral("bench"); }
    void goToUrl(const QString&) override {}
    void onRawDataClose() override {}
    QWidget* mainWindowWidget() override { return window; }
    void showStatusMessage(const QString& text) override { status = text; }
    void setCaption(const QString& text) override { caption = text; }

    QFont font;
    QString status, caption;
    DisplayPage* page = nullptr;
    QWidget* window = nullptr;
};

// `count` bases of a repeating mixed sequence, one in 50 deleted, with
// qualities; `motif` replaces the bases at `at`.
inline std::unique_ptr<TraceData> makeDocument(int count, const QByteArray& motif = {}, int at = 0)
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

} // namespace bench

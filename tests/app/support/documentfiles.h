#pragma once

// Documents read from the real chromatograms, as the open command builds them.

#include "chromat.h"
#include "chromatfactory.h"
#include "testdata.h"
#include "tracedata.h"

#include <QFile>
#include <QString>

#include <exception>
#include <memory>

namespace apptest {

// The document of a chromatogram file (a path under the test-data
// directory); null when it cannot be read.
inline std::unique_ptr<TraceData> loadDocument(const QString& relativePath)
{
    QFile file(testdata::path(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    try {
        std::unique_ptr<Chromat> chromat(createChromat(file));
        return std::make_unique<TraceData>(chromat.get());
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace apptest

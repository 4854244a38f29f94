/*
 * Opens a chromatogram under the test-data directory and builds its document from the factory's
 * chromatogram. It gives null when the file cannot be opened or reading it throws.
 */
#include "documentfiles.h"

#include "chromat.h"
#include "chromatfactory.h"
#include "testdata.h"
#include "tracedata.h"

#include <QFile>

namespace apptest {

std::unique_ptr<TraceData> loadDocument(const QString& relativePath)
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

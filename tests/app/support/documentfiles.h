#pragma once

#include <QString>

#include <memory>

class TraceData;

namespace apptest {

// The document of a chromatogram file (a path under the test-data
// directory), as the open command builds it; null when it cannot be read.
std::unique_ptr<TraceData> loadDocument(const QString& relativePath);

} // namespace apptest

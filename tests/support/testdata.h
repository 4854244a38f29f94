#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

namespace testdata {

// The directory of real chromatograms ($MORVANE_TESTDATA, or the one the build
// was configured with); empty when it is not there.
QString dir();

// Absolute path of a file under the test-data directory.
QString path(const QString& relative);

// Every file under the test-data directory (relative paths, sorted), or
// those whose names match one of the given wildcards.
QStringList files(const QStringList& nameFilters = {});

// Whether a program is on the PATH (the peer tools of the comparison tests).
bool haveProgram(const QString& program);

} // namespace testdata

// Skips the current test with a message when the real files are not there.
#define REQUIRE_TESTDATA()                                                                   \
    do {                                                                                     \
        if (testdata::dir().isEmpty())                                                       \
            QSKIP("../shared/testdata is not there: the tests on real files are skipped");   \
    } while (false)

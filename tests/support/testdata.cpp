/*
 * Finds the test-data directory from an environment variable or the configured default, then
 * locates or lists files under it. dir() and files() return empty results when the directory is
 * missing.
 */
#include "testdata.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace testdata {

QString dir()
{
    QString d = qEnvironmentVariable("MORVANE_TESTDATA");
    if (d.isEmpty())
        d = QStringLiteral(MORVANE_TESTDATA_DEFAULT);
    QFileInfo info(d);
    // A path that is not a directory counts as absent; the canonical form gives the root that
    // files() strips from each entry.
    if (!info.isDir())
        return QString();
    return info.canonicalFilePath();
}

QString path(const QString& relative)
{
    return dir() + QLatin1Char('/') + relative;
}

QStringList files(const QStringList& nameFilters)
{
    QStringList result;
    const QString root = dir();
    if (root.isEmpty())
        return result;
    QDirIterator it(root, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        result << QDir(root).relativeFilePath(it.next());
    // The list is sorted, so its order does not depend on how the file system lists entries.
    result.sort();
    return result;
}

bool haveProgram(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace testdata

/*
 * Reads printed PDF files back through poppler's command-line tools: pdfinfo for the page count
 * and size, pdftotext for each page's text, and pdftoppm for one page as an image. Every tool runs
 * through one helper that waits up to a minute. That helper gives an empty string on a timeout, a
 * crash or a nonzero exit, so each caller sees any failure as empty output.
 */
#include "pdftools.h"

#include "testdata.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace pdftools {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that fails to start also makes waitForFinished return false, so a missing tool
    // gives an empty string too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString infoField(const QString& pdf, const QString& field)
{
    // With the multiline option, ^ and $ match at each line of pdfinfo's output, so a line "Pages:
    // 3" yields "3" once trimmed.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

bool available()
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (!testdata::haveProgram(QString::fromLatin1(tool)))
            return false;
    return true;
}

int pageCount(const QString& pdf)
{
    bool ok = false;
    const int pages = infoField(pdf, QStringLiteral("Pages")).toInt(&ok);
    // Empty output from a failed run does not parse as a number, so it gives -1.
    return ok ? pages : -1;
}

QString pageSize(const QString& pdf)
{
    return infoField(pdf, QStringLiteral("Page size"));
}

QStringList pageTexts(const QString& pdf)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf,
                                                          QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so splitting leaves an empty last piece that is
    // dropped: three pages give four pieces, and three are kept.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QImage renderPage(const QString& pdf, int page, int dpi)
{
    // The temporary directory lives until return, so the PNG is read before it is deleted. With
    // -singlefile, pdftoppm writes stem.png with no page suffix. A failed run leaves no file,
    // which gives a null image.
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
         QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"), number,
         QStringLiteral("-l"), number, QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace pdftools

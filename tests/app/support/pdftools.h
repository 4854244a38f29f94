#pragma once

// Reading printed PDF files back with poppler's command-line tools.

#include "testdata.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace pdftools {

namespace detail {

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString infoField(const QString& pdf, const QString& field)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace detail

// Whether pdfinfo, pdftotext and pdftoppm are on the path.
inline bool available()
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (!testdata::haveProgram(QString::fromLatin1(tool)))
            return false;
    return true;
}

// The number of pages pdfinfo reports; -1 when it cannot read the file.
inline int pageCount(const QString& pdf)
{
    bool ok = false;
    const int pages = detail::infoField(pdf, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

// The page size line of pdfinfo ("612 x 792 pts (letter)").
inline QString pageSize(const QString& pdf)
{
    return detail::infoField(pdf, QStringLiteral("Page size"));
}

// The text of each page, in reading order with the layout kept.
inline QStringList pageTexts(const QString& pdf)
{
    QStringList pages =
        detail::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word on a page as pdftotext finds it: its text and its box in points,
// from the page's top left corner.
struct Word
{
    QString text;
    QRectF box;
};

// The words of each page (pdftotext -bbox), in the order pdftotext reads them.
inline QList<QList<Word>> pageWords(const QString& pdf)
{
    const QString html =
        detail::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression item(
        QStringLiteral("<page\\b|<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" "
                       "xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<QList<Word>> pages;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).isNull()) { // a new page
            pages.append(QList<Word>());
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        pages.last().append(Word{text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}

// One page (counted from 1) rendered at a resolution, without smoothing of
// lines, so that thin lines keep their colours.
inline QImage renderPage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    detail::run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                 QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-f"), number,
                 QStringLiteral("-l"), number, QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

} // namespace pdftools

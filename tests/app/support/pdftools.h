#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Reading printed PDF files back with poppler's command-line tools.
namespace pdftools {

// Whether pdfinfo, pdftotext and pdftoppm are on the path.
bool available();
// The number of pages pdfinfo reports; -1 when it cannot read the file.
int pageCount(const QString& pdf);
// The page size line of pdfinfo ("612 x 792 pts (letter)").
QString pageSize(const QString& pdf);
// The text of each page, in reading order with the layout kept.
QStringList pageTexts(const QString& pdf);
// One page (counted from 1) rendered at a resolution, without smoothing of
// lines, so that thin lines keep their colours.
QImage renderPage(const QString& pdf, int page, int dpi);

} // namespace pdftools

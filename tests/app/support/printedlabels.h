#pragma once

// The base letters and base numbers of a printed trace, read back from the
// PDF file by their text: what lies between each page's header and footer.

#include "pdftools.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace printedlabels {

// A word printed in the trace rows.
struct Label
{
    int page = 0; // counted from 0
    QString text;
    QRectF box; // in points from the page's top left corner
    bool isNumber() const
    {
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        return digits.match(text).hasMatch();
    }
};

struct Printout
{
    // False when a page has no header or no footer to tell the rows by.
    bool ok = true;
    // In reading order: page by page, line by line from the top, each line
    // from the left.
    QList<Label> labels;

    // Every letter printed in the rows, in reading order.
    QString letters() const
    {
        QString all;
        for (const Label& l : labels)
            if (!l.isNumber())
                all += l.text;
        return all;
    }
    // Every base number, in reading order.
    QList<int> numbers() const
    {
        QList<int> all;
        for (const Label& l : labels)
            if (l.isNumber())
                all.append(l.text.toInt());
        return all;
    }
};

// The words under the header's last line (the one with "Direction:") and
// above the footer's line (the one with "Printed:") of every page.
inline Printout read(const QString& pdf)
{
    Printout out;
    const QList<QList<pdftools::Word>> pages = pdftools::pageWords(pdf);
    if (pages.isEmpty())
        out.ok = false;
    for (int p = 0; p < pages.size(); ++p) {
        double top = -1, bottom = -1;
        for (const pdftools::Word& w : pages[p]) {
            if (w.text == QStringLiteral("Direction:"))
                top = w.box.bottom();
            else if (w.text == QStringLiteral("Printed:"))
                bottom = w.box.top();
        }
        if (top < 0 || bottom < 0) {
            out.ok = false;
            continue;
        }
        QList<pdftools::Word> rows;
        for (const pdftools::Word& w : pages[p])
            if (w.box.top() > top && w.box.bottom() < bottom)
                rows.append(w);
        // Lines: words whose tops lie within half a word's height of each
        // other.
        std::sort(rows.begin(), rows.end(), [](const pdftools::Word& a, const pdftools::Word& b) {
            return a.box.top() < b.box.top();
        });
        for (int i = 0; i < rows.size();) {
            int j = i + 1;
            while (j < rows.size()
                   && rows[j].box.top() - rows[i].box.top() < rows[i].box.height() / 2)
                ++j;
            std::sort(rows.begin() + i, rows.begin() + j,
                      [](const pdftools::Word& a, const pdftools::Word& b) {
                          return a.box.left() < b.box.left();
                      });
            for (; i < j; ++i)
                out.labels.append(Label{p, rows[i].text, rows[i].box});
        }
    }
    return out;
}

// The base numbers a printout must show for a count of bases: every
// multiple of the step up to the count, each once, in order.
inline QList<int> expectedNumbers(int step, int bases)
{
    QList<int> numbers;
    for (int n = step; n <= bases; n += step)
        numbers.append(n);
    return numbers;
}

} // namespace printedlabels

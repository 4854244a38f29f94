// The header and the footer of every printed page.

#include "traceprinter.h"

#include "constants.h"
#include "embeddedimages.h"
#include "tracedata.h"

#include <QDate>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QTime>
#include <QUrl>

namespace {

// Both images are looked up by these names through imageFromMimeSource; the sizes are their
// printed widths in inches.
constexpr char LOGO_IMAGE[] = "logo.PNG";
constexpr char ICON_IMAGE[] = "Win_App_16.PNG";
constexpr double LOGO_INCHES = 0.8;
constexpr double ICON_INCHES = 0.2;

// The weight is set in both cases, so a font made without bold is always normal weight.
QFont timesFont(int points, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Times"), points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    return font;
}

// An image of w x h pixels drawn `inches` wide on the device, in device
// units, keeping its proportions on paper also where the two resolutions
// differ.
QSize imageSizeOnPage(const QImage& image, QSize nominal, double inches, const QPaintDevice* device)
{
    // When an image fails to load, its nominal pixel size still sets the space, so the layout
    // stays the same and drawImageInto paints only the white ground.
    const QSize pixels = image.isNull() ? nominal : image.size();
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();
    const int width = int(inches * dpiX);
    // The width follows the horizontal resolution, and the height is scaled by the ratio of the
    // two resolutions. The 208 x 77 logo at 0.8 inch on 600 x 600 dpi is 480 x 177; at 600 x 300
    // dpi it is 480 x 88.
    return QSize(width, int(double(width) * pixels.height() / pixels.width() * dpiY / dpiX));
}

QImage logoImage()
{
    return imageFromMimeSource(QString::fromLatin1(LOGO_IMAGE));
}

QSize logoSize(const QImage& logo, const QPaintDevice* device)
{
    // 208 x 77 is the logo's size when the image cannot be loaded.
    return imageSizeOnPage(logo, QSize(208, 77), LOGO_INCHES, device);
}

// The image on a white ground filling the rectangle.
void drawImageInto(QPainter* painter, const QRect& rect, const QImage& image)
{
    painter->fillRect(rect, Qt::white);
    if (!image.isNull())
        painter->drawImage(rect, image);
}

// The information value of an entry, white space removed at both ends.
QString infoValue(const TraceData* doc, int index)
{
    // Without a document every row shows "n/a".
    return TracePrinter::textOrNa(doc ? doc->mInfo[size_t(index)].value.trimmed() : QString());
}

QRect fromCorners(int left, int top, int right, int bottom)
{
    // Built from two corners, the rectangle includes both of them, so a bottom of y + lineHeight -
    // 1 gives a box exactly lineHeight high.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

QString TracePrinter::textOrNa(const QString& text)
{
    // An empty value, and so any value of white space alone (infoValue trims first), prints as
    // "n/a".
    return text.isEmpty() ? QStringLiteral("n/a") : text;
}

int TracePrinter::headerHeight(QPainter* painter) const
{
    const QPaintDevice* device = painter->device();
    // The height is the logo's height, five 10-point lines at 1.1 times the font height, and two
    // gaps of 0.05 inch, each rounded down. The call leaves the painter set to that font.
    const int logoHeight = logoSize(logoImage(), device).height();
    painter->setFont(timesFont(10));
    const int lineHeight = int(1.1 * painter->fontMetrics().height());
    return logoHeight + 5 * lineHeight + 2 * int(0.05 * device->logicalDpiY());
}

void TracePrinter::drawPageHeader(QPainter* painter, const QRect& area) const
{
    const QPaintDevice* device = painter->device();
    const double dpiY = device->logicalDpiY();
    const int left = area.left();
    const int top = area.top();
    const int right = area.right();
    const TraceData* doc = mTraceData;
    // Only the last part of the stored path is printed; there is no name without a document.
    const QString fileName =
        doc ? QFileInfo(doc->mInfo[INFO_FILENAME].value).fileName() : QString();

    // The logo in the top right corner.
    const QImage logo = logoImage();
    const QSize logoOnPage = logoSize(logo, device);
    drawImageInto(painter, QRect(right - logoOnPage.width(), top, logoOnPage.width(),
                                 logoOnPage.height()),
                  logo);

    // The maker's web address under the logo, on the right.
    painter->setFont(timesFont(10, false, true));
    const int italicHeight = painter->fontMetrics().height();
    // The address line starts 0.03 inch above the logo's bottom edge, and its box ends on the
    // rule's y.
    const int addressTop = int(top + logoOnPage.height() - 0.03 * dpiY);
    const int ruleY = addressTop + italicHeight + int(0.02 * dpiY) - 1;
    painter->setPen(QColor(Qt::black));
    painter->drawText(fromCorners(left, addressTop, right, ruleY), Qt::AlignRight | Qt::AlignTop,
                      QUrl(QString::fromLatin1(HOME_PAGE_URL)).host());

    // The file, level with the logo.
    painter->setFont(timesFont(11, true));
    // The bold file line is centred across the logo's height and the address line together, so it
    // sits level with the logo.
    painter->drawText(fromCorners(left, top, right,
                                  top + logoOnPage.height() + italicHeight + int(0.02 * dpiY) - 1),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("File:  ") + fileName);

    painter->setPen(QPen(Qt::black, 6, Qt::SolidLine));
    painter->drawLine(left, ruleY, right, ruleY);

    // Four rows of run information in two columns.
    painter->setFont(timesFont(10));
    painter->setPen(QColor(Qt::black));
    const QFontMetrics metrics = painter->fontMetrics();
    const int lineHeight = int(1.1 * metrics.height());
    const int leftLabelWidth = metrics.horizontalAdvance(QStringLiteral("Sample Name:  "));
    const int rightLabelWidth = metrics.horizontalAdvance(QStringLiteral("Signal Strengths: "));
    // Measured from the right edge, this places the right-hand labels at about the middle of the
    // area: for 4800 units and a label width of 500, the right values start 1900 from the right
    // edge, which is 500 past the centre.
    const int rightColumn = (right - left + 1) / 2 - rightLabelWidth;
    struct Row
    {
        const char* leftLabel;
        QString leftValue;
        const char* rightLabel;
        QString rightValue;
    };
    // Only direction 0 prints as "Native"; every other value prints as the reverse complement.
    const Row rows[] = {
        {"Sample Name:  ", infoValue(doc, INFO_SAMPLE_NAME), "Signal Strengths:  ",
         infoValue(doc, INFO_SIGNAL_STRS)},
        {"Mobility:  ", infoValue(doc, INFO_MOBILITY), "Lane/Cap#:  ", infoValue(doc, INFO_LANE)},
        {"Spacing:  ", infoValue(doc, INFO_SPACING), "Matrix:  ", infoValue(doc, INFO_MATRIX)},
        {"Comment:  ", infoValue(doc, INFO_COMMENT), "Direction:  ",
         mDirection == 0 ? QStringLiteral("Native") : QStringLiteral("Reverse Complement")},
    };
    const int vCentre = Qt::AlignVCenter;
    // The four rows begin 0.02 inch below the rule and are each lineHeight apart.
    int y = ruleY + int(0.02 * dpiY);
    for (const Row& row : rows) {
        const int bottom = y + lineHeight - 1;
        // Texts are not clipped: a long left value runs on under the right
        // column.
        painter->drawText(fromCorners(left, y, left + leftLabelWidth, bottom),
                          Qt::AlignRight | vCentre, QString::fromLatin1(row.leftLabel));
        painter->drawText(fromCorners(left + leftLabelWidth, y, right, bottom),
                          Qt::AlignLeft | vCentre, row.leftValue);
        painter->drawText(fromCorners(left + leftLabelWidth, y, right - rightColumn, bottom),
                          Qt::AlignRight | vCentre, QString::fromLatin1(row.rightLabel));
        painter->drawText(fromCorners(right - rightColumn, y, right, bottom),
                          Qt::AlignLeft | vCentre, row.rightValue);
        y += lineHeight;
    }
}

void TracePrinter::drawPageFooter(QPainter* painter, const QRect& area, int page,
                                  int pageCount) const
{
    const QPaintDevice* device = painter->device();
    const double dpiX = device->logicalDpiX();
    painter->setFont(timesFont(10));
    painter->setPen(QColor(Qt::black));

    // The date format ends with a space and one more follows.
    const QString printed = QStringLiteral("Printed: ")
                            + QDate::currentDate().toString(QStringLiteral("MMM d, yyyy ")) + ' '
                            + QTime::currentTime().toString(QStringLiteral("h:mmAP"));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignBottom, printed);

    // The icon and the program line, centred as a group on the bottom line.
    const QString program = QStringLiteral("Morvane v.") + QString::fromLatin1(VERSION_STRING);
    // This height is taken with the normal 10-point font, before the bold font is set, and places
    // both the icon and the program line.
    const int fontHeight = painter->fontMetrics().height();
    painter->setFont(timesFont(10, true));
    const int programWidth = QFontMetrics(timesFont(10), painter->device()).horizontalAdvance(program);
    const QImage icon = imageFromMimeSource(QString::fromLatin1(ICON_IMAGE));
    const QSize iconOnPage = imageSizeOnPage(icon, QSize(16, 16), ICON_INCHES, device);
    const int left = area.left();
    const int bottom = area.bottom();
    // The group of icon, a 0.08-inch gap and the program text is centred on the area. At 600 dpi
    // an area 4800 wide, a 120-unit icon, a 48-unit gap and 700-unit text give iconX = left + 2400
    // - 434.
    const int iconX = left
                      + ((area.right() - left + 1) / 2
                         - (iconOnPage.width() + int(0.08 * dpiX) + programWidth) / 2);
    // The icon's centre is set on the centre of the bottom text line.
    const int iconY = bottom - iconOnPage.height() + (iconOnPage.height() - fontHeight) / 2;
    drawImageInto(painter, QRect(iconX, iconY, iconOnPage.width(), iconOnPage.height()), icon);
    painter->drawText(QRect(iconX + iconOnPage.width() - 1 + int(0.04 * dpiX), bottom - fontHeight,
                            area.width(), fontHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, program);

    // The normal font is set again so the page number is not bold.
    painter->setFont(timesFont(10));
    painter->drawText(area, Qt::AlignRight | Qt::AlignBottom,
                      QStringLiteral("Page %1 of %2").arg(page).arg(pageCount));
}

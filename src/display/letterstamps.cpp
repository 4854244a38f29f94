/*
 * Draws one character from a cached static-text layout per character, the cache valid for one font
 * and vertical DPI; a false result tells the caller to draw the letter itself.
 */
#include "letterstamps.h"

#include "peakdrawer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QString>

bool LetterStamps::draw(QPainter* painter, const QRect& rect, char c)
{
    QPaintDevice* device = painter->device();
    if (!device || paintsOnPrinter(painter) || painter->transform().type() != QTransform::TxNone)
        return false;
    const QFont& font = painter->font();
    // Line height and every stamp depend on font and DPI, so a change of either empties the cache
    // and the next letters are laid out again.
    if (!mHaveFont || font != mFont || device->logicalDpiY() != mDpiY) {
        mFont = font;
        mDpiY = device->logicalDpiY();
        mHaveFont = true;
        mLineHeight = QFontMetricsF(font, device).height();
        mStamps.clear();
    }
    auto it = mStamps.find(c);
    if (it == mStamps.end()) {
        const QString text{QLatin1Char(c)};
        Stamp stamp;
        stamp.text.setText(text);
        stamp.text.setTextFormat(Qt::PlainText);
        // Prepared with an identity transform, which matches the refusal of transformed painters
        // above.
        stamp.text.prepare(QTransform(), font);
        stamp.width = QFontMetricsF(font, device).horizontalAdvance(text);
        it = mStamps.insert(c, stamp);
    }
    const Stamp& stamp = *it;
    if (stamp.width > rect.width() || mLineHeight > rect.height())
        return false;
    // Where drawText puts one line centred horizontally and at the bottom.
    const QPointF topLeft(rect.x() + (rect.width() - stamp.width) / 2,
                          rect.y() + (rect.height() - mLineHeight));
    painter->drawStaticText(topLeft, stamp.text);
    return true;
}

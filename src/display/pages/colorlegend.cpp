/*
 * Builds the fixed-size colour key of the four bases. Each entry is a small widget holding a grey
 * letter label and, below it, a 13x3 pixmap filled with the trace colour, both placed by absolute
 * geometry rather than layouts. The key frame sets its four entries 23 pixels apart and passes
 * font changes on to each entry's letter.
 */
#include "colorlegend.h"

#include "drawcolors.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPixmap>

namespace {

// Widgets of the key show the palette's light colour behind them.
void fillWithLight(QWidget* widget)
{
    // Auto-fill is needed as well as the role, or the Light colour is not painted behind a child
    // widget.
    widget->setBackgroundRole(QPalette::Light);
    widget->setAutoFillBackground(true);
}

} // namespace

ColorLegendPair::ColorLegendPair(QWidget* parent, const QColor& colour, const QByteArray& letter,
                                 const QFont& font)
    : QWidget(parent), mLetterLabel(this), mSwatchLabel(this)
{
    setMinimumSize(18, 18);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fillWithLight(this);

    mLetterLabel.setText(QString::fromLatin1(letter));
    QPalette pal = mLetterLabel.palette();
    pal.setColor(QPalette::WindowText, QColor(Qt::darkGray));
    mLetterLabel.setPalette(pal);
    mLetterLabel.setFixedSize(15, 16);
    mLetterLabel.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mLetterLabel.setGeometry(7, 0, 15, 16);
    fillWithLight(&mLetterLabel);

    mSwatchLabel.setMinimumSize(13, 3);
    mSwatchLabel.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The bar covers rows 14 to 16, so it overlaps the letter label's bottom two rows; both stay
    // inside the 18x18 minimum.
    mSwatchLabel.setGeometry(5, 14, 13, 3);
    QPixmap swatch(13, 3);
    swatch.fill(colour);
    mSwatchLabel.setPixmap(swatch);

    setLetterFont(font);
}

void ColorLegendPair::setLetterFont(const QFont& font)
{
    QFont letterFont(font);
    letterFont.setBold(true);
    // A 10-point font gives a 9-point bold letter; at 1 point, or for a font sized in pixels,
    // where pointSize() is -1, the size is left as given.
    if (font.pointSize() > 1)
        letterFont.setPointSize(font.pointSize() - 1);
    mLetterLabel.setFont(letterFont);
}

ColorLegend::ColorLegend(QWidget* parent, const QFont& font)
    : QFrame(parent),
      mPairA(this, argbColor(BASE_COLOR_A), "A", font),
      mPairC(this, argbColor(BASE_COLOR_C), "C", font),
      mPairG(this, argbColor(BASE_COLOR_G), "G", font),
      mPairT(this, argbColor(BASE_COLOR_T), "T", font)
{
    setMinimumSize(117, 26);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fillWithLight(this);
    // From x 12 in steps of 23, the last entry ends at 101, inside the 117-pixel minimum width.
    mPairA.setGeometry(12, 3, 20, 18);
    mPairC.setGeometry(35, 3, 20, 18);
    mPairG.setGeometry(58, 3, 20, 18);
    mPairT.setGeometry(81, 3, 20, 18);
}

void ColorLegend::setLegendFont(const QFont& font)
{
    for (ColorLegendPair* pair : {&mPairA, &mPairC, &mPairG, &mPairT})
        pair->setLetterFont(font);
}

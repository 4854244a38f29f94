#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>

class QByteArray;
class QColor;
class QFont;

// One entry of the colour key: a letter above a short bar in its colour.
class ColorLegendPair : public QWidget
{
public:
    ColorLegendPair(QWidget* parent, const QColor& colour, const QByteArray& letter,
                    const QFont& font);

    // The letter in the font made bold and one point smaller.
    void setLetterFont(const QFont& font);

    QLabel mLetterLabel;
    QLabel mSwatchLabel;
};

// The colour key of the four traces: A, C, G and T, each in its trace colour.
class ColorLegend : public QFrame
{
public:
    ColorLegend(QWidget* parent, const QFont& font);

    void setLegendFont(const QFont& font);

    ColorLegendPair mPairA;
    ColorLegendPair mPairC;
    ColorLegendPair mPairG;
    ColorLegendPair mPairT;
};

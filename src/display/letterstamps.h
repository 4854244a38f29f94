#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>

class QPainter;
class QRect;

// Single characters drawn exactly as QPainter::drawText draws them centred at
// the bottom of a rectangle, with each character's layout kept between calls:
// laying a letter out costs several times more than drawing it, and a strip
// at a coarse scale writes more than a thousand letters.
class LetterStamps
{
public:
    // Draws c in rect when that can be done without laying it out again: on a
    // screen painter without a transformation, in the font the stamps were
    // made for (made anew when the font changes), and when the character fits
    // in the rectangle (drawText would clip it). Returns false, having drawn
    // nothing, otherwise.
    bool draw(QPainter* painter, const QRect& rect, char c);

private:
    struct Stamp
    {
        QStaticText text;
        qreal width = 0;
    };

    QFont mFont;
    int mDpiY = 0;
    bool mHaveFont = false;
    qreal mLineHeight = 0;
    QHash<char, Stamp> mStamps;
};

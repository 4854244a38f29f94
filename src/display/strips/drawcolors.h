#pragma once

#include "constants.h"

#include <QColor>
#include <QPen>

// Colours of the trace display. The shared constants are 0xAARRGGBB values.
inline QColor argbColor(unsigned int argb)
{
    return QColor::fromRgba(argb);
}

// Colour of a base letter (either case): A, C, G and T have their own, every
// other character is black.
inline QColor baseLetterColor(char c)
{
    switch (c) {
    case 'A': case 'a': return argbColor(BASE_COLOR_A);
    case 'C': case 'c': return argbColor(BASE_COLOR_C);
    case 'G': case 'g': return argbColor(BASE_COLOR_G);
    case 'T': case 't': return argbColor(BASE_COLOR_T);
    default: return QColor(Qt::black);
    }
}

inline constexpr unsigned int QUALITY_BAR_COLOR = 0xffa0a0a4;  // Qt's gray (160,160,164)
inline constexpr unsigned int QUALITY_MARK_COLOR = 0xff00cccc; // (0,204,204)
inline constexpr unsigned int BASELINE_COLOR = 0xff808080;     // (128,128,128)

// A pen for the display's lines. Lines wider than one pixel end flat at their
// end points; thin lines cover both end points.
inline QPen linePen(const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style);
    if (width > 1)
        pen.setCapStyle(Qt::FlatCap);
    return pen;
}

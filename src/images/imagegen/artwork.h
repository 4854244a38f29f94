#pragma once

#include <QImage>

// The pictures other than the tool icons: the program's own emblem in its
// sizes, the splash screen, the About picture, the maker's buttons and banner.
namespace art {

QImage windowIcon(); // 16 x 16
QImage logo(); // 208 x 77, transparent, for the printed page header
QImage splash(); // 320 x 240
QImage aboutPicture(); // 349 x 235

enum class ButtonLook { Plain, Active, Pressed };
// The maker's 73 x 28 toolbar button; onGrey paints the toolbar's background,
// otherwise the button is transparent around its content.
QImage makerButton(ButtonLook look, bool onGrey);
QImage makerBanner(); // 136 x 25
QImage originArrow(); // 26 x 18

} // namespace art

#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace art {

// The subjects of the toolbar and menu icons.
enum class IconSet {
    StandardView,
    WrappedView,
    BaseNumbers,
    BaseCalls,
    Quality,
    ChromatInfo,
    Print,
    Save,
    RevComp,
    FileOpen,
};

// The looks of a tool button: plain, highlighted under the mouse, greyed out
// when disabled, and pressed in for a toggle that is on.
enum class IconForm { Plain, Active, Disabled, Pressed };

// A square icon of the given size (20 or 28 pixels).
QImage icon(IconSet set, IconForm form, int size);

// The button backgrounds of the highlighted and the pressed look.
void drawActiveBackground(QPainter& painter, const QRectF& rect);
void drawPressedBackground(QPainter& painter, const QRectF& rect);
// image in grey and faded, as a disabled button shows it.
QImage disabledLook(const QImage& image);

} // namespace art

/*
 * Converts scale-slider positions to display scales and back, defines the line edits, slider and
 * button that the display pages and the raw-data window put around a trace, and lays out the
 * controls those windows share. Each control emits a signal when it takes the keyboard focus; the
 * sliders also emit one when a mouse press starts a change and one after the release ends it. The
 * conversions clamp through truncToInt, so any double, NaN included, gives a defined int. The
 * layout helpers only add items to layouts the caller owns and then installs.
 */
#include "pagecontrols.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace {

// A double truncated toward zero, held to the range of int (0 for NaN), so
// that no scale can make the conversion overflow.
int truncToInt(double value)
{
    // Every comparison with NaN is false, so without this test NaN would reach the int conversion
    // below, whose result is undefined.
    if (std::isnan(value))
        return 0;
    if (value <= double(INT_MIN))
        return INT_MIN;
    if (value >= double(INT_MAX))
        return INT_MAX;
    return int(value);
}

} // namespace

double horizScaleFromSlider(int pos)
{
    // Position 0 gives 1/0.05 - 0.6 = 19.4; position 40 gives 1/0.622 - 0.6 ≈ 1.008; position 100
    // gives 1/1.48 - 0.6 ≈ 0.0757.
    return 1.0 / (pos * 0.0143 + 0.05) - 0.6;
}

int sliderFromHorizScale(double scale)
{
    // Inverse of horizScaleFromSlider: scale 1.0 gives (0.625 - 0.05) / 0.0143 ≈ 40.2, so 40.
    // Scales above 19.4 give negative positions, and a scale near -0.6 gives a huge or infinite
    // value that truncToInt clamps; QSlider::setValue holds the result to the slider's range.
    return truncToInt((1.0 / (scale + 0.6) - 0.05) / 0.0143);
}

double vertScaleFromSlider(int pos)
{
    // Position 0 gives 0.01, 50 gives about 0.2575, and 100 gives 10000 / 10101.01 + 0.01 ≈ 1.0.
    return (pos * pos) / 10101.01 + 0.01;
}

int sliderFromVertScale(double factor)
{
    // Inverse of vertScaleFromSlider: factor 0.05 gives 0.04 * 10101.01 ≈ 404.04, whose root 20.1
    // truncates to 20.
    const double square = (factor - 0.01) * 10101.01;
    // Factors below the slider's range (and NaN) go to its bottom end.
    if (!(square > 0.0))
        return 0;
    return truncToInt(std::sqrt(square));
}

// ---- OriginEditBox

OriginEditBox::OriginEditBox(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
}

void OriginEditBox::keyPressEvent(QKeyEvent* event)
{
    // Key events that reach the box while it lacks the focus are dropped, not typed.
    if (hasFocus())
        QLineEdit::keyPressEvent(event);
}

void OriginEditBox::focusInEvent(QFocusEvent* event)
{
    // The signal goes out before the line edit handles the focus change, so listeners act first.
    emit baseOriginFocus();
    QLineEdit::focusInEvent(event);
}

void OriginEditBox::fitToBaseNumbers(int width, int height)
{
    // Kept so that changeEvent can fit the box again when the font changes.
    mFitSize = QSize(width, height);
    applyFittedSize();
}

void OriginEditBox::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A default QSize is empty, so the box fits itself only once fitToBaseNumbers has been called
    // with a non-empty size.
    if (event->type() == QEvent::FontChange && !mFitSize.isEmpty())
        applyFittedSize();
}

void OriginEditBox::applyFittedSize()
{
    // What the line edit puts around its text: its own two pixels on either
    // side, the text and contents margins, and the style's frame.
    constexpr int lineEditMargin = 2;
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    const int digits = fontMetrics().horizontalAdvance(QString::number(LARGEST_BASE_NUMBER));
    const QSize inner(digits + 2 * lineEditMargin + text.left() + text.right() + contents.left()
                          + contents.right(),
                      mFitSize.height());
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style adds its frame to the inner size; only the width is used, the height stays as
    // requested.
    const int needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, this).width();
    // Equal minimum and maximum sizes fix the box at this size.
    const QSize size(qMax(mFitSize.width(), needed), mFitSize.height());
    setMinimumSize(size);
    setMaximumSize(size);
}

// ---- SequenceSearchBox

SequenceSearchBox::SequenceSearchBox(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
}

void SequenceSearchBox::keyPressEvent(QKeyEvent* event)
{
    if (!hasFocus())
        return;
    // Return and Enter are accepted here and not handed to QLineEdit, so they do not travel
    // further as key presses.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit sequenceSearchEnter(this, !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SequenceSearchBox::focusInEvent(QFocusEvent* event)
{
    emit sequenceSearchFocus();
    QLineEdit::focusInEvent(event);
}

// ---- ScaleSlider

ScaleSlider::ScaleSlider(int minValue, int maxValue, int pageStep, int value,
                         Qt::Orientation orientation, QWidget* parent, const QString& name)
    : QSlider(orientation, parent)
{
    setObjectName(name);
    setRange(minValue, maxValue);
    setPageStep(pageStep);
    setValue(value);
    // Reached by Tab, not by a click: a click on a scale leaves the edit
    // focus where it is.
    setFocusPolicy(Qt::TabFocus);
}

void ScaleSlider::mousePressEvent(QMouseEvent* event)
{
    // Emitted before QSlider handles the press, which may already move the value, so listeners see
    // the value from before the change.
    emit onStartValueChange();
    QSlider::mousePressEvent(event);
}

void ScaleSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    // Emitted after QSlider handles the release, so the value is final when listeners hear it.
    emit onFinishValueChange();
}

void ScaleSlider::focusInEvent(QFocusEvent* event)
{
    emit sliderFocus();
    QSlider::focusInEvent(event);
}

// ---- ResetButton

ResetButton::ResetButton(QWidget* parent, const QString& name) : QPushButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
}

void ResetButton::focusInEvent(QFocusEvent* event)
{
    emit resetBtnFocus();
    QPushButton::focusInEvent(event);
}

// ---- Shared layout

namespace {

// A size policy that keeps the widget's height-for-width flag.
void setPolicyKeepingHeightForWidth(QWidget* widget, QSizePolicy::Policy horizontal,
                                    QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    // A new QSizePolicy has height-for-width off; this carries over the widget's own flag.
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

} // namespace

void layOutVertScaleColumn(QVBoxLayout* column, QHBoxLayout* sliderRow, QLabel* label,
                           ScaleSlider* slider)
{
    // A MinimumExpanding spacer above and another below share the spare height, keeping the label
    // and slider in the middle of the column.
    column->addItem(new QSpacerItem(31, 5, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    column->addWidget(label, 0, Qt::AlignCenter);
    sliderRow->addItem(new QSpacerItem(10, 15, QSizePolicy::Fixed, QSizePolicy::Minimum));
    setPolicyKeepingHeightForWidth(slider, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The vertical slider is never less than 125 pixels tall; its fixed policy keeps it at its
    // size hint otherwise.
    slider->setMinimumSize(0, 125);
    sliderRow->addWidget(slider);
    sliderRow->addItem(new QSpacerItem(5, 15, QSizePolicy::Fixed, QSizePolicy::Minimum));
    column->addLayout(sliderRow);
    column->addItem(new QSpacerItem(21, 5, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
}

void layOutHorizScaleRow(QHBoxLayout* row, ResetButton* reset, QLabel* label,
                         ScaleSlider* slider)
{
    setPolicyKeepingHeightForWidth(reset, QSizePolicy::Fixed, QSizePolicy::Maximum);
    reset->setMaximumSize(125, 24);
    row->addWidget(reset);
    // The two MinimumExpanding spacers take the spare width on either side of the label and
    // slider.
    row->addItem(new QSpacerItem(120, 30, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    row->addWidget(label);
    setPolicyKeepingHeightForWidth(slider, QSizePolicy::Fixed, QSizePolicy::Fixed);
    slider->setMinimumSize(225, 0);
    row->addWidget(slider);
    row->addItem(new QSpacerItem(158, 30, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

void setScaleControlTexts(const char* context, QLabel* vertLabel, ResetButton* reset,
                          QLabel* horizLabel)
{
    // The caller's context lets each window translate these strings on its own, for example under
    // "RawDataWindow".
    vertLabel->setText(QCoreApplication::translate(context, "Vertical\nScale"));
    reset->setText(QCoreApplication::translate(context, "Reset Scales"));
    reset->setToolTip(QCoreApplication::translate(context, "Reset Scales"));
    horizLabel->setText(QCoreApplication::translate(context, "Horizontal Scale"));
}

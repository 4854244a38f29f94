#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

class QFocusEvent;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QVBoxLayout;

// Slider positions (0 .. 100) and the scales they stand for. The horizontal
// scale is in samples per pixel: 19.4 at position 0 down to about 0.0757 at
// 100, 1.0 at 40. The vertical factor runs from 0.01 at 0 up to about 1.0 at
// 100. Positions are truncated toward zero; a vertical factor below the
// slider's range gives position 0.
double horizScaleFromSlider(int pos);
int sliderFromHorizScale(double scale);
double vertScaleFromSlider(int pos);
int sliderFromVertScale(double factor);

// The controls of a display page (and of the raw-data window) announce when
// they take the keyboard focus, so that the trace views can give up the edit
// focus; the sliders also announce when a drag starts and ends.

// The go-to-base box: takes keys only while it has the keyboard focus.
class OriginEditBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit OriginEditBox(QWidget* parent = nullptr, const QString& name = QString());

    // The highest base number there is; the box shows it whole.
    static constexpr int LARGEST_BASE_NUMBER = 32767;
    // Fixes the box at the given height and at the given width or, when that
    // is too narrow, at the width that shows the highest base number whole in
    // the box's font, now and after every change of that font.
    void fitToBaseNumbers(int width, int height);

signals:
    void baseOriginFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyFittedSize();

    // The size asked for by fitToBaseNumbers; empty until it is called.
    QSize mFitSize;
};

// The find box: Return or Enter asks for a search (backwards with Shift held)
// and goes no further; other keys are typed only while the box has the
// keyboard focus.
class SequenceSearchBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit SequenceSearchBox(QWidget* parent = nullptr, const QString& name = QString());

signals:
    void sequenceSearchEnter(SequenceSearchBox* box, bool forward);
    void sequenceSearchFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class ScaleSlider : public QSlider
{
    Q_OBJECT

public:
    ScaleSlider(int minValue, int maxValue, int pageStep, int value, Qt::Orientation orientation,
                QWidget* parent = nullptr, const QString& name = QString());

signals:
    void sliderFocus();
    // A drag with the mouse starts and ends.
    void onStartValueChange();
    void onFinishValueChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

class ResetButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ResetButton(QWidget* parent = nullptr, const QString& name = QString());

signals:
    void resetBtnFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// The layout pieces that the display pages and the raw-data window share.

// The column left of the trace: room above, the label, the vertical slider
// between two narrow spacers (in sliderRow), room below.
void layOutVertScaleColumn(QVBoxLayout* column, QHBoxLayout* sliderRow, QLabel* label,
                           ScaleSlider* slider);
// The row under the trace, from the reset button on: the button, room, the
// label, the horizontal slider, room.
void layOutHorizScaleRow(QHBoxLayout* row, ResetButton* reset, QLabel* label,
                         ScaleSlider* slider);
// The texts of the scale controls, translated in the given context.
void setScaleControlTexts(const char* context, QLabel* vertLabel, ResetButton* reset,
                          QLabel* horizLabel);

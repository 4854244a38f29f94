#pragma once

#include <QFont>
#include <QFrame>
#include <QRect>

#include <vector>

class QPainter;
class TraceViewStandard;

// The ruler beside the raw traces: signal values written at their heights,
// with a step that keeps the labels more than 20 pixels apart.
class SignalScale : public QFrame
{
    Q_OBJECT

public:
    explicit SignalScale(QWidget* parent = nullptr);

    struct Label
    {
        int value;
        QRect rect; // where the value is written, right-aligned, in contents coordinates
    };

    // The label step for a scale: the first of 5, 10, 25, 50, 100, 250, 500,
    // 1000, 2500, 5000 and 10000 whose labels lie more than 20 pixels apart;
    // 10000 when none does.
    static int labelStep(double scale);
    // The labels of a ruler whose contents are width x height, with the given
    // line height of the label font. None while the scale is not a positive
    // number of signal units per pixel.
    std::vector<Label> labels(int width, int height, int lineHeight) const;

    // Keeps the label font; the ruler's width stays measured in its own font.
    void setFont(const QFont& font);
    // Writes the labels through the painter, in contents coordinates.
    void drawContents(QPainter* painter);

    double mScale = 1.0; // signal units per pixel of the raw trace band
    qint32 mOffset = 0;  // the signal at the bottom of the band
    QFont mFont;

public slots:
    void reset(double scale, qint32 offset);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitWidth();
};

// The raw traces beside their signal ruler, in one frame.
class ScaleTraceDisplay : public QFrame
{
public:
    explicit ScaleTraceDisplay(QWidget* parent);

    TraceViewStandard* mTraceView;
    SignalScale* mSignalScale;
};

// The signal ruler beside the raw traces: its label step, where its labels
// go (above and below zero, never for a scale that is not a positive number),
// what it writes, and its width.

#include "recordingdevice.h"
#include "signalscale.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <limits>

using Values = QList<int>;

class TestSignalScale : public QObject
{
    Q_OBJECT

private slots:
    void labelStep_data();
    void labelStep();
    void labels_data();
    void labels();
    void writesTheLabelsRightAligned();
    void widthStaysMeasuredInItsOwnFont();
};

void TestSignalScale::labelStep_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("step");

    // The step is chosen so labels stand more than 20 pixels apart. At 0.1 per pixel, 5 is already
    // 50 pixels apart.
    QTest::newRow("0.1 per pixel") << 0.1 << 5;
    // 5 / 0.238 = 21.0 pixels, which is enough, so 5 is kept.
    QTest::newRow("5 is 21 pixels apart") << 0.238 << 5;
    // 5 / 0.25 = exactly 20 pixels, which is too close, so the step moves up to 10 (40 pixels).
    QTest::newRow("5 is 20 pixels apart, not enough") << 0.25 << 10;
    QTest::newRow("1 per pixel") << 1.0 << 25;
    // 2500 / 100 = 25 pixels apart.
    QTest::newRow("100 per pixel") << 100.0 << 2500;
    // 10000 / 476 = 21.0 pixels, just enough.
    QTest::newRow("476 per pixel") << 476.0 << 10000;
    // 10000 is the largest step shown here and is used even at 10 pixels apart.
    QTest::newRow("10000 closer than 20 pixels") << 1000.0 << 10000;
}

void TestSignalScale::labelStep()
{
    QFETCH(double, scale);
    QFETCH(int, step);
    QCOMPARE(SignalScale::labelStep(scale), step);
}

void TestSignalScale::labels_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("offset");
    QTest::addColumn<Values>("values");

    // Height 200, line height 12: labels stand more than 6 pixels inside.
    QTest::newRow("from zero") << 1.0 << 0 << Values{25, 50, 75, 100, 125, 150, 175};
    QTest::newRow("positive minimum")
        << 1.0 << 60 << Values{75, 100, 125, 150, 175, 200, 225, 250};
    // Step 50 at scale 2 (25 pixels). Zero comes first, at height 50, then -50 at height 25 below
    // it, then the positive values up to 250 at height 175.
    QTest::newRow("negative minimum") << 2.0 << -100 << Values{0, -50, 50, 100, 150, 200, 250};
    QTest::newRow("zero too near the bottom")
        << 1.0 << -3 << Values{25, 50, 75, 100, 125, 150, 175};
    // Step 25 is 50 pixels at scale 0.5. 30100 would fall on the top edge (height 200), so it is
    // dropped.
    QTest::newRow("fine scale far from zero") << 0.5 << 30000 << Values{30025, 30050, 30075};
    // A zero, negative, NaN or infinite scale yields no labels at all.
    QTest::newRow("flat signal") << 0.0 << 0 << Values{};
    QTest::newRow("negative scale") << -1.0 << 0 << Values{};
    QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 0 << Values{};
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0 << Values{};
}

void TestSignalScale::labels()
{
    QFETCH(double, scale);
    QFETCH(int, offset);
    QFETCH(Values, values);

    SignalScale ruler;
    ruler.reset(scale, offset);
    const auto labels = ruler.labels(40, 200, 12);
    Values got;
    for (const SignalScale::Label& label : labels) {
        got << label.value;
        // Centred on the value's height above the bottom.
        const int height = int((label.value - offset) / scale);
        QCOMPARE(label.rect, QRect(0, 200 - height - 6, 40, 12));
    }
    QCOMPARE(got, values);
}

void TestSignalScale::writesTheLabelsRightAligned()
{
    SignalScale ruler;
    QFont font;
    font.setPointSize(8);
    ruler.setFont(font);
    ruler.resize(ruler.width(), 200);
    ruler.reset(1.0, 0);

    RecordingDevice device(ruler.width(), 200);
    {
        QPainter painter(&device);
        ruler.drawContents(&painter);
    }
    // Scale 1 at height 200 gives the same seven labels as the "from zero" row: 25 to 175.
    QCOMPARE(device.texts.size(), size_t(7));
    const int half = QFontMetrics(font).height() / 2;
    for (size_t i = 0; i < device.texts.size(); ++i) {
        const RecordingDevice::Text& text = device.texts[i];
        QCOMPARE(text.text, QString::number(25 * int(i + 1)));
        QCOMPARE(text.font.pointSize(), 8);
        QCOMPARE(text.colour, QColor(Qt::black));
        // Right-aligned: the text's right end meets the ruler's width, within a pixel.
        QVERIFY(qAbs(text.baseline.x() + text.width - ruler.width()) <= 1.0);
        // The line of the text around the value's height.
        const double centre = 200 - 25 * int(i + 1);
        // The baseline may sit anywhere from half a line above the value's height to one line
        // below it, so any reasonable vertical centring passes.
        QVERIFY(text.baseline.y() > centre - half && text.baseline.y() < centre + 2 * half);
    }
}

void TestSignalScale::widthStaysMeasuredInItsOwnFont()
{
    SignalScale ruler;
    // The width is fixed from five eights in the default font plus 5 pixels.
    const int width = ruler.fontMetrics().horizontalAdvance(QStringLiteral("88888")) + 5;
    QCOMPARE(ruler.width(), width);
    QCOMPARE(ruler.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QFont big;
    big.setPointSize(40);
    // A new font is stored for drawing, but the width stays as first measured.
    ruler.setFont(big);
    QCOMPARE(ruler.mFont, big);
    QCOMPARE(ruler.width(), width);
}

QTEST_MAIN(TestSignalScale)
#include "test_signalscale.moc"

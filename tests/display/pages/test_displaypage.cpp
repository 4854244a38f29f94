// The display pages: slider formulas, the page's make-up, enabling and scale
// fitting on the first document, resetting, going to a base, the find box's
// Return keys, the tab ring, the colour key, clicks and view toggles, and
// keeping the main window's geometry across page changes.

#include "colorlegend.h"
#include "constants.h"
#include "displaypage.h"
#include "documents.h"
#include "drawcolors.h"
#include "fakeservices.h"
#include "pagecontrols.h"
#include "stripharness.h"
#include "tracedataeditor.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A page set up in the fake main window, which it fills.
template <typename Page>
Page* makePage(FakeServices& services)
{
    // The layout has no margins, so the page fills the whole fake window and its geometry follows
    // the window's.
    auto* layout = new QVBoxLayout(&services.window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new Page(&services.window, QStringLiteral("page"));
    layout->addWidget(page);
    page->setup(&services);
    return page;
}

// Shows the fake main window and makes it the active window, so that its
// widgets can take the keyboard focus.
bool showActive(FakeServices& services, int width = 900, int height = 400)
{
    // A window that could not be shown is reported as false before any activation is tried.
    if (!viewtest::showAt(services.window, width, height))
        return false;
    services.window.activateWindow();
    // Keyboard focus and key clicks only reach widgets of an active window, which the focus and
    // Return-key tests need.
    return QTest::qWaitForWindowActive(&services.window);
}

AnalyzedTraceStripDrawer& analysed(TraceView* view)
{
    // Both casts are unchecked, so this serves only views made by DisplayPageStandard.
    return static_cast<AnalyzedTraceStripDrawer&>(*static_cast<TraceViewStandard*>(view)->mStrip);
}

// A document whose peaks are faint next to one tall peak past the last base:
// its auto-scale factor lies below the vertical slider's range.
std::unique_ptr<TraceData> makeFaintDocument()
{
    auto chromat = FakeChromat::make(viewtest::acgt(40), 10, 12, 700, 100);
    // Next to a peak of 60000 the other peaks are small, so the fitted vertical factor falls under
    // vertScaleFromSlider(0), 0.01, and the slider stops at 0, as the "faint peaks" row expects.
    chromat->addPeak('A', 650, 60000);
    return std::make_unique<TraceData>(chromat.get());
}

// 20 bases 8 scans apart and one tall peak after the last base: both scales
// a reset computes fall on the sliders' start position, 50, so the sliders
// do not move.
std::unique_ptr<TraceData> makeDocumentAtTheSlidersStart()
{
    auto chromat = FakeChromat::make(viewtest::acgt(20), 14, 8, 300, 1000);
    chromat->addPeak('A', 250, 8400);
    return std::make_unique<TraceData>(chromat.get());
}

} // namespace

class TestDisplayPage : public QObject
{
    Q_OBJECT

private slots:
    void sliderFormulas_data();
    void sliderFormulas();
    void makeUp_data();
    void makeUp();
    void firstDocumentEnablesAndFitsTheScales_data();
    void firstDocumentEnablesAndFitsTheScales();
    void resetBringsTheSlidersBack();
    void goToBase_data();
    void goToBase();
    void goToBoxShowsFiveDigits_data();
    void goToBoxShowsFiveDigits();
    void findBoxKeys();
    void tabRing();
    void colourKey();
    void clicksAndToggles();
    void keepsTheWindowGeometry();

private:
    striptest::OffscreenPixmapScope mPixmap;
};

void TestDisplayPage::sliderFormulas_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("expected");

    // The horizontal scale falls as the slider rises: 19.4 at 0, about 1.0 at 40 and about 0.076
    // at 100.
    QTest::newRow("horizontal scale at 0") << "horizScaleFromSlider" << 0.0 << 19.4;
    QTest::newRow("horizontal scale at 40") << "horizScaleFromSlider" << 40.0 << 1.0077170418006;
    QTest::newRow("horizontal scale at 100") << "horizScaleFromSlider" << 100.0 << 0.0756756756757;
    QTest::newRow("slider of 19.4") << "sliderFromHorizScale" << 19.4 << 0.0;
    QTest::newRow("slider of 1.0") << "sliderFromHorizScale" << 1.0 << 40.0;
    // The inverse truncates: 0.08 lies between the scales of positions 99 and 100, so it gives 99.
    QTest::newRow("slider of 0.08") << "sliderFromHorizScale" << 0.08 << 99.0;
    QTest::newRow("slider of 0, past the end") << "sliderFromHorizScale" << 0.0 << 113.0;
    // A scale above that of position 0 gives a negative value, and truncation toward zero makes it
    // -1 rather than -2.
    QTest::newRow("slider of 30, truncated toward zero")
        << "sliderFromHorizScale" << 30.0 << -1.0;
    QTest::newRow("vertical factor at 0") << "vertScaleFromSlider" << 0.0 << 0.01;
    // The factor grows with the square of the position: 0.01 at 0, then 0.01 + 0.99 × 0.5² ≈
    // 0.2575 at 50.
    QTest::newRow("vertical factor at 50") << "vertScaleFromSlider" << 50.0 << 0.257500002475;
    QTest::newRow("vertical factor at 100") << "vertScaleFromSlider" << 100.0 << 1.0000000099;
    // Position 100 maps to just over 1.0, so the inverse of exactly 1.0 is 99.99… and truncates to
    // 99.
    QTest::newRow("slider of factor 1.0") << "sliderFromVertScale" << 1.0 << 99.0;
    // Worked: sqrt((0.5 − 0.01) / 0.99) ≈ 0.7035, which gives 70.35 and truncates to 70.
    QTest::newRow("slider of factor 0.5") << "sliderFromVertScale" << 0.5 << 70.0;
    QTest::newRow("slider of factor 0.01") << "sliderFromVertScale" << 0.01 << 0.0;
    // sqrt(1.99 / 0.99) ≈ 1.418 gives 141; the result is not clamped to the slider's 0 to 100.
    QTest::newRow("slider of factor 2.0, past the end") << "sliderFromVertScale" << 2.0 << 141.0;
    // Below the range there is no square root to take: the bottom end.
    QTest::newRow("slider of factor 0.005") << "sliderFromVertScale" << 0.005 << 0.0;
    QTest::newRow("slider of factor 0") << "sliderFromVertScale" << 0.0 << 0.0;
    QTest::newRow("slider of factor -1") << "sliderFromVertScale" << -1.0 << 0.0;
}

void TestDisplayPage::sliderFormulas()
{
    QFETCH(QString, function);
    QFETCH(double, input);
    QFETCH(double, expected);

    // Results of the scale functions are doubles, compared within 1e-12; the slider functions
    // return ints, which are compared exactly.
    if (function == "horizScaleFromSlider")
        QVERIFY(qAbs(horizScaleFromSlider(int(input)) - expected) < 1e-12);
    else if (function == "vertScaleFromSlider")
        QVERIFY(qAbs(vertScaleFromSlider(int(input)) - expected) < 1e-12);
    else if (function == "sliderFromHorizScale")
        QCOMPARE(sliderFromHorizScale(input), int(expected));
    else
        QCOMPARE(sliderFromVertScale(input), int(expected));
}

void TestDisplayPage::makeUp_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("standard") << false;
    QTest::newRow("wrapped") << true;
}

void TestDisplayPage::makeUp()
{
    QFETCH(bool, wrapped);
    FakeServices services;
    // The static_cast gives both branches of the conditional the same type.
    DisplayPage* page = wrapped ? static_cast<DisplayPage*>(makePage<DisplayPageWrapped>(services))
                                : makePage<DisplayPageStandard>(services);

    // The page keeps the services object it was set up with as its main window.
    QCOMPARE(page->mMainWindow, &services);
    QVERIFY(!page->mSettingUp);
    QCOMPARE(page->mTraceView->objectName(), wrapped ? QStringLiteral("Trace View Wrapped")
                                                     : QStringLiteral("Trace View Standard"));
    QCOMPARE(page->mTraceView->parentWidget(), page);
    QVERIFY(wrapped ? bool(qobject_cast<TraceViewWrapped*>(page->mTraceView))
                    : bool(qobject_cast<TraceViewStandard*>(page->mTraceView)));
    // Both kinds of view get the same minimum size.
    QCOMPARE(page->mTraceView->minimumSize(), QSize(561, 147));
    // The main window's size for this page until it is first hidden.
    QCOMPARE(page->mNormalGeometry, QRect(services.window.geometry().topLeft(),
                                          wrapped ? QSize(690, 537) : QSize(690, 263)));

    // Each layout is found by its object name, so renaming one breaks this check.
    for (const char* name : {"mDisplayPageLayout", "mTopBigRowLayout", "mLeftColumnLayout",
                             "mVertSliderLayout", "mOriginScrollViewLayout", "mOriginRowLayout",
                             "mBottomRowLayout"})
        QVERIFY2(page->findChild<QLayout*>(name), name);
    QCOMPARE(page->layout(), page->mDisplayPageLayout);

    const std::pair<QLabel*, const char*> texts[] = {
        {page->mVertScaleLabel, "Vertical\nScale"},
        {page->mOriginEditLabel, "Go to Base No."},
        {page->mHorizScaleLabel, "Horizontal Scale"},
        {page->mSequenceSearchLabel, "Find Sequence"}};
    for (const auto& [label, text] : texts)
        QCOMPARE(label->text(), QString::fromLatin1(text));
    QCOMPARE(page->mResetScalesBtn->text(), QStringLiteral("Reset Scales"));
    QCOMPARE(page->mResetScalesBtn->toolTip(), QStringLiteral("Reset Scales"));
    // These widgets, too, are looked up by object name.
    for (const char* name : {"mOriginEditLabel", "mOriginEditBox", "mSequenceSearchLabel",
                             "mSearchEditBox", "mVertScaleLabel", "mResetScalesBtn",
                             "mHorizScaleLabel"})
        QVERIFY2(page->findChild<QWidget*>(name), name);

    // The application font on the labels and the button; the find label keeps
    // the default font.
    for (QWidget* widget : {static_cast<QWidget*>(page->mVertScaleLabel),
                            static_cast<QWidget*>(page->mOriginEditLabel),
                            static_cast<QWidget*>(page->mHorizScaleLabel),
                            static_cast<QWidget*>(page->mResetScalesBtn)})
        QCOMPARE(widget->font(), services.font);
    // Only the find label is left out of the application font.
    QVERIFY(page->mSequenceSearchLabel->font() != services.font);

    // The go-to-base box: 20 high, at least 30 wide (see goToBoxShowsFiveDigits).
    QCOMPARE(page->mOriginEditBox->minimumSize(), page->mOriginEditBox->maximumSize());
    QCOMPARE(page->mOriginEditBox->minimumHeight(), 20);
    QVERIFY(page->mOriginEditBox->minimumWidth() >= 30);
    QCOMPARE(page->mSearchEditBox->minimumSize(), QSize(200, 20));
    QCOMPARE(page->mSearchEditBox->maximumSize(), QSize(200, 20));
    // Both sliders run from 0 to 100 in page steps of 10 and start at 50, the position
    // makeDocumentAtTheSlidersStart fits onto.
    for (ScaleSlider* slider : {page->mVertScaleSlider, page->mHorizScaleSlider}) {
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->pageStep(), 10);
        QCOMPARE(slider->value(), 50);
    }
    QCOMPARE(page->mVertScaleSlider->orientation(), Qt::Vertical);
    QCOMPARE(page->mHorizScaleSlider->orientation(), Qt::Horizontal);
}

void TestDisplayPage::firstDocumentEnablesAndFitsTheScales_data()
{
    QTest::addColumn<QByteArray>("bases");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("kind"); // 0: peaks of one height, 1: faint, 2: at the sliders' start
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    // 946 / 40 / 12 = 1.97 samples per pixel; peaks all of one height fill
    // the band (factor 1.0).
    QTest::newRow("bases 24 scans apart") << viewtest::acgt(40) << 24 << 0 << 23 << 99;
    // Halving the spacing from 24 to 12 scans moves the fitted horizontal slider from 23 to 40.
    QTest::newRow("bases 12 scans apart") << viewtest::acgt(40) << 12 << 0 << 40 << 99;
    // Without bases the fit comes out the same as in the 12-scan row.
    QTest::newRow("no bases") << QByteArray() << 12 << 0 << 40 << 99;
    QTest::newRow("faint peaks") << QByteArray() << 12 << 1 << 40 << 0;
    QTest::newRow("scales at the sliders' start") << QByteArray() << 8 << 2 << 50 << 50;
}

void TestDisplayPage::firstDocumentEnablesAndFitsTheScales()
{
    QFETCH(QByteArray, bases);
    QFETCH(int, spacing);
    QFETCH(int, kind);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    QVERIFY(viewtest::showAt(services.window, 900, 400));
    // Every control that acts on a document stays disabled until setTraceData gives the page one.
    QWidget* controls[] = {page->mVertScaleSlider, page->mHorizScaleSlider, page->mOriginEditBox,
                           page->mSearchEditBox,   page->mResetScalesBtn,   page->mTraceView};
    for (QWidget* control : controls)
        QVERIFY(!control->isEnabled());
    // The colour key and the go-to-base label are enabled even before any document is loaded.
    QVERIFY(page->mColorLegend->isEnabled());
    QVERIFY(page->mOriginEditLabel->isEnabled());

    auto doc = kind == 1   ? makeFaintDocument()
               : kind == 2 ? makeDocumentAtTheSlidersStart()
                           : striptest::makeDocument(bases, 10, spacing);
    // The second argument asks for the scales to be fitted, and the third is the orientation, as
    // resetBringsTheSlidersBack shows.
    page->setTraceData(doc.get(), true, 0);

    for (QWidget* control : controls)
        QVERIFY(control->isEnabled());
    QCOMPARE(page->mTraceView->traceData(), doc.get());
    QCOMPARE(page->mHorizScaleSlider->value(), horizontal);
    QCOMPARE(page->mVertScaleSlider->value(), vertical);
    // The view's scales equal the formulas applied to the slider positions, so the sliders drive
    // the view.
    QCOMPARE(page->mTraceView->mHScale, horizScaleFromSlider(horizontal));
    QCOMPARE(page->mTraceView->mVScaleFactor, vertScaleFromSlider(vertical));
    QVERIFY(!page->mSettingUp);
}

void TestDisplayPage::resetBringsTheSlidersBack()
{
    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    QVERIFY(viewtest::showAt(services.window, 900, 400));
    auto doc = striptest::makeDocument(viewtest::acgt(40), 10, 24);
    page->setTraceData(doc.get(), true, 0);

    // Moving a slider changes the view's scale at once, without any other step.
    page->mHorizScaleSlider->setValue(70);
    page->mVertScaleSlider->setValue(20);
    QCOMPARE(page->mTraceView->mHScale, horizScaleFromSlider(70));
    QCOMPARE(page->mTraceView->mVScaleFactor, vertScaleFromSlider(20));

    QSignalSpy reset(page, &DisplayPage::scalesReset);
    QTest::mouseClick(page->mResetScalesBtn, Qt::LeftButton);
    QCOMPARE(reset.count(), 1);
    // The reset gives the same fit as the "bases 24 scans apart" row: 23 and 99.
    QCOMPARE(page->mHorizScaleSlider->value(), 23);
    QCOMPARE(page->mVertScaleSlider->value(), 99);
    QCOMPARE(page->mTraceView->mHScale, horizScaleFromSlider(23));
    QCOMPARE(page->mTraceView->mVScaleFactor, vertScaleFromSlider(99));

    // A reset onto the positions the sliders have moves nothing.
    QSignalSpy moved(page->mHorizScaleSlider, &QSlider::valueChanged);
    // The sliders already stand at 23 and 99, so valueChanged does not fire, but scalesReset is
    // still emitted.
    page->onResetScales();
    QCOMPARE(moved.count(), 0);
    QCOMPARE(reset.count(), 2);

    // A new document without a reset keeps the scales.
    auto other = striptest::makeDocument(viewtest::acgt(80), 10, 12);
    page->mHorizScaleSlider->setValue(60);
    // With false, the sliders keep their positions and only the orientation, 1, is passed on to
    // the view.
    page->setTraceData(other.get(), false, 1);
    QCOMPARE(page->mHorizScaleSlider->value(), 60);
    QCOMPARE(page->mTraceView->mOrientation, 1);
}

void TestDisplayPage::goToBase_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index"); // -1: the start of the trace; -2: no move
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("deletions"); // bases 11 to 20 (positions 10 to 19) deleted

    const QString outOfRange =
        QStringLiteral("Base number is out of range. Please choose a value between 0 and 200.");
    // All rows use 200 bases; a row with index -2 expects the view to stay where it is, at x 500.
    QTest::newRow("first base") << 0 << "1" << 0 << "" << false;
    QTest::newRow("base 100") << 0 << "100" << 99 << "" << false;
    QTest::newRow("last base") << 0 << "200" << 199 << "" << false;
    QTest::newRow("0 is the start") << 0 << "0" << -1 << "" << false;
    // In reverse the base shown as number n is at position 200 − n: 1 gives 199 and 150 gives 50.
    QTest::newRow("reverse, first base shown") << 1 << "1" << 199 << "" << false;
    QTest::newRow("reverse, base 150") << 1 << "150" << 50 << "" << false;
    QTest::newRow("reverse, 0 is the start") << 1 << "0" << -1 << "" << false;
    QTest::newRow("past the last base") << 0 << "201" << -2 << outOfRange << false;
    QTest::newRow("reverse, past the last base") << 1 << "201" << -2 << outOfRange << false;
    QTest::newRow("negative") << 0 << "-3" << -2 << outOfRange << false;
    QTest::newRow("reverse, negative") << 1 << "-1" << -2 << outOfRange << false;
    // Text that does not parse as an int moves nothing and raises no warning, while a parsed
    // number out of range does warn.
    QTest::newRow("letters") << 0 << "abc" << -2 << "" << false;
    QTest::newRow("beyond int") << 0 << "99999999999" << -2 << "" << false;
    QTest::newRow("smallest int") << 0 << "-2147483648" << -2 << outOfRange << false;
    // With deleted bases the number is the one the number band shows.
    const QString outOf190 =
        QStringLiteral("Base number is out of range. Please choose a value between 0 and 190.");
    // Positions 10 to 19 carry no number, so base 15 is at 15 + 10 − 1 = 24, while base 10 is
    // still at 9.
    QTest::newRow("deleted before: base 15") << 0 << "15" << 24 << "" << true;
    QTest::newRow("deleted before: base 10") << 0 << "10" << 9 << "" << true;
    QTest::newRow("deleted before: last base") << 0 << "190" << 199 << "" << true;
    QTest::newRow("deleted before: 0 is the start") << 0 << "0" << -1 << "" << true;
    QTest::newRow("deleted before: past the last base") << 0 << "191" << -2 << outOf190 << true;
    // Counting from the end, numbers above 180 skip the ten deleted positions: 200 − 185 − 10 = 5.
    QTest::newRow("deleted, reverse: base 185") << 1 << "185" << 5 << "" << true;
    QTest::newRow("deleted, reverse: first base shown") << 1 << "1" << 199 << "" << true;
    QTest::newRow("deleted, reverse: past the last base") << 1 << "191" << -2 << outOf190 << true;
}

void TestDisplayPage::goToBase()
{
    QFETCH(int, orientation);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, warning);
    QFETCH(bool, deletions);

    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    QVERIFY(showActive(services));
    auto doc = striptest::makeDocument(viewtest::acgt(200), 10, 12);
    if (deletions)
        TraceDataEditor(doc.get()).replaceBases(10, 10, QString(10, QLatin1Char('_')), false);
    page->setTraceData(doc.get(), true, orientation);
    TraceViewStandard* view = static_cast<TraceViewStandard*>(page->mTraceView);
    // Starting at x 500 tells the no-move rows apart from the rows that go to the start, x 0.
    view->setContentsPos(500, 0);

    viewtest::MessageCatcher catcher;
    // Key clicks only reach a box that has the focus, so the focus is checked before typing.
    page->mOriginEditBox->setFocus();
    QVERIFY(page->mOriginEditBox->hasFocus());
    QTest::keyClicks(page->mOriginEditBox, text);
    QCOMPARE(page->mOriginEditBox->text(), text);
    QTest::keyClick(page->mOriginEditBox, Qt::Key_Return);

    // Return clears the box in every row, whether or not the view moved.
    QVERIFY(page->mOriginEditBox->text().isEmpty());
    if (warning.isEmpty())
        QVERIFY(catcher.messages.empty());
    else
        QCOMPARE(catcher.messages, std::vector<QString>{warning});
    int expected = 500;
    if (index == -1)
        expected = 0;
    else if (index >= 0)
        expected = std::max(analysed(view).baseToX(index) - 7, 0);
    QCOMPARE(view->contentsX(), expected);
}

void TestDisplayPage::goToBoxShowsFiveDigits_data()
{
    // A negative value means the application font, and a positive one a default font of that point
    // size.
    QTest::addColumn<int>("points"); // 0: the font the box has from the page
    QTest::addColumn<bool>("onWindow"); // the font comes from the window

    QTest::newRow("as set up") << 0 << false;
    QTest::newRow("application font, from the window") << -1 << true;
    QTest::newRow("20 points") << 20 << false;
    QTest::newRow("30 points, from the window") << 30 << true;
    QTest::newRow("4 points") << 4 << false;
}

void TestDisplayPage::goToBoxShowsFiveDigits()
{
    QFETCH(int, points);
    QFETCH(bool, onWindow);

    FakeServices services;
    // With 15 points the application font differs from the default font, so the rows test
    // different fonts.
    services.font.setPointSize(15); // unlike the default font
    auto* page = makePage<DisplayPageStandard>(services);
    OriginEditBox* box = page->mOriginEditBox;
    if (points) {
        QFont font = points < 0 ? services.font : QFont();
        if (points > 0)
            font.setPointSize(points);
        (onWindow ? &services.window : static_cast<QWidget*>(box))->setFont(font);
        QCOMPARE(box->font(), font);
    }
    QVERIFY(viewtest::showAt(services.window, 1200, 400));
    // 32767 is five digits, the widest text the rows expect the box to show.
    box->setText(QStringLiteral("32767"));

    // The box has a fixed size: its minimum equals its maximum, and its shown size equals both.
    QCOMPARE(box->minimumSize(), box->maximumSize());
    QCOMPARE(box->size(), box->minimumSize());
    QCOMPARE(box->height(), 20);
    QVERIFY(box->width() >= 30);
    // The text's room: inside the frame and the text margins, less the two
    // pixels the line edit keeps clear on either side.
    QStyleOptionFrame option;
    option.initFrom(box);
    // The frame width has to be in the option before subElementRect can give the contents
    // rectangle.
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect room = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins())
                           .adjusted(2, 0, -2, 0);
    const int digits = QFontMetrics(box->font()).horizontalAdvance(box->text());
    QVERIFY2(digits <= room.width(), qPrintable(QStringLiteral("%1 pixels of digits, %2 of room")
                                                    .arg(digits)
                                                    .arg(room.width())));
    // A small font needs no more than the box's 30 pixels.
    if (points == 4)
        QCOMPARE(box->width(), 30);
    // Painted with the cursor after the last digit, the text has not been
    // scrolled: the first digit still stands at the left edge.
    box->grab();
    QCOMPARE(box->cursorPosition(), 5);
    // A point just inside the left edge of the room still maps to cursor position 0.
    QCOMPARE(box->cursorPositionAt(QPoint(room.left() + 1, box->height() / 2)), 0);
}

void TestDisplayPage::findBoxKeys()
{
    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    QVERIFY(showActive(services));
    auto doc = striptest::makeDocument(viewtest::acgt(40));
    page->setTraceData(doc.get(), true, 0);
    SequenceSearchBox* box = page->mSearchEditBox;

    QSignalSpy focus(box, &SequenceSearchBox::sequenceSearchFocus);
    box->setFocus();
    // Taking the focus emits sequenceSearchFocus exactly once.
    QCOMPARE(focus.count(), 1);
    QTest::keyClicks(box, "acg");
    // The spies are made after typing, so they count only the Return and Enter keys below.
    QSignalSpy search(box, &SequenceSearchBox::sequenceSearchEnter);
    QSignalSpy lineEditReturn(box, &QLineEdit::returnPressed);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QCOMPARE(search.count(), 4);
    // Shift turns the search backward, and the keypad Enter behaves like Return.
    const bool forward[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(search[i][0].value<SequenceSearchBox*>(), box);
        QCOMPARE(search[i][1].toBool(), forward[i]);
    }
    // The box handles Return itself, so QLineEdit's returnPressed is never emitted and the text
    // stays.
    QCOMPARE(lineEditReturn.count(), 0);
    QCOMPARE(box->text(), QStringLiteral("acg"));

    // Keys sent to a box without the keyboard focus are dropped.
    page->mOriginEditBox->setFocus();
    QVERIFY(!box->hasFocus());
    // The box drops these keys because it does not hold the focus, even though the events are sent
    // straight to it.
    QTest::keyClicks(box, "t");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("acg"));
    QCOMPARE(search.count(), 4);
    page->mSearchEditBox->setFocus();
    // The go-to-base box likewise drops keys while the find box holds the focus.
    QTest::keyClicks(page->mOriginEditBox, "12");
    QVERIFY(page->mOriginEditBox->text().isEmpty());

    // The find action gives the box the focus, unless its page is hidden.
    page->mOriginEditBox->setFocus();
    // While mPageHidden is set, onFindSequenceFocus does not move the focus.
    page->mPageHidden = true;
    page->onFindSequenceFocus();
    QVERIFY(!box->hasFocus());
    page->mPageHidden = false;
    page->onFindSequenceFocus();
    QVERIFY(box->hasFocus());
}

void TestDisplayPage::tabRing()
{
    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    // Another control of the main window, which the ring leaves out.
    auto* outside = new QLineEdit(&services.window);
    services.window.layout()->addWidget(outside);
    QVERIFY(showActive(services));
    auto doc = striptest::makeDocument(viewtest::acgt(40));
    page->setTraceData(doc.get(), true, 0);

    QSignalSpy originFocus(page->mOriginEditBox, &OriginEditBox::baseOriginFocus);
    QSignalSpy vertFocus(page->mVertScaleSlider, &ScaleSlider::sliderFocus);
    QSignalSpy resetFocus(page->mResetScalesBtn, &ResetButton::resetBtnFocus);
    QSignalSpy horizFocus(page->mHorizScaleSlider, &ScaleSlider::sliderFocus);
    // Each step sends Tab or Backtab to whichever widget has the focus and records where the focus
    // lands.
    auto walk = [](int steps, bool forward) {
        std::vector<QWidget*> visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
            visited.push_back(QApplication::focusWidget());
        }
        return visited;
    };

    page->mOriginEditBox->setFocus();
    const std::vector<QWidget*> ring = {page->mSearchEditBox,  page->mVertScaleSlider,
                                        page->mTraceView,      page->mResetScalesBtn,
                                        page->mHorizScaleSlider, page->mOriginEditBox};
    // Six steps from the go-to-base box come back to it, so the ring is closed.
    QCOMPARE(walk(6, true), ring);
    QCOMPARE(walk(2, false),
             (std::vector<QWidget*>{page->mHorizScaleSlider, page->mResetScalesBtn}));
    // Every focus-in emits one signal, the first setFocus included: the go-to-base box gets it
    // twice and the vertical slider once, while the reset button and horizontal slider are reached
    // going both forward and back.
    QCOMPARE(originFocus.count(), 2);
    QCOMPARE(vertFocus.count(), 1);
    QCOMPARE(resetFocus.count(), 2);
    QCOMPARE(horizFocus.count(), 2);

    // The selection managers put their edit box between the vertical slider
    // and the view.
    auto* editBox = new QLineEdit(page->mTraceView->viewport());
    editBox->show();
    // updateTabOrder places the box between the vertical slider and the view, in both directions.
    page->updateTabOrder(editBox);
    page->mVertScaleSlider->setFocus();
    QCOMPARE(walk(2, true), (std::vector<QWidget*>{editBox, page->mTraceView}));
    QCOMPARE(walk(2, false), (std::vector<QWidget*>{editBox, page->mVertScaleSlider}));
    // A hidden edit box is passed over.
    editBox->hide();
    QCOMPARE(walk(1, true), std::vector<QWidget*>{page->mTraceView});
}

void TestDisplayPage::colourKey()
{
    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    QVERIFY(viewtest::showAt(services.window, 900, 400));
    ColorLegend* key = page->mColorLegend;

    // The key has a fixed size of 117 × 26 pixels.
    QCOMPARE(key->size(), QSize(117, 26));
    QCOMPARE(key->frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    const QImage shot = key->grab().toImage();
    // The pairs sit 23 pixels apart, starting at x 12, all at y 3.
    const struct
    {
        ColorLegendPair* pair;
        const char* letter;
        int x;
        unsigned colour;
    } pairs[] = {{&key->mPairA, "A", 12, BASE_COLOR_A},
                 {&key->mPairC, "C", 35, BASE_COLOR_C},
                 {&key->mPairG, "G", 58, BASE_COLOR_G},
                 {&key->mPairT, "T", 81, BASE_COLOR_T}};
    for (const auto& p : pairs) {
        QCOMPARE(p.pair->geometry(), QRect(p.x, 3, 20, 18));
        QCOMPARE(p.pair->mLetterLabel.text(), QString::fromLatin1(p.letter));
        QCOMPARE(p.pair->mLetterLabel.geometry(), QRect(7, 0, 15, 16));
        QCOMPARE(p.pair->mLetterLabel.palette().color(QPalette::WindowText), QColor(Qt::darkGray));
        // Bold and one point smaller than the application font.
        QVERIFY(p.pair->mLetterLabel.font().bold());
        QCOMPARE(p.pair->mLetterLabel.font().pointSize(), services.font.pointSize() - 1);
        QCOMPARE(p.pair->mSwatchLabel.geometry(), QRect(5, 14, 13, 3));
        // The swatch on screen, in the trace colour.
        for (const QPoint& at : {QPoint(5, 14), QPoint(17, 16)})
            QCOMPARE(QColor(shot.pixel(QPoint(p.x, 3) + at)), argbColor(p.colour));
        // The pixel at x 4 lies just left of the swatch and must not carry its colour.
        QVERIFY(QColor(shot.pixel(p.x + 4, 3 + 15)) != argbColor(p.colour));
    }

    QFont other = services.font;
    other.setPointSize(20);
    // setLegendFont keeps the one-point step: 20 points gives letters of 19.
    key->setLegendFont(other);
    QCOMPARE(key->mPairT.mLetterLabel.font().pointSize(), 19);
}

void TestDisplayPage::clicksAndToggles()
{
    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    QVERIFY(viewtest::showAt(services.window, 900, 400));
    auto doc = striptest::makeDocument(viewtest::acgt(40));
    page->setTraceData(doc.get(), true, 0);

    // A press on the page or on a label reaches the page; one on the view
    // does not.
    QSignalSpy clicked(page, &DisplayPage::displayPageClicked);
    QTest::mouseClick(page->mHorizScaleLabel, Qt::LeftButton);
    // The click near the bottom-left corner lands on the page itself, not on one of its children.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(2, page->height() - 2));
    QCOMPARE(clicked.count(), 2);
    // A press on the view's viewport is not passed on as a page click.
    QTest::mouseClick(page->mTraceView->viewport(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);

    AnalyzedTraceStripDrawer& strip = analysed(page->mTraceView);
    // Each toggle sets the matching flag on the standard view's strip drawer.
    page->onQualityToggled(true);
    page->onBaseCallsToggled(false);
    page->onBaseNumsToggled(false);
    QVERIFY(strip.mShowQuality);
    QVERIFY(!strip.mShowBaseCalls);
    QVERIFY(!strip.mShowBaseNums);

    page->onLogoBtnClicked();
    // The logo asks the services for the home page, once.
    QCOMPARE(services.urls, QStringList{QString::fromLatin1(HOME_PAGE_URL)});
}

void TestDisplayPage::keepsTheWindowGeometry()
{
    FakeServices services;
    auto* page = makePage<DisplayPageStandard>(services);
    QWidget& window = services.window;
    QVERIFY(viewtest::showAt(window, 900, 420));

    // Normal state: the size is kept while the page is hidden and given back.
    page->onHide();
    QVERIFY(page->isPageHidden());
    QVERIFY(page->mGeometrySaved);
    QVERIFY(!page->mWasMaximized);
    // onHide records the window's normal size, 900 × 420.
    QCOMPARE(page->mNormalGeometry.size(), QSize(900, 420));
    window.resize(1000, 500);
    // onDisplay gives the size back, replacing the resize made while the page was hidden, and
    // clears the saved flag.
    page->onDisplay();
    QVERIFY(!page->isPageHidden());
    QVERIFY(!page->mGeometrySaved);
    QCOMPARE(window.size(), QSize(900, 420));

    // Full screen: only the hidden flag changes.
    window.showFullScreen();
    const QSize fullScreen = window.size();
    // In full screen nothing is saved, and the earlier normal geometry stays as it was.
    page->onHide();
    QVERIFY(page->isPageHidden());
    QVERIFY(!page->mGeometrySaved);
    QCOMPARE(page->mNormalGeometry.size(), QSize(900, 420));
    page->onDisplay();
    QVERIFY(!page->isPageHidden());
    QVERIFY(window.isFullScreen());
    QCOMPARE(window.size(), fullScreen);
    window.showNormal();

    // Maximized when hidden, normal when shown again: maximized once more.
    page->showMaximized();
    QVERIFY(window.isMaximized());
    page->onHide();
    QVERIFY(page->mWasMaximized);
    window.showNormal();
    page->onDisplay();
    QVERIFY(window.isMaximized());

    // Normal when hidden, maximized when shown again: back to normal, with
    // the normal geometry still to be given back.
    page->showMaximized();
    QVERIFY(!window.isMaximized());
    page->onHide();
    QVERIFY(!page->mWasMaximized);
    page->showMaximized();
    page->onDisplay();
    QVERIFY(!window.isMaximized());
    // The normal geometry stays saved for a later display.
    QVERIFY(page->mGeometrySaved);

    // Nothing while the page is being set up.
    page->mSettingUp = true;
    // While mSettingUp is set, onHide returns without marking the page hidden.
    page->onHide();
    QVERIFY(!page->isPageHidden());
}

QTEST_MAIN(TestDisplayPage)
#include "test_displaypage.moc"

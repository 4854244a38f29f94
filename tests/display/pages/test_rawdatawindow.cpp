// The raw-data window: what it shows for a document (caption, icon, scales,
// the ruler's scale), its sliders after a reset, and closing() on every way
// of closing it.

#include "colorlegend.h"
#include "documents.h"
#include "embeddedimages.h"
#include "fakeservices.h"
#include "pagecontrols.h"
#include "rawdatawindow.h"
#include "signalscale.h"
#include "stripharness.h"
#include "traceviewstandard.h"
#include "viewharness.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace {

// A document with raw traces of `scans` samples running from low to high.
std::unique_ptr<TraceData> makeRawDocument(int scans, short low, short high)
{
    // FakeChromat::make is given 20 bases from viewtest::acgt; only the raw traces are replaced
    // below, and the analysed data stays as the fake builds it.
    auto chromat = FakeChromat::make(viewtest::acgt(20), 10, 12);
    std::vector<short> ramp(static_cast<size_t>(scans));
    for (int i = 0; i < scans; ++i)
        ramp[size_t(i)] = short(low + (high - low) * i / (scans - 1));
    // All four raw traces hold the same ramp, so the smallest raw sample over every trace is
    // `low`. The ruler offset checked later depends on this.
    chromat->rawA = chromat->rawC = chromat->rawG = chromat->rawT = ramp;
    return std::make_unique<TraceData>(chromat.get());
}

} // namespace

class TestRawDataWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheDocument();
    void slidersAfterAReset();
    void closingOnEveryWay_data();
    void closingOnEveryWay();

private:
    // Held for the life of the test object, so every test slot runs inside this scope.
    striptest::OffscreenPixmapScope mPixmap;
};

void TestRawDataWindow::showsTheDocument()
{
    FakeServices services;
    // The window is expected to open 50 pixels below this position: (40, 30) becomes (40, 80) in
    // the check further down.
    services.window.move(40, 30);
    auto doc = makeRawDocument(3000, -200, 1800);
    // QPointer turns null once the window deletes itself, which is how the tests observe
    // WA_DeleteOnClose.
    QPointer<RawDataWindow> window = new RawDataWindow(&services, doc.get());
    QVERIFY(viewtest::showAt(*window, 700, 450));

    // The caption is a fixed prefix plus the services' base name. The base name is changed to
    // "other" further down to show that the caption reads it again.
    QCOMPARE(window->windowTitle(), QStringLiteral("Morvane Raw Data Display - sample"));
    QVERIFY(!window->parentWidget());
    QVERIFY(!window->isModal());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window->isSizeGripEnabled());
    QVERIFY(window->windowFlags() & Qt::WindowMinMaxButtonsHint);
    QCOMPARE(window->geometry().topLeft(), QPoint(40, 80));
    // The window icon is the image table's.
    const QImage icon =
        window->windowIcon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icon.isNull());
    const QImage table = imageFromMimeSource(QStringLiteral("Win_App_16.PNG"));
    QCOMPARE(icon, table.convertToFormat(QImage::Format_ARGB32));

    // The raw traces, as read, about one sample per pixel and at full height.
    TraceViewStandard* view = window->mTraceView;
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("Trace View Standard"));
    QVERIFY(qobject_cast<RawTraceStripDrawer*>(view->mStrip.get()));
    QCOMPARE(view->traceData(), doc.get());
    QCOMPARE(view->mOrientation, 0);
    QVERIFY(view->isEnabled());
    QVERIFY(window->mResetScalesBtn->isEnabled());
    // Default slider positions are 40 (horizontal) and 100 (vertical). The view's scales are
    // exactly what horizScaleFromSlider and vertScaleFromSlider return for them.
    QCOMPARE(window->mHorizScaleSlider->value(), 40);
    QCOMPARE(window->mVertScaleSlider->value(), 100);
    QCOMPARE(view->mHScale, horizScaleFromSlider(40));
    QCOMPARE(view->mVScaleFactor, vertScaleFromSlider(100));
    QVERIFY(window->mHorizScaleSlider->isEnabled());
    QVERIFY(window->mVertScaleSlider->isEnabled());

    // The ruler shows the raw band's scale from the smallest raw sample up,
    // in the view's font.
    SignalScale* ruler = window->mSignalScale;
    // The ruler takes its scale from the strip's vertical scale, and its offset from the smallest
    // raw sample (-200, the ramp's low).
    QCOMPARE(ruler->mScale, view->mStrip->mVScale);
    QCOMPARE(ruler->mOffset, qint32(-200));
    QCOMPARE(ruler->mFont, view->traceFont());
    // Moving the vertical slider must carry the new scale through to the ruler, not only to the
    // view.
    window->mVertScaleSlider->setValue(60);
    QCOMPARE(ruler->mScale, view->mStrip->mVScale);
    const auto* strip = static_cast<RawTraceStripDrawer*>(view->mStrip.get());
    // 2000 is the ramp's range (1800 - (-200)). The ruler's scale is the slider factor times that
    // range spread over the raw band's pixel height.
    QCOMPARE(ruler->mScale, vertScaleFromSlider(60) * 2000.0 / strip->mRawPeakDrawer.mHeight);

    QCOMPARE(window->mVertScaleLabel->text(), QStringLiteral("Vertical\nScale"));
    QCOMPARE(window->mHorizScaleLabel->text(), QStringLiteral("Horizontal Scale"));
    QCOMPARE(window->mResetScalesBtn->text(), QStringLiteral("Reset Scales"));
    QCOMPARE(window->mResetScalesBtn->toolTip(), QStringLiteral("Reset Scales"));
    QCOMPARE(window->mHorizScaleLabel->font(), services.font);
    // The colour key (a plain frame without a meta-object of its own).
    const QList<QFrame*> frames = window->findChildren<QFrame*>();
    QVERIFY(std::any_of(frames.begin(), frames.end(),
                        [](QFrame* f) { return dynamic_cast<ColorLegend*>(f) != nullptr; }));
    // Each layout is found by object name. QVERIFY2 reports the missing name, so a renamed layout
    // fails with that name in the message.
    for (const char* name : {"legend row layout", "leftColumnLayout", "vertSliderLayout",
                             "topTallRowLayout", "bottomRowLayout", "mDisplayPageLayout",
                             "mFrameLayout", "scaleLayout"})
        QVERIFY2(window->findChild<QLayout*>(name), name);

    // A new document replaces the data and the caption.
    services.baseName = QStringLiteral("other");
    auto other = makeRawDocument(500, 10, 90);
    // A new document moves the ruler offset to the new low (10) and reads the base name again for
    // the caption.
    window->setTraceData(other.get());
    QCOMPARE(view->traceData(), other.get());
    QCOMPARE(ruler->mOffset, qint32(10));
    QCOMPARE(window->windowTitle(), QStringLiteral("Morvane Raw Data Display - other"));
    // The window has no parent, so the test has to delete it itself.
    delete window;
}

void TestRawDataWindow::slidersAfterAReset()
{
    FakeServices services;
    auto doc = makeRawDocument(3000, 0, 1000);
    QPointer<RawDataWindow> window = new RawDataWindow(&services, doc.get());
    QVERIFY(viewtest::showAt(*window, 700, 450));
    TraceViewStandard* view = window->mTraceView;

    // Slider changes reach the view at once, with no extra call needed.
    window->mHorizScaleSlider->setValue(75);
    window->mVertScaleSlider->setValue(30);
    QCOMPARE(view->mHScale, horizScaleFromSlider(75));
    QCOMPARE(view->mVScaleFactor, vertScaleFromSlider(30));

    // A real mouse click goes through the button's signal, not a direct slot call.
    QTest::mouseClick(window->mResetScalesBtn, Qt::LeftButton);
    QCOMPARE(window->mHorizScaleSlider->value(), 40);
    QCOMPARE(window->mVertScaleSlider->value(), 100);
    QCOMPARE(view->mHScale, horizScaleFromSlider(40));
    QCOMPARE(view->mVScaleFactor, vertScaleFromSlider(100));
    QCOMPARE(window->mSignalScale->mScale, view->mStrip->mVScale);
    // The setting-up guard must be cleared after a reset, otherwise later slider moves could be
    // ignored.
    QVERIFY(!window->mSettingUp);
    delete window;
}

void TestRawDataWindow::closingOnEveryWay_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closeAgain"); // the main window closes it on hearing closing()

    // Four ways of closing, each with and without a second close from the handler, gives eight
    // rows.
    for (const char* how : {"close", "window system", "escape", "reject"}) {
        QTest::newRow(how) << QString::fromLatin1(how) << false;
        QTest::newRow(qPrintable(QString::fromLatin1(how) + ", closed again"))
            << QString::fromLatin1(how) << true;
    }
}

void TestRawDataWindow::closingOnEveryWay()
{
    QFETCH(QString, how);
    QFETCH(bool, closeAgain);

    FakeServices services;
    auto doc = makeRawDocument(1000, 0, 500);
    QPointer<RawDataWindow> window = new RawDataWindow(&services, doc.get());
    QVERIFY(viewtest::showAt(*window, 700, 450));
    QSignalSpy closing(window.data(), &RawDataWindow::closing);
    bool aliveWhenHeard = false;
    // Stands in for the main window: it records whether the window still exists when the close is
    // reported, and may close it a second time from inside the report.
    services.onClose = [&] {
        aliveWhenHeard = !window.isNull();
        if (closeAgain && window)
            window->close();
    };

    // Covers four paths: QWidget::close, the platform window's close, the Escape key (which a
    // dialog turns into reject) and reject called directly.
    if (how == "close")
        window->close();
    else if (how == "window system")
        window->windowHandle()->close();
    else if (how == "escape")
        QTest::keyClick(window.data(), Qt::Key_Escape);
    else
        window->reject();

    // Only one close is reported, even when the handler closes the window again.
    QCOMPARE(services.rawDataCloses, 1);
    QVERIFY(aliveWhenHeard);
    // WA_DeleteOnClose deletes through deleteLater, so the test waits for the event loop instead
    // of checking at once.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(closing.count(), 1);
}

QTEST_MAIN(TestRawDataWindow)
#include "test_rawdatawindow.moc"

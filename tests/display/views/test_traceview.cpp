// What both trace views share: the empty-view hint, the out-of-range warning,
// mouse signals in view coordinates, the focus frame, keys left alone.

#include "documents.h"
#include "stripharness.h"
#include "traceviewstandard.h"
#include "traceviewwrapped.h"
#include "viewharness.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Only the kind "wrapped" gives a wrapped view. Every other string gives a standard view whose
// second argument is false just for "raw", so "standard" and any unknown kind get true.
std::unique_ptr<TraceView> makeView(const QString& kind)
{
    if (kind == "wrapped")
        return std::make_unique<TraceViewWrapped>();
    return std::make_unique<TraceViewStandard>(nullptr, kind != "raw");
}

// The hint as it should look on a viewport of the given size.
QImage expectedHint(const QSize& size)
{
    // Painted independently of the view: white RGB32, with light grey text in the default family
    // at 22 points, centred. The comparison is pixel exact, so any change to the view's hint text,
    // font or colour must be made here too.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(Qt::lightGray));
    QFont font;
    font.setFamily(QFont().defaultFamily());
    font.setPointSize(22);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter,
                     QStringLiteral("Drag chromatogram file here to get started"));
    return image;
}

} // namespace

class TestTraceView : public QObject
{
    Q_OBJECT

private slots:
    void emptyViewShowsTheHint_data();
    void emptyViewShowsTheHint();
    void outOfRangeBaseIsRefused_data();
    void outOfRangeBaseIsRefused();
    void mouseSignalsInViewCoordinates_data();
    void mouseSignalsInViewCoordinates();
    void focusFrameAndFocusSignal();
    void keysAreLeftToTheEditing();

private:
    // Held as a member, so its scope spans every test function run on this object.
    striptest::OffscreenPixmapScope mPixmap;
};

void TestTraceView::emptyViewShowsTheHint_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("standard") << "standard";
    QTest::newRow("wrapped") << "wrapped";
    QTest::newRow("raw") << "raw";
}

void TestTraceView::emptyViewShowsTheHint()
{
    QFETCH(QString, kind);
    auto view = makeView(kind);
    // A view without a document starts disabled.
    QVERIFY(!view->isEnabled());
    QVERIFY(viewtest::showAt(*view, 640, 300));
    QImage shown = viewtest::grabViewport(*view);
    QCOMPARE(viewtest::firstDifference(shown, expectedHint(view->viewport()->size())), QString());

    // Across the whole viewport after a resize, and again once the document
    // is gone.
    view->resize(900, 400);
    // Read from the screen rather than grabbed, so pixels left over from the smaller size would
    // show up as a difference.
    shown = viewtest::viewportOnScreen(*view);
    QCOMPARE(viewtest::firstDifference(shown, expectedHint(view->viewport()->size())), QString());

    auto doc = striptest::makeDocument(viewtest::acgt(40));
    view->setTraceData(doc.get(), 0);
    // A non-empty difference text means the viewport no longer shows the hint.
    QVERIFY(viewtest::firstDifference(viewtest::grabViewport(*view),
                                      expectedHint(view->viewport()->size()))
                .size());
    // The view is not called here: destroying the document alone must leave the view without data
    // and back on the hint.
    doc.reset();
    QVERIFY(!view->traceData());
    QCOMPARE(viewtest::firstDifference(viewtest::grabViewport(*view),
                                       expectedHint(view->viewport()->size())),
             QString());
}

void TestTraceView::outOfRangeBaseIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("refused");

    // 40 bases. Forward -1 is the start of the trace, reversed 40 is.
    for (const char* kind : {"standard", "wrapped"}) {
        // Rows are named "kind, case", for example "wrapped, reverse -1".
        auto row = [&](const char* name, int orientation, int index, bool refused) {
            QTest::addRow("%s, %s", kind, name) << QString(kind) << orientation << index << refused;
        };
        // Forward accepts -1 to 39 and reverse accepts 0 to 40; the refusal text quotes 0 and 40
        // in both orientations.
        row("forward -2", 0, -2, true);
        row("forward -1", 0, -1, false);
        row("forward last", 0, 39, false);
        row("forward count", 0, 40, true);
        row("reverse -1", 1, -1, true);
        row("reverse 0", 1, 0, false);
        row("reverse count", 1, 40, false);
        row("reverse count + 1", 1, 41, true);
    }
}

void TestTraceView::outOfRangeBaseIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(int, orientation);
    QFETCH(int, index);
    QFETCH(bool, refused);

    // Two pixels per scan: the trace is wider than the view.
    auto doc = striptest::makeDocument(viewtest::acgt(40));
    auto view = makeView(kind);
    view->mHScale = 0.5;
    view->setTraceData(doc.get(), orientation);
    QVERIFY(viewtest::showAt(*view, 300, 300));
    // Moving to base 20 first puts the view away from the origin. An accepted jump, even to the
    // start at forward -1 or reversed 40, then changes the position, and a refused one leaves it.
    view->goToBase(20);
    const QPoint before(view->contentsX(), view->contentsY());
    QVERIFY(!before.isNull());

    // Made after the first jump, so only the tested call's warnings are caught.
    viewtest::MessageCatcher catcher;
    view->goToBase(index);
    if (refused) {
        QCOMPARE(catcher.messages,
                 std::vector<QString>{QStringLiteral("Base number is out of range. Please choose a "
                                                     "value between 0 and 40.")});
        QCOMPARE(QPoint(view->contentsX(), view->contentsY()), before);
    } else {
        QVERIFY(catcher.messages.empty());
        QVERIFY(QPoint(view->contentsX(), view->contentsY()) != before);
    }
}

void TestTraceView::mouseSignalsInViewCoordinates_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("standard") << "standard";
    QTest::newRow("wrapped") << "wrapped";
}

void TestTraceView::mouseSignalsInViewCoordinates()
{
    QFETCH(QString, kind);
    auto view = makeView(kind);
    view->setEnabled(true);
    QVERIFY(viewtest::showAt(*view, 400, 300));

    struct Seen
    {
        char signal;
        QPoint pos;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
    };
    std::vector<Seen> seen;
    auto record = [&seen](char signal) {
        return [&seen, signal](QMouseEvent* e) {
            seen.push_back({signal, e->position().toPoint(), e->button(), e->buttons()});
        };
    };
    QObject recording; // the connections go with it, before what they fill
    connect(view.get(), &TraceView::mousePressed, &recording, record('p'));
    connect(view.get(), &TraceView::mouseMoved, &recording, record('m'));
    connect(view.get(), &TraceView::mouseReleased, &recording, record('r'));

    QWidget* vp = view->viewport();
    const QPoint at(30, 40);
    // Sends the event straight to the viewport at (30, 40) with Shift held, and reports whether
    // the view accepted it.
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, vp->mapToGlobal(at), button, buttons, Qt::ShiftModifier);
        QCoreApplication::sendEvent(vp, &e);
        return e.isAccepted();
    };
    QVERIFY(send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton));
    QVERIFY(send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton));
    QVERIFY(send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton));
    // The second click of a double click is one more press.
    send(QEvent::MouseButtonDblClick, Qt::RightButton, Qt::RightButton);

    // Signals carry positions in the view's coordinates, with the viewport's offset added. The
    // offset is checked to be non-zero so that viewport coordinates passed through unchanged would
    // fail.
    const QPoint inView = at + vp->pos();
    QVERIFY(vp->pos() != QPoint(0, 0));
    QCOMPARE(seen.size(), size_t(4));
    const char order[] = {'p', 'm', 'r', 'p'};
    for (size_t i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].signal, order[i]);
        QCOMPARE(seen[i].pos, inView);
    }
    // The move reports the left button held in buttons(), and the double click reports its right
    // button in button().
    QCOMPARE(seen[1].buttons, Qt::MouseButtons(Qt::LeftButton));
    QCOMPARE(seen[3].button, Qt::RightButton);
}

void TestTraceView::focusFrameAndFocusSignal()
{
    TraceViewWrapped view;
    view.setEnabled(true);
    QVERIFY(viewtest::showAt(view, 400, 300));
    const QPoint viewportAt = view.viewport()->pos();

    // The focus frame is a plain panel whose WindowText is the shadow colour, so columns 0 and 1
    // at row 100 show that colour. The viewport must not move when the style changes.
    view.showFocusFrame();
    QCOMPARE(view.frameStyle(), int(QFrame::Panel | QFrame::Plain));
    const QColor shadow = view.palette().color(QPalette::Shadow);
    QCOMPARE(view.palette().color(QPalette::WindowText), shadow);
    QImage frame = viewtest::onScreen(&view);
    QCOMPARE(frame.pixel(0, 100), shadow.rgb());
    QCOMPARE(frame.pixel(1, 100), shadow.rgb());
    QCOMPARE(view.viewport()->pos(), viewportAt);

    view.showNormalFrame();
    QCOMPARE(view.frameStyle(), int(QFrame::Panel | QFrame::Sunken));
    frame = viewtest::onScreen(&view);
    // A sunken panel shades its left and right edges differently.
    QVERIFY(frame.pixel(0, 100) != frame.pixel(view.width() - 1, 100));
    QCOMPARE(view.viewport()->pos(), viewportAt);

    int clicks = 0;
    QObject counting; // the connection goes with it, before the count
    connect(&view, &TraceView::traceFocusClick, &counting, [&clicks] { ++clicks; });
    // A focus-in event sent directly is enough for one traceFocusClick.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&view, &in);
    QCOMPARE(clicks, 1);
}

void TestTraceView::keysAreLeftToTheEditing()
{
    // A scroll area scrolls on arrow keys; the views leave keys to their
    // parents.
    auto doc = striptest::makeLongDocument(4000);
    for (QString kind : {"standard", "wrapped"}) {
        auto view = makeView(kind);
        view->setEnabled(true);
        view->setTraceData(doc.get(), 0);
        QVERIFY(viewtest::showAt(*view, 400, 300));
        // Away from the origin, so a key that scrolled in any direction would change the position.
        view->setContentsPos(100, 100);
        const QPoint before(view->contentsX(), view->contentsY());
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(view.get(), &press);
            // Unaccepted, the key goes on to the view's parent.
            QVERIFY(!press.isAccepted());
        }
        QCOMPARE(QPoint(view->contentsX(), view->contentsY()), before);
    }
}

QTEST_MAIN(TestTraceView)
#include "test_traceview.moc"

// Start-up: the splash screen is painted before the wait, the wait keeps
// its minimum time without spinning the processor and ends at once when the
// time has passed, and the file named on the command line is decoded the way
// the system encodes file names.

#include "embeddedimages.h"
#include "startup.h"
#include "viewharness.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QSplashScreen>
#include <QTest>

#include <vector>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void splashIsPaintedBeforeTheWait();
    void waitKeepsItsTimeWithoutSpinning();
    void waitEndsAtOnceWhenTimeHasPassed();
    void fileArgument_data();
    void fileArgument();
};

void TestStartup::splashIsPaintedBeforeTheWait()
{
    const QPixmap picture = pixmapFromMimeSource(QStringLiteral("splash.PNG"));
    QCOMPARE(picture.size(), QSize(320, 240));
    QSplashScreen splash(picture);
    const viewtest::PaintRecorder recorder(&splash);
    Startup::showSplash(splash);
    QVERIFY(splash.isVisible());
    QVERIFY(recorder.paints.size() >= 1);
}

namespace {

// Counts how often the event loop wakes while it lives: a loop that sleeps
// until its timer wakes a few times, one that polls thousands of times.
struct WakeUpCounter
{
    WakeUpCounter()
    {
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         &context, [this] { ++wakeUps; });
    }
    QObject context;
    int wakeUps = 0;
};

} // namespace

void TestStartup::waitKeepsItsTimeWithoutSpinning()
{
    const QDeadlineTimer deadline(300, Qt::PreciseTimer);
    WakeUpCounter counter;
    Startup::waitUntil(deadline);
    QVERIFY(deadline.hasExpired());
    QVERIFY2(counter.wakeUps <= 10, qPrintable(QString::number(counter.wakeUps)));
}

void TestStartup::waitEndsAtOnceWhenTimeHasPassed()
{
    // A window that took longer than the splash's time to build: no wait,
    // the event loop not even entered.
    QDeadlineTimer passed(10);
    QTest::qSleep(20);
    WakeUpCounter counter;
    Startup::waitUntil(passed);
    QCOMPARE(counter.wakeUps, 0);
}

void TestStartup::fileArgument_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::newRow("none") << QByteArrayList({"morvane"}) << QString();
    QTest::newRow("one") << QByteArrayList({"morvane", "/data/run1/sample.ab1"})
                         << QStringLiteral("/data/run1/sample.ab1");
    QTest::newRow("the first of two") << QByteArrayList({"morvane", "a.scf", "b.scf"})
                                      << QStringLiteral("a.scf");
    QTest::newRow("not ASCII") << QByteArrayList({"morvane", "/tmp/s\xc3\xa9quence \xce\xa9.ab1"})
                               << QString::fromUtf8("/tmp/séquence Ω.ab1");
}

void TestStartup::fileArgument()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, file);
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    QCOMPARE(Startup::fileArgument(int(arguments.size()), argv.data()), file);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"

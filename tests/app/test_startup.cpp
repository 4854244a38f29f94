// Start-up: the splash screen is painted before the wait, the wait keeps
// its minimum time without spinning the processor and ends at once when the
// time has passed, and the file named on the command line is decoded the way
// the system encodes file names.

#include "embeddedimages.h"
#include "startup.h"
#include "viewharness.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSplashScreen>
#include <QTest>

#include <ctime>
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

void TestStartup::waitKeepsItsTimeWithoutSpinning()
{
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpu = std::clock();
    Startup::waitUntil(QDeadlineTimer(300, Qt::PreciseTimer));
    const qint64 waited = wall.elapsed();
    const double cpuMs = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
    QVERIFY2(waited >= 299, qPrintable(QString::number(waited)));
    QVERIFY2(waited < 1000, qPrintable(QString::number(waited)));
    QVERIFY2(cpuMs < 100, qPrintable(QString::number(cpuMs)));
}

void TestStartup::waitEndsAtOnceWhenTimeHasPassed()
{
    // A window that took longer than the splash's time to build: no wait.
    QDeadlineTimer passed(10);
    QTest::qSleep(20);
    QElapsedTimer wall;
    wall.start();
    Startup::waitUntil(passed);
    QVERIFY(wall.elapsed() < 5);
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

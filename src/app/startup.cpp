#include "startup.h"

#include "appwindow.h"
#include "embeddedimages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QSplashScreen>
#include <QString>
#include <QTimer>

#include <memory>

namespace Startup {

void showSplash(QSplashScreen& splash)
{
    splash.show();
    // A splash screen paints only when events are processed: paint it now,
    // before the main window is built.
    splash.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void waitUntil(const QDeadlineTimer& deadline)
{
    const qint64 remaining = deadline.remainingTime();
    if (remaining <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(int(remaining), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString fileArgument(int argc, char** argv)
{
    if (argc < 2 || !argv[1])
        return QString();
    return QFile::decodeName(argv[1]);
}

int run(int argc, char** argv)
{
    // Takes Qt's own options out of the argument list.
    QApplication application(argc, argv);

    const QPixmap splashPicture = pixmapFromMimeSource(QStringLiteral("splash.PNG"));
    auto splash = std::make_unique<QSplashScreen>(splashPicture);
    showSplash(*splash);
    const QDeadlineTimer splashEnd(SPLASH_MIN_MSECS, Qt::PreciseTimer);

    // The window shows itself as its construction ends.
    auto window = std::make_unique<AppWindow>(nullptr, QStringLiteral("First one"));
    gMainWindow = window.get();
    waitUntil(splashEnd);
    window->show();
    splash->finish(window.get());
    splash.reset();

    const QString file = fileArgument(argc, argv);
    if (!file.isEmpty())
        window->fileOpen(file, true);

    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application,
                     &QCoreApplication::quit);
    const int result = application.exec();
    gMainWindow = nullptr;
    window.reset();
    return result;
}

} // namespace Startup

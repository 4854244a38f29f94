#pragma once

class QDeadlineTimer;
class QSplashScreen;
class QString;

// Start-up: the splash screen, its minimum time, the main window and the file
// named on the command line.
namespace Startup {

// How long the splash screen stays up at the least, in milliseconds.
constexpr int SPLASH_MIN_MSECS = 2000;

// Shows the splash screen and paints it at once.
void showSplash(QSplashScreen& splash);

// Waits until the deadline, on the monotonic clock, letting the windows
// paint but taking no user input and not spinning the processor; returns at
// once when the deadline has passed.
void waitUntil(const QDeadlineTimer& deadline);

// The file named on the command line once the application object has taken
// its own options out: the first remaining argument, decoded as the system
// encodes file names; empty when there is none.
QString fileArgument(int argc, char** argv);

// The whole program: returns the event loop's exit code.
int run(int argc, char** argv);

} // namespace Startup

#include "childexitpipe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Set once, before the handler is installed, and never changed.
volatile sig_atomic_t gReadEnd = -1;
volatile sig_atomic_t gWriteEnd = -1;

// Runs in signal context: one write, and errno as it was found. A full pipe
// loses nothing, since a byte is already waiting to wake the GUI thread.
extern "C" void childExitHandler(int)
{
    const int savedErrno = errno;
    const char byte = 0;
    const ssize_t written = write(gWriteEnd, &byte, 1);
    (void)written;
    errno = savedErrno;
}

bool makePipeAndHandler()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    gReadEnd = ends[0];
    gWriteEnd = ends[1];

    struct sigaction action = {};
    action.sa_handler = childExitHandler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on; a child that stops or continues raises
    // nothing.
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigaction(SIGCHLD, &action, nullptr);
    return true;
}

} // namespace

namespace ChildExitPipe {

bool install()
{
    static const bool installed = makePipeAndHandler();
    return installed;
}

int readEnd()
{
    return gReadEnd;
}

int writeEnd()
{
    return gWriteEnd;
}

void drain()
{
    if (gReadEnd < 0)
        return;
    char buffer[64];
    ssize_t got;
    do {
        got = read(gReadEnd, buffer, sizeof buffer);
    } while (got > 0 || (got < 0 && errno == EINTR));
}

} // namespace ChildExitPipe

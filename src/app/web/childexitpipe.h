#pragma once

// Ended child processes reach the GUI thread through a pipe. The SIGCHLD
// handler only writes one byte to the pipe; a socket notifier on the GUI
// thread reads the bytes and collects the children it knows of.
namespace ChildExitPipe {

// Makes the pipe (close-on-exec and non-blocking at both ends) and installs
// the handler, once per process; later calls only report the result. Returns
// false when the pipe could not be made (then no handler is installed).
bool install();

// The pipe's ends, -1 before install() succeeds.
int readEnd();
int writeEnd();

// Reads every byte waiting in the pipe without blocking.
void drain();

} // namespace ChildExitPipe

#!/usr/bin/python3
"""The morvane program end to end, on a real X server.

Starts its own Xvfb on a free display, runs the built program on the sample
chromatogram, on a damaged file, on a missing file, and on a file whose name
is not ASCII (given after a Qt option), finds its windows as a window manager
would, closes them with the close request a window manager sends, and checks
what shows and how the program ends.

    e2e_morvane.py <morvane program> <sample.scf>

Exits 0 when every case passes, 77 (skipped) when Xvfb or python3-xlib is
missing, 1 on a failure.
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

try:
    from Xlib import X, Xatom, display, error, protocol
except ImportError:
    print("SKIP: python3-xlib is not installed (scripts/install-deps installs it)")
    sys.exit(SKIP)

# Generous: the sanitizer build starts several times slower.
TIMEOUT = float(os.environ.get("MORVANE_E2E_TIMEOUT", "60"))


class Failure(Exception):
    pass


class XServer:
    """An Xvfb of our own on a display number it picks itself."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.process.kill()
            raise Failure("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.display = display.Display(self.name)
        return self

    def __exit__(self, *exc):
        self.display.close()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def atom(self, name):
        return self.display.intern_atom(name)

    def windows(self):
        """The viewable top-level windows: (window, title, types)."""
        found = []
        for window in self.display.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                title = window.get_full_property(self.atom("_NET_WM_NAME"),
                                                 self.atom("UTF8_STRING"))
                title = title.value.decode("utf-8") if title else ""
                kinds = window.get_full_property(self.atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM)
                kinds = [self.display.get_atom_name(a) for a in kinds.value] if kinds else []
            except error.BadWindow:
                continue
            found.append((window, title, kinds))
        return found

    def close(self, window):
        """Asks the window to close, as a window manager does for its close button."""
        message = protocol.event.ClientMessage(
            window=window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()

    def colours(self, window):
        """The number of different pixel values the window shows."""
        geometry = window.get_geometry()
        image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return len({data[i:i + 3] for i in range(0, len(data), 4 * 7)})

    def pixels_of(self, window, rgb):
        """How many pixels of the window have exactly this colour."""
        geometry = window.get_geometry()
        image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        blue_green_red = bytes(reversed(rgb))
        data = image.data
        return sum(1 for i in range(0, len(data), 4) if data[i:i + 3] == blue_green_red)


def wait_for(what, check, program=None, timeout=TIMEOUT):
    """Polls check until it gives something; fails when the program ends first."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = check()
        if result:
            return result
        if program and not program.alive():
            raise Failure("the program ended with status %d while waiting for %s"
                          % (program.process.returncode, what))
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


class Program:
    def __init__(self, server, program, arguments, with_display=True):
        environment = dict(os.environ)
        environment["QT_QPA_PLATFORM"] = "xcb"
        if "ASAN_OPTIONS" in environment:
            # libxkbcommon-x11 (under Qt's X11 platform) copies strings out of
            # X replies with strndup and a length; those are not terminated,
            # which only the strict string check objects to.
            environment["ASAN_OPTIONS"] += ":strict_string_checks=0"
        if with_display:
            environment["DISPLAY"] = server.name
        else:
            environment.pop("DISPLAY", None)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([program] + arguments, env=environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def alive(self):
        return self.process.poll() is None

    def wait(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure("the program did not end after its window was closed")

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.wait()


@contextlib.contextmanager
def running(server, executable, arguments, with_display=True):
    """The program while a case runs; a failure shows what it printed."""
    program = Program(server, executable, arguments, with_display)
    try:
        yield program
    except Failure as failure:
        raise Failure("%s\n--- the program's output:\n%s" % (failure, program.output()))
    finally:
        program.kill()


def main_window(server, title):
    for window, name, kinds in server.windows():
        if name == title and "_NET_WM_WINDOW_TYPE_NORMAL" in kinds:
            return window
    return None


def dialog(server):
    for window, name, kinds in server.windows():
        if name == "Morvane" and "_NET_WM_WINDOW_TYPE_DIALOG" in kinds:
            return window
    return None


def splash(server):
    for window, name, kinds in server.windows():
        if "_NET_WM_WINDOW_TYPE_SPLASH" in kinds:
            return window
    return None


def close_and_expect_success(server, program, window):
    server.close(window)
    status = program.wait()
    if status != 0:
        raise Failure("the program ended with status %d" % status)


def case_sample(server, executable, sample):
    """The sample opens after the painted splash; closing the window ends the program."""
    with running(server, executable, [sample]) as program:
        shown = wait_for("the splash screen", lambda: splash(server), program)
        # Painted while the program waits, not left blank: seen painted
        # before it goes, however slowly this machine runs.
        def painted():
            try:
                if splash(server) is not None:
                    return server.colours(shown) > 20
            except (error.BadWindow, error.BadMatch, error.BadDrawable):
                pass
            raise Failure("the splash screen went before it was seen painted")
        wait_for("a painted splash screen", painted, program)
        window = wait_for("the main window",
                          lambda: main_window(server, "Morvane - sample.scf"), program)
        wait_for("the splash screen to go", lambda: splash(server) is None, program)
        # The traces are painted: red and dark green lines.
        wait_for("painted traces", lambda: server.pixels_of(window, (255, 0, 0)) > 100
                 and server.pixels_of(window, (0, 128, 0)) > 100, program)
        if dialog(server):
            raise Failure("a message box came up for the sample")
        close_and_expect_success(server, program, window)


def case_refused(server, executable, path):
    """A file that cannot be read: the message box shows, the window stays, nothing crashes."""
    with running(server, executable, [path]) as program:
        box = wait_for("the message box", lambda: dialog(server), program)
        window = wait_for("the main window", lambda: main_window(server, "Morvane"), program)
        server.close(box)
        wait_for("the message box to go", lambda: dialog(server) is None, program)
        time.sleep(0.3)
        if not program.alive():
            raise Failure("the program ended with the message box")
        if not main_window(server, "Morvane"):
            raise Failure("the main window went with the message box")
        close_and_expect_success(server, program, window)


def case_non_ascii_after_option(server, executable, sample, directory):
    """A Qt option is taken by Qt; a name that is not ASCII opens; a second name is ignored."""
    name = "séquence Ω.scf"
    path = os.path.join(directory, name)
    shutil.copyfile(sample, path)
    arguments = ["-display", server.name, path, os.path.join(directory, "not-there.scf")]
    with running(server, executable, arguments, with_display=False) as program:
        window = wait_for("the main window",
                          lambda: main_window(server, "Morvane - " + name), program)
        time.sleep(0.5)
        if dialog(server):
            raise Failure("the second name was opened too")
        close_and_expect_success(server, program, window)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    executable, sample = sys.argv[1], sys.argv[2]
    if not shutil.which("Xvfb"):
        print("SKIP: Xvfb is not installed (scripts/install-deps installs it)")
        return SKIP
    with tempfile.TemporaryDirectory() as directory:
        damaged = os.path.join(directory, "damaged.scf")
        with open(sample, "rb") as source, open(damaged, "wb") as target:
            target.write(source.read()[:3000])
        cases = [
            ("sample", lambda s: case_sample(s, executable, sample)),
            ("damaged file", lambda s: case_refused(s, executable, damaged)),
            ("missing file", lambda s: case_refused(s, executable,
                                                    os.path.join(directory, "missing.ab1"))),
            ("name not ASCII after a Qt option",
             lambda s: case_non_ascii_after_option(s, executable, sample, directory)),
        ]
        failed = 0
        with XServer() as server:
            for name, case in cases:
                started = time.monotonic()
                try:
                    case(server)
                    print("PASS   %s (%.1f s)" % (name, time.monotonic() - started))
                except Failure as failure:
                    failed += 1
                    print("FAIL!  %s: %s" % (name, failure))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

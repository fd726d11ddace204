# SPDX-License-Identifier: MIT
"""Harness of the end-to-end tests: the real program on a virtual X display with a
notification-area host, driven with xdotool, its data folder in a temporary folder."""

import os
import pty
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import unittest

import orvane_record

TWIPS_PER_PIXEL = 15  # Xvfb's default 96 DPI
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
# The line of a connection still timed when the session ended is marked " *".
ENDED_LINE = r"^- \d\d-\d\d-\d{4}   \d\d:\d\d:\d\d   \d\d:\d\d:\d\d   \d+ min \d+ sec\. \*$"


def stop_process(process):
    """Ends a helper process that may already have ended; None is nothing to stop."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(5)


def session_seconds(tip):
    """The session's seconds in a tip "S: hh:mm:ss"; -1 for any other tip."""
    match = re.match(r"^S: (\d\d):(\d\d):(\d\d)$", tip)
    if not match:
        return -1
    hours, minutes, seconds = map(int, match.groups())
    return hours * 3600 + minutes * 60 + seconds


def wait_for(predicate, timeout, what):
    """Polls predicate until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.2)


class Desktop:
    """Xvfb with trayer docked at its top edge; with tray_host false, a bare display where only
    a tray on the session bus can show the program's icon. `screen` is the display's size."""

    def __init__(self, tray_host=True, screen="1024x768"):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen}x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)
        # The caller's offscreen platform would keep the program off this display.
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)  # the icon docks through XEmbed
        self.trayer = None
        if not tray_host:
            return
        try:
            self.start_trayer()
        except BaseException:
            # The caller never gets the object to close: stop what was started here.
            self.close()
            raise

    def start_trayer(self, attempts=3):
        """Starts trayer and waits for its window. On a loaded machine trayer has now and
        then come up without a window; a fresh one is tried before the test gives up."""
        for attempt in range(1, attempts + 1):
            with tempfile.TemporaryFile() as log:
                self.trayer = subprocess.Popen(
                    ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                     "--height", "32", "--transparent", "false", "--SetDockType", "true"],
                    env=self.env, stdout=subprocess.DEVNULL, stderr=log)
                failure = self.trayer_failure()
                if failure is None:
                    return
                stop_process(self.trayer)
                log.seek(0)
                said = log.read().decode(errors="replace").strip() or "nothing"
            if attempt == attempts:
                raise AssertionError(f"{failure}; trayer said: {said}")
            print(f"trayer, attempt {attempt}: {failure}; it said: {said}", flush=True)

    def trayer_failure(self):
        """None once trayer's window is there, else why it is not."""
        try:
            wait_for(lambda: self.windows(class_name="trayer") or self.trayer.poll() is not None,
                     10, "trayer")
        except AssertionError as timeout:
            return str(timeout)
        return None if self.trayer.poll() is None else f"trayer ended with {self.trayer.returncode}"

    def close(self):
        stop_process(self.trayer)
        stop_process(self.xvfb)

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                                text=True, timeout=20)
        if check and result.returncode != 0:
            raise AssertionError(f"xdotool {args} failed: {result.stderr}")
        return result.stdout.strip()

    def windows(self, name=None, class_name=None, visible=False):
        args = ["search"]
        if visible:
            args.append("--onlyvisible")
        if name is not None:
            args += ["--name", name]
        else:
            args += ["--class", class_name]
        out = self.xdotool(*args, check=False)
        return [int(w) for w in out.split()] if out else []

    def window_name(self, window):
        return self.xdotool("getwindowname", window, check=False)

    def geometry(self, window):
        out = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in out.splitlines())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, window, x, y, button=1):
        self.xdotool("mousemove", "--window", window, x, y)
        time.sleep(0.1)
        self.xdotool("click", button)

    def click_twips(self, window, left, top, width, height, button=1):
        """Clicks the middle of a control placed in twips in the window's client area."""
        x = round((left + width / 2) / TWIPS_PER_PIXEL)
        y = round((top + height / 2) / TWIPS_PER_PIXEL)
        self.click(window, x, y, button)

    def key(self, window, *keys):
        self.xdotool("windowfocus", "--sync", window, check=False)
        self.xdotool("key", "--clearmodifiers", *keys)

    def tray_icon_click(self, button):
        """Clicks our icon in trayer (the only icon docked there)."""
        tray = self.windows(class_name="trayer", visible=True)[0]
        _, _, width, height = self.geometry(tray)
        self.click(tray, width - height // 2, height // 2, button)

    def screenshot(self, path):
        """The whole screen, for a failed test's record: a failure to take it is not the test's."""
        self._import(path, ["-window", "root"], check=False)

    def shoot_window(self, window, path):
        """The window as it draws itself."""
        self._import(path, ["-window", str(window)])

    def shoot_region(self, path, x, y, width, height):
        """The screen's pixels in a rectangle: a window with what is drawn over it (a tip, a menu)."""
        self._import(path, ["-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage"])

    def _import(self, path, what, check=True):
        subprocess.run(["import", "-display", self.display, *what, path], env=self.env, check=check, timeout=20)


class SilentBus:
    """A bus socket that takes every connection and never says a word: a D-Bus bus (or the
    service behind it) that hangs. `address` is what DBUS_SYSTEM_BUS_ADDRESS or
    DBUS_SESSION_BUS_ADDRESS take."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="orvane-silent-")
        path = os.path.join(self.folder, "bus")
        self.address = f"unix:path={path}"
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(64)
        self.server.settimeout(0.2)
        self.held = []
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.hold, daemon=True)
        self.thread.start()

    def hold(self):
        while not self.stopping.is_set():
            try:
                connection, _ = self.server.accept()
            except socket.timeout:
                continue
            self.held.append(connection)

    def connections(self):
        return len(self.held)

    def close(self):
        self.stopping.set()
        self.thread.join(5)
        for connection in self.held:
            connection.close()
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class Modem:
    """A pseudo-terminal that plays the modem's serial port: busy while we hold it open."""

    def __init__(self):
        self.master, slave = pty.openpty()
        self.path = os.ttyname(slave)
        os.close(slave)
        self.held = None

    def dial(self):
        self.held = os.open(self.path, os.O_RDWR | os.O_NOCTTY)

    def hang_up(self):
        if self.held is not None:
            os.close(self.held)
            self.held = None

    def close(self):
        self.hang_up()
        os.close(self.master)


class Program:
    """The real orvane binary with its data folder."""

    def __init__(self, desktop, home, args=(), faketime=None, extra_env=None):
        self.desktop = desktop
        self.home = home
        env = dict(desktop.env, ORVANE_HOME=home, QT_LOGGING_RULES="orvane.*=true")
        env.update(extra_env or {})
        if faketime:
            env.update(LD_PRELOAD=FAKETIME_LIB, FAKETIME=faketime, FAKETIME_DONT_FAKE_MONOTONIC="1",
                       FAKETIME_DONT_RESET="1")
        self.log = open(os.path.join(home, "orvane-stderr.log"), "w")
        self.process = subprocess.Popen([os.environ["ORVANE_BINARY"], *args], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)

    def main_window(self):
        """The main window: the one whose name is its title text."""
        pattern = r"^(S|D|M): \d{2,}:\d\d:\d\d$|^Orvane 2\.02$"
        for window in self.desktop.windows(class_name="orvane"):
            if re.match(pattern, self.desktop.window_name(window)):
                return window
        return None

    def title(self):
        """The title text: the caption of the shown main window, else the tray tip. A hidden
        window's caption is not kept up to date (nothing on a desktop reads it)."""
        shown = self.desktop.windows(class_name="orvane", visible=True)
        window = self.main_window()
        if window in shown:
            return self.desktop.window_name(window)
        return self.tray_tip()

    def tray_tips(self):
        """Every tip the program gave its tray icon, oldest first, as its debug log tells them."""
        with open(self.log.name, errors="replace") as log:
            return [line.split("tray tip: ", 1)[1].rstrip("\n") for line in log if "tray tip: " in line]

    def tray_tip(self):
        """The tip the program last gave its tray icon."""
        tips = self.tray_tips()
        return tips[-1] if tips else ""

    def wait_title(self, pattern, timeout):
        return wait_for(lambda: re.match(pattern, self.title()), timeout,
                        f"a title matching {pattern!r} (last {self.title()!r})")

    def find_window(self, name, timeout=10):
        def visible():
            found = self.desktop.windows(name=f"^{re.escape(name)}$", visible=True)
            return found[0] if found else None
        return wait_for(visible, timeout, f"window {name!r}")

    def wait_exit(self, timeout=15):
        return self.process.wait(timeout)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(5)
        self.log.close()

    def file(self, name):
        path = os.path.join(self.home, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def record(self):
        data = self.file("ORV.DAT")
        return orvane_record.decode(data) if data else None


def today_record(**values):
    """A record set up today, so that start-up asks nothing."""
    now = time.localtime()
    base = dict(BlackBox="ON", EraseMonthly="ON", MonthNumber=now.tm_mon,
                DayDate=time.strftime("%m-%d-%Y", now), WindowLeft=3000, WindowTop=3000,
                OnTop="OFF", AskOnConnect="OFF", ComPort="COM1", SessionLimit=-1, DayLimit=-1,
                MonthLimit=-1, TipTimer=1)
    base.update(values)
    return orvane_record.new_record(**base)


class DesktopTest(unittest.TestCase):
    """Each test gets a fresh desktop and data folder; the program is stopped after it."""

    tray_host = True  # trayer on the display; a class sets False for a bare one
    screen = "1024x768"  # the display's size; a class sets a smaller one to see a window fit

    def setUp(self):
        self.desktop = Desktop(self.tray_host, self.screen)
        self.addCleanup(self.desktop.close)
        self.home = tempfile.mkdtemp(prefix="orvane-e2e-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        # The single-copy lock lives in the runtime folder: one per test, shared by the
        # copies that the test starts.
        self.runtime = tempfile.mkdtemp(prefix="orvane-run-")
        self.addCleanup(shutil.rmtree, self.runtime, ignore_errors=True)
        self.programs = []
        self.addCleanup(self.stop_programs)

    def stop_programs(self):
        if any(p.process.poll() is None for p in self.programs):
            shots = os.environ.get("ORVANE_E2E_SHOTS")
            if shots:
                self.desktop.screenshot(os.path.join(shots, f"{self.id()}.png"))
        for program in self.programs:
            program.stop()

    def modem(self):
        """A modem on a pseudo-terminal, closed after the test. Its connection is confirmed by
        looking up this machine's own name (the installer of a desktop system puts it into
        /etc/hosts); a bare container may not resolve it, and the test is then skipped."""
        try:
            socket.getaddrinfo(socket.gethostname(), None)
        except socket.gaierror:
            self.skipTest("this machine cannot look up its own host name")
        modem = Modem()
        self.addCleanup(modem.close)
        return modem

    def write_record(self, record):
        with open(os.path.join(self.home, "ORV.DAT"), "wb") as f:
            f.write(orvane_record.encode(record))

    def start(self, *args, extra_env=None, **kwargs):
        env = dict(extra_env or {}, XDG_RUNTIME_DIR=self.runtime)
        program = Program(self.desktop, self.home, args, extra_env=env, **kwargs)
        self.programs.append(program)
        return program

    def end_with_sigterm(self, program, timed):
        """SIGTERM ends the program within 2 s, as a desktop's log-out needs: ORV.DAT saved then
        and, when a connection was timed, its black box line written."""
        record = os.path.join(self.home, "ORV.DAT")
        saved_before = os.stat(record).st_mtime_ns
        lines_before = len(self.black_box_lines(program))
        shown = session_seconds(program.tray_tip())
        sent = time.monotonic()
        program.process.send_signal(signal.SIGTERM)
        try:
            code = program.process.wait(10)
        except subprocess.TimeoutExpired:
            raise AssertionError("SIGTERM did not end the program within 10 s") from None
        took = time.monotonic() - sent
        self.assertEqual(code, 0)
        self.assertLessEqual(took, 2.0, f"SIGTERM took {took:.1f} s")
        self.assertGreater(os.stat(record).st_mtime_ns, saved_before, "ORV.DAT not saved at the end")
        lines = self.black_box_lines(program)
        self.assertEqual(len(lines), lines_before + (1 if timed else 0))
        if timed:
            self.assertRegex(lines[-1], ENDED_LINE)
            # Saved between the saves made while timing: the day holds the whole session shown.
            self.assertGreaterEqual(program.record()["DayTime"], shown)

    def black_box_lines(self, program):
        data = program.file("BlackBox.Log") or b""
        return [line for line in data.decode("latin-1").split("\r\n") if line]

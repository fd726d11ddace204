# SPDX-License-Identifier: MIT
"""The real program on a Wayland desktop: a headless weston of the test's own, with and without
a notification-area host on a private session bus. Run through CTest with the system's python3
(python3-dbus)."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from desktop_bus import DesktopBus
from orvane_e2e import stop_process, today_record, wait_for
import orvane_record

# Long enough for the tray icon to be made and registered, and for a late warning to show.
SETTLE_SECONDS = 4


class WaylandDesktop(unittest.TestCase):
    """Each test gets its own compositor, runtime folder and data folder."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="orvane-wayland-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.runtime = os.path.join(self.folder, "runtime")
        self.home = os.path.join(self.folder, "home")
        os.makedirs(self.runtime, mode=0o700)
        os.makedirs(self.home)
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env = dict(env, XDG_RUNTIME_DIR=self.runtime)
        self.weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=wayland-orvane", "--idle-time=0"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop_process, self.weston)
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "wayland-orvane")), 15, "weston's socket")
        with open(os.path.join(self.home, "ORV.DAT"), "wb") as f:
            f.write(orvane_record.encode(today_record()))

    def run_program(self, bus, until=None):
        """Runs the program on the compositor and the bus until `until` holds (or for a while),
        ends it with SIGTERM and gives its exit status and what it wrote on stderr."""
        env = dict(self.env, WAYLAND_DISPLAY="wayland-orvane", QT_QPA_PLATFORM="wayland",
                   ORVANE_HOME=self.home, DBUS_SESSION_BUS_ADDRESS=bus.address,
                   QT_LOGGING_RULES="orvane.*=true")
        with open(os.path.join(self.folder, "stderr.log"), "w+") as log:
            program = subprocess.Popen([os.environ["ORVANE_BINARY"], "/c"], env=env,
                                       stdout=subprocess.DEVNULL, stderr=log)
            self.addCleanup(stop_process, program)
            if until:
                wait_for(until, 15, "the program on the desktop")
            time.sleep(SETTLE_SECONDS)
            self.assertIsNone(program.poll(), "the program ended by itself")
            program.send_signal(signal.SIGTERM)
            status = program.wait(15)
            log.seek(0)
            return status, log.read()

    def assert_only_own_lines(self, stderr):
        # Our own categories log what they do; anything else is Qt warning about something.
        foreign = [line for line in stderr.splitlines() if line and not line.startswith("orvane.")]
        self.assertEqual(foreign, [], stderr)

    def test_tray_host_on_the_bus_shows_the_icon_with_no_warning(self):
        bus = DesktopBus(("watcher",))
        self.addCleanup(bus.close)
        status, stderr = self.run_program(bus, until=bus.items)
        self.assertEqual(status, 0)
        self.assert_only_own_lines(stderr)

    def test_no_tray_host_keeps_the_window_with_no_warning(self):
        bus = DesktopBus(())
        self.addCleanup(bus.close)
        status, stderr = self.run_program(bus)
        self.assertEqual(status, 0)
        self.assert_only_own_lines(stderr)
        self.assertIn("no notification area", stderr)


if __name__ == "__main__":
    unittest.main()

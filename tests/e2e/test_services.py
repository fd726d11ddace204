# SPDX-License-Identifier: MIT
"""The real program beside outside services that never answer: a NetworkManager or a tray watcher
that is stuck (python3-dbusmock's, desktop_bus's, stopped with SIGSTOP), a system or a session bus
that takes the connection and never speaks (SilentBus), no session bus at all, and a lock file
QSettings would wait on.
In each, start-up completes, the tick keeps its pace, and SIGTERM ends the program within 2 s
with its record saved and the black box line of a timed connection written.

Run through CTest with the system's python3 (python3-dbusmock, python3-dbus are Debian's)."""

import json
import os
import signal
import subprocess
import time

from orvane_e2e import DesktopTest, SilentBus, session_seconds, today_record, wait_for
from test_network import FOUND_WITHIN, IDLE, METERED_YES, TYPE_MODEM, MockNetworkManager, session_began
from test_options import CANCEL_BUTTON, OK_BUTTON, OptionsTest

COUNTING = r"^S: 00:00:(0[1-9]|[1-5]\d)$"
# Start-up on a machine whose services answer takes well under this; a D-Bus call that waits
# for its reply is given 25 s.
STARTS_WITHIN = 10


def put_file(path, data):
    with open(path, "wb") as f:
        f.write(data)


class ServicesTest(DesktopTest):
    def status(self):
        """`orvane --status --json` as a terminal asks it: the running copy answers only while its
        event loop runs."""
        env = dict(os.environ, ORVANE_HOME=self.home, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        result = subprocess.run([os.environ["ORVANE_BINARY"], "--status", "--json"], env=env,
                                capture_output=True, text=True, timeout=20)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def assert_live(self, program):
        """The running copy answers on its status socket."""
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, f"orvane-{os.getuid()}.status")),
                 STARTS_WITHIN, "the status socket")
        self.assertTrue(self.status()["running"])

    def assert_tick_keeps_pace(self, program, seconds=4):
        """The session tip moves on by about a second a second."""
        first = session_seconds(program.tray_tip())
        time.sleep(seconds)
        moved = session_seconds(program.tray_tip()) - first
        self.assertGreaterEqual(moved, seconds - 1, f"the tip moved {moved} s in {seconds} s")

    def assert_docked(self):
        """The icon sits in trayer: a right click on it opens the tray menu."""
        self.desktop.tray_icon_click(3)
        menu = wait_for(lambda: self.desktop.windows(class_name="orvane", visible=True), 10, "the tray menu")
        self.desktop.key(menu[-1], "Escape")


class SystemBus(ServicesTest):
    """Metered detection, and the Options window that asks whether it can be offered, with a
    NetworkManager that never answers, and with a system bus that never speaks."""

    STATES = ["NetworkManager never answers", "the system bus never speaks"]

    def system_bus(self, state):
        """The address of a system bus in that state, stopped after the test."""
        if state == "the system bus never speaks":
            bus = SilentBus()
            self.addCleanup(bus.close)
            return bus.address
        nm = self.frozen_network_manager()
        return nm.address

    def frozen_network_manager(self):
        """The mock NetworkManager, disconnected, then stopped: the bus routes each call to it and
        no answer ever comes. Its cleanups run after the programs have been stopped."""
        nm = MockNetworkManager()
        self.addCleanup(nm.close)
        self.addCleanup(self.thaw, nm)
        self.addCleanup(self.stop_programs)
        os.kill(nm.mock.pid, signal.SIGSTOP)
        return nm

    @staticmethod
    def thaw(nm):
        if nm.mock.poll() is None:
            os.kill(nm.mock.pid, signal.SIGCONT)

    def configure(self, detection):
        self.write_record(today_record(AskOnConnect="OFF"))
        with open(os.path.join(self.home, "Orvane.conf"), "w") as conf:
            conf.write(f"[Options]\nDetection={detection}\n")

    def test_metered_detection_starts_and_ends_at_once(self):
        for state in self.STATES:
            with self.subTest(state):
                self.configure("metered")
                program = self.start(extra_env={"DBUS_SYSTEM_BUS_ADDRESS": self.system_bus(state)})
                program.wait_title(IDLE, STARTS_WITHIN)
                self.assert_live(program)
                self.end_with_sigterm(program, timed=False)

    def test_a_networkmanager_that_answers_late_is_heard(self):
        nm = self.frozen_network_manager()
        self.configure("metered")
        program = self.start(extra_env={"DBUS_SYSTEM_BUS_ADDRESS": nm.address})
        program.wait_title(IDLE, STARTS_WITHIN)
        self.assert_live(program)
        self.thaw(nm)
        nm.connect(TYPE_MODEM, METERED_YES)
        wait_for(lambda: session_began(program.tray_tips()), FOUND_WITHIN, "the metered connection counted")
        self.assert_tick_keeps_pace(program)
        self.end_with_sigterm(program, timed=True)

    def test_options_never_holds_the_tick_of_a_serial_port_user(self):
        modem = self.modem()
        for state in self.STATES:
            with self.subTest(state):
                self.configure("serial")
                modem.dial()
                program = self.start(extra_env={"DBUS_SYSTEM_BUS_ADDRESS": self.system_bus(state),
                                                "ORVANE_COM1": modem.path})
                program.wait_title(COUNTING, FOUND_WITHIN)
                self.desktop.tray_icon_click(3)
                menu = wait_for(lambda: self.desktop.windows(class_name="orvane", visible=True), 10,
                                "the tray menu")
                self.desktop.key(menu[-1], "o")
                options = program.find_window("Options", timeout=5)
                self.assert_tick_keeps_pace(program)
                self.desktop.click_twips(options, *CANCEL_BUTTON)
                self.end_with_sigterm(program, timed=True)
                modem.hang_up()


class SessionBus(ServicesTest):
    """A session bus that never speaks, one whose tray watcher never answers, and none at all: the
    icon docks through XEmbed, and no bus is started for the program."""

    def test_a_silent_session_bus_is_left_alone(self):
        bus = SilentBus()
        self.addCleanup(bus.close)
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start("/C", extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
        program.wait_title(COUNTING, STARTS_WITHIN)
        self.assert_live(program)
        self.assert_docked()
        self.assert_tick_keeps_pace(program)
        self.end_with_sigterm(program, timed=True)

    def test_a_tray_watcher_that_never_answers_is_left_alone(self):
        from desktop_bus import DesktopBus
        bus = DesktopBus(services=("watcher",))
        self.addCleanup(bus.close)
        self.addCleanup(os.kill, bus.helper.pid, signal.SIGCONT)
        self.addCleanup(self.stop_programs)
        os.kill(bus.helper.pid, signal.SIGSTOP)
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start("/C", extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address})
        program.wait_title(COUNTING, STARTS_WITHIN)
        self.assert_live(program)
        self.assert_docked()
        self.end_with_sigterm(program, timed=True)

    def test_no_bus_is_started_without_a_session_bus_address(self):
        self.write_record(today_record(AskOnConnect="OFF"))
        self.assertNotIn("DBUS_SESSION_BUS_ADDRESS", self.desktop.env)
        program = self.start("/C")
        program.wait_title(COUNTING, STARTS_WITHIN)
        self.assert_docked()
        self.end_with_sigterm(program, timed=True)
        self.assertEqual(self.buses_started_on_display(), [])

    def buses_started_on_display(self):
        """dbus-launch and dbus-daemon processes started for this test's display (libdbus's
        autolaunch); they are ended, so that none outlives the test."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/comm") as f:
                    name = f.read().strip()
                with open(f"/proc/{pid}/environ", "rb") as f:
                    environment = f.read().split(b"\0")
            except OSError:
                continue
            if name in ("dbus-launch", "dbus-daemon") and \
                    f"DISPLAY={self.desktop.display}".encode() in environment:
                found.append(f"{name} {pid}")
                os.kill(int(pid), signal.SIGTERM)
        return found


class OptionsSave(OptionsTest, ServicesTest):
    """Options' OK writes Orvane.conf at once past what QSettings would stop at, and tells no
    failure that did not happen."""

    # (what stands in the data folder, how it is put there)
    CASES = [
        ("a folder named Orvane.conf.lock", lambda home: os.mkdir(os.path.join(home, "Orvane.conf.lock"))),
        ("a damaged Orvane.conf", lambda home: put_file(os.path.join(home, "Orvane.conf"),
                                                        b"\x00\xff[Options\nDetection=wireless\nBillingDay=31\n")),
    ]

    def test_ok_saves_at_once_and_tells_no_failure(self):
        self.write_record(today_record())
        program = self.start("/C", extra_env=self.env)
        program.wait_title(COUNTING, STARTS_WITHIN)
        for what, put in self.CASES:
            with self.subTest(what):
                put(self.home)
                options = self.open_options(program)
                self.desktop.click_twips(options, *OK_BUTTON)
                # The failure's message box would be called Options too.
                wait_for(lambda: not self.desktop.windows(name="^Options$", visible=True), 5,
                         "Options closed, with no message box")
                self.assertRegex(self.conf().decode(errors="replace"), r"(?m)^BillingDay=1$")
                self.assert_tick_keeps_pace(program, seconds=2)
        self.end_with_sigterm(program, timed=True)

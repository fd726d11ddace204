# SPDX-License-Identifier: MIT
"""What a screen reader finds of the real program through the desktop's accessibility registry
(at-spi2 on a private session bus): the digit rows read as labels with the time they show,
the bars of the Adjust window with their names and the numbers they stand for."""

import json
import os
import re
import subprocess
import unittest

from desktop_bus import DesktopBus
from orvane_e2e import DesktopTest, stop_process, today_record, wait_for

READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tree.py")
ROWS = ["Session", "Day", "Month"]
TIME = r"^(\d\d):(\d\d):(\d\d)$"


def seconds(text):
    match = re.match(TIME, text or "")
    if not match:
        raise AssertionError(f"not a time: {text!r}")
    hours, minutes, secs = map(int, match.groups())
    return hours * 3600 + minutes * 60 + secs


class AccessibilityRegistry:
    """The session bus with the accessibility bus and its registry, as a desktop session starts
    them, with the screen reader switched on."""

    def __init__(self, display_env):
        self.bus = DesktopBus(services=())
        self.env = dict(display_env, DBUS_SESSION_BUS_ADDRESS=self.bus.address)
        self.launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1", "--screen-reader=1"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: self.bus.has_owner("org.a11y.Bus") or self.launcher.poll() is not None, 10,
                     "the accessibility bus")
            if self.launcher.poll() is not None:
                raise AssertionError(f"at-spi-bus-launcher ended with {self.launcher.returncode}")
        except BaseException:
            self.close()
            raise

    def program_env(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.bus.address, "QT_ACCESSIBILITY": "1",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def read(self, *args, listen=0):
        """What the screen reader's side says. The reader is a process of its own, bounded: a
        registry that does not answer fails the test within seconds."""
        try:
            result = subprocess.run(["/usr/bin/python3", READER, "orvane", *args], env=self.env,
                                    capture_output=True, text=True, timeout=20 + listen)
        except subprocess.TimeoutExpired:
            raise AssertionError("the accessibility registry did not answer within 20 s") from None
        if result.returncode != 0:
            raise AssertionError(f"no orvane on the registry: {result.stdout} {result.stderr[-500:]}")
        return json.loads(result.stdout)

    def tree(self):
        """Every element of the program as the screen reader finds it."""
        return self.read()

    def text_changes(self, seconds):
        """[element name, text inserted] of each change of text told for that long."""
        return self.read("--text-changes", str(seconds), listen=seconds)

    def close(self):
        stop_process(self.launcher)
        self.bus.close()


class ScreenReader(DesktopTest):
    def setUp(self):
        super().setUp()
        self.registry = AccessibilityRegistry(self.desktop.env)
        self.addCleanup(self.registry.close)

    def start_read(self, *args):
        return self.start(*args, extra_env=self.registry.program_env())

    def show_main_window(self, program):
        wait_for(program.tray_tip, 15, "the tray icon")
        tray = self.desktop.windows(class_name="trayer", visible=True)[0]
        wait_for(lambda: self.desktop.geometry(tray)[2] >= 16, 10, "the icon docked")
        self.desktop.tray_icon_click(1)
        return wait_for(lambda: program.main_window() in self.desktop.windows(class_name="orvane", visible=True)
                        and program.main_window(), 10, "the main window")

    def rows(self):
        """Each digit row that the reader finds: name to (role, text)."""
        return {e["name"]: (e["role"], e.get("text")) for e in self.registry.tree() if e["name"] in ROWS}

    def test_digit_rows_read_as_labels_with_the_time_they_count(self):
        self.write_record(today_record(DayTime=3723, MonthTime=45296))
        program = self.start_read("/c")
        self.show_main_window(program)

        def counting_rows():
            rows = self.rows()
            return rows if len(rows) == 3 and re.match(TIME, rows["Session"][1] or "") and \
                seconds(rows["Session"][1]) > 0 else None
        first = wait_for(counting_rows, 15, "the three rows, counting")
        self.assertEqual({name: role for name, (role, _) in first.items()}, dict.fromkeys(ROWS, "label"))
        session, day, month = (seconds(first[name][1]) for name in ROWS)
        # The day and month go on from the record by the session's seconds, give or take the
        # tick that may fall between two rows.
        self.assertGreater(session, 0)
        self.assertLessEqual(abs(day - (3723 + session)), 1, first)
        self.assertLessEqual(abs(month - (45296 + session)), 1, first)

        # Each row tells its new time as it changes, once a tick, and no more. A tick that comes
        # late on a loaded machine shows two seconds on.
        told = self.registry.text_changes(3.5)
        for name in ROWS:
            times = [seconds(text) for source, text in told if source == name]
            self.assertIn(len(times), (2, 3, 4), told)
            steps = {later - earlier for earlier, later in zip(times, times[1:])}
            self.assertLessEqual(steps, {1, 2}, told)
        self.assertEqual({source for source, _ in told}, set(ROWS), told)

        # Read again: the time read is the time counted since.
        later = seconds(self.rows()["Session"][1])
        self.assertGreaterEqual(later, session + 3)
        self.assertLessEqual(later, session + 8)

    def test_adjust_bars_read_their_names_and_the_numbers_they_show(self):
        self.write_record(today_record(DayTime=3723, MonthTime=45296))
        program = self.start_read()
        window = self.show_main_window(program)
        self.desktop.click_twips(window, 2660, 435 - 90, 915, 330)  # Adjust
        program.find_window("Timers adjustment")

        # Each bar's name and [number, lowest, highest], in the window's order.
        bars = wait_for(lambda: [[e["name"], e.get("value")] for e in self.registry.tree() if e["role"] == "scroll bar"],
                        10, "the bars")
        expected = []
        for row, (hours, minutes, secs), top in (("Session", (0, 0, 0), 99), ("Day", (1, 2, 3), 23),
                                                  ("Month", (12, 34, 56), 99)):
            expected += [[f"{row} hours", [hours, 0, top]], [f"{row} minutes", [minutes, 0, 59]],
                         [f"{row} seconds", [secs, 0, 59]]]
        self.assertEqual(bars, expected)


if __name__ == "__main__":
    unittest.main()

# SPDX-License-Identifier: MIT
"""End-to-end tests of how the real program waits for a connection: the port's events, the
interface's link messages and NetworkManager's signals bring the monitor's look at once, where a
look every 10 s would take up to 10 s; where the port cannot be watched, the 10-second look goes
on and says so once. Run through CTest (ORVANE_BINARY names the program); InterfaceEvents as root, in a network namespace
of its own, and MeteredEvents with a mock NetworkManager (test_network.py)."""

import os
import re
import statistics
import sys
import time
import unittest

from orvane_e2e import DesktopTest, today_record, wait_for
from test_network import (FIRST_TICK, IDLE, METERED_GUESS_YES, TYPE_MODEM, NetworkDesktopTest,
                          add_veth_pair, enter_private_network, ip)

# Past the first ticks of a connection, so the next connection's first tick shows.
PAST_FIRST_TICKS = r"^S: 00:00:(0[89]|[1-5]\d)$"
# A connection is counted, and its first tip given, the moment the look finds it: the time from
# bringing it up to that tip is the time it took to be noticed.
NOTICED_WITHIN = 1.0
# No round may take longer than this, on a machine as loaded as it may be; three looks every
# 10 s could not all come within it.
NOTICED_AT_WORST = 2.5
NO_EVENTS = "no events from the port COM1"
# Every log line stamped with the monotonic clock's seconds (Qt's "boot" time, the clock that
# Python's time.monotonic() reads), so that a tip's moment is the program's own, not a poll's.
STAMPED = {"QT_MESSAGE_PATTERN": "%{time boot} %{if-category}%{category}: %{endif}%{message}"}
STAMPED_TIP = re.compile(r"^\s*(\d+\.\d+) .*tray tip: (.*)$")


def tip_moments(program):
    """(monotonic seconds, tip) for every tip the program gave its tray icon, oldest first."""
    with open(program.log.name, errors="replace") as log:
        return [(float(m.group(1)), m.group(2)) for m in map(STAMPED_TIP.match, log) if m]


def seconds_of_day(text):
    hours, minutes, seconds = map(int, text.split(":"))
    return hours * 3600 + minutes * 60 + seconds


def timed_each_time(test, program, bring_up, take_away, within, at_worst, rounds=3):
    """Brings a connection up and takes it away `rounds` times, some time after the last look
    each time; each is counted within `at_worst` seconds, their median within `within`, and
    each is logged when it goes."""
    delays = []
    for round_number in range(1, rounds + 1):
        time.sleep(1.5)
        tips_before = len(tip_moments(program))
        started = time.monotonic()
        bring_up()

        def first_tick():
            return next((at for at, tip in tip_moments(program)[tips_before:] if FIRST_TICK.match(tip)), None)
        wait_for(lambda: first_tick() is not None, at_worst + 5, f"connection {round_number} counted")
        delays.append(first_tick() - started)
        program.wait_title(PAST_FIRST_TICKS, 10)
        take_away()
        wait_for(lambda: len(test.black_box_lines(program)) == round_number, 10,
                 f"the line of connection {round_number}")
    print(f"{test.id()}: noticed after " + ", ".join(f"{d:.3f}" for d in delays) + " s", file=sys.stderr)
    test.assertLess(max(delays), at_worst, delays)
    test.assertLess(statistics.median(delays), within, delays)
    return delays


class Waiting(DesktopTest):
    def start_with_modem(self, **env):
        modem = self.modem()
        self.write_record(today_record(AskOnConnect="OFF", ComPort="COM1"))
        program = self.start(extra_env=dict(env, ORVANE_COM1=modem.path, **STAMPED))
        program.wait_title(r"^S: 00:00:00$", 10)
        return modem, program

    def log(self, program):
        with open(os.path.join(program.home, "orvane-stderr.log"), encoding="utf-8",
                  errors="replace") as log:
            return log.read()

    def test_a_port_opened_is_timed_at_once_each_time(self):
        modem, program = self.start_with_modem()
        timed_each_time(self, program, modem.dial, modem.hang_up, NOTICED_WITHIN, NOTICED_AT_WORST)
        self.assertNotIn(NO_EVENTS, self.log(program))

    def test_a_modem_held_for_20_seconds_is_logged_as_20_seconds(self):
        modem, program = self.start_with_modem()
        tips_before = len(tip_moments(program))
        modem.dial()
        dialled = time.monotonic()
        wait_for(lambda: any(FIRST_TICK.match(tip) for _, tip in tip_moments(program)[tips_before:]), 10,
                 "the connection counted")
        # The port is held for 20 s: that is the connection, not a wait for the program.
        time.sleep(max(0.0, 20 - (time.monotonic() - dialled)))
        modem.hang_up()
        wait_for(lambda: self.black_box_lines(program), 10, "the connection's line")

        (line,) = self.black_box_lines(program)
        start, end, minutes, seconds = re.match(
            r"^- \d\d-\d\d-\d{4}   (\d\d:\d\d:\d\d)   (\d\d:\d\d:\d\d)   (\d+) min (\d+) sec\.$", line).groups()
        length = int(minutes) * 60 + int(seconds)
        self.assertTrue(19 <= length <= 21, line)
        between = (seconds_of_day(end) - seconds_of_day(start)) % 86400
        self.assertLessEqual(abs(between - length), 1, line)

    def test_with_every_moment_connected_the_first_tip_still_reads_5_seconds(self):
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start("/C", extra_env=STAMPED)
        wait_for(lambda: tip_moments(program) and tip_moments(program)[-1][1] != "S: 00:00:00", 15,
                 "the first counted tick")
        counted = [tip for _, tip in tip_moments(program) if tip != "S: 00:00:00"]
        self.assertEqual(counted[0], "S: 00:00:05")

    def test_without_events_the_port_is_looked_at_every_10_seconds_and_that_is_said_once(self):
        # A lock folder that is a file cannot be watched, so a lock made there would go unseen.
        not_a_folder = os.path.join(self.home, "not-a-folder")
        with open(not_a_folder, "w"):
            pass
        modem, program = self.start_with_modem(ORVANE_LOCK_DIRS=not_a_folder)
        timed_each_time(self, program, modem.dial, modem.hang_up, 15, 15, rounds=2)
        self.assertEqual(self.log(program).count(NO_EVENTS), 1, self.log(program))


class InterfaceEvents(NetworkDesktopTest):
    """Detection=interface watching v0, one end of a veth pair with an address, up: the
    connection comes and goes with the far end's link, and so with v0's carrier."""

    @classmethod
    def setUpClass(cls):
        enter_private_network()

    def setUp(self):
        super().setUp()
        add_veth_pair(self)
        ip("addr", "add", "10.9.9.1/24", "dev", "v0")
        ip("link", "set", "v0", "up")

    def test_a_link_coming_up_is_timed_at_once_each_time(self):
        self.configure(Detection="interface", Interface="v0")
        program = self.start(extra_env=STAMPED)
        program.wait_title(IDLE, 10)
        timed_each_time(self, program, lambda: ip("link", "set", "v1", "up"),
                        lambda: ip("link", "set", "v1", "down"), NOTICED_WITHIN, NOTICED_AT_WORST)


class MeteredEvents(NetworkDesktopTest):
    """Detection=metered against a mock NetworkManager on a private system bus: a modem's
    connection that comes online is timed as soon as NetworkManager says so."""

    def setUp(self):
        super().setUp()
        self.start_network_manager()

    def test_a_metered_connection_coming_online_is_timed_at_once_each_time(self):
        self.configure(Detection="metered")
        program = self.start(extra_env={"DBUS_SYSTEM_BUS_ADDRESS": self.nm.address, **STAMPED})
        program.wait_title(IDLE, 10)
        timed_each_time(self, program, lambda: self.nm.connect(TYPE_MODEM, METERED_GUESS_YES),
                        self.nm.disconnect, NOTICED_WITHIN, NOTICED_AT_WORST)


if __name__ == "__main__":
    unittest.main()

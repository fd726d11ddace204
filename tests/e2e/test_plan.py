# SPDX-License-Identifier: MIT
"""Plans with the real binary: early warnings at several shares of a limit, each given once in
its period even across a restart, kept in Orvane.plan beside ORV.DAT. Run through CTest with
the system's python3 (python3-dbus, python3-gi), on a private session bus whose notification
server records what the program tells."""

import json
import os
import subprocess

from orvane_e2e import today_record, wait_for
from test_desktop import BusDesktopTest

EARLY = "Orvane: {}% of the day limit"
DAY_WARNING = "You have reached your maximum connect time for today!"


class ThresholdsAcrossARestart(BusDesktopTest):
    def day_seconds(self, program):
        record = program.record()
        return record["DayTime"] if record else -1

    def check(self):
        """`orvane --status --check --format waybar`'s exit status and its bar's level, the first class."""
        env = dict(os.environ, ORVANE_HOME=self.home, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        reply = subprocess.run([os.environ["ORVANE_BINARY"], "--status", "--check", "--format", "waybar"],
                               env=env, capture_output=True, text=True, timeout=20)
        return reply.returncode, json.loads(reply.stdout)["class"][0]

    def summaries(self):
        return [notification["summary"] for notification in self.bus.notifications()]

    def test_each_share_is_told_once_in_its_day_whatever_the_restarts(self):
        # A day limit of 20 s with warnings at 25% (5 s, the first counted tick) and 50% (10 s).
        self.write_record(today_record(AskOnConnect="OFF", DayLimit=20))
        with open(os.path.join(self.home, "Orvane.conf"), "w") as conf:
            conf.write("[Options]\nEarlyWarningPercent=25, 50\n")

        program = self.start_on_bus("/C")
        wait_for(lambda: EARLY.format(50) in self.summaries(), 30, "the warning at 50%")
        # A warning given, no limit reached: what a script and a bar are told, from the copy
        # and, once it has stopped, from the files it left.
        self.assertEqual(self.check(), (1, "warning"))
        self.stop_with_sigterm(program)
        self.assertEqual(self.check(), (1, "warning"))
        self.assertEqual(self.summaries(), [EARLY.format(25), EARLY.format(50)])
        plan = program.file("Orvane.plan").decode()
        self.assertRegex(plan, r"^Orvane plan 1\nfired time day \d{4}-\d\d-\d\d 20 \d+ 25 50\n$")
        stopped_at = self.day_seconds(program)
        self.assertTrue(10 <= stopped_at < 20, stopped_at)

        # Started again the same day: the day goes on from where it stopped, past both shares,
        # up to its limit, and neither share is told again.
        program = self.start_on_bus("/C")
        program.find_window("Warning", timeout=30)
        wait_for(lambda: DAY_WARNING in self.summaries(), 10, "the day's limit told")
        self.stop_with_sigterm(program)
        self.assertEqual(self.summaries(), [EARLY.format(25), EARLY.format(50), DAY_WARNING])

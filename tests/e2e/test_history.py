# SPDX-License-Identifier: MIT
"""End-to-end tests of the history: months kept by the real program as the calendar turns
under faketime, `orvane --report` run on a prepared data folder with no display, and the
report asking the running copy for the connection it is timing.
Run through CTest (ORVANE_BINARY names the program)."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

import orvane_record
from orvane_e2e import FAKETIME_LIB, DesktopTest, today_record, wait_for

NO_MODEM = {"ORVANE_COM1": "/nonexistent/orvane-modem"}  # a port that is always free
MONTHS = {
    "2026-03": "- 03-02-2026   10:00:00   10:05:00   5 min 0 sec.\r\n"
               "- 03-31-2026   23:50:00   00:10:00   20 min 0 sec. *\r\n",
    "2026-04": "- 04-10-2026   08:00:00   09:00:00   60 min 0 sec.\r\n",
    "2026-05": "- 05-05-2026   12:00:00   12:00:30   0 min 30 sec.\r\n",
}


def folder_state(folder):
    """Every name under the folder with its size and modification time."""
    state = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            state[os.path.relpath(path, folder)] = (info.st_size, info.st_mtime_ns)
    return state


def run_report(home, *args, faketime=None, runtime=None):
    """`orvane --report` as a terminal runs it: no display, no session bus; with `runtime`, in
    the runtime folder of a running copy."""
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM")}
    env["ORVANE_HOME"] = home
    if runtime:
        env["XDG_RUNTIME_DIR"] = runtime
    if faketime:
        env.update(LD_PRELOAD=FAKETIME_LIB, FAKETIME=faketime)
    return subprocess.run([os.environ["ORVANE_BINARY"], "--report", *args], env=env,
                          capture_output=True, text=True, timeout=30)


class HistoryKeeping(DesktopTest):
    """Three months turn, with a restart in between; each ended month is kept once."""

    def write(self, name, text, mode="w"):
        with open(os.path.join(self.home, name), mode, newline="") as f:
            f.write(text)

    def read(self, name):
        with open(os.path.join(self.home, name), newline="") as f:
            return f.read()

    def start_month(self, when, month_number):
        program = self.start(faketime=f"@{when}", extra_env=NO_MODEM)
        question = program.find_window("Orvane", timeout=20)
        self.desktop.key(question, "alt+n")
        wait_for(lambda: program.record()["MonthNumber"] == month_number, 15, "the turned month saved")
        return program

    def stop(self, program):
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)

    def test_three_months_are_kept_once_each(self):
        self.write_record(today_record(DayDate="03-31-2026", MonthNumber=3, MonthTime=1500))
        self.write("BlackBox.Log", MONTHS["2026-03"])
        turns = [("2026-04-01 09:00:00", 4, "2026-04"), ("2026-05-01 09:00:00", 5, "2026-05"),
                 ("2026-06-01 09:00:00", 6, None)]
        for when, month_number, lines_of_month in turns:
            program = self.start_month(when, month_number)
            self.stop(program)
            # The same month started again: nothing turns, nothing more is kept.
            again = self.start(faketime=f"@{when[:-8]}10:00:00", extra_env=NO_MODEM)
            again.wait_title(r"^S: 00:00:00$", 15)
            self.stop(again)
            if lines_of_month:
                self.write("BlackBox.Log", MONTHS[lines_of_month], mode="a")

        history = os.path.join(self.home, "history")
        self.assertEqual(sorted(os.listdir(history)), ["2026-03.Log", "2026-04.Log", "2026-05.Log"])
        for month, lines in MONTHS.items():
            self.assertEqual(self.read(os.path.join("history", month + ".Log")), lines)
        self.assertEqual(self.read("OldBBox.Log"), MONTHS["2026-05"])
        self.assertEqual(self.read("BlackBox.Log"), "")

        # While the tray copy runs, the report reads every month once, from the history
        # and the old log alike.
        program = self.start(faketime="@2026-06-02 09:00:00", extra_env=NO_MODEM)
        program.wait_title(r"^S: 00:00:00$", 15)
        report = run_report(self.home, "--by", "month", "--format", "json")
        self.assertEqual(report.returncode, 0, report.stderr)
        periods = [(p["period"], p["seconds"], p["connections"]) for p in json.loads(report.stdout)["periods"]]
        self.assertEqual(periods, [("2026-03", 300 + 600, 2), ("2026-04", 600 + 3600, 2), ("2026-05", 30, 1)])
        self.stop(program)


    def test_a_month_that_cannot_be_kept_is_never_lost(self):
        # A file holds the name history: March waits beside the old log, told once, and April
        # waits in the black box, until the name is free again.
        self.write_record(today_record(DayDate="03-31-2026", MonthNumber=3, MonthTime=1500))
        self.write("BlackBox.Log", MONTHS["2026-03"])
        self.write("OldBBox.Log", "- 02-02-2026   08:00:00   08:01:00   1 min 0 sec.\r\n")
        self.write("history", "not a folder")
        program = self.start_month("2026-04-01 09:00:00", 4)
        program.find_window("Orvane", timeout=10)  # the notice naming history
        self.stop(program)
        self.assertEqual(self.read("OldBBox.Log.pending"), MONTHS["2026-03"])
        self.write("BlackBox.Log", MONTHS["2026-04"], mode="a")

        program = self.start(faketime="@2026-05-01 09:00:00", extra_env=NO_MODEM)
        wait_for(lambda: program.record()["MonthNumber"] == 5, 15, "May's turn saved")
        self.stop(program)
        self.assertEqual(self.read("OldBBox.Log.pending"), MONTHS["2026-03"])
        self.assertEqual(self.read("BlackBox.Log"), MONTHS["2026-04"])

        os.remove(os.path.join(self.home, "history"))
        program = self.start(faketime="@2026-05-02 09:00:00", extra_env=NO_MODEM)
        wait_for(lambda: os.path.exists(os.path.join(self.home, "history", "2026-03.Log")), 15,
                 "March kept at the next start")
        self.stop(program)
        self.assertEqual(self.read(os.path.join("history", "2026-03.Log")), MONTHS["2026-03"])
        self.assertEqual(self.read("OldBBox.Log"), MONTHS["2026-03"])
        self.assertEqual(self.read("BlackBox.Log"), MONTHS["2026-04"])


class RunningCopy(DesktopTest):
    """Billing day 20 and a connection being timed: the report asks the running copy, and its
    months are billing months with their time and the provider's figure together."""

    def put(self, name, text, mode="w"):
        os.makedirs(os.path.join(self.home, "history"), exist_ok=True)
        with open(os.path.join(self.home, name), mode, newline="") as f:
            f.write(text)

    def report(self, *args):
        result = run_report(self.home, *args, "--format", "json", faketime="@2027-01-20 12:00:00",
                            runtime=self.runtime)
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_the_connection_being_timed_and_the_providers_figure_count(self):
        self.write_record(today_record(DayDate="01-20-2027", MonthNumber=1))
        self.put("Orvane.conf", "[Options]\nBillingDay=20\n[Data]\nCount=true\n")
        # 20 December to 19 January: 20 minutes on the 25th, 10 GB as the provider counted it.
        self.put("history/2026-12.Log", "- 12-25-2026   10:00:00   10:20:00   20 min 0 sec.\r\n")
        self.put("history/2026-12.Data", "Orvane data 1\nmonth 2026-12 10000000000 0\n"
                                         "day 2026-12-25 60100000 0\n")
        # The running month, set to the provider's 5 GB this morning.
        self.put("Orvane.data", "Orvane data 1\ncounting-day 2027-01-20\nmonth 2027-01 5000000000 0\n"
                                "day 2027-01-20 100 0\nsession 0 0\nwarned 0 0 0\n")
        program = self.start("/C", faketime="@2027-01-20 11:00:00")

        # No line is written until it ends: what the report shows comes from the copy.
        today = wait_for(lambda: (lambda r: r["total"]["seconds"] >= 3 and r)(self.report("--today")), 20,
                         "the connection being timed in the report")
        self.assertEqual(program.file("BlackBox.Log") or b"", b"")
        self.assertEqual([p["period"] for p in today["periods"]], ["2027-01-20"])
        self.assertEqual(today["total"]["connections"], 1)
        shown = today["total"]["seconds"]
        months = self.report("--by", "month")
        self.assertEqual([(p["period"], p["seconds"], p["connections"], p["received_bytes"])
                          for p in months["periods"][:1]], [("2026-12", 1200, 1, 10000000000)])
        self.assertEqual([p["period"] for p in months["periods"]], ["2026-12", "2027-01"])
        running = months["periods"][1]
        self.assertEqual(running["connections"], 1)
        self.assertGreaterEqual(running["seconds"], shown)
        self.assertGreaterEqual(running["received_bytes"], 5000000000)
        month = self.report("--month")
        self.assertEqual((month["from"], month["to"]), ("2027-01-20", "2027-02-19"))
        self.assertGreaterEqual(month["total"]["received_bytes"], 5000000000)
        last = self.report("--last-month")
        self.assertEqual(last["total"]["received_bytes"], 10000000000)

        # Once it ends, its line tells of it: still one connection.
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        ended = self.report("--today")
        self.assertEqual(ended["total"]["connections"], 1)
        self.assertGreaterEqual(ended["total"]["seconds"], shown)


class Report(unittest.TestCase):
    """`orvane --report` on a prepared data folder: totals, formats, damaged lines, bad
    options, and nothing in the folder made or changed."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="orvane-report-")
        self.addCleanup(shutil.rmtree, self.home, ignore_errors=True)
        os.mkdir(os.path.join(self.home, "history"))
        logs = {
            "history/2026-01.Log": "- 01-31-2026   23:00:00   01:00:00   120 min 0 sec.\r\n",
            "OldBBox.Log": "- 02-14-2026   20:00:00   20:30:00   30 min 0 sec. *\r\n"
                           "- 02-15-2026   20:00:0\r\n",
            "BlackBox.Log": "- 03-01-2026   10:00:00   10:00:45   0 min 45 sec.\r\n",
        }
        for name, text in logs.items():
            with open(os.path.join(self.home, name), "w", newline="") as f:
                f.write(text)
        record = today_record(DayDate="03-01-2026", MonthNumber=3, DayTime=45, MonthTime=45,
                              LastSessionTime=45, DayLimit=3600)
        with open(os.path.join(self.home, "ORV.DAT"), "wb") as f:
            f.write(orvane_record.encode(record))

    def test_formats_agree_and_the_folder_is_left_alone(self):
        before = folder_state(self.home)
        text = run_report(self.home)
        csv = run_report(self.home, "--format", "csv")
        data = run_report(self.home, "--format=json", "--from", "2026-02-01")
        self.assertEqual(folder_state(self.home), before)

        for report in (text, csv, data):
            self.assertEqual(report.returncode, 0, report.stderr)
            self.assertEqual(report.stderr, "orvane: skipped 1 damaged line\n")
        # Without data files the byte columns are there, as zeros.
        self.assertEqual(csv.stdout.splitlines(), [
            "period,seconds,hms,connections,received_bytes,sent_bytes",
            "2026-01-31,3600,01:00:00,1,0,0",
            "2026-02-01,3600,01:00:00,1,0,0",
            "2026-02-14,1800,00:30:00,1,0,0",
            "2026-03-01,45,00:00:45,1,0,0",
        ])
        rows = [line.split() for line in text.stdout.splitlines()]
        self.assertEqual(rows[0], ["Day", "Time", "Connections"])
        self.assertIn(["Total", "02:30:45", "3"], rows)
        self.assertIn(["Day", "00:00:45", "01:00:00"], rows)
        self.assertIn(["Session", "00:00:45", "none"], rows)

        report = json.loads(data.stdout)
        self.assertEqual((report["from"], report["to"], report["by"]), ("2026-02-01", None, "day"))
        self.assertEqual([p["period"] for p in report["periods"]], ["2026-02-01", "2026-02-14", "2026-03-01"])
        self.assertEqual(report["total"], {"seconds": 3600 + 1800 + 45, "connections": 3,
                                           "received_bytes": 0, "sent_bytes": 0})
        self.assertEqual(report["counters"], {"found": True, "session": 45, "day": 45, "month": 45})
        self.assertEqual(report["limits"], {"session": None, "day": 3600, "month": None})
        self.assertEqual(report["damaged_lines"], 1)

    def test_data_files_add_their_bytes(self):
        """Bytes from history/*.Data and Orvane.data join the time: by day from the day
        lines, by month from the month line, the running month over a stale kept copy; the
        text table gains its data column."""
        data = {
            "history/2026-02.Data": "Orvane data 1\nmonth 2026-02 2000000 500000\n"
                                    "day 2026-02-14 2000000 500000\n",
            # kept before the clock was set back: the running month wins
            "history/2026-03.Data": "Orvane data 1\nmonth 2026-03 1 1\nday 2026-03-01 1 1\n",
            "Orvane.data": "Orvane data 1\ncounting-day 2026-03-02\nmonth 2026-03 9000000000 1000000000\n"
                           "day 2026-03-01 3000000000 400000000\nday 2026-03-02 1000 0\n"
                           "session 0 0\nwarned 0 0 0\n",
        }
        for name, text in data.items():
            with open(os.path.join(self.home, name), "w") as f:
                f.write(text)
        before = folder_state(self.home)
        csv = run_report(self.home, "--format", "csv", "--from", "2026-02-01")
        months = run_report(self.home, "--format", "json", "--by", "month")
        text = run_report(self.home, "--by", "month")
        self.assertEqual(folder_state(self.home), before)
        for report in (csv, months, text):
            self.assertEqual(report.returncode, 0, report.stderr)

        self.assertEqual(csv.stdout.splitlines(), [
            "period,seconds,hms,connections,received_bytes,sent_bytes",
            "2026-02-01,3600,01:00:00,1,0,0",
            "2026-02-14,1800,00:30:00,1,2000000,500000",
            "2026-03-01,45,00:00:45,1,3000000000,400000000",
            "2026-03-02,0,00:00:00,0,1000,0",
        ])
        report = json.loads(months.stdout)
        self.assertEqual([(p["period"], p["received_bytes"], p["sent_bytes"]) for p in report["periods"]],
                         [("2026-01", 0, 0), ("2026-02", 2000000, 500000), ("2026-03", 9000000000, 1000000000)])
        self.assertEqual((report["total"]["received_bytes"], report["total"]["sent_bytes"]),
                         (9002000000, 1000500000))
        rows = [line.split() for line in text.stdout.splitlines()]
        self.assertEqual(rows[0], ["Month", "Time", "Connections", "Data"])
        self.assertIn(["2026-01", "01:00:00", "1", "0", "B"], rows)
        self.assertIn(["2026-02", "01:30:00", "2", "2.50", "MB"], rows)
        self.assertIn(["2026-03", "00:00:45", "1", "10.0", "GB"], rows)
        self.assertIn(["Total", "02:30:45", "3", "10.0", "GB"], rows)

    def test_a_missing_folder_reports_nothing_and_is_not_made(self):
        missing = os.path.join(self.home, "never-started")
        report = run_report(missing, "--format", "json")
        self.assertEqual(report.returncode, 0, report.stderr)
        self.assertEqual(json.loads(report.stdout)["periods"], [])
        self.assertFalse(json.loads(report.stdout)["counters"]["found"])
        self.assertFalse(os.path.exists(missing))

    def test_what_cannot_be_read_is_named_and_fails(self):
        """A log, history/, a kept month or ORV.DAT that is there but cannot be read is named and the
        report exits 1, still reporting the rest; one that is missing is no error."""
        cases = [
            ("BlackBox.Log", "folder", "2026-02-14"),
            ("history", "file", "2026-02-14"),
            ("ORV.DAT", "folder", "2026-03-01"),
            ("OldBBox.Log", "missing", "2026-03-01"),
            # Whatever stands at a kept month's name, not only a folder.
            ("history/2026-01.Log", "pipe", "2026-03-01"),
            ("history/2026-01.Log", "link to nothing", "2026-03-01"),
            ("history/2026-02.Data", "pipe", "2026-03-01"),
            ("history/2026-02.Data", "link to nothing", "2026-03-01"),
        ]
        for name, made, still_read in cases:
            with self.subTest(name=name, made=made):
                self.setUp()
                path = os.path.join(self.home, name)
                if os.path.isdir(path):
                    shutil.rmtree(path)
                elif os.path.exists(path):
                    os.remove(path)
                if made == "pipe":
                    os.mkfifo(path)
                elif made == "link to nothing":
                    os.symlink(os.path.join(self.home, "gone"), path)
                elif made == "folder":
                    os.mkdir(path)
                elif made == "file":
                    with open(path, "w") as f:
                        f.write("- 01-31-2026   23:00:00   01:00:00   120 min 0 sec.\r\n")
                report = run_report(self.home, "--format", "csv")
                self.assertIn(still_read, report.stdout)
                if made == "missing":
                    self.assertEqual(report.returncode, 0, report.stderr)
                    self.assertNotIn("cannot read", report.stderr)
                else:
                    self.assertEqual(report.returncode, 1, report.stderr)
                    self.assertIn(f"orvane: cannot read {path}: ", report.stderr)

    def test_named_periods_follow_the_billing_day(self):
        with open(os.path.join(self.home, "Orvane.conf"), "w") as conf:
            conf.write("[Options]\nBillingDay=14\n")
        # (option, from, to, the days with connections in it)
        cases = [
            ("--today", "2026-03-01", "2026-03-01", ["2026-03-01"]),
            ("--month", "2026-02-14", "2026-03-13", ["2026-02-14", "2026-03-01"]),
            ("--last-month", "2026-01-14", "2026-02-13", ["2026-01-31", "2026-02-01"]),
        ]
        for option, first, last, days in cases:
            with self.subTest(option):
                report = run_report(self.home, option, "--format", "json", faketime="@2026-03-01 12:00:00")
                self.assertEqual(report.returncode, 0, report.stderr)
                data = json.loads(report.stdout)
                self.assertEqual((data["from"], data["to"]), (first, last))
                self.assertEqual([p["period"] for p in data["periods"]], days)

    def test_bad_options_exit_2(self):
        cases = [
            ["--by", "year"],
            ["--format", "xml"],
            ["--from", "2026-02-30"],
            ["--to", "01-03-2026"],
            ["--from", "2026-03-01", "--to", "2026-02-01"],
            ["--format"],
            ["--colour", "red"],
            ["extra"],
            ["--month", "--today"],
            ["--last-month", "--from", "2026-01-01"],
        ]
        for args in cases:
            with self.subTest(args=args):
                report = run_report(self.home, *args)
                self.assertEqual(report.returncode, 2)
                self.assertEqual(report.stdout, "")
                self.assertRegex(report.stderr, r"^orvane: .+\nusage: orvane --report ")


if __name__ == "__main__":
    unittest.main()

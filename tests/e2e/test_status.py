# SPDX-License-Identifier: MIT
"""`orvane --status` with the real binary: asked of a running copy over its socket, or read
from ORV.DAT when none runs. Run through CTest (ORVANE_BINARY names the program)."""

import datetime
import json
import os
import queue
import re
import resource
import signal
import socket
import subprocess
import threading
import time

from orvane_e2e import DesktopTest, stop_process, today_record, wait_for

COUNTING = r"^S: 00:00:(0[5-9]|[1-5]\d)$"
HMS = r"(\d{2,}):(\d\d):(\d\d)"
GB = 1000 ** 3
JSON_KEYS = {"source", "running", "session", "day", "month", "sessionLimit", "dayLimit", "monthLimit",
             "timing", "timingSince", "tip", "dayDate", "lastSession", "lastDay", "lastMonth",
             # data, present whether it is counted or not
             "dataCounted", "sessionReceived", "sessionSent", "dayReceived", "daySent", "monthReceived",
             "monthSent", "sessionDataLimit", "dayDataLimit", "monthDataLimit",
             # what the limits leave, -1 where there is none
             "sessionLeft", "dayLeft", "monthLeft", "monthPerDayLeft", "monthProjected", "dataSessionLeft",
             "dataDayLeft", "dataMonthLeft", "dataMonthPerDayLeft", "dataMonthProjected"}


def seconds(text, counter):
    hours, minutes, secs = re.search(rf"^{counter} {HMS} ", text, re.M).groups()
    return int(hours) * 3600 + int(minutes) * 60 + int(secs)


class StatusTest(DesktopTest):
    def status(self, *options):
        env = dict(os.environ, ORVANE_HOME=self.home, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)  # a terminal command needs no display
        return subprocess.run([os.environ["ORVANE_BINARY"], "--status", *options], env=env,
                              capture_output=True, text=True, timeout=20)

    def socket_path(self):
        return os.path.join(self.runtime, f"orvane-{os.getuid()}.status")

    def raw(self, request):
        """Sends bytes as they are and gives what came back before the program closed."""
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
            client.settimeout(10)
            client.connect(self.socket_path())
            client.sendall(request)
            reply = b""
            while chunk := client.recv(4096):
                reply += chunk
            return reply


class LiveCopy(StatusTest):
    def setUp(self):
        super().setUp()
        self.write_record(today_record(AskOnConnect="OFF", SessionLimit=3600, DayTime=4000,
                                       MonthTime=90000))
        self.program = self.start("/c")
        self.program.wait_title(COUNTING, 15)
        wait_for(lambda: os.path.exists(self.socket_path()), 10, "the status socket")

    def test_counters_move_between_two_queries_while_timing(self):
        first = self.status()
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertRegex(first.stdout, rf"^Session {HMS} \(limit 01:00:00\)\nDay {HMS} \(no limit\)\n"
                                       rf"Month {HMS} \(no limit\)\nLeft: session {HMS}\n"
                                       r"Timing since \d\d-\d\d-\d{4} \d\d:\d\d:\d\d\n"
                                       r"Tip shows the session counter\n$")
        # Counting goes on from the saved day and month totals.
        self.assertGreaterEqual(seconds(first.stdout, "Day"), 4005)
        second = wait_for(lambda: (lambda r: r if seconds(r.stdout, "Session") > seconds(first.stdout, "Session")
                                   else None)(self.status()), 10, "a later session count")
        for counter in ("Session", "Day", "Month"):
            self.assertGreater(seconds(second.stdout, counter), seconds(first.stdout, counter), counter)

        reply = self.status("--json")
        self.assertEqual(reply.returncode, 0, reply.stderr)
        self.assertEqual(reply.stdout.count("\n"), 1)
        values = json.loads(reply.stdout)
        self.assertEqual(set(values), JSON_KEYS)
        self.assertEqual((values["source"], values["running"], values["timing"]), ("live", True, True))
        self.assertEqual((values["sessionLimit"], values["dayLimit"], values["monthLimit"]), (3600, -1, -1))
        self.assertEqual(values["sessionLeft"], 3600 - values["session"])
        self.assertEqual((values["dayLeft"], values["monthLeft"], values["monthProjected"]), (-1, -1, -1))
        self.assertGreaterEqual(values["session"], seconds(second.stdout, "Session"))
        # Dates for programs: ISO 8601, the day and the start of the connection being timed.
        today = datetime.date.today().isoformat()
        self.assertEqual(values["dayDate"], today)
        self.assertRegex(values["timingSince"], rf"^{today}T\d\d:\d\d:\d\d$")
        self.assertEqual(values["day"] - values["session"], 4000)  # one connection since start
        self.assertEqual(values["tip"], "session")

    def test_bad_requests_get_an_error_and_counting_goes_on(self):
        before = self.status("--json")
        cases = [
            (b"hello\n", b"error: unknown request"),
            (b"status\x00json\n", b"error: unknown request"),
            (b"x" * 1000, b"error: request too long"),
            (b"status" + b" " * 300 + b"\n", b"error: request too long"),
            (b"", b"error: no request in time"),  # a silent client
        ]
        for request, error in cases:
            with self.subTest(request=request[:20]):
                reply = self.raw(request)
                self.assertTrue(reply.startswith(error) and reply.endswith(b"\n"), reply)
        self.assertIsNone(self.program.process.poll())
        after = self.status("--json")
        self.assertGreater(json.loads(after.stdout)["session"], json.loads(before.stdout)["session"])

    def test_the_socket_goes_with_the_program(self):
        self.assertEqual(os.stat(self.socket_path()).st_mode & 0o077, 0)
        self.program.process.send_signal(signal.SIGTERM)
        self.program.wait_exit()
        self.assertFalse(os.path.exists(self.socket_path()))
        reply = self.status()
        self.assertEqual(reply.returncode, 0, reply.stderr)
        self.assertTrue(reply.stdout.startswith("Orvane is not running; saved totals:\n"), reply.stdout)


class NoCopy(StatusTest):
    def test_saved_totals_are_read_and_nothing_is_written(self):
        self.write_record(today_record(DayTime=4000, MonthTime=90000, LastSessionTime=600, DayLimit=7200))
        record = os.path.join(self.home, "ORV.DAT")
        before = (os.stat(record).st_mtime_ns, sorted(os.listdir(self.home)), sorted(os.listdir(self.runtime)))

        text = self.status()
        self.assertEqual(text.returncode, 0, text.stderr)
        self.assertEqual(text.stdout, "Orvane is not running; saved totals:\n"
                                      "Last session 00:10:00 (no limit)\n"
                                      "Day 01:06:40 (limit 02:00:00)\n"
                                      "Month 25:00:00 (no limit)\n"
                                      "Left: day 00:53:20\n"
                                      "Tip shows the session counter\n")
        values = json.loads(self.status("--json").stdout)
        self.assertEqual(set(values), JSON_KEYS)
        self.assertEqual((values["source"], values["running"], values["day"], values["dayLimit"]),
                         ("saved", False, 4000, 7200))
        self.assertEqual((values["dayDate"], values["timingSince"]), (datetime.date.today().isoformat(), ""))
        after = (os.stat(record).st_mtime_ns, sorted(os.listdir(self.home)), sorted(os.listdir(self.runtime)))
        self.assertEqual(after, before)

    def test_a_socket_left_by_a_killed_copy_counts_as_none_running(self):
        self.write_record(today_record(DayTime=60))
        program = self.start("/c")
        program.wait_title(COUNTING, 15)
        wait_for(lambda: os.path.exists(self.socket_path()), 10, "the status socket")
        program.process.kill()
        program.wait_exit()
        self.assertTrue(os.path.exists(self.socket_path()))
        reply = self.status()
        self.assertEqual(reply.returncode, 0, reply.stderr)
        self.assertTrue(reply.stdout.startswith("Orvane is not running; saved totals:\n"), reply.stdout)

        # The next copy takes the place of the dead one's socket.
        program = self.start("/c")
        program.wait_title(COUNTING, 15)
        wait_for(lambda: self.status().stdout.startswith("Session "), 10, "the new copy's answer")

    def test_no_record_and_bad_options(self):
        reply = self.status()
        self.assertEqual((reply.returncode, reply.stdout), (0, "Orvane is not running and has no saved totals.\n"))
        self.assertEqual(os.listdir(self.home), [])
        for options in (["--xml"], ["--json", "--json"], ["json"], ["--json", "extra"]):
            with self.subTest(options=options):
                reply = self.status(*options)
                self.assertEqual(reply.returncode, 2)
                self.assertEqual(reply.stdout, "")
                self.assertIn("--status", reply.stderr)


class Follower:
    """`orvane --status --follow ...` with its lines read as they come, each with its time."""

    def __init__(self, env, *options):
        self.process = subprocess.Popen([os.environ["ORVANE_BINARY"], "--status", "--follow", *options], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put((time.monotonic(), line))

    def next(self, timeout=10):
        """The next line and when it came; fails the test after `timeout` seconds."""
        return self.lines.get(timeout=timeout)

    def stop(self):
        stop_process(self.process)
        for stream in (self.process.stdout, self.process.stderr):
            stream.close()


NOT_RUNNING_WAYBAR = {"text": "", "tooltip": "Orvane is not running", "class": "idle"}


class Following(StatusTest):
    def env(self):
        env = dict(os.environ, ORVANE_HOME=self.home, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        return env

    def follow(self, *options):
        follower = Follower(self.env(), *options)
        self.addCleanup(follower.stop)
        return follower

    def start_counting(self, **record):
        self.write_record(today_record(AskOnConnect="OFF", **record))
        program = self.start("/c")
        wait_for(lambda: os.path.exists(self.socket_path()), 15, "the status socket")
        return program

    def test_waybar_lines_through_the_limit_and_the_quit(self):
        # A connection's count starts a few seconds back, so its first tick shows 5 s.
        program = self.start_counting(SessionLimit=8)
        once = self.follow("--format", "waybar", "--once")
        again = self.follow("--format", "waybar")
        lines = []
        while not lines or lines[-1][1]["class"][0] != "critical":
            when, line = once.next()
            if lines or json.loads(line)["class"] != "idle":  # the copy may not time yet
                lines.append((when, json.loads(line)))
            self.assertLess(len(lines), 20, lines)
        timing = [values for _, values in lines[:-1]]
        self.assertGreaterEqual(len(timing), 2, lines)
        # The session's limit, the one set, is what the bar tells of: what it leaves, counting down.
        self.assertEqual({tuple(v["class"]) for v in timing}, {("timing", "session", "time")})
        for values in timing:
            self.assertRegex(values["text"], r"^S: 00:00:0[1-8] left$")
            self.assertEqual(set(values), {"text", "tooltip", "class", "percentage"})
            self.assertTrue(values["tooltip"].startswith("Session "), values)
        # One line a tick, each later than the last. The count follows the clock, so a tick that comes
        # late on a loaded machine may show two seconds on; a push left out shows as a gap of two seconds.
        left = [int(values["text"][9:11]) for values in timing]
        self.assertTrue(all(a - b in (1, 2) for a, b in zip(left, left[1:])), left)
        gaps = [b[0] - a[0] for a, b in zip(lines, lines[1:])]
        self.assertTrue(all(0.5 < gap < 1.5 for gap in gaps), gaps)
        # At the limit, or a second past it when that tick came late.
        self.assertIn(lines[-1][1]["text"], ("S: 00:00:00 left", "S: 00:00:01 over"))
        self.assertEqual((lines[-1][1]["class"], lines[-1][1]["percentage"]), (["critical", "session", "time"], 100))

        program.process.send_signal(signal.SIGTERM)
        program.wait_exit()
        _, line = once.next()
        while json.loads(line) != NOT_RUNNING_WAYBAR:  # lines sent before the quit, past the limit
            self.assertEqual(json.loads(line)["class"], ["critical", "session", "time"])
            self.assertRegex(json.loads(line)["text"], r"^S: 00:00:\d\d over$")
            _, line = once.next()
        self.assertEqual(once.process.wait(5), 0)

        # Without --once the follower waits, and takes up the next copy soon after it starts.
        _, line = again.next()
        while json.loads(line) != NOT_RUNNING_WAYBAR:
            _, line = again.next()
        self.start("/c")
        wait_for(lambda: os.path.exists(self.socket_path()), 15, "the next copy's socket")
        started = time.monotonic()
        when, line = again.next(10)
        self.assertLess(when - started, 3)
        self.assertIn(json.loads(line)["class"][0], ("timing", "critical"))
        self.assertIsNone(again.process.poll())

    def test_text_lines_and_a_start_with_no_copy(self):
        follower = self.follow("--format", "text")
        self.assertEqual(follower.next()[1], "Orvane is not running\n")
        self.start_counting(SessionLimit=3600, DayLimit=36000)
        for _ in range(2):
            _, line = follower.next()
            self.assertRegex(line, r"^S: 00:5\d:\d\d left \| timing\n$")

    def test_the_month_data_past_its_limit_is_what_every_bar_shows(self):
        # 10.4 GB of a 10 GB month while the session is far from its hour: the reason for the
        # alarm is the month's data, and each bar says so.
        today = datetime.date.today()
        with open(os.path.join(self.home, "Orvane.conf"), "w") as conf:
            conf.write(f"[Data]\nCount=true\nInterface=lo\nMonthLimit={10 * GB}\n")
        with open(os.path.join(self.home, "Orvane.data"), "w") as data:
            data.write("Orvane data 1\n"
                       f"counting-day {today:%Y-%m-%d}\n"
                       f"month {today:%Y-%m} 9600000000 800000000\n"
                       f"day {today:%Y-%m-%d} 300000000 20000000\n"
                       "session 0 0\nlast-session 0 0\nlast-day 0 0\nlast-month 0 0\nwarned 0 0 1\n")
        self.start_counting(SessionLimit=3600)
        follower = self.follow("--format", "text")
        self.assertEqual(follower.next()[1], "M: 10.4 of 10 GB | critical\n")

        waybar = self.status("--check", "--format", "waybar")
        self.assertEqual(waybar.returncode, 2, waybar.stderr)
        values = json.loads(waybar.stdout)
        self.assertEqual((values["text"], values["class"], values["percentage"]),
                         ("M: 10.4 of 10 GB", ["critical", "month", "data"], 100))
        self.assertIn("\nMonth data 9.60 GB received, 800 MB sent (limit 10.0 GB)\n", values["tooltip"])

        block = json.loads(self.status("--format", "i3bar").stdout)
        self.assertEqual(block, {"full_text": "M: 10.4 of 10 GB", "short_text": "M: 104%", "color": "#FF3030",
                                 "urgent": True})

    def test_a_follower_that_never_reads_does_not_hold_the_copy(self):
        program = self.start_counting()
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as silent:
            silent.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1024)
            silent.connect(self.socket_path())
            silent.sendall(b"follow waybar\n")
            first = json.loads(self.status("--json").stdout)["session"]
            time.sleep(4)
            reply = self.status("--json")
            self.assertEqual(reply.returncode, 0, reply.stderr)
            self.assertGreaterEqual(json.loads(reply.stdout)["session"], first + 3)
            self.assertIsNone(program.process.poll())

    def test_a_follower_that_ends_its_side_still_gets_each_tick(self):
        # As `socat` does: the request, then the end of the sending side, then only reading.
        self.start_counting(SessionLimit=3600)
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as follower:
            follower.settimeout(10)
            follower.connect(self.socket_path())
            follower.sendall(b"follow text\n")
            follower.shutdown(socket.SHUT_WR)
            received = b""
            while received.count(b"\n") < 3:
                bytes_ = follower.recv(4096)
                self.assertTrue(bytes_, f"let go after {received!r}")
                received += bytes_
        # The first may come before the copy times; the later ones are its ticks.
        self.assertRegex(received.decode().splitlines()[2], r"^S: 00:5\d:\d\d left \| timing$")

    def test_out_of_descriptors_the_copy_sleeps_instead_of_spinning(self):
        program = self.start_counting(SessionLimit=3600)
        pid = program.process.pid
        # Two descriptors to spare below the limit, and many more connections waiting than that.
        open_now = {int(fd) for fd in os.listdir(f"/proc/{pid}/fd")}
        limit, spare = 0, 0
        while spare < 2:
            spare += limit not in open_now
            limit += 1
        soft, hard = resource.prlimit(pid, resource.RLIMIT_NOFILE)
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (limit, hard))
        waiting = []
        self.addCleanup(lambda: [each.close() for each in waiting])
        for _ in range(40):
            client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM | socket.SOCK_NONBLOCK)
            waiting.append(client)
            client.connect_ex(self.socket_path())  # past the queue's length, refused: fine

        # Spinning on the queued connections, its main thread would never wait in the kernel.
        def main_thread_state():
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0]

        wait_for(lambda: main_thread_state() == "S", 10, "the copy waiting while out of descriptors")
        for each in waiting:
            each.close()
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (soft, hard))

        def answered():
            reply = self.status("--json")
            return reply if reply.returncode == 0 else None

        reply = wait_for(answered, 15, "an answer once descriptors are free")
        self.assertGreater(json.loads(reply.stdout)["session"], 0)
        self.assertIsNone(program.process.poll())

    def test_check_exit_codes(self):
        program = self.start_counting(SessionLimit=3600)
        below = self.status("--check")
        self.assertEqual(below.returncode, 0, below.stderr)
        self.assertTrue(below.stdout.startswith("Session "), below.stdout)
        program.process.send_signal(signal.SIGTERM)
        program.wait_exit()

        self.start_counting(SessionLimit=2)
        reached = wait_for(lambda: (lambda r: r if r.returncode == 2 else None)(
            self.status("--check", "--format", "waybar")), 15, "the session limit")
        self.assertEqual(json.loads(reached.stdout)["class"], ["critical", "session", "time"])
        # A mistake in the options is neither a level nor the other options' usage error.
        for options in (["--check", "--formt", "json"], ["--check", "--follow"]):
            with self.subTest(options=options):
                mistake = self.status(*options)
                self.assertEqual((mistake.returncode, mistake.stdout), (3, ""))
                self.assertIn("Usage: orvane --status", mistake.stderr)


class CheckNoCopy(StatusTest):
    def test_saved_limits(self):
        for record, code in ((today_record(DayTime=100, DayLimit=7200), 0),
                             (today_record(DayTime=7200, DayLimit=7200), 2)):
            with self.subTest(code=code):
                self.write_record(record)
                reply = self.status("--check")
                self.assertEqual(reply.returncode, code, reply.stderr)
                self.assertTrue(reply.stdout.startswith("Orvane is not running; saved totals:\n"))

    def test_a_copy_that_never_answers(self):
        # Something listens on the socket and never says a word: the client gives up in time.
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as silent:
            silent.bind(self.socket_path())
            silent.listen(4)
            for options, code in (([], 1), (["--check"], 3), (["--format", "waybar"], 1)):
                with self.subTest(options=options):
                    started = time.monotonic()
                    reply = self.status(*options)
                    self.assertLess(time.monotonic() - started, 10)
                    self.assertEqual((reply.returncode, reply.stdout), (code, ""))
                    self.assertIn("did not answer", reply.stderr)

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Crash soak of the real program: several copies, each on its own virtual desktop and data
folder, started with /C again and again and killed with SIGKILL at random moments (now and
then ended with SIGTERM instead, which writes a " *" line). The faked clock of each copy
only moves forward and often starts a few seconds before a midnight or a new month, so
kills land while the day or the month turns. After every run the data folder is checked
(soak_checks.py). See README.md."""

import argparse
import datetime
import os
import random
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import orvane_record  # noqa: E402
import soak_checks  # noqa: E402
from orvane_e2e import FAKETIME_LIB, Desktop, Program, today_record  # noqa: E402

FAULT_KINDS = ("unreadable", "backwards", "lost", "duplicated", "half-written", "ahead",
               "ended by itself", "data unreadable", "data backwards")
KINDS = ("carry on", "before midnight", "before a new month", "next day")
KIND_WEIGHTS = (40, 27, 23, 10)
QUESTION = "Orvane"  # the title of the new month's question
OTHER_BOXES = ("Warning", "Error")
KNOWN_FILES = {"ORV.DAT", soak_checks.CURRENT_LOG, soak_checks.OLD_LOG, soak_checks.HISTORY,
               "Orvane.conf", soak_checks.DATA_FILE, "orvane-stderr.log"}
# Data is counted on loopback, where the soak itself sends this many bytes a second.
DATA_CONF = "[Data]\nCount=true\nInterface=lo\n"
LOOPBACK_BYTES_PER_SECOND = 200_000
LONG_ROUND_SECONDS = (155.0, 172.0)  # around the save after 160 ticks
TERM_WAIT_SECONDS = 20
SPREAD_EDGES = (0.25, 0.5, 1, 2, 3, 4, 10, 150, 165)


@dataclass
class Round:
    number: int
    kind: str
    fake_start: datetime.datetime
    boundary: datetime.datetime  # the midnight or new month aimed at, or None
    seconds: float  # planned time from the start to the signal
    ending: int
    answer_question: bool
    answer_pause: float
    long: bool
    # Filled in by the run.
    signalled_after: float = None
    ran_seconds: float = None
    exit_code: int = None
    killed: bool = False
    question_seen: bool = False
    answered: bool = False
    question_open_at_end: bool = False
    other_box: str = ""

    def fake_at(self, seconds):
        return self.fake_start + datetime.timedelta(seconds=seconds)

    def describe(self):
        end = "SIGKILL" if self.ending == signal.SIGKILL else "SIGTERM"
        at = f"{self.signalled_after:.2f} s" if self.signalled_after is not None else "-"
        text = (f"round {self.number} ({self.kind}{', long' if self.long else ''}): faked start "
                f"{self.fake_start:%Y-%m-%d %H:%M:%S}, {end} after {at}, exit {self.exit_code}")
        if self.question_seen:
            text += ", month question " + ("answered No" if self.answered else "not answered")
            text += ", open at the signal" if self.question_open_at_end else ""
        if self.other_box:
            text += f", box {self.other_box!r}"
        return text


class Tally:
    """Figures shared by the copies."""

    def __init__(self, kills, deadline):
        self.lock = threading.Lock()
        self.kills_left = kills
        self.deadline = deadline
        self.stop = threading.Event()
        self.rounds = []
        self.faults = []  # (copy, kind, text, context)
        self.counts = dict.fromkeys(
            ("question seen", "question answered", "records saved by a killed run",
             "SIGTERM quit", "SIGTERM fatal", "SIGTERM unanswered", "day turns",
             "month turns", "lines seen", "stop lines", "lines retired", "stray files",
             "data counts grown"), 0)

    def take_kill(self):
        with self.lock:
            if self.kills_left <= 0:
                return False
            self.kills_left -= 1
            return True

    def give_back_kill(self):
        with self.lock:
            self.kills_left += 1

    def add(self, name, amount=1):
        with self.lock:
            self.counts[name] += amount

    def time_left(self):
        return self.deadline - time.monotonic()


def has_ended(pid):
    """Whether the child has ended, without reaping it: until it is reaped its pid cannot
    be given to another process, so the timer may still signal it safely."""
    return os.waitid(os.P_PID, pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None


class Ender:
    """Sends a run's signal from a timer thread at the planned moment, so that a slow look
    for windows (xdotool under load) never puts a kill off."""

    def __init__(self, pid, signal_number, began):
        self.pid = pid
        self.signal_number = signal_number
        self.began = began
        self.lock = threading.Lock()
        self.sent = threading.Event()
        self.cancelled = False
        self.after = None  # seconds from the start to the signal
        self.timer = None

    def start(self, delay):
        self.timer = threading.Timer(delay, self.send)
        self.timer.daemon = True
        self.timer.start()

    def send(self):
        with self.lock:
            if self.cancelled or self.sent.is_set():
                return
            if not has_ended(self.pid):
                os.kill(self.pid, self.signal_number)
                self.after = time.monotonic() - self.began
            self.sent.set()

    def cancel(self):
        """Stops the timer; tells whether the signal reached the running program."""
        self.timer.cancel()
        with self.lock:
            self.cancelled = True
        return self.after is not None


def first_of_next_month(day):
    return datetime.datetime(day.year + day.month // 12, day.month % 12 + 1, 1)


class Copy(threading.Thread):
    """One desktop, one data folder, one runtime folder and one forward-moving faked clock."""

    def __init__(self, index, options, tally):
        super().__init__(name=f"copy{index}")
        self.index = index
        self.options = options
        self.tally = tally
        self.rng = random.Random(options.seed * 1000 + index)
        self.erase = "ON" if index % 2 == 0 else "OFF"
        self.home = tempfile.mkdtemp(prefix=f"orvane-soak{index}-")
        self.runtime = tempfile.mkdtemp(prefix=f"orvane-soakrun{index}-")
        self.desktop = None
        self.program = None
        self.ender = None
        self.clock = datetime.datetime.now().replace(microsecond=0)
        self.ledger = soak_checks.LineLedger(self.erase == "ON")
        self.history = []
        self.faulty = False
        share = max(1, options.kills // options.copies)
        self.long_at = set(self.rng.sample(range(1, share + 1), min(options.long_rounds, share)))

    # ---- planning ----------------------------------------------------------------------

    def plan(self, number):
        rng = self.rng
        long = number in self.long_at and self.tally.time_left() > LONG_ROUND_SECONDS[1] + 40
        kind = rng.choices(KINDS, KIND_WEIGHTS)[0]
        if long and kind in ("carry on", "next day"):
            kind = "before midnight"
        earliest = self.clock + datetime.timedelta(seconds=2)
        boundary = None
        if kind == "carry on":
            start = earliest + datetime.timedelta(seconds=rng.randint(0, 90))
        elif kind == "next day":
            day = earliest.date() + datetime.timedelta(days=1)
            start = datetime.datetime.combine(day, datetime.time(rng.randint(6, 21), rng.randint(0, 59),
                                                                 rng.randint(0, 59)))
        else:
            lead = rng.randint(5, 150) if long else rng.randint(1, 4)
            boundary = datetime.datetime.combine(earliest.date() + datetime.timedelta(days=1), datetime.time())
            if kind == "before a new month":
                boundary = first_of_next_month(earliest)
            if boundary - datetime.timedelta(seconds=lead) < earliest:
                boundary = (first_of_next_month(boundary) if kind == "before a new month"
                            else boundary + datetime.timedelta(days=1))
            start = boundary - datetime.timedelta(seconds=lead)

        ending = signal.SIGTERM if rng.random() < self.options.term_share else signal.SIGKILL
        if long:
            seconds = rng.uniform(*LONG_ROUND_SECONDS)
        elif ending == signal.SIGTERM:
            # Mostly once timing has begun, so that the quit writes its line.
            seconds = rng.uniform(0.05, 1.0) if rng.random() < 0.15 else rng.uniform(2.0, 5.0)
        else:
            seconds = rng.uniform(0.05, 0.8) if rng.random() < 0.35 else rng.uniform(0.8, 4.0)
        return Round(number, kind, start, boundary, seconds, ending,
                     answer_question=rng.random() < 0.8, answer_pause=rng.uniform(0.0, 0.6), long=long)

    # ---- running -----------------------------------------------------------------------

    def run(self):
        try:
            self.desktop = Desktop()
            now = self.clock
            settings = today_record(EraseMonthly=self.erase, AskOnConnect="OFF",
                                    MonthNumber=now.month, DayDate=now.strftime("%m-%d-%Y"))
            with open(os.path.join(self.home, "ORV.DAT"), "wb") as f:
                f.write(orvane_record.encode(settings))
            with open(os.path.join(self.home, "Orvane.conf"), "w") as f:
                f.write(DATA_CONF)
            self.soak(settings)
        except Exception as error:  # a broken harness must not pass for a quiet soak
            self.fault("harness", f"{type(error).__name__}: {error}")
        finally:
            self.clean_up()

    def check_data(self, previous):
        """The data counts after a round against the last readable ones; gives the new ones."""
        data = soak_checks.read_file(self.home, soak_checks.DATA_FILE)
        if data is None:
            if previous is not None:
                self.fault("data unreadable", "Orvane.data went missing")
            return previous
        counts, problem = soak_checks.read_data(data)
        if counts is None:
            self.fault("data unreadable", problem)
            return previous
        if previous is not None:
            for kind, text in soak_checks.data_faults(previous, counts):
                self.fault(kind, text)
        if previous is None or counts["day_bytes"] > previous["day_bytes"]:
            self.tally.add("data counts grown")
        return counts

    def soak(self, settings):
        previous = settings
        previous_data = None
        pending_seconds, pending_runs = 0.0, 0
        number = 0
        while not self.tally.stop.is_set():
            if self.tally.time_left() < 30:
                break
            number += 1
            plan = self.plan(number)
            if plan.ending == signal.SIGKILL and not self.tally.take_kill():
                break
            before = soak_checks.read_file(self.home, "ORV.DAT")
            self.play(plan)
            self.tally.rounds.append(plan)
            self.history = (self.history + [plan.describe()])[-4:]
            self.clock = max(self.clock, plan.fake_at(plan.ran_seconds).replace(microsecond=0)
                             + datetime.timedelta(seconds=1))

            after = soak_checks.read_file(self.home, "ORV.DAT")
            if after != before and plan.killed:
                self.tally.add("records saved by a killed run")
            record, problem = soak_checks.read_record(after, settings)
            pending_seconds += plan.ran_seconds
            pending_runs += 1
            if record is None:
                self.fault("unreadable", problem)
            else:
                for kind, text in soak_checks.counter_faults(previous, record, pending_seconds,
                                                             pending_runs):
                    self.fault(kind, text)
                if record["DayDate"] != previous["DayDate"]:
                    self.tally.add("day turns")
                if record["MonthNumber"] != previous["MonthNumber"]:
                    self.tally.add("month turns")
                previous, pending_seconds, pending_runs = record, 0.0, 0
            previous_data = self.check_data(previous_data)

            # The faked clock just after the run: no program of this folder has seen a
            # later month.
            month_reached = soak_checks.month_index(self.clock.year, self.clock.month)
            seen, stopped, retired = len(self.ledger.seen), self.ledger.stopped, len(self.ledger.retired)
            for kind, text in self.ledger.check(soak_checks.read_logs(self.home), month_reached):
                self.fault(kind, text)
            self.tally.add("lines seen", len(self.ledger.seen) - seen)
            self.tally.add("stop lines", self.ledger.stopped - stopped)
            self.tally.add("lines retired", len(self.ledger.retired) - retired)

        strays = sorted(set(os.listdir(self.home)) - KNOWN_FILES)
        if strays:
            self.tally.add("stray files", len(strays))
            print(f"copy {self.index}: files left in the data folder: {', '.join(strays)}", flush=True)

    def play(self, plan):
        """Starts the program, answers or leaves the month question, and ends it at the
        planned moment with the planned signal; waits until it is gone."""
        env = {"XDG_RUNTIME_DIR": self.runtime}
        start_text = "@" + plan.fake_start.strftime("%Y-%m-%d %H:%M:%S")
        began = time.monotonic()
        self.program = Program(self.desktop, self.home, ["/C"], faketime=start_text, extra_env=env)
        process = self.program.process
        self.ender = ender = Ender(process.pid, plan.ending, began)
        ender.start(min(plan.seconds, max(0.05, self.tally.time_left() - 25)))
        answer_at = last_seen = last_key = None
        while not ender.sent.is_set():
            if self.tally.stop.is_set():
                ender.send()
                break
            if has_ended(process.pid):
                break
            for box in self.desktop.windows(name="^(%s)$" % "|".join((QUESTION,) + OTHER_BOXES),
                                            visible=True):
                title = self.desktop.window_name(box)
                if title == QUESTION:
                    last_seen = time.monotonic()
                    if not plan.question_seen:
                        plan.question_seen = True
                        self.tally.add("question seen")
                        answer_at = time.monotonic() + plan.answer_pause
                    if plan.answer_question and time.monotonic() >= answer_at:
                        # Alt+N is No; Escape too, should the first key go astray.
                        self.desktop.key(box, "alt+n" if not plan.answered else "Escape")
                        last_key = time.monotonic()
                        if not plan.answered:
                            plan.answered = True
                            self.tally.add("question answered")
                        answer_at = time.monotonic() + 1.0
                elif title in OTHER_BOXES and plan.other_box != title:
                    plan.other_box = title
                    self.desktop.key(box, "Return")
            ender.sent.wait(0.1)
        # Only a key or the end of the program closes the question, so a look that missed
        # it does not count.
        plan.question_open_at_end = last_seen is not None and (last_key is None or last_seen > last_key)

        ended_by_itself = not ender.cancel()
        plan.signalled_after = ender.after if ender.after is not None else time.monotonic() - began
        if ended_by_itself:
            process.wait(10)
            if plan.ending == signal.SIGKILL:
                self.tally.give_back_kill()
            self.fault("ended by itself", f"exit {process.returncode} after {plan.signalled_after:.2f} s")
        elif plan.ending == signal.SIGKILL:
            plan.killed = True
        else:
            try:
                process.wait(TERM_WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                self.tally.add("SIGTERM unanswered")
                process.send_signal(signal.SIGKILL)
                plan.killed = True
        process.wait(10)
        plan.ran_seconds = time.monotonic() - began
        plan.exit_code = process.returncode
        if plan.ending == signal.SIGTERM and not ended_by_itself:
            self.tally.add("SIGTERM quit" if process.returncode == 0 else "SIGTERM fatal")
        self.program.stop()
        self.program = None
        self.ender = None

    def fault(self, kind, text):
        self.faulty = True
        with self.tally.lock:
            self.tally.faults.append((self.index, kind, text, list(self.history)))

    def clean_up(self):
        if self.ender is not None:
            self.ender.cancel()
        if self.program is not None:
            self.program.stop()
        if self.desktop is not None:
            self.desktop.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        if self.options.keep or self.faulty:
            print(f"copy {self.index}: data folder kept in {self.home}", flush=True)
        else:
            shutil.rmtree(self.home, ignore_errors=True)


# ---- report ------------------------------------------------------------------------------

def spread(values, edges):
    bins = [0] * (len(edges) + 1)
    for value in values:
        bins[sum(value >= edge for edge in edges)] += 1
    names = [f"<{edges[0]}"] + [f"{a}-{b}" for a, b in zip(edges, edges[1:])] + [f">={edges[-1]}"]
    return "  ".join(f"{name}: {count}" for name, count in zip(names, bins) if count)


def report(options, tally, seconds):
    rounds = tally.rounds
    kills = [r for r in rounds if r.killed]
    terms = [r for r in rounds if r.ending == signal.SIGTERM]
    c = tally.counts
    by_kind = {kind: 0 for kind in FAULT_KINDS}
    for _, kind, _, _ in tally.faults:
        by_kind[kind] = by_kind.get(kind, 0) + 1

    print()
    print(f"Orvane crash soak: {options.copies} copies of {options.binary}, seed {options.seed}, "
          f"{seconds:.0f} s")
    if tally.kills_left > 0:
        print(f"  stopped by the time limit ({options.max_seconds} s) with {tally.kills_left} kills to go")
    print(f"  rounds {len(rounds)}: SIGKILL {len(kills)}, SIGTERM {len(terms)} (quit cleanly "
          f"{c['SIGTERM quit']}, killed by it before it is handled {c['SIGTERM fatal']}, "
          f"no answer {c['SIGTERM unanswered']}), long rounds {sum(r.long for r in rounds)}")
    print("  kill moments, seconds after start:  " + spread([r.signalled_after for r in kills], SPREAD_EDGES))
    turning = [r for r in kills if r.boundary is not None]
    offsets = [(r.fake_at(r.signalled_after) - r.boundary).total_seconds() for r in turning]
    print(f"  kills aimed at a turn ({len(turning)}), faked seconds from the midnight or new month:  "
          + spread(offsets, (-3, -2, -1, 0, 1, 2, 3)))
    print(f"  kills with the month question open: {sum(r.question_open_at_end for r in kills)}; "
          f"after the day turned in the run: "
          f"{sum(r.fake_at(r.signalled_after).date() > r.fake_start.date() for r in kills)}; "
          f"after the month turned in the run: "
          f"{sum(r.fake_at(r.signalled_after).month != r.fake_start.month for r in kills)}")
    print(f"  month question seen {c['question seen']}, answered No {c['question answered']}; "
          f"record turns seen: day {c['day turns']}, month {c['month turns']}; "
          f"records saved by a killed run {c['records saved by a killed run']}; "
          f"data counts seen growing {c['data counts grown']}")
    print(f"  black box lines seen {c['lines seen']} (marked * {c['stop lines']}), left the old log "
          f"at a second month turn {c['lines retired']}")
    if c["stray files"]:
        print(f"  files other than the program's left in data folders: {c['stray files']}")
    print()
    print(f"  unreadable records:        {by_kind['unreadable']}")
    print(f"  counters going backwards:  {by_kind['backwards']}")
    print(f"  counters ahead of the run: {by_kind['ahead']}")
    print(f"  lines lost:                {by_kind['lost']}")
    print(f"  lines duplicated:          {by_kind['duplicated']}")
    print(f"  lines half-written:        {by_kind['half-written']}")
    print(f"  runs that ended by themselves: {by_kind['ended by itself']}")
    print(f"  unreadable data files:     {by_kind['data unreadable']}")
    print(f"  data counts going backwards: {by_kind['data backwards']}")
    if by_kind.get("harness", 0):
        print(f"  harness errors:            {by_kind['harness']}")

    shown = tally.faults[:options.show]
    if shown:
        print()
    for copy, kind, text, history in shown:
        print(f"[copy {copy}] {kind}: {text}")
        for line in history:
            print(f"      {line}")
    if len(tally.faults) > len(shown):
        print(f"... and {len(tally.faults) - len(shown)} more")
    return 1 if tally.faults or not rounds else 0


def loopback_traffic(stop):
    """Datagrams to ourselves on loopback, for the programs to count, until the run stops."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as receiver, \
            socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sender:
        receiver.bind(("127.0.0.1", 0))
        receiver.setblocking(False)
        block = b"d" * 10_000
        while not stop.wait(0.05):
            for _ in range(LOOPBACK_BYTES_PER_SECOND // len(block) // 20):
                sender.sendto(block, receiver.getsockname())
            try:
                while receiver.recv(65536):
                    pass
            except BlockingIOError:
                pass


def main():
    here_build = os.path.join(HERE, "..", "..", "build-soak", "orvane")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.environ.get("ORVANE_BINARY", os.path.normpath(here_build)))
    parser.add_argument("--copies", type=int, default=4)
    parser.add_argument("--kills", type=int, default=200, help="SIGKILLs across all copies")
    parser.add_argument("--max-seconds", type=float, default=900)
    parser.add_argument("--long-rounds", type=int, default=1,
                        help="runs per copy long enough for the save after 160 ticks")
    parser.add_argument("--term-share", type=float, default=0.2, help="share of runs ended by SIGTERM")
    parser.add_argument("--seed", type=int, default=int(time.time()) % 100000)
    parser.add_argument("--keep", action="store_true", help="keep every data folder")
    parser.add_argument("--show", type=int, default=40, help="faults printed in full")
    options = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "trayer", "xdotool") if not shutil.which(tool)]
    missing += [path for path in (FAKETIME_LIB, options.binary) if not os.access(path, os.R_OK)]
    if missing:
        print("cannot run the soak, missing: " + ", ".join(missing), file=sys.stderr)
        return 2
    os.environ["ORVANE_BINARY"] = options.binary  # where the harness's Program looks

    began = time.monotonic()
    tally = Tally(options.kills, began + options.max_seconds)

    def stop(signal_number, _frame):
        print(f"signal {signal_number}: stopping after the runs under way", file=sys.stderr, flush=True)
        tally.stop.set()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    threading.Thread(target=loopback_traffic, args=(tally.stop,), daemon=True).start()
    copies = [Copy(index, options, tally) for index in range(options.copies)]
    for copy in copies:
        copy.start()
    for copy in copies:
        while copy.is_alive():
            copy.join(0.5)
    return report(options, tally, time.monotonic() - began)


if __name__ == "__main__":
    sys.exit(main())

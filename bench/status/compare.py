#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What `orvane --status` costs, for two builds side by side, and what followers cost the
running copy.

    python3 bench/status/compare.py OLD_BINARY NEW_BINARY [--runs 200] [--seconds 30] [--followers 8]

OLD_BINARY is the program of the commit to compare with (build it in a scratch folder:
`git worktree add /tmp/old BASE && cmake -S /tmp/old -B /tmp/old/build -G Ninja && cmake --build
/tmp/old/build --target orvane`). For each binary:

- one-shot: CPU time (user + system, from wait4) of `--status` and of `--status --json`,
  with a copy of the same binary running and with none (the saved record is read), the mean
  of --runs calls;
- start-up: from the fork to the status socket appearing, for the copy itself, wall clock
  and the copy's CPU time by then (the schedstat of its threads), the median of --starts
  starts, the two binaries taken in turn so that the machine's load falls on both alike
  (the normal start-up must not get slower);
- follow (NEW_BINARY only): the copy's CPU time over --seconds while timing with no
  follower, and with --followers followers in the waybar form, from the schedstat of all its
  threads; the difference per tick and per follower is what pushing costs.

The copy runs with /C on the offscreen platform, in a temporary data and runtime folder.
"""

import argparse
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
import orvane_record  # noqa: E402


def write_record(home):
    now = time.localtime()
    record = orvane_record.new_record(
        BlackBox="ON", EraseMonthly="ON", MonthNumber=now.tm_mon, DayDate=time.strftime("%m-%d-%Y", now),
        WindowLeft=3000, WindowTop=3000, OnTop="OFF", AskOnConnect="OFF", ComPort="COM1",
        SessionLimit=-1, DayLimit=-1, MonthLimit=-1, TipTimer=1, DayTime=4000, MonthTime=90000)
    with open(os.path.join(home, "ORV.DAT"), "wb") as f:
        f.write(orvane_record.encode(record))


class Folders:
    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="orvane-bench-home-")
        self.runtime = tempfile.mkdtemp(prefix="orvane-bench-run-")
        write_record(self.home)
        self.env = dict(os.environ, ORVANE_HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                        QT_QPA_PLATFORM="offscreen", QT_LOGGING_RULES="orvane.*=false")
        self.env.pop("DISPLAY", None)
        self.socket = os.path.join(self.runtime, f"orvane-{os.getuid()}.status")


def cpu_of_run(arguments, env):
    """User + system seconds of one run, from the kernel's accounting of the child."""
    process = subprocess.Popen(arguments, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode not in (0,):
        raise SystemExit(f"{arguments} exited {process.returncode}")
    return usage.ru_utime + usage.ru_stime


def one_shot(binary, folders, options, runs):
    samples = [cpu_of_run([binary, "--status", *options], folders.env) for _ in range(runs)]
    return statistics.mean(samples) * 1000


def start_copy(binary, folders):
    """The copy, once its socket is there; the wall and CPU seconds it took to get there."""
    started = time.monotonic()
    process = subprocess.Popen([binary, "/C"], env=folders.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    while not os.path.exists(folders.socket):
        if time.monotonic() - started > 30:
            raise SystemExit("the copy never made its socket")
        time.sleep(0.002)
    return process, time.monotonic() - started, copy_cpu_ns(process.pid) / 1e9


def stop(process):
    process.terminate()
    process.wait(10)


def copy_cpu_ns(pid):
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        with open(path) as f:
            total += int(f.read().split()[0])
    return total


def follow_cost(binary, seconds, followers):
    folders = Folders()
    copy, _, _ = start_copy(binary, folders)
    time.sleep(3)  # past the start-up's own work
    results = {}
    for count in (0, followers):
        bars = [subprocess.Popen([binary, "--status", "--follow", "--format", "waybar"], env=folders.env,
                                 stdout=subprocess.DEVNULL) for _ in range(count)]
        time.sleep(2)
        before = copy_cpu_ns(copy.pid)
        time.sleep(seconds)
        results[count] = (copy_cpu_ns(copy.pid) - before) / seconds  # ns per second = per tick
        for bar in bars:
            stop(bar)
    stop(copy)
    return results


def measure(binary, runs):
    folders = Folders()
    figures = {
        "--status, no copy": one_shot(binary, folders, [], runs),
        "--status --json, no copy": one_shot(binary, folders, ["--json"], runs),
    }
    copy, _, _ = start_copy(binary, folders)
    time.sleep(1)
    figures["--status, copy running"] = one_shot(binary, folders, [], runs)
    figures["--status --json, copy running"] = one_shot(binary, folders, ["--json"], runs)
    stop(copy)
    return figures


def start_ups(binaries, count):
    """Median wall and CPU milliseconds to the socket per binary, the binaries in turn."""
    folders = Folders()
    samples = {binary: ([], []) for binary in binaries}
    for _ in range(count):
        for binary in binaries:
            copy, wall, cpu = start_copy(binary, folders)
            samples[binary][0].append(wall * 1000)
            samples[binary][1].append(cpu * 1000)
            stop(copy)
    return {binary: (statistics.median(w), statistics.median(c)) for binary, (w, c) in samples.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--runs", type=int, default=200)
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--followers", type=int, default=8)
    parser.add_argument("--starts", type=int, default=15)
    arguments = parser.parse_args()
    old = measure(arguments.old, arguments.runs)
    new = measure(arguments.new, arguments.runs)
    print(f"{'ms (CPU unless said)':40} {'old':>9} {'new':>9} {'new/old':>8}")
    starts = start_ups([arguments.old, arguments.new], arguments.starts)
    for index, name in enumerate(("start-up to socket, wall (median)", "start-up to socket, CPU (median)")):
        old[name], new[name] = starts[arguments.old][index], starts[arguments.new][index]
    for name in old:
        print(f"{name:40} {old[name]:9.2f} {new[name]:9.2f} {new[name] / old[name]:8.2f}")
    follow = follow_cost(arguments.new, arguments.seconds, arguments.followers)
    idle, busy = follow[0], follow[arguments.followers]
    print(f"copy CPU per tick, timing, no follower:      {idle / 1e3:8.1f} us")
    print(f"copy CPU per tick, timing, {arguments.followers} followers:      {busy / 1e3:8.1f} us")
    print(f"added per follower per tick:                 {(busy - idle) / arguments.followers / 1e3:8.1f} us")


if __name__ == "__main__":
    main()

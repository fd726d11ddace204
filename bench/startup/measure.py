#!/usr/bin/env python3
"""Whole-process figures of Orvane against the bare tray program, on Xvfb with trayer:
start-up until the tray icon is docked, peak memory, CPU while idle and while timing.

    python3 bench/startup/measure.py build/orvane build/bench/startup/bare_tray [--idle-seconds 600]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from orvane_e2e import Desktop, today_record  # noqa: E402
import orvane_record  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def docked_icons(desktop):
    """Number of windows docked in trayer (its icon sockets)."""
    tray = desktop.windows(class_name="trayer", visible=True)[0]
    out = subprocess.run(["xwininfo", "-children", "-id", str(tray)], env=desktop.env,
                         capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "child" in line and line.strip()[0].isdigit():
            return int(line.split()[0])
    return 0


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def peak_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def home_with_record(**values):
    home = tempfile.mkdtemp(prefix="orvane-bench-")
    with open(os.path.join(home, "ORV.DAT"), "wb") as f:
        f.write(orvane_record.encode(today_record(**values)))
    return home


def start_once(desktop, command, env):
    before = docked_icons(desktop)
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while docked_icons(desktop) <= before:
        if time.perf_counter() - start > 30:
            process.kill()
            raise RuntimeError(f"{command[0]}: no tray icon after 30 s")
        time.sleep(0.002)
    elapsed = time.perf_counter() - start
    time.sleep(1.0)
    peak = peak_kib(process.pid)
    process.terminate()
    process.wait(10)
    return elapsed, peak


def start_up(desktop, orvane, bare, runs):
    env = dict(desktop.env, ORVANE_HOME=home_with_record())
    samples = {"orvane": [], "bare": []}
    # Interleaved, so that a busy moment of the machine weighs on both alike.
    for _ in range(runs):
        for name, command in (("orvane", [orvane]), ("bare", [bare])):
            samples[name].append(start_once(desktop, command, env))
    return {name: (statistics.median(s[0] for s in runs_), max(s[1] for s in runs_))
            for name, runs_ in samples.items()}


def cpu_over(desktop, orvane, seconds, args=(), show_window=False):
    env = dict(desktop.env, ORVANE_HOME=home_with_record(AskOnConnect="OFF"))
    process = subprocess.Popen([orvane, *args], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(3)
    if show_window:
        tray = desktop.windows(class_name="trayer", visible=True)[0]
        _, _, width, height = desktop.geometry(tray)
        desktop.click(tray, width - height // 2, height // 2)
        time.sleep(1)
    before = cpu_seconds(process.pid)
    time.sleep(seconds)
    used = cpu_seconds(process.pid) - before
    process.terminate()
    process.wait(10)
    return used


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("orvane")
    parser.add_argument("bare")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--idle-seconds", type=int, default=600)
    parser.add_argument("--tick-seconds", type=int, default=60)
    options = parser.parse_args()

    desktop = Desktop()
    try:
        figures = start_up(desktop, options.orvane, options.bare, options.runs)
        (o_time, o_mem), (b_time, b_mem) = figures["orvane"], figures["bare"]
        print(f"start-up to docked icon, median of {options.runs}: orvane {o_time * 1000:.0f} ms, "
              f"bare {b_time * 1000:.0f} ms, ratio {o_time / b_time:.2f}")
        print(f"peak memory (VmHWM): orvane {o_mem} KiB, bare {b_mem} KiB, ratio {o_mem / b_mem:.2f}")
        for shown in (False, True):
            used = cpu_over(desktop, options.orvane, options.tick_seconds, ["/C"], shown)
            print(f"CPU per tick while timing, window {'shown' if shown else 'hidden'}: "
                  f"{used / options.tick_seconds * 1000:.2f} ms")
        idle = cpu_over(desktop, options.orvane, options.idle_seconds)
        print(f"CPU used in {options.idle_seconds} s idle: {idle * 1000:.0f} ms")
    finally:
        desktop.close()


if __name__ == "__main__":
    main()

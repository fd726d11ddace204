#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Whole-process figures of Orvane against the bare tray program, both on one Xvfb with
trayer, in the same run:

  startup  start-up until the icon is docked, private memory (USS) and peak RSS (VmHWM)
           one second later; alternate runs of the two programs
  idle     CPU and wakeups of copies waiting for a modem, side by side with a bare tray
           program: a quiet port, a port another process opens and closes once a second,
           two copies (as two users) watching one port, a copy waiting on a network
           interface and one waiting on a metered connection
  timing   CPU per tick and wakeups while a connection found by the port probe is timed,
           window hidden, then shown; with no, 100 and 2,000 extra idle processes

    python3 bench/startup/measure.py ORVANE BARE_TRAY [--scenario idle] [--json FILE]

dockwatch is looked for beside BARE_TRAY unless --dockwatch names it. bench/README.md says
what each figure includes and what it leaves out.
"""

import argparse
import contextlib
import datetime
import json
import os
import platform
import queue
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from orvane_e2e import Desktop, Modem, today_record  # noqa: E402
import orvane_record  # noqa: E402
from crowd import Crowd, kill_all, leave_on_signals  # noqa: E402

SCENARIOS = ("startup", "idle", "timing")
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# Helper processes outlive a measure.py killed with SIGKILL by at most this long.
HELPER_LIFETIME_S = 3600
HOLDERS = {"measure.py": "measure.py", "late": "a later process"}
IDLE_COPIES = ("quiet", "churn", "two copies, A", "two copies, B", "interface", "metered")
# What each idle copy waits on, as Orvane.conf's [Options] choose it (none: the serial port).
IDLE_SOURCES = {"interface": {"Detection": "interface", "Interface": "ppp0"},
                "metered": {"Detection": "metered"}}
# Idle goals: CPU against the bare tray program's over the same window, and wakeups.
IDLE_CPU_RATIO_GOAL = 3.0
IDLE_WAKEUPS_GOAL = 1.0
TICK_GOALS_MS = {"hidden": 0.3, "shown": 0.6}
# The main window's name: a counter, or the program's name while it is shown.
MAIN_TITLE = re.compile(r"^([SDM]: \d\d:\d\d:\d\d|Orvane \d+\.\d+)$")


# ---------------------------------------------------------------------------- /proc

def thread_counters(pid):
    """{thread id: (ns on CPU, voluntary context switches)} of every live thread."""
    counters = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                cpu_ns = int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                switches = next(int(line.split()[1]) for line in f
                                if line.startswith("voluntary_ctxt_switches:"))
        except (FileNotFoundError, ProcessLookupError):
            continue  # the thread ended while we read
        counters[int(tid)] = (cpu_ns, switches)
    return counters


def stat_cpu_ms(pid):
    """utime + stime, which keep the time of ended threads, in clock ticks: a cross-check."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 / CLOCK_TICKS


@dataclass
class Snapshot:
    at_ns: int
    threads: dict
    stat_ms: float

    @classmethod
    def take(cls, pid):
        return cls(time.monotonic_ns(), thread_counters(pid), stat_cpu_ms(pid))


def interval(before, after):
    """CPU and wakeups between two snapshots. A thread that started in between counts from
    zero; one that ended in between is lost from its last snapshot on, and is counted."""
    cpu_ns = wakeups = 0
    for tid, (cpu, switches) in after.threads.items():
        old_cpu, old_switches = before.threads.get(tid, (0, 0))
        cpu_ns += cpu - old_cpu
        wakeups += switches - old_switches
    return {"seconds": (after.at_ns - before.at_ns) / 1e9, "cpu_ms": cpu_ns / 1e6, "wakeups": wakeups,
            "stat_cpu_ms": after.stat_ms - before.stat_ms,
            "threads_ended": len(before.threads.keys() - after.threads.keys()),
            "threads_started": len(after.threads.keys() - before.threads.keys())}


def memory_kib(pid):
    """Private memory (USS), its written part, and the peak resident set (VmHWM), in KiB."""
    with open(f"/proc/{pid}/smaps_rollup") as f:
        rollup = {line.split(":")[0]: int(line.split()[1]) for line in f if line.endswith("kB\n")}
    with open(f"/proc/{pid}/status") as f:
        hwm = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
    return {"uss_kib": rollup["Private_Clean"] + rollup["Private_Dirty"],
            "private_dirty_kib": rollup["Private_Dirty"], "hwm_kib": hwm}


def process_count(below=None):
    """Processes on the machine, or those the port probe's walk of /proc (in the order of
    their ids) passes before it reaches the holder's id."""
    return sum(1 for name in os.listdir("/proc") if name.isdigit() and (below is None or int(name) < below))


def sample(processes, seconds, step):
    """Per-step samples of each named process over the same window of time."""
    samples = {name: [] for name in processes}
    last = {name: Snapshot.take(p.pid) for name, p in processes.items()}
    start = time.monotonic()
    for k in range(1, round(seconds / step) + 1):
        time.sleep(max(0.0, start + k * step - time.monotonic()))
        # Others share the machine, and the port probe's cost grows with their processes.
        machine = process_count()
        for name, process in processes.items():
            if process.poll() is not None:
                states = ", ".join(f"{n} {p.pid}: {'running' if p.poll() is None else p.returncode}"
                                   for n, p in processes.items())
                raise RuntimeError(f"{name} ended during the measurement ({states})")
            now = Snapshot.take(process.pid)
            samples[name].append(dict(interval(last[name], now), processes=machine))
            last[name] = now
    return samples


# ------------------------------------------------------------------- the X display

@dataclass
class Docking:
    window: int
    at_ns: int
    pid: int


class DockWatch:
    """dockwatch's report of each icon window that the tray host takes in, read as it comes."""

    def __init__(self, binary, env):
        self.process = subprocess.Popen([binary], env=env, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError(f"{binary} did not start")
        self.dockings = queue.Queue()
        self.unclaimed = []  # other processes' icons, for their own wait
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            window, at_ns, pid = map(int, line.split())
            self.dockings.put(Docking(window, at_ns, pid))

    def wait(self, pid, since_ns, timeout=30):
        """The docking of pid's icon after since_ns. A window that does not name its process
        is taken for the one asked about: measure.py starts one program at a time."""
        def ours(docking):
            return docking.at_ns >= since_ns and docking.pid in (pid, 0)
        deadline = time.monotonic() + timeout
        for docking in self.unclaimed:
            if ours(docking):
                self.unclaimed.remove(docking)
                return docking
        while True:
            try:
                docking = self.dockings.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise RuntimeError(f"process {pid}: no icon docked after {timeout} s") from None
            if ours(docking):
                return docking
            self.unclaimed.append(docking)

    def close(self):
        stop(self.process)
        self.reader.join(5)
        self.process.stdout.close()


def main_window_shown(desktop):
    """Whether Orvane's main window (the one named by its title; the icon is not) is on screen."""
    return any(MAIN_TITLE.match(desktop.window_name(window))
               for window in desktop.windows(class_name="^orvane$", visible=True))


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while not predicate():
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.25)


def wait_ticking(pid, timeout=40, seconds=5):
    """Until the program has woken in each of `seconds` seconds in a row: it then ticks once
    a second, which a program waiting for a modem (one look every 10 s) does not."""
    deadline = time.monotonic() + timeout
    last, streak = Snapshot.take(pid), 0
    while streak < seconds:
        if time.monotonic() > deadline:
            raise RuntimeError(f"process {pid} did not start ticking within {timeout} s")
        time.sleep(1)
        now = Snapshot.take(pid)
        streak = streak + 1 if interval(last, now)["wakeups"] > 0 else 0
        last = now


def timed_seconds(home):
    """The length of the connection in the black box line that the program wrote as it quit."""
    with open(os.path.join(home, "BlackBox.Log"), encoding="latin-1") as f:
        lines = [line for line in f.read().split("\r\n") if line]
    match = re.search(r"(\d+) min (\d+) sec\.", lines[-1]) if lines else None
    if not match:
        raise RuntimeError(f"no connection in the black box of {home}")
    return int(match[1]) * 60 + int(match[2])


def show_main_window(desktop, icon):
    """A left click on the icon, as a user brings the window up; the pointer then leaves the
    icon so that no tooltip stays up."""
    _, _, width, height = desktop.geometry(icon)
    desktop.click(icon, width // 2, height // 2)
    desktop.xdotool("mousemove", 0, 767)
    wait_until(lambda: main_window_shown(desktop), 10, "the main window shown")


# ------------------------------------------------------------------------ programs

@dataclass
class Launched:
    process: subprocess.Popen
    window: int
    startup_ms: float


def launch(watch, command, env):
    """Starts a program and waits until its icon is docked."""
    start_ns = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        docking = watch.wait(process.pid, start_ns)
    except BaseException:
        stop(process)
        raise
    return Launched(process, docking.window, (docking.at_ns - start_ns) / 1e6)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Programs:
    """The two programs under test, each copy of Orvane with a data folder and a runtime
    folder of its own (the single-copy lock lives there); stops every copy it started."""

    def __init__(self, options, desktop, watch, folder):
        self.orvane, self.bare = options.orvane, options.bare
        self.desktop, self.watch, self.folder = desktop, watch, folder
        self.running = []

    def folder_for(self, kind):
        return tempfile.mkdtemp(prefix=kind + "-", dir=self.folder)

    def orvane_env(self, device, options=None):
        home = self.folder_for("home")
        with open(os.path.join(home, "ORV.DAT"), "wb") as f:
            f.write(orvane_record.encode(today_record(AskOnConnect="OFF", ComPort="COM1")))
        if options:
            with open(os.path.join(home, "Orvane.conf"), "w") as conf:
                conf.write("[Options]\n" + "".join(f"{key}={value}\n" for key, value in options.items()))
        return dict(self.desktop.env, ORVANE_HOME=home, XDG_RUNTIME_DIR=self.folder_for("run"),
                    ORVANE_COM1=device)

    def bare_env(self):
        return dict(self.desktop.env, XDG_RUNTIME_DIR=self.folder_for("run"))

    def start_orvane(self, env):
        return self.track(launch(self.watch, [self.orvane], env))

    def start_bare(self, env=None, arguments=()):
        return self.track(launch(self.watch, [self.bare, *arguments], env or self.bare_env()))

    def track(self, launched):
        self.running.append(launched.process)
        return launched

    def stop_all(self):
        while self.running:
            stop(self.running.pop())


class Helpers:
    """Processes that play the rest of the machine: stopped by their own ids, never by name."""

    def __init__(self):
        self.processes = []
        self.crowds = []

    def adopt(self, process):
        self.processes.append(process)

    def start(self, command, **kwargs):
        process = subprocess.Popen(command, stdin=kwargs.pop("stdin", subprocess.DEVNULL),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def crowd(self, size, folder):
        self.crowds.append(Crowd(size, folder))

    def port_churner(self, device):
        """Opens and closes the device once a second, as a program that looks for a modem."""
        loop = ("import os, sys, time\n"
                "while True:\n"
                "    os.close(os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK))\n"
                "    time.sleep(1)\n")
        return self.start([sys.executable, "-c", loop, device])

    def late_holder(self, device):
        """A process that holds the port open, as a dialler does."""
        port = os.open(device, os.O_RDWR | os.O_NOCTTY)
        try:
            return self.start(["sleep", str(HELPER_LIFETIME_S)], stdin=port)
        finally:
            os.close(port)

    def stop_all(self):
        kill_all(self.processes)
        while self.crowds:
            self.crowds.pop().close()


# ----------------------------------------------------------------------- scenarios

def run_startup(options, programs, helpers):
    """Alternate runs, each program first in every other round, so that a busy moment of the
    machine or a warm cache weighs on both alike. A bare tray program runs alongside all the
    while, as other Qt programs do on a desktop: the pages of Qt's libraries are then shared,
    whether or not something else on the machine maps them, and USS is what each program
    adds."""
    helpers.adopt(launch(programs.watch, [options.bare], programs.bare_env()).process)
    modem = Modem()
    try:
        orvane_env = programs.orvane_env(modem.path)
        bare_env = programs.bare_env()
        runs = {"orvane": [], "bare": []}
        for round_ in range(options.runs):
            order = ["orvane", "bare"] if round_ % 2 == 0 else ["bare", "orvane"]
            for name in order:
                launched = (programs.start_orvane(orvane_env) if name == "orvane"
                            else programs.start_bare(bare_env))
                time.sleep(1.0)
                runs[name].append(dict(startup_ms=launched.startup_ms, **memory_kib(launched.process.pid)))
                programs.stop_all()
        return runs
    finally:
        modem.close()


def run_idle(options, programs, helpers):
    """All variants at once, each on its own pseudo-terminal, with one bare tray program."""
    modems = [Modem() for _ in range(3)]
    try:
        quiet = options.quiet_device or modems[0].path
        churned, shared = modems[1].path, modems[2].path
        helpers.port_churner(churned)
        devices = dict(zip(IDLE_COPIES, (quiet, churned, shared, shared, quiet, quiet)))
        copies = {name: programs.start_orvane(programs.orvane_env(device, IDLE_SOURCES.get(name))).process
                  for name, device in devices.items()}
        copies["bare"] = programs.start_bare().process
        time.sleep(options.settle_seconds)
        samples = sample(copies, options.idle_seconds, options.idle_step)
        programs.stop_all()
        helpers.stop_all()
        return {"devices": devices, "samples": samples}
    finally:
        for modem in modems:
            modem.close()


def run_timing_case(options, programs, helpers, holder):
    """One connection timed, window hidden then shown, a bare tray program alongside."""
    modem = Modem()
    try:
        if holder == "measure.py":
            modem.dial()
            holder_pid = os.getpid()
        else:
            holder_pid = helpers.late_holder(modem.path).pid
        env = programs.orvane_env(modem.path)
        orvane = programs.start_orvane(env)
        bare = programs.start_bare()
        # The floor under a tick: a wakeup a second that gives the icon a new tip, no more.
        floor = programs.start_bare(arguments=["--tick-tip"])
        # The monitor looks every 10 s; the lookup of our own name then confirms.
        wait_ticking(orvane.process.pid)
        pair = {"orvane": orvane.process, "bare": bare.process, "floor": floor.process}
        time.sleep(options.settle_seconds)
        hidden = sample(pair, options.tick_seconds, options.tick_step)
        show_main_window(programs.desktop, orvane.window)
        time.sleep(options.settle_seconds)
        shown = sample(pair, options.tick_seconds, options.tick_step)
        processes = {"processes": process_count(), "before_holder": process_count(below=holder_pid)}
        programs.stop_all()
        # The proof that every sample was taken while a connection was being timed.
        timed = timed_seconds(env["ORVANE_HOME"])
        measured = sum(s["seconds"] for s in hidden["orvane"] + shown["orvane"])
        if timed < measured:
            raise RuntimeError(f"the connection was timed for {timed} s, the samples took {measured:.0f} s")
        return {"hidden": hidden, "shown": shown, "timed_seconds": timed, **processes}
    finally:
        modem.close()


def run_timing(options, programs, helpers, folder):
    results = []
    for size in options.crowds:
        try:
            helpers.crowd(size, folder)
            for holder in options.holders:
                case = run_timing_case(options, programs, helpers, holder)
                results.append(dict(crowd=size, holder=holder, **case))
        finally:
            programs.stop_all()
            helpers.stop_all()
    return results


# ------------------------------------------------------------------------- figures

def spread(values):
    values = list(values)
    return {"min": min(values), "median": statistics.median(values), "max": max(values), "n": len(values)}


def per_10_minutes(s):
    return s["cpu_ms"] * 600 / s["seconds"]


def per_minute(s):
    return s["wakeups"] * 60 / s["seconds"]


def per_tick(s):
    # One tick a second.
    return s["cpu_ms"] / s["seconds"]


def row(figure, orvane, bare, digits, ratio=False, goal="", samples=()):
    """A table row: min / median / max of each program's values, and the number of processes
    on the machine while the samples were taken."""
    o, b = spread(orvane), spread(bare)

    def text(s):
        return " / ".join(f"{s[k]:,.{digits}f}" for k in ("min", "median", "max"))
    quotient = f"{o['median'] / b['median']:.2f}" if ratio else ""
    counts = [s["processes"] for s in samples]
    machine = f"{min(counts):,}–{max(counts):,}" if counts else ""
    return f"| {figure} | {o['n']} | {text(o)} | {text(b)} | {quotient} | {goal} | {machine} |"


def startup_rows(runs):
    def values(name, key):
        return [r[key] for r in runs[name]]
    return [row(label, values("orvane", key), values("bare", key), 0, True, goal)
            for label, key, goal in (
                ("start-up until the icon is docked, ms", "startup_ms", "at most 1.1 × bare"),
                ("private memory (USS) 1 s after docking, KiB", "uss_kib", "at most 1.15 × bare"),
                ("peak RSS (VmHWM) 1 s after docking, KiB", "hwm_kib", ""))]


def idle_rows(idle, step):
    samples = idle["samples"]
    rows = []
    for name in IDLE_COPIES:
        rows.append(row(f"idle, {name}: CPU, ms per 10 min (per-{step} s samples)",
                        map(per_10_minutes, samples[name]), map(per_10_minutes, samples["bare"]), 1,
                        goal=f"at most {IDLE_CPU_RATIO_GOAL:g} × bare", samples=samples[name]))
        rows.append(row(f"idle, {name}: wakeups per minute", map(per_minute, samples[name]),
                        map(per_minute, samples["bare"]), 1, goal=f"at most {IDLE_WAKEUPS_GOAL:g}",
                        samples=samples[name]))
    return rows


def timing_label(case, window):
    return (f"timing, window {window}, +{case['crowd']:,} processes, port held by "
            f"{HOLDERS[case['holder']]}")


def timing_rows(timing, step):
    rows = []
    for case in timing:
        for window in ("hidden", "shown"):
            o, b = case[window]["orvane"], case[window]["bare"]
            label = timing_label(case, window)
            rows.append(row(f"{label}: CPU per tick, ms (per-{step} s samples)", map(per_tick, o),
                            map(per_tick, b), 3, goal=f"under {TICK_GOALS_MS[window]}", samples=o))
            rows.append(row(f"{label}: wakeups per minute", map(per_minute, o), map(per_minute, b), 1,
                            samples=o))
    return rows


def startup_checks(runs):
    lines = []
    for key, goal, what in (("startup_ms", 1.1, "start-up"), ("uss_kib", 1.15, "USS")):
        ratio = (statistics.median(r[key] for r in runs["orvane"]) /
                 statistics.median(r[key] for r in runs["bare"]))
        lines.append(f"{what}: {ratio:.2f} × bare, medians (goal at most {goal}): {verdict(ratio <= goal)}")
    return lines


def whole_window(samples):
    """CPU per 10 minutes over the whole window, from the threads and from /proc/PID/stat."""
    seconds = sum(s["seconds"] for s in samples)
    return (sum(s["cpu_ms"] for s in samples) * 600 / seconds,
            sum(s["stat_cpu_ms"] for s in samples) * 600 / seconds)


def idle_checks(idle):
    lines = []
    bare_cpu, _ = whole_window(idle["samples"]["bare"])
    for name, samples in idle["samples"].items():
        cpu, stat = whole_window(samples)
        wakeups = spread(map(per_minute, samples))
        judged = name != "bare"
        ratio = cpu / bare_cpu if bare_cpu else float("inf")
        cpu_goal = (f", {ratio:.2f} × bare (goal at most {IDLE_CPU_RATIO_GOAL:g}: "
                    f"{verdict(ratio <= IDLE_CPU_RATIO_GOAL)})") if judged else ""
        # Over the whole window: a look every few minutes falls in one sample of several.
        per_minute_all = sum(s["wakeups"] for s in samples) * 60 / sum(s["seconds"] for s in samples)
        wakeup_goal = (f", {per_minute_all:.2f} over the whole window (goal at most {IDLE_WAKEUPS_GOAL:g}: "
                       f"{verdict(per_minute_all <= IDLE_WAKEUPS_GOAL)})" if judged else "")
        ended = sum(s["threads_ended"] for s in samples)
        lines.append(f"idle, {name}: {cpu:.1f} ms per 10 min over the whole window{cpu_goal}, "
                     f"/proc/PID/stat {stat:.0f} ms; wakeups per minute median {wakeups['median']:.1f}, "
                     f"max {wakeups['max']:.1f}{wakeup_goal}; threads ended: {ended}")
    return lines


def timing_checks(timing):
    lines = []
    median = {}
    for case in timing:
        for window in ("hidden", "shown"):
            samples = case[window]["orvane"]
            tick = median[case["crowd"], case["holder"], window] = spread(map(per_tick, samples))["median"]
            goal = TICK_GOALS_MS[window]
            ended = sum(s["threads_ended"] for s in samples)
            lines.append(f"{timing_label(case, window)} ({case['processes']:,} processes on the machine, "
                         f"{case['before_holder']:,} of them before the holder in /proc): "
                         f"{tick:.3f} ms per tick, median (goal under {goal}: {verdict(tick < goal)}); "
                         f"threads ended: {ended}")
            if "floor" in case[window]:
                floor = spread(map(per_tick, case[window]["floor"]))["median"]
                lines.append(f"{timing_label(case, window)}: the floor, a bare tray program giving its "
                             f"icon a new tip each second, {floor:.3f} ms per tick, median; Orvane "
                             f"{tick - floor:+.3f} ms above it")
    crowds = sorted({case["crowd"] for case in timing})
    for (crowd, holder, window), tick in median.items():
        if crowd != crowds[0]:
            base = median[crowds[0], holder, window]
            lines.append(f"window {window}, port held by {HOLDERS[holder]}: +{crowd:,} processes cost "
                         f"{tick / base:.2f} × the ticks with +{crowds[0]:,}")
    return lines


def checks(results):
    """The goals, read from the figures: medians of the runs or samples, except idle CPU,
    which is judged over the whole window."""
    lines = []
    if "startup" in results:
        lines += startup_checks(results["startup"])
    if "idle" in results:
        lines += idle_checks(results["idle"])
    if "timing" in results:
        lines += timing_checks(results["timing"])
    return lines


def verdict(met):
    return "met" if met else "NOT met"


def machine():
    def lscpu(field):
        out = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
        return next((line.split(":", 1)[1].strip() for line in out.splitlines()
                     if line.startswith(field + ":")), "?")
    with open("/proc/meminfo") as f:
        mem_kib = int(f.readline().split()[1])
    with open("/proc/cpuinfo") as f:
        virtual = " hypervisor" in f.read()
    return {"model": lscpu("Model name"), "cpus": lscpu("CPU(s)"), "ram_gib": round(mem_kib / 2**20, 1),
            "kernel": platform.release(), "virtual": virtual, "container": os.path.exists("/.dockerenv")}


def moment():
    return {"utc": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M:%S UTC"),
            "loadavg": os.getloadavg()[0], "processes": process_count()}


def report(results, options):
    m = results["machine"]
    print(f"Machine: {m['model']}, {m['cpus']} CPUs, {m['ram_gib']} GiB RAM, Linux {m['kernel']}"
          f"{', virtual machine' if m['virtual'] else ''}{', container' if m['container'] else ''}")
    for name, span in results["moments"].items():
        start, end = span
        print(f"{name}: {start['utc']} to {end['utc']}, load average (1 min) {start['loadavg']:.2f} "
              f"at the start, {end['loadavg']:.2f} at the end; {start['processes']} processes")
    print()
    print("| Figure | n | Orvane min / median / max | bare min / median / max | Orvane ÷ bare, medians "
          "| goal | processes on the machine |")
    print("|---|---|---|---|---|---|---|")
    rows = []
    if "startup" in results:
        rows += startup_rows(results["startup"])
    if "idle" in results:
        rows += idle_rows(results["idle"], options.idle_step)
    if "timing" in results:
        rows += timing_rows(results["timing"], options.tick_step)
    print("\n".join(rows))
    print()
    for line in checks(results):
        print("- " + line)


# ---------------------------------------------------------------------------- main

def parse(argv):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("orvane", help="the orvane program")
    parser.add_argument("bare", help="the bare_tray program")
    parser.add_argument("--dockwatch", help="default: dockwatch beside BARE")
    parser.add_argument("--scenario", action="append", choices=SCENARIOS,
                        help="repeat to run several; default: all")
    parser.add_argument("--runs", type=int, default=10, help="start-up runs of each program")
    parser.add_argument("--idle-seconds", type=int, default=600)
    parser.add_argument("--idle-step", type=int, default=60, help="seconds per idle sample")
    parser.add_argument("--quiet-device", help="COM1 of the quiet idle copy; default: a free pseudo-terminal")
    parser.add_argument("--tick-seconds", type=int, default=60, help="per window state while timing")
    parser.add_argument("--tick-step", type=int, default=10, help="seconds per timing sample")
    parser.add_argument("--crowds", type=lambda s: [int(n) for n in s.split(",")], default=[0, 100, 2000],
                        help="extra idle processes while timing, comma-separated")
    parser.add_argument("--holders", type=lambda s: s.split(","), default=["measure.py", "late"],
                        help="who holds the port while timing: measure.py, late (a process started "
                             "after the extra processes), or both")
    parser.add_argument("--settle-seconds", type=float, default=3.0)
    parser.add_argument("--json", help="write the raw numbers here")
    options = parser.parse_args(argv)
    options.scenario = options.scenario or list(SCENARIOS)
    options.dockwatch = options.dockwatch or os.path.join(os.path.dirname(options.bare), "dockwatch")
    if not set(options.holders) <= {"measure.py", "late"}:
        parser.error("--holders takes measure.py and late")
    return options


def run(options, results):
    with contextlib.ExitStack() as cleanup:
        folder = cleanup.enter_context(tempfile.TemporaryDirectory(prefix="orvane-bench-"))
        desktop = Desktop()
        cleanup.callback(desktop.close)
        watch = DockWatch(options.dockwatch, desktop.env)
        cleanup.callback(watch.close)
        programs = Programs(options, desktop, watch, folder)
        cleanup.callback(programs.stop_all)
        helpers = Helpers()
        cleanup.callback(helpers.stop_all)
        scenarios = {"startup": lambda: run_startup(options, programs, helpers),
                     "idle": lambda: run_idle(options, programs, helpers),
                     "timing": lambda: run_timing(options, programs, helpers, folder)}
        for name in SCENARIOS:
            if name in options.scenario:
                start = moment()
                results[name] = scenarios[name]()
                results["moments"][name] = (start, moment())


def main(argv=None):
    options = parse(argv)
    leave_on_signals()
    results = {"machine": machine(), "options": vars(options), "moments": {}}
    try:
        run(options, results)
    finally:
        if options.json:
            with open(options.json, "w") as f:
                json.dump(results, f, indent=1)
    report(results, options)


if __name__ == "__main__":
    main()

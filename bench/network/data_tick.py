#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What counting data adds to a tick of the whole program: the real binary with /C on Xvfb
with trayer, its window hidden, timing a connection once with data counting off and once with
it on (loopback counted, with traffic on it), in alternate runs. CPU per tick is the time its
threads ran (the scheduler's nanoseconds, /proc/PID/task/*/schedstat) over each 10-second
sample divided by its ticks (one a second).

    python3 bench/network/data_tick.py build/orvane [--runs 3] [--seconds 60]
"""

import argparse
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from orvane_e2e import Desktop, today_record  # noqa: E402
import orvane_record  # noqa: E402

SAMPLE_SECONDS = 10
WARM_UP_SECONDS = 5


def cpu_seconds(pid):
    """Seconds on a CPU of the process's live threads; utime and stime count in 10 ms steps."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total / 1e9


def loopback_traffic(stop):
    """About 1 MB/s to ourselves, so that the counted interface's counters move."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as receiver, \
            socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as sender:
        receiver.bind(("127.0.0.1", 0))
        receiver.setblocking(False)
        while not stop.wait(0.01):
            sender.sendto(b"d" * 10_000, receiver.getsockname())
            try:
                while receiver.recv(65536):
                    pass
            except BlockingIOError:
                pass


def run(binary, desktop, data, seconds):
    """CPU per tick, in ms, of each sample of one run."""
    home = tempfile.mkdtemp(prefix="orvane-datatick-")
    runtime = tempfile.mkdtemp(prefix="orvane-datatick-run-")
    with open(os.path.join(home, "ORV.DAT"), "wb") as f:
        f.write(orvane_record.encode(today_record(AskOnConnect="OFF")))
    if data:
        with open(os.path.join(home, "Orvane.conf"), "w") as f:
            f.write("[Data]\nCount=true\nInterface=lo\n")
    env = dict(desktop.env, ORVANE_HOME=home, XDG_RUNTIME_DIR=runtime)
    process = subprocess.Popen([binary, "/C"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(WARM_UP_SECONDS)
        samples = []
        for _ in range(seconds // SAMPLE_SECONDS):
            before = cpu_seconds(process.pid)
            time.sleep(SAMPLE_SECONDS)
            samples.append((cpu_seconds(process.pid) - before) * 1000 / SAMPLE_SECONDS)
        if data and not os.path.exists(os.path.join(home, "Orvane.data")):
            raise SystemExit("data was not counted: no Orvane.data")
        return samples
    finally:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=int, default=60)
    options = parser.parse_args()
    stop = threading.Event()
    threading.Thread(target=loopback_traffic, args=(stop,), daemon=True).start()
    desktop = Desktop()
    figures = {False: [], True: []}
    try:
        for _ in range(options.runs):
            for data in (False, True):
                figures[data] += run(options.binary, desktop, data, options.seconds)
    finally:
        stop.set()
        desktop.close()
    for data, samples in figures.items():
        print(f"data {'on ' if data else 'off'}: CPU per tick, ms, min / median / max of {len(samples)} samples: "
              f"{min(samples):.3f} / {statistics.median(samples):.3f} / {max(samples):.3f}")
    print(f"difference of the medians: {statistics.median(figures[True]) - statistics.median(figures[False]):.3f} ms")


if __name__ == "__main__":
    main()

# SPDX-License-Identifier: MIT
"""Tests of measure.py's own counting: what it reads from /proc, the extra processes it
starts, and the docking it reads from X events. Run through CTest (bench_measure, and
e2e_bench_docking with BARE_TRAY and DOCKWATCH naming the built programs)."""

import os
import subprocess
import sys
import tempfile
import unittest

import measure
from crowd import Crowd


def snapshot(threads, stat_ms=0.0, at_ns=0):
    return measure.Snapshot(at_ns, threads, stat_ms)


class Interval(unittest.TestCase):
    # (case, threads before, threads after, cpu ms, wakeups, ended, started); a thread is
    # tid: (ns on CPU, voluntary switches).
    CASES = [
        ("threads that ran throughout", {1: (5_000_000, 10), 2: (1_000_000, 3)},
         {1: (7_000_000, 14), 2: (1_500_000, 4)}, 2.5, 5, 0, 0),
        # Its whole count falls into this interval; subtracting totals would lose it.
        ("a thread that started", {1: (5_000_000, 10)},
         {1: (6_000_000, 11), 7: (3_000_000, 2)}, 4.0, 3, 0, 1),
        # Its last count must not be taken off the threads that remain.
        ("a thread that ended", {1: (5_000_000, 10), 7: (9_000_000, 40)},
         {1: (6_000_000, 12)}, 1.0, 2, 1, 0),
    ]

    def test_cpu_and_wakeups_between_snapshots(self):
        for case, before, after, cpu_ms, wakeups, ended, started in self.CASES:
            with self.subTest(case):
                got = measure.interval(snapshot(before, at_ns=0), snapshot(after, at_ns=2_000_000_000))
                self.assertAlmostEqual(got["cpu_ms"], cpu_ms)
                self.assertEqual(got["wakeups"], wakeups)
                self.assertEqual((got["threads_ended"], got["threads_started"]), (ended, started))
                self.assertEqual(got["seconds"], 2.0)


# A process with a second thread that, on "work", uses CPU and sleeps 20 times, reports
# the CPU time that took by its own clock, and ends on "end". 64 MiB of written memory is private to it.
CHILD = r"""
import os, sys, threading, time
data = bytearray(b"x") * (64 << 20)
go, stop = threading.Event(), threading.Event()
def work():
    go.wait()
    start = time.thread_time()
    while time.thread_time() < start + 0.05:
        pass
    for _ in range(20):
        time.sleep(0.001)
    print("worked", (time.thread_time() - start) * 1000, flush=True)
    stop.wait()
helper = threading.Thread(target=work)
helper.start()
print("ready", helper.native_id, flush=True)
for line in sys.stdin:
    if line.strip() == "work":
        go.set()
    if line.strip() == "end":
        stop.set()
        helper.join()
        # join() returns once Python is done with the thread, a moment before the kernel
        # has let the task go from /proc.
        while os.path.exists(f"/proc/self/task/{helper.native_id}"):
            time.sleep(0.001)
        print("ended", flush=True)
"""


class Proc(unittest.TestCase):
    def setUp(self):
        self.child = subprocess.Popen([sys.executable, "-c", CHILD], stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.child.stdout.close)
        self.addCleanup(self.child.stdin.close)
        self.addCleanup(self.child.wait)
        self.addCleanup(self.child.kill)
        word, tid = self.child.stdout.readline().split()
        self.assertEqual(word, "ready")
        self.helper = int(tid)

    def tell(self, word):
        self.child.stdin.write(word + "\n")
        self.child.stdin.flush()
        return self.child.stdout.readline().split()

    def test_every_thread_counts_and_an_ended_thread_is_reported(self):
        pid = self.child.pid
        before = measure.Snapshot.take(pid)
        self.assertEqual(len(before.threads), 2)
        _, worked_ms = self.tell("work")
        worked = measure.Snapshot.take(pid)
        # The helper's own clock reads the count that the kernel keeps for the thread, and
        # the snapshots were taken before it started and after it stopped.
        helper_ns = worked.threads[self.helper][0] - before.threads[self.helper][0]
        self.assertGreaterEqual(helper_ns / 1e6, float(worked_ms))
        got = measure.interval(before, worked)
        self.assertGreaterEqual(got["cpu_ms"], float(worked_ms))
        self.assertGreaterEqual(got["wakeups"], 20)
        self.assertEqual(got["threads_ended"], 0)

        self.assertEqual(self.tell("end"), ["ended"])
        self.assertEqual(measure.interval(worked, measure.Snapshot.take(pid))["threads_ended"], 1)

    def test_memory_counts_private_pages_in_kib(self):
        memory = measure.memory_kib(self.child.pid)
        self.assertGreaterEqual(memory["uss_kib"], 64 << 10)
        self.assertLess(memory["uss_kib"], 1 << 20)  # KiB, not bytes
        self.assertGreaterEqual(memory["hwm_kib"], memory["uss_kib"])


class Crowds(unittest.TestCase):
    def test_each_process_holds_the_files_and_none_is_left_after_close(self):
        with tempfile.TemporaryDirectory() as folder:
            crowd = Crowd(3, folder)
            processes = list(crowd.processes)
            try:
                for process in processes:
                    fds = os.listdir(f"/proc/{process.pid}/fd")
                    targets = {os.readlink(f"/proc/{process.pid}/fd/{fd}") for fd in fds}
                    self.assertLessEqual({os.path.join(folder, "crowd-a"), os.path.join(folder, "crowd-b"),
                                          os.devnull}, targets)
            finally:
                crowd.close()
        self.assertEqual(len(processes), 3)
        self.assertTrue(all(process.returncode is not None for process in processes))


@unittest.skipUnless(os.environ.get("BARE_TRAY") and os.environ.get("DOCKWATCH"),
                     "BARE_TRAY and DOCKWATCH name the built programs")
class Docking(unittest.TestCase):
    def setUp(self):
        self.desktop = measure.Desktop()
        self.addCleanup(self.desktop.close)
        self.watch = measure.DockWatch(os.environ["DOCKWATCH"], self.desktop.env)
        self.addCleanup(self.watch.close)

    def start_bare(self):
        process = subprocess.Popen([os.environ["BARE_TRAY"]], env=self.desktop.env)
        self.addCleanup(measure.stop, process)
        return process

    def tray_tree(self):
        tray = self.desktop.windows(class_name="trayer", visible=True)[0]
        return subprocess.run(["xwininfo", "-tree", "-id", str(tray)], env=self.desktop.env,
                              capture_output=True, text=True).stdout

    def test_icons_asked_for_out_of_order_go_each_to_its_own_process(self):
        since = measure.time.monotonic_ns()
        first = self.start_bare()
        measure.wait_until(lambda: not self.watch.dockings.empty(), 30, "the first icon docked")
        second = self.start_bare()
        # The first docking is read, and must be kept, while the second is looked for.
        second_docking = self.watch.wait(second.pid, since)
        first_docking = self.watch.wait(first.pid, since)
        self.assertEqual((first_docking.pid, second_docking.pid), (first.pid, second.pid))
        self.assertNotEqual(first_docking.window, second_docking.window)
        tree = self.tray_tree()
        for docking in (first_docking, second_docking):
            self.assertGreater(docking.at_ns, since)
            self.assertIn(hex(docking.window), tree)


if __name__ == "__main__":
    unittest.main()

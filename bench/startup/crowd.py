#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Extra idle processes, each holding a few files open, as on a busy desktop: the port probe
looks through every process's descriptors, so its cost is measured with them around.

    python3 bench/startup/crowd.py 2000 -- build-bench/bench/core/bench_core

starts 2,000 of them, runs the command, and stops them again, also when the command fails or
this script is interrupted. measure.py uses the Crowd class for its timing scenario.
"""

import os
import signal
import subprocess
import sys
import tempfile

# A crowd left behind by a crowd.py killed with SIGKILL ends by itself after this long.
LIFETIME_S = 3600


def kill_all(processes):
    """Kills and reaps the processes of the list, by their ids, and empties it."""
    for process in processes:
        process.kill()
    for process in processes:
        process.wait()
    processes.clear()


class Crowd:
    """size `sleep` processes holding /dev/null (as stdin, stdout and stderr) and two
    regular files; stopped by their own ids."""

    def __init__(self, size, folder):
        self.processes = []
        files = [open(os.path.join(folder, name), "w") for name in ("crowd-a", "crowd-b")]
        try:
            for _ in range(size):
                self.processes.append(subprocess.Popen(
                    ["sleep", str(LIFETIME_S)], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL, pass_fds=[f.fileno() for f in files]))
        except BaseException:
            self.close()
            raise
        finally:
            for f in files:
                f.close()

    def close(self):
        kill_all(self.processes)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def leave_on_signals():
    """SIGTERM and SIGHUP unwind like an error, so that the crowd is stopped."""
    def leave(signum, _frame):
        raise SystemExit(128 + signum)
    for signum in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, leave)


def main(argv):
    if len(argv) < 3 or argv[1] != "--":
        sys.exit(__doc__)
    leave_on_signals()
    with tempfile.TemporaryDirectory(prefix="orvane-crowd-") as folder, Crowd(int(argv[0]), folder):
        return subprocess.run(argv[2:]).returncode


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

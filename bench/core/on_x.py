#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs bench_core's window benchmarks on a real X display: Xvfb with trayer, the tray icon
docked in it, the main window mapped or withdrawn, every request going to the X server.

    python3 bench/core/on_x.py build-bench/bench/core/bench_core [bench_core options...]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from orvane_e2e import Desktop  # noqa: E402


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bench_core, options = sys.argv[1], sys.argv[2:]
    if not any(option.startswith("--benchmark_filter") for option in options):
        options.append("--benchmark_filter=TickWithWindow")
    desktop = Desktop()
    try:
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb")
        sys.exit(subprocess.run([bench_core, *options], env=env).returncode)
    finally:
        desktop.close()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/first-run-offer.png: the offer a newcomer online through Ethernet gets after the
first run's about box and Setup, as the end-to-end tests run the program on Xvfb with trayer.
Run it on a machine whose default route goes through an interface other than ppp*.

    ORVANE_BINARY=build/orvane scripts/screenshot-first-run.py [output.png]
"""

import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import orvane_e2e as e2e  # noqa: E402


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "docs", "first-run-offer.png")
    os.environ.setdefault("ORVANE_BINARY", os.path.join(HERE, "..", "build", "orvane"))
    desktop = e2e.Desktop()
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    runtime = tempfile.mkdtemp(prefix="orvane-run-")
    program = None
    try:
        program = e2e.Program(desktop, home, [], extra_env={"XDG_RUNTIME_DIR": runtime,
                                                            "ORVANE_COM1": "/nonexistent/orvane-modem"})
        for title in ("About Orvane", "Setup"):
            desktop.key(program.find_window(title, timeout=20), "Return")
        offer = program.find_window("Orvane", timeout=20)
        desktop.shoot_window(offer, output)
        print(output)
    finally:
        if program:
            program.stop()
        desktop.close()
        for folder in (home, runtime):
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

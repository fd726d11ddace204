#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/options-1280x720.png: the whole of a 1280x720 screen (a 2560x1440 screen at 200 %)
with the Options window open on it, as the end-to-end tests run the program on Xvfb with trayer.

    ORVANE_BINARY=build/orvane scripts/screenshot-options.py [output.png [section]]
"""

import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import orvane_e2e as e2e  # noqa: E402


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "docs", "options-1280x720.png")
    # A second argument: the section shown, 0 to 2 (Connection, General, Data and limits).
    sections = [int(sys.argv[2])] if len(sys.argv) > 2 else []
    os.environ.setdefault("ORVANE_BINARY", os.path.join(HERE, "..", "build", "orvane"))
    desktop = e2e.Desktop(screen="1280x720")
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    runtime = tempfile.mkdtemp(prefix="orvane-run-")
    config = tempfile.mkdtemp(prefix="orvane-config-")
    program = None
    try:
        with open(os.path.join(home, "ORV.DAT"), "wb") as f:
            f.write(e2e.orvane_record.encode(e2e.today_record()))
        program = e2e.Program(desktop, home, [], extra_env={"XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": config})
        e2e.wait_for(lambda: program.tray_tip().startswith("S: "), 20, "the tray tip")
        desktop.tray_icon_click(3)
        menu = e2e.wait_for(lambda: desktop.windows(class_name="orvane", visible=True), 10, "the menu")
        desktop.key(menu[-1], "o")
        options = program.find_window("Options")
        for section in sections:
            desktop.click_twips(options, 135, 120 + section * 360, 1695, 360)
        # NetworkManager's answer (or its absence) settles the limits' line.
        time.sleep(2)
        desktop.shoot_region(output, 0, 0, 1280, 720)
        print(output)
    finally:
        if program:
            program.stop()
        desktop.close()
        for folder in (home, runtime, config):
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

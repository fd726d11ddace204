#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/dark-desktop-blackbox.png and docs/dark-desktop-history.png: the real program on
a virtual display whose desktop is dark (a Plasma colour scheme, read by Qt itself), with the
made-up year of scripts/screenshot-history-data.py. The black box viewer keeps its light look;
the History window follows the desktop.

    ORVANE_BINARY=build/orvane scripts/screenshot-dark.py [out-folder]
"""

import importlib.util
import os
import shutil
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(top, "tests", "e2e"))

from dark_desktop import dark_desktop_env  # noqa: E402
from orvane_e2e import Desktop, Program, wait_for  # noqa: E402

# The History window's made-up year of bytes, from the script that shoots it on a light desktop.
found = importlib.util.spec_from_file_location(
    "history_shot", os.path.join(top, "scripts", "screenshot-history-data.py"))
history_shot = importlib.util.module_from_spec(found)
found.loader.exec_module(history_shot)


def shoot(desktop, window, out):
    desktop.shoot_region(out, *desktop.geometry(window))
    print(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "docs")
    os.environ.setdefault("ORVANE_BINARY", os.path.join(top, "build", "orvane"))
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    config = tempfile.mkdtemp(prefix="orvane-kde-")
    desktop = Desktop()
    program = None
    try:
        history_shot.make_folder(home)
        env = dict(dark_desktop_env(config), ORVANE_COM1="/nonexistent/orvane-modem")
        program = Program(desktop, home, faketime=f"@{history_shot.TODAY:%Y-%m-%d} 20:30:00", extra_env=env)
        wait_for(lambda: desktop.windows(class_name="trayer", visible=True), 10, "trayer")
        time.sleep(2)
        desktop.tray_icon_click(1)
        window = wait_for(program.main_window, 10, "the main window")
        time.sleep(1)
        desktop.click(window, round(2660 / 15) + 30, round((1755 - 90) / 15) + 10)  # Black box
        viewer = program.find_window("Black box")
        time.sleep(1)
        shoot(desktop, viewer, os.path.join(out, "dark-desktop-blackbox.png"))
        desktop.key(viewer, "Escape")
        wait_for(lambda: not desktop.windows(name="^Black box$", visible=True), 10, "the viewer closed")

        desktop.tray_icon_click(3)
        menu = wait_for(lambda: desktop.windows(class_name="orvane", visible=True), 10, "the tray menu")
        desktop.key(menu[-1], "h")
        history = program.find_window("History")
        time.sleep(1.5)
        shoot(desktop, history, os.path.join(out, "dark-desktop-history.png"))
    finally:
        if program:
            program.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(config, ignore_errors=True)


if __name__ == "__main__":
    main()

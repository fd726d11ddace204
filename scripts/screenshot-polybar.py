#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/polybar-follow.png: Debian's Polybar on Xvfb showing `orvane --status --follow`
from a copy started with /C and a session limit of 20 s, once the limit is reached (the
module turns red on the line's last word, `critical`).

    ORVANE_BINARY=build/orvane scripts/screenshot-polybar.py [output.png]

Polybar is installed here when missing (`apt-get install polybar`, as root); nothing else needs it.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import orvane_e2e as e2e  # noqa: E402

BAR_HEIGHT = 24

# The line's last word picks the colour: Polybar's own formatting tags around the text.
WRAPPER = """#!/bin/sh
exec "$ORVANE_BINARY" --status --follow --format text | while IFS= read -r line; do
    case "$line" in
        *critical) echo "%{F#ff3030}$line%{F-}" ;;
        *warning) echo "%{F#ffbf00}$line%{F-}" ;;
        *) echo "$line" ;;
    esac
done
"""

CONFIG = """[bar/orvane]
width = 100%
height = {height}
background = #222222
foreground = #dddddd
font-0 = DejaVu Sans Mono:size=10;2
modules-left = orvane
padding = 1

[module/orvane]
type = custom/script
exec = {wrapper}
tail = true
"""


def ensure_polybar():
    if shutil.which("polybar"):
        return
    subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", "polybar", "fonts-dejavu-core"],
                   check=True, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "docs", "polybar-follow.png")
    os.environ.setdefault("ORVANE_BINARY", os.path.abspath(os.path.join(HERE, "..", "build", "orvane")))
    ensure_polybar()
    desktop = e2e.Desktop(tray_host=False)
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    runtime = tempfile.mkdtemp(prefix="orvane-run-")
    program = bar = None
    try:
        record = e2e.today_record(SessionLimit=20, DayTime=5735, MonthTime=72724)
        with open(os.path.join(home, "ORV.DAT"), "wb") as f:
            f.write(e2e.orvane_record.encode(record))
        wrapper = os.path.join(home, "follow.sh")
        with open(wrapper, "w") as f:
            f.write(WRAPPER)
        os.chmod(wrapper, 0o755)
        config = os.path.join(home, "polybar.ini")
        with open(config, "w") as f:
            f.write(CONFIG.format(height=BAR_HEIGHT, wrapper=wrapper))
        env = dict(desktop.env, ORVANE_HOME=home, XDG_RUNTIME_DIR=runtime, ORVANE_BINARY=os.environ["ORVANE_BINARY"])
        program = e2e.Program(desktop, home, ["/C"], extra_env={"XDG_RUNTIME_DIR": runtime})
        bar = subprocess.Popen(["polybar", "--config=" + config, "orvane"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Past the limit: its warning opens in the middle of the screen, away from the bar.
        time.sleep(24)
        desktop.shoot_region(output, 0, 0, 1024, BAR_HEIGHT)
        print(output)
    finally:
        if bar:
            e2e.stop_process(bar)
        if program:
            program.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/waybar-follow.png and docs/i3bar-follow.png: Debian's Waybar (on a headless sway)
and i3bar (i3 with i3blocks, on Xvfb) following `orvane --status --follow` from a copy started
with /C whose month's data is past its 10 GB limit while its session is far from its hour.

    ORVANE_BINARY=build/orvane scripts/screenshot-bars.py [waybar.png i3bar.png]

The bars are installed here when missing (`apt-get install waybar sway grim i3-wm i3blocks`,
as root); nothing else needs them. sway will not run as root: as root, this script runs sway,
Waybar and grim as `nobody`, and Waybar reads the lines that a follower of the copy's own user
writes to a file beside them.
"""

import datetime
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import orvane_e2e as e2e  # noqa: E402

GB = 1000 ** 3
BAR_HEIGHT = 26
PACKAGES = {"waybar": "waybar", "sway": "sway", "grim": "grim", "i3": "i3-wm", "i3blocks": "i3blocks"}

SWAY = """output HEADLESS-1 mode 1024x768
xwayland disable
exec waybar -c {folder}/waybar.json -s {folder}/style.css
"""

# Waybar takes the follower's JSON lines as they come; tail stands in for the follower itself,
# which runs as the copy's user.
WAYBAR = """{{
    "layer": "top",
    "position": "top",
    "height": {height},
    "modules-left": ["custom/orvane"],
    "custom/orvane": {{
        "exec": "tail -n 1 -F {lines}",
        "return-type": "json",
        "format": "{{}}"
    }}
}}
"""

# The level in `class` colours the module; the counter and measure mark the data limit.
STYLE = """* { font-family: "DejaVu Sans Mono"; font-size: 13px; }
window#waybar { background: #222222; color: #dddddd; }
#custom-orvane { padding: 0 8px; }
#custom-orvane.warning { color: #ffbf00; }
#custom-orvane.critical { color: #ff3030; }
#custom-orvane.critical.data { border-bottom: 2px solid #ff3030; }
"""

I3 = """# i3 config file (v4)
font pango:DejaVu Sans Mono 10
bar {{
    position top
    status_command i3blocks -c {folder}/i3blocks.conf
    colors {{
        background #222222
        statusline #dddddd
    }}
}}
"""

I3BLOCKS = """[orvane]
command={binary} --status --follow --format i3bar
interval=persist
format=json
"""


def ensure_bars():
    missing = [package for command, package in PACKAGES.items() if not shutil.which(command)]
    if missing:
        subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", *missing, "fonts-dejavu-core"],
                       check=True, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return path


def at_the_month_data_limit(home):
    """ORV.DAT, Orvane.conf and Orvane.data of a user 10.4 GB into a 10 GB month."""
    record = e2e.today_record(SessionLimit=3600, DayTime=5735, MonthTime=72724)
    with open(os.path.join(home, "ORV.DAT"), "wb") as f:
        f.write(e2e.orvane_record.encode(record))
    write(home, "Orvane.conf", f"[Data]\nCount=true\nInterface=lo\nMonthLimit={10 * GB}\n")
    today = datetime.date.today()
    # The month's limit was warned of before: no warning window opens on the bars' screens.
    write(home, "Orvane.data", "Orvane data 1\n"
                               f"counting-day {today:%Y-%m-%d}\n"
                               f"month {today:%Y-%m} 9600000000 800000000\n"
                               f"day {today:%Y-%m-%d} 310000000 22000000\n"
                               "session 0 0\nlast-session 0 0\nlast-day 0 0\nlast-month 0 0\nwarned 0 0 1\n")


def shoot_i3bar(desktop, folder, env, output):
    write(folder, "i3blocks.conf", I3BLOCKS.format(binary=os.environ["ORVANE_BINARY"]))
    config = write(folder, "i3.conf", I3.format(folder=folder))
    i3 = subprocess.Popen(["i3", "-c", config], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        bar = e2e.wait_for(lambda: desktop.windows(class_name="i3bar", visible=True), 20, "i3bar")[0]
        # i3blocks starts the follower, whose first line comes at once; the next tick's a second on.
        time.sleep(3)
        x, y, width, height = desktop.geometry(bar)
        desktop.shoot_region(output, x, y, width, height)
    finally:
        e2e.stop_process(i3)


def as_nobody(command, folder):
    """The command as `nobody` when run as root (sway's refusal), in a session of `folder`."""
    env = ["env", "-i", "PATH=/usr/bin:/bin", f"HOME={folder}", f"XDG_RUNTIME_DIR={folder}"]
    if os.getuid() == 0:
        return ["runuser", "-u", "nobody", "--", *env, *command]
    return [*env, *command]


def shoot_waybar(runtime, output):
    folder = tempfile.mkdtemp(prefix="orvane-sway-")
    lines = write(folder, "lines", "")
    write(folder, "sway.conf", SWAY.format(folder=folder))
    write(folder, "waybar.json", WAYBAR.format(height=BAR_HEIGHT, lines=lines))
    write(folder, "style.css", STYLE)
    if os.getuid() == 0:
        nobody = pwd.getpwnam("nobody")
        for name in os.listdir(folder):
            os.chown(os.path.join(folder, name), nobody.pw_uid, nobody.pw_gid)
        os.chown(folder, nobody.pw_uid, nobody.pw_gid)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("DISPLAY", None)
    follower = open(lines, "a")
    following = subprocess.Popen([os.environ["ORVANE_BINARY"], "--status", "--follow", "--format", "waybar"],
                                 env=env, stdout=follower)
    sway = subprocess.Popen(as_nobody(["env", "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
                                       "WLR_LIBINPUT_NO_DEVICES=1", "sway", "-c", f"{folder}/sway.conf"], folder),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        e2e.wait_for(lambda: os.path.getsize(lines) > 0, 10, "the follower's first line")
        e2e.wait_for(lambda: os.path.exists(os.path.join(folder, "wayland-1")), 20, "sway")
        # Waybar comes up after sway and shows the line that tail hands it.
        time.sleep(4)
        shot = os.path.join(folder, "shot.png")
        subprocess.run(as_nobody(["env", "WAYLAND_DISPLAY=wayland-1", "grim", "-g", f"0,0 1024x{BAR_HEIGHT}",
                                  shot], folder), check=True, timeout=20)
        shutil.copyfile(shot, output)
    finally:
        e2e.stop_process(sway)
        e2e.stop_process(following)
        follower.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    docs = os.path.join(HERE, "..", "docs")
    waybar_png, i3bar_png = (sys.argv[1:3] if len(sys.argv) > 2 else
                             (os.path.join(docs, "waybar-follow.png"), os.path.join(docs, "i3bar-follow.png")))
    os.environ["ORVANE_BINARY"] = os.path.abspath(
        os.environ.get("ORVANE_BINARY", os.path.join(HERE, "..", "build", "orvane")))
    ensure_bars()
    desktop = e2e.Desktop(tray_host=False)
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    runtime = tempfile.mkdtemp(prefix="orvane-run-")
    program = None
    try:
        at_the_month_data_limit(home)
        program = e2e.Program(desktop, home, ["/C"], extra_env={"XDG_RUNTIME_DIR": runtime})
        socket = os.path.join(runtime, f"orvane-{os.getuid()}.status")
        e2e.wait_for(lambda: os.path.exists(socket), 20, "the status socket")
        shoot_i3bar(desktop, home, dict(desktop.env, XDG_RUNTIME_DIR=runtime), i3bar_png)
        print(i3bar_png)
        shoot_waybar(runtime, waybar_png)
        print(waybar_png)
    finally:
        if program:
            program.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()

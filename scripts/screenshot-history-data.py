#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/history-window-data.png: the real program on a virtual display (Xvfb, trayer),
a made-up year of time and bytes in a temporary data folder, the History window opened from
the tray menu and switched to Data, a bar hovered. With --time, docs/history-window.png: the
same window left on Time, with the line of what the month's limit leaves.

    ORVANE_BINARY=build/orvane scripts/screenshot-history-data.py [--time] [out.png]
"""

import datetime
import os
import random
import shutil
import sys
import tempfile
import time

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(top, "tests", "e2e"))

import orvane_record  # noqa: E402
from orvane_e2e import Desktop, Program, today_record, wait_for  # noqa: E402

TODAY = datetime.date(2026, 12, 14)
GB = 1000 ** 3


def month_start(day):
    return day.replace(day=1)


def make_folder(home):
    """A year of evenings online and the bytes they carried; December still running."""
    rng = random.Random(7)
    os.mkdir(os.path.join(home, "history"))
    first = month_start(TODAY.replace(year=TODAY.year - 1)).replace(month=TODAY.month)
    logs, data = {}, {}
    month_seconds = 0
    day = first
    while day <= TODAY:
        month = day.strftime("%Y-%m")
        if rng.random() < 0.75:
            minutes = rng.randint(10, 150)
            start = datetime.datetime.combine(day, datetime.time(19, rng.randint(0, 59)))
            end = start + datetime.timedelta(minutes=minutes)
            logs.setdefault(month, []).append(
                f"- {start:%m-%d-%Y}   {start:%H:%M:%S}   {end:%H:%M:%S}   {minutes} min 0 sec.\r\n")
            if month == TODAY.strftime("%Y-%m"):
                month_seconds += minutes * 60
            received = minutes * rng.randint(5, 25) * 1000 ** 2
            data.setdefault(month, []).append((day, received, received // rng.randint(8, 20)))
        day += datetime.timedelta(days=1)

    for month, lines in logs.items():
        name = "BlackBox.Log" if month == TODAY.strftime("%Y-%m") else f"history/{month}.Log"
        with open(os.path.join(home, name), "w", newline="") as f:
            f.writelines(lines)
    for month, days in data.items():
        received = sum(r for _, r, _ in days)
        sent = sum(s for _, _, s in days)
        lines = ["Orvane data 1\n", f"month {month} {received} {sent}\n"]
        lines += [f"day {d:%Y-%m-%d} {r} {s}\n" for d, r, s in days]
        if month == TODAY.strftime("%Y-%m"):
            lines.insert(1, f"counting-day {TODAY:%Y-%m-%d}\n")
            name = "Orvane.data"
        else:
            name = f"history/{month}.Data"
        with open(os.path.join(home, name), "w") as f:
            f.writelines(lines)

    # The day and month data limits; counting itself stays off, so nothing here is rewritten.
    with open(os.path.join(home, "Orvane.conf"), "w") as f:
        f.write(f"[Data]\nCount=false\nDayLimit={3 * GB}\nMonthLimit={40 * GB}\n")
    # The month counter holds the month's logged time, as it would have counted it.
    record = today_record(DayDate=f"{TODAY:%m-%d-%Y}", MonthNumber=TODAY.month, DayLimit=2 * 3600,
                          MonthLimit=60 * 3600, MonthTime=month_seconds)
    with open(os.path.join(home, "ORV.DAT"), "wb") as f:
        f.write(orvane_record.encode(record))


def main():
    arguments = sys.argv[1:]
    time_view = "--time" in arguments
    arguments = [a for a in arguments if a != "--time"]
    name = "history-window.png" if time_view else "history-window-data.png"
    out = arguments[0] if arguments else os.path.join(top, "docs", name)
    os.environ.setdefault("ORVANE_BINARY", os.path.join(top, "build", "orvane"))
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    desktop = Desktop()
    program = None
    try:
        make_folder(home)
        program = Program(desktop, home, faketime=f"@{TODAY:%Y-%m-%d} 20:30:00",
                          extra_env={"ORVANE_COM1": "/nonexistent/orvane-modem"})
        wait_for(lambda: desktop.windows(class_name="trayer", visible=True), 10, "trayer")
        time.sleep(2)
        desktop.tray_icon_click(3)
        menu = wait_for(lambda: desktop.windows(class_name="orvane", visible=True), 10, "the tray menu")
        desktop.key(menu[-1], "h")
        window = program.find_window("History")
        time.sleep(1)
        if not time_view:
            desktop.key(window, "alt+s")
            desktop.xdotool("key", "Down")
        time.sleep(0.5)
        # Hover a tall day bar in the left half, for a tip that fits the window.
        desktop.xdotool("mousemove", "--window", window, 98, 110)
        time.sleep(0.2)
        desktop.xdotool("mousemove", "--window", window, 100, 112)
        time.sleep(1.5)
        # The root's pixels under the window: the tip is a window of its own, drawn over it.
        desktop.shoot_region(out, *desktop.geometry(window))
        print(out)
    finally:
        if program:
            program.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()

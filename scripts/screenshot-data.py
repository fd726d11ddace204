#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/main-window-data.png: the main window counting data, on Xvfb with trayer, as the
end-to-end tests run the program. The counts of the day and month come from a data file written
here; the session's are real bytes sent over the loopback interface while the picture waits.

    ORVANE_BINARY=build/orvane scripts/screenshot-data.py [output.png [options.png]]

With a second path, the Options window is taken too, opened from the tray menu.
"""

import os
import shutil
import socket
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import orvane_e2e as e2e  # noqa: E402


def write(home, name, text):
    with open(os.path.join(home, name), "w") as f:
        f.write(text)


def pump_loopback(total):
    """Sends `total` bytes from one local socket to another, so that lo's counters grow."""
    server = socket.create_server(("127.0.0.1", 0))
    port = server.getsockname()[1]

    def drain():
        connection, _ = server.accept()
        while connection.recv(1 << 16):
            pass
        connection.close()

    reader = threading.Thread(target=drain)
    reader.start()
    with socket.create_connection(("127.0.0.1", port)) as sender:
        chunk = b"\0" * (1 << 16)
        for _ in range(total // len(chunk)):
            sender.sendall(chunk)
    reader.join(10)
    server.close()


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "docs", "main-window-data.png")
    os.environ.setdefault("ORVANE_BINARY", os.path.join(HERE, "..", "build", "orvane"))
    desktop = e2e.Desktop()
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    runtime = tempfile.mkdtemp(prefix="orvane-run-")
    program = None
    try:
        record = e2e.today_record(DayTime=5735, MonthTime=72724, TipTimer=2)
        with open(os.path.join(home, "ORV.DAT"), "wb") as f:
            f.write(e2e.orvane_record.encode(record))
        write(home, "Orvane.conf",
              "[Data]\nCount=true\nInterface=lo\nDayLimit=500000000\nMonthLimit=10000000000\n")
        today = time.strftime("%Y-%m-%d")
        write(home, "Orvane.data",
              "Orvane data 1\n"
              f"counting-day {today}\n"
              f"month {today[:7]} 2980000000 231000000\n"
              f"day {today} 43100000 2480000\n"
              "session 0 0\nlast-session 0 0\nlast-day 0 0\nlast-month 0 0\nwarned 0 0 0\n")
        program = e2e.Program(desktop, home, ["/C"], extra_env={"XDG_RUNTIME_DIR": runtime})
        e2e.wait_for(lambda: program.tray_tip().startswith("D: "), 20, "the tray tip")
        time.sleep(2)
        pump_loopback(12 * 1000 * 1000)
        time.sleep(2.5)
        desktop.tray_icon_click(1)
        window = e2e.wait_for(program.main_window, 10, "the main window")
        e2e.wait_for(lambda: window in desktop.windows(class_name="orvane", visible=True), 10, "it shown")
        time.sleep(1.5)
        desktop.shoot_window(window, output)
        print(output)
        if len(sys.argv) > 2:
            desktop.tray_icon_click(3)
            menu = e2e.wait_for(lambda: desktop.windows(class_name="orvane", visible=True), 10, "the menu")
            desktop.key(menu[-1], "o")
            options = program.find_window("Options")
            time.sleep(1)
            desktop.shoot_window(options, sys.argv[2])
            print(sys.argv[2])
    finally:
        if program:
            program.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()

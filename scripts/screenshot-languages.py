#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes docs/main-window-LL.png and docs/setup-LL.png for each shipped language (fr, de,
es): the main window and the Setup dialog, on Xvfb with trayer as the end-to-end tests run
the program, with LANG set as a desktop session sets it.

    ORVANE_BINARY=build/orvane scripts/screenshot-languages.py [output folder]
"""

import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import orvane_e2e as e2e  # noqa: E402

# LANG, and the Setup dialog's title in that language.
LANGUAGES = {"fr": ("fr_FR.UTF-8", "Réglages"), "de": ("de_DE.UTF-8", "Optionen"),
             "es": ("es_ES.UTF-8", "Configurar")}


def shoot(language, folder):
    lang, setup_title = LANGUAGES[language]
    desktop = e2e.Desktop()
    home = tempfile.mkdtemp(prefix="orvane-shot-")
    runtime = tempfile.mkdtemp(prefix="orvane-run-")
    program = None
    try:
        record = e2e.today_record(DayTime=5735, MonthTime=72724, TipTimer=1)
        with open(os.path.join(home, "ORV.DAT"), "wb") as f:
            f.write(e2e.orvane_record.encode(record))
        env = {"XDG_RUNTIME_DIR": runtime, "LANG": lang, "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""}
        program = e2e.Program(desktop, home, [], extra_env=env)
        e2e.wait_for(lambda: program.tray_tip().startswith("S: "), 20, "the tray tip")
        desktop.tray_icon_click(1)
        window = e2e.wait_for(program.main_window, 10, "the main window")
        e2e.wait_for(lambda: window in desktop.windows(class_name="orvane", visible=True), 10, "it shown")
        time.sleep(1)
        path = os.path.join(folder, f"main-window-{language}.png")
        desktop.shoot_window(window, path)
        print(path)
        desktop.click_twips(window, 2660, 765 - 90, 915, 330)  # Setup
        # xdotool matches the title byte by byte: an accent is more than one.
        pattern = "^" + "".join(c if c.isascii() else ".+" for c in setup_title) + "$"
        setup = e2e.wait_for(lambda: (desktop.windows(name=pattern, visible=True) or [None])[0], 10, setup_title)
        time.sleep(1)
        path = os.path.join(folder, f"setup-{language}.png")
        desktop.shoot_window(setup, path)
        print(path)
    finally:
        if program:
            program.stop()
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "docs")
    os.environ.setdefault("ORVANE_BINARY", os.path.join(HERE, "..", "build", "orvane"))
    for language in LANGUAGES:
        shoot(language, folder)


if __name__ == "__main__":
    main()

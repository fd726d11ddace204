# SPDX-License-Identifier: MIT
"""The real program on a dark desktop: its own windows read as they always did, light grey
with white fields; the History window follows the desktop, dark."""

import os
import shutil
import tempfile
import unittest

from dark_desktop import VIEW, WINDOW, dark_desktop_env, pixel
from orvane_e2e import TWIPS_PER_PIXEL, DesktopTest, today_record, wait_for

FACE = (192, 192, 192)
WHITE = (255, 255, 255)


def twips(value):
    return round(value / TWIPS_PER_PIXEL)


class DarkDesktop(DesktopTest):
    def setUp(self):
        super().setUp()
        folder = tempfile.mkdtemp(prefix="orvane-kde-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.env = dark_desktop_env(folder)

    def test_black_box_viewer_stays_light_and_history_is_dark(self):
        with open(os.path.join(self.home, "BlackBox.Log"), "w", newline="") as log:
            log.write("- 12-01-2026   19:00:00   19:30:00   30 min 0 sec.\r\n")
        self.write_record(today_record())
        program = self.start(extra_env=self.env)
        wait_for(program.tray_tip, 15, "the tray icon")
        tray = self.desktop.windows(class_name="trayer", visible=True)[0]
        wait_for(lambda: self.desktop.geometry(tray)[2] >= 16, 10, "the icon docked")
        self.desktop.tray_icon_click(1)
        window = wait_for(lambda: program.main_window() in self.desktop.windows(class_name="orvane", visible=True)
                          and program.main_window(), 10, "the main window")
        self.assertEqual(pixel(self.desktop, window, 2, 40), FACE)

        self.desktop.click_twips(window, 2660, 1755 - 90, 915, 330)  # Black box
        viewer = program.find_window("Black box")
        # The list (135, 1305, 5190 x 1815 twips) below its one line, and the window's face.
        self.assertEqual(pixel(self.desktop, viewer, twips(135 + 5190) - 30, twips(1305 + 1815) - 10), WHITE)
        self.assertEqual(pixel(self.desktop, viewer, 3, twips(3195) - 8), FACE)
        self.desktop.key(viewer, "Escape")
        wait_for(lambda: not self.desktop.windows(name="^Black box$", visible=True), 10, "the viewer closed")

        self.desktop.tray_icon_click(3)
        menu = wait_for(lambda: self.desktop.windows(class_name="orvane", visible=True), 10, "the tray menu")
        self.desktop.key(menu[-1], "h")
        history = program.find_window("History")
        # The days' chart (120, 390, 7260 x 2160 twips) at its top right, and the window's face.
        self.assertEqual(pixel(self.desktop, history, twips(120 + 7260) - 4, twips(390) + 2), VIEW)
        self.assertEqual(pixel(self.desktop, history, 3, 3), WINDOW)


if __name__ == "__main__":
    unittest.main()

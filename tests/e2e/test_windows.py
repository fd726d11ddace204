# SPDX-License-Identifier: MIT
"""End-to-end tests of the windows' behaviour under a real pointer: Xvfb, trayer, xdotool,
ORVANE_HOME in a temporary folder. Run through CTest (ORVANE_BINARY names the program)."""

import os
import signal
import time
import unittest

from orvane_e2e import TWIPS_PER_PIXEL, DesktopTest, today_record, wait_for

# The main window's client area without the menu bar, and the bar's height, in pixels.
MAIN_HEIGHT = 2070 // TWIPS_PER_PIXEL
MENU_BAR_HEIGHT = 285 // TWIPS_PER_PIXEL
# The strip of the data counters under the digit rows, shown while data is counted.
DATA_STRIP_HEIGHT = 840 // TWIPS_PER_PIXEL
# The captions of the dialogs that the main window's buttons open.
DIALOGS = ("Timers adjustment", "Setup", "Reset", "Time limit", "Black box", "About Orvane")


class MenuBarClicks(DesktopTest):
    """A click on a control while the menu bar shows: the press puts the bar away, and the
    click still acts on the control that was pressed."""

    def show_main_window(self):
        self.write_record(today_record(AskOnConnect="OFF", OnTop="OFF"))
        program = self.start()
        program.wait_title(r"^S: 00:00:00$", 10)
        self.desktop.tray_icon_click(1)
        program.wait_title(r"^Orvane 2\.02$", 10)
        return program, program.main_window()

    def height(self, window):
        return self.desktop.geometry(window)[3] if window else 0

    def show_menu_bar(self, window):
        # The top pixels of the client area are the frame's top edge, with nothing on it.
        self.desktop.xdotool("mousemove", "--window", window, 40, 1)
        wait_for(lambda: self.height(window) == MAIN_HEIGHT + MENU_BAR_HEIGHT, 5, "the menu bar")

    def open_dialogs(self):
        return [name for name in DIALOGS if self.desktop.windows(name=f"^{name}$", visible=True)]

    def test_a_click_on_top_with_the_menu_bar_shown_ticks_top(self):
        program, window = self.show_main_window()
        self.show_menu_bar(window)
        _, top_before, _, _ = self.desktop.geometry(window)

        # chkTop at (2660, 180, 600, 240) in the frame, which lies 90 twips above the client
        # area and below the menu bar. Straight onto the box: the pointer crosses no part of
        # the frame, which would put the bar away before the press.
        self.desktop.click_twips(window, 2660, 285 - 90 + 180, 600, 240)

        # Going on top gives the window a new native window: look it up again.
        wait_for(lambda: self.height(program.main_window()) == MAIN_HEIGHT, 5, "the menu bar put away")
        time.sleep(1)
        self.assertEqual(self.open_dialogs(), [])
        # While the button was down the window came down by the bar's height, so that nothing
        # moved under the pointer; once the click is done it is back where it was.
        _, top_after, _, _ = self.desktop.geometry(program.main_window())
        self.assertEqual(top_after, top_before)

        # The box's state reaches the record only at the end: a termination signal saves it,
        # with the window's place as the user left it.
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(program.record()["OnTop"], "ON")
        self.assertEqual(program.record()["WindowTop"], 3000)

    def test_clicks_with_the_menu_bar_shown_never_move_the_window(self):
        program, window = self.show_main_window()
        _, top_before, _, _ = self.desktop.geometry(window)
        for _ in range(3):
            self.show_menu_bar(window)
            self.desktop.click_twips(window, 2660, 285 - 90 + 1095, 915, 330)  # cmdReset
            dialog = program.find_window("Reset")
            self.desktop.click_twips(dialog, 1755, 1620, 735, 285)  # Cancel
            wait_for(lambda: not self.open_dialogs(), 5, "Reset closed")
            program.wait_title(r"^Orvane 2\.02$", 10)
            wait_for(lambda: self.desktop.geometry(window)[1] == top_before, 5,
                     f"the window back at {top_before} (now {self.desktop.geometry(window)[1]})")

        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(program.record()["WindowTop"], 3000)

    def test_a_click_on_reset_with_the_menu_bar_shown_opens_reset(self):
        program, window = self.show_main_window()
        self.show_menu_bar(window)

        self.desktop.click_twips(window, 2660, 285 - 90 + 1095, 915, 330)  # cmdReset

        dialog = program.find_window("Reset")
        self.assertEqual(self.open_dialogs(), ["Reset"])
        self.desktop.click_twips(dialog, 1755, 1620, 735, 285)  # Cancel
        wait_for(lambda: not self.open_dialogs(), 5, "Reset closed")
        program.wait_title(r"^Orvane 2\.02$", 10)
        self.assertEqual(self.height(program.main_window()), MAIN_HEIGHT)


class WarningOverDialog(DesktopTest):
    """Limit warnings that come while a dialog runs modal: each can be answered at once, and
    one left open outlives the dialog."""

    def warnings(self):
        return self.desktop.windows(name="^Warning$", visible=True)

    def dialog_open(self):
        return bool(self.desktop.windows(name="^Time limit$", visible=True))

    def test_warnings_that_open_over_the_limits_dialog_close_with_ok(self):
        # The session and the day (counted from zero) both reach 20 seconds.
        self.write_record(today_record(AskOnConnect="OFF", SessionLimit=20, DayLimit=20))
        program = self.start("/C")
        program.wait_title(r"^S: 00:00:(0[5-9]|1[0-5])$", 15)
        self.desktop.tray_icon_click(1)
        program.wait_title(r"^Orvane 2\.02$", 10)
        # Limits, in the frame 90 twips above the client area.
        self.desktop.click_twips(program.main_window(), 2660, 1425 - 90, 915, 330)
        dialog = program.find_window("Time limit")

        wait_for(lambda: len(self.warnings()) == 2, 25, "the two warnings over the dialog")
        self.assertTrue(self.dialog_open())
        # The two lie on top of each other; the last one listed is in front.
        self.desktop.click_twips(self.warnings()[-1], 2565, 720, 1095, 330)
        wait_for(lambda: len(self.warnings()) == 1, 5, "one warning closed by its OK")
        self.assertTrue(self.dialog_open())

        self.desktop.click_twips(dialog, 2385, 1710, 1005, 285)  # Cancel
        program.wait_title(r"^Orvane 2\.02$", 10)
        self.assertFalse(self.dialog_open())
        (warning,) = self.warnings()
        self.desktop.click_twips(warning, 2565, 720, 1095, 330)
        wait_for(lambda: not self.warnings(), 5, "the other warning closed by its OK")
        self.assertIsNone(program.process.poll())


class DataStrip(DesktopTest):
    """The main window as the window system sizes it: the height it always had while data is not
    counted, taller by the data strip while it is, the menu bar still above it all."""

    def shown_height(self, conf):
        if conf is not None:
            with open(os.path.join(self.home, "Orvane.conf"), "wb") as f:
                f.write(conf)
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start("/C")
        program.wait_title(r"^S: \d\d:\d\d:\d\d$", 10)
        self.desktop.tray_icon_click(1)
        program.wait_title(r"^Orvane 2\.02$", 10)
        window = program.main_window()
        return window, self.desktop.geometry(window)[3]

    def test_not_counted_keeps_the_height(self):
        _, height = self.shown_height(None)
        self.assertEqual(height, MAIN_HEIGHT)

    def test_counted_adds_the_strip_under_the_rows(self):
        window, height = self.shown_height(b"[Data]\nCount=true\nInterface=lo\n")
        self.assertEqual(height, MAIN_HEIGHT + DATA_STRIP_HEIGHT)
        self.desktop.xdotool("mousemove", "--window", window, 40, 1)
        wait_for(lambda: self.desktop.geometry(window)[3] == MAIN_HEIGHT + MENU_BAR_HEIGHT + DATA_STRIP_HEIGHT,
                 5, "the menu bar over the rows and the strip")


if __name__ == "__main__":
    unittest.main()

# SPDX-License-Identifier: MIT
"""The Options window and Orvane.conf with the real program: Cancel takes every change back,
OK keeps them, an interface choice with no interface is refused, the window fits a 1280x720
screen, a damaged file starts with the defaults, a port's device set in the file is the one
watched, and the month turns on the billing day."""

import os
import signal
import tempfile

from orvane_e2e import DesktopTest, today_record, wait_for

NO_MODEM = {"ORVANE_COM1": "/nonexistent/orvane-modem"}  # a port that is always free
COUNTING = r"^S: 00:00:0[1-9]$"
MARCH = "- 03-20-2026   21:04:10   21:34:55   30 min 45 sec.\r\n"

# Where the Options window's controls stand, in twips of its client area as it opens: left, top,
# and for a box a width that covers only its tick, so a click never lands beyond its label. The
# sections are rows of the list on the left; a section's controls stand beside it.
CONNECTION, GENERAL, DATA = ((135, 120 + row * 360, 1695, 360) for row in range(3))
INTERFACE_CHOICE = (2325, 1875, 300, 240)
INTERFACE_NAME = (5685, 1830, 2000, 315)
START_AT_LOGIN = (2325, 1230, 300, 240)
NOTIFICATIONS = (2325, 2025, 300, 240)
EARLY_WARNING = (2325, 2385, 300, 240)
COUNT_DATA = (2325, 435, 300, 240)
OK_BUTTON = (4500, 4335, 1815, 285)
CANCEL_BUTTON = (6435, 4335, 1815, 285)


class OptionsTest(DesktopTest):
    def setUp(self):
        super().setUp()
        # The autostart entry is the start-at-login setting: it goes in the test's folders.
        self.config = tempfile.mkdtemp(prefix="orvane-config-")
        self.system_config = tempfile.mkdtemp(prefix="orvane-xdg-")
        self.env = dict(NO_MODEM, XDG_CONFIG_HOME=self.config, XDG_CONFIG_DIRS=self.system_config)

    def start_idle(self):
        """The program started on today's record, with no connection."""
        self.write_record(today_record())
        program = self.start(extra_env=self.env)
        program.wait_title(r"^S: 00:00:00$", 10)
        return program

    def put_conf(self, data):
        with open(os.path.join(self.home, "Orvane.conf"), "wb") as f:
            f.write(data)

    def conf(self):
        path = os.path.join(self.home, "Orvane.conf")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def autostart_entry(self):
        return os.path.join(self.config, "autostart", "orvane.desktop")

    def open_options(self, program):
        self.desktop.tray_icon_click(3)
        menu = wait_for(lambda: self.desktop.windows(class_name="orvane", visible=True), 10, "the tray menu")
        self.desktop.key(menu[-1], "o")
        return program.find_window("Options")

    def choose_interface(self, window, name):
        self.desktop.click_twips(window, *INTERFACE_CHOICE)
        self.desktop.click_twips(window, *INTERFACE_NAME)
        self.desktop.key(window, "ctrl+a", "BackSpace")
        self.desktop.xdotool("type", "--delay", "50", name)

    def close_options(self, window, button):
        self.desktop.click_twips(window, *button)
        wait_for(lambda: not self.desktop.windows(name="^Options$", visible=True), 10, "Options to close")


class OptionsWindow(OptionsTest):
    def test_cancel_takes_every_change_back_and_ok_keeps_them(self):
        conf = b"[Options]\nNotifications=true\nEarlyWarningPercent=60\n"
        self.put_conf(conf)
        program = self.start_idle()

        options = self.open_options(program)
        for control in (INTERFACE_CHOICE, GENERAL, START_AT_LOGIN, NOTIFICATIONS, EARLY_WARNING):
            self.desktop.click_twips(options, *control)
        # Start at login applies at once: the entry is there while the window is open.
        wait_for(lambda: os.path.exists(self.autostart_entry()), 10, "the autostart entry")
        self.close_options(options, CANCEL_BUTTON)
        wait_for(lambda: not os.path.exists(self.autostart_entry()), 10, "the autostart entry removed")
        self.assertEqual(self.conf(), conf)

        options = self.open_options(program)
        # A dial-up link is taken while the modem is not connected: it comes with the dial.
        self.choose_interface(options, "ppp0")
        for control in (GENERAL, NOTIFICATIONS):
            self.desktop.click_twips(options, *control)
        self.close_options(options, OK_BUTTON)
        text = wait_for(lambda: self.conf() != conf and self.conf(), 10, "Orvane.conf written").decode()
        self.assertRegex(text, r"(?m)^Detection=interface$")
        self.assertRegex(text, r"(?m)^Interface=ppp0$")
        self.assertRegex(text, r"(?m)^Notifications=false$")
        self.assertRegex(text, r"(?m)^EarlyWarningPercent=60$")
        self.assertFalse(os.path.exists(self.autostart_entry()))
        self.assertNotIn("[Data]", text)
        self.assertIsNone(program.file("Orvane.data"))
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)

    def test_counting_data_starts_at_ok(self):
        program = self.start_idle()

        options = self.open_options(program)
        self.desktop.click_twips(options, *DATA)
        self.desktop.click_twips(options, *COUNT_DATA)
        self.assertIsNone(program.file("Orvane.data"))
        self.close_options(options, OK_BUTTON)
        text = wait_for(self.conf, 10, "Orvane.conf written").decode()
        self.assertRegex(text, r"(?m)^\[Data\]\nCount=true$")
        data = wait_for(lambda: program.file("Orvane.data"), 10, "the data file")
        self.assertTrue(data.startswith(b"Orvane data 1\n"))


    def test_an_interface_choice_with_no_interface_is_refused(self):
        program = self.start_idle()

        options = self.open_options(program)
        self.desktop.click_twips(options, *INTERFACE_CHOICE)
        # OK is refused: the window stays, and the name typed then is the one kept.
        self.desktop.click_twips(options, *OK_BUTTON)
        self.choose_interface(options, "ppp0")
        self.close_options(options, OK_BUTTON)
        text = wait_for(self.conf, 10, "Orvane.conf written").decode()
        self.assertRegex(text, r"(?m)^Detection=interface$")
        self.assertRegex(text, r"(?m)^Interface=ppp0$")


class SmallScreen(OptionsTest):
    """A 2560x1440 screen at 200 %, or a small laptop's at 100 %: 1280x720."""

    screen = "1280x720"

    def test_the_window_fits_and_ok_is_in_reach(self):
        program = self.start_idle()

        options = self.open_options(program)
        x, y, width, height = self.desktop.geometry(options)
        # Room for a panel and a window manager's title bar besides.
        self.assertLessEqual(height + 48 + 40, 720)
        self.assertGreaterEqual(min(x, y), 0)
        self.assertLessEqual(x + width, 1280)
        self.assertLessEqual(y + height, 720)
        for control in (GENERAL, NOTIFICATIONS):
            self.desktop.click_twips(options, *control)
        self.close_options(options, OK_BUTTON)
        text = wait_for(self.conf, 10, "Orvane.conf written").decode()
        self.assertRegex(text, r"(?m)^Notifications=false$")


class DamagedConf(OptionsTest):
    def test_a_damaged_file_starts_with_the_defaults_and_is_left_alone(self):
        self.write_record(today_record(AskOnConnect="OFF"))
        damaged = b"\x00\xff[Options\nDetection=wireless\n[Options]\nBillingDay=31\nDetection=metered, serial\n"
        self.put_conf(damaged)
        # /C counts every moment as connected whatever the detection: it shows the program
        # up and counting, and the month turning on the 1st shows the billing day's default.
        program = self.start("/C", extra_env=self.env)
        program.wait_title(COUNTING, 15)
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        self.assertEqual(self.conf(), damaged)
        with open(os.path.join(self.home, "orvane-stderr.log"), errors="replace") as log:
            said = log.read()
        self.assertIn("BillingDay", said)
        self.assertIn("the default is used", said)

    def test_the_device_set_for_a_port_is_the_one_watched(self):
        modem = self.modem()
        self.write_record(today_record(AskOnConnect="OFF", ComPort="COM3"))
        self.put_conf(b"[Ports]\nCOM3=" + modem.path.encode() + b"\n")
        program = self.start(extra_env=dict(self.env, ORVANE_COM1="/nonexistent/orvane-modem"))
        program.wait_title(r"^S: 00:00:00$", 10)

        modem.dial()
        program.wait_title(COUNTING, 25)
        modem.hang_up()
        lines = wait_for(lambda: self.black_box_lines(program), 10, "a black box line")
        self.assertEqual(len(lines), 1)


class BillingDay(OptionsTest):
    def history(self, name):
        path = os.path.join(self.home, "history", name)
        if not os.path.exists(path):
            return None
        with open(path, newline="") as f:
            return f.read()

    def test_the_month_turns_on_the_billing_day_not_on_the_first(self):
        self.put_conf(b"[Options]\nBillingDay=15\n")
        self.write_record(today_record(DayDate="03-31-2026", MonthNumber=3, DayTime=100,
                                       MonthTime=5000, LastMonthTime=7, TipTimer=3))
        with open(os.path.join(self.home, "BlackBox.Log"), "w", newline="") as f:
            f.write(MARCH)

        # The 1st of April is a new day, but still March's counting month.
        program = self.start(faketime="@2026-03-31 23:59:50", extra_env=self.env)
        program.wait_title(r"^M: 01:23:20$", 10)
        record = wait_for(lambda: program.record()["DayDate"] == "04-01-2026" and program.record(),
                          30, "the turned day saved")
        self.assertEqual((record["MonthNumber"], record["MonthTime"], record["LastMonthTime"]), (3, 5000, 7))
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        self.assertFalse(os.path.exists(os.path.join(self.home, "OldBBox.Log")))

        # Midnight before the 15th of April ends it: the month turns and the black box rotates.
        program = self.start(faketime="@2026-04-14 23:59:50", extra_env=self.env)
        question = program.find_window("Orvane", timeout=30)
        self.desktop.key(question, "alt+n")
        program.wait_title(r"^M: 00:00:00$", 10)
        record = wait_for(lambda: program.record()["MonthNumber"] == 4 and program.record(), 10,
                          "the turned month saved")
        self.assertEqual((record["MonthTime"], record["LastMonthTime"]), (0, 5000))
        self.assertEqual(record["DayDate"], "04-15-2026")
        old = wait_for(lambda: program.file("OldBBox.Log"), 10, "the rotated black box")
        self.assertEqual(old.decode(), MARCH)
        # Kept in history under the month it began in, though it ended in April.
        self.assertEqual(self.history("2026-03.Log"), MARCH)

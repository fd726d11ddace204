"""End-to-end tests of the real program: Xvfb, trayer, xdotool, a pseudo-terminal modem,
ORVANE_HOME in a temporary folder. Run through CTest (ORVANE_BINARY names the program)."""

import os
import re
import signal
import socket
import time
import unittest

import x11_close
from orvane_e2e import DesktopTest, Modem, today_record, wait_for

LINE = r"- \d\d-\d\d-\d{4}   \d\d:\d\d:\d\d   \d\d:\d\d:\d\d   \d+ min \d+ sec\."
COUNTING = r"^S: 00:00:(0[5-9]|[1-5]\d)$"  # the first counted tick shows 5


class FirstRun(DesktopTest):
    def test_about_then_setup_then_the_record_is_written_and_read_again(self):
        program = self.start()
        about = program.find_window("About Orvane")
        self.assertFalse(program.file("ORV.DAT"))  # created empty by the first load
        self.desktop.click_twips(about, 90, 5040, 1770, 285)  # OK
        setup = program.find_window("Setup")
        self.desktop.click_twips(setup, 135, 5670, 1815, 285)  # Save

        program.wait_title(r"^S: 00:00:00$", 10)
        record = program.record()
        now = time.localtime()
        self.assertEqual(record["MonthNumber"], now.tm_mon)
        self.assertEqual(record["DayDate"], time.strftime("%m-%d-%Y", now))
        self.assertEqual((record["BlackBox"], record["EraseMonthly"]), ("ON", "ON"))
        self.assertEqual(record["AskOnConnect"], "OFF")  # the dialog's live write, saved
        self.assertEqual((record["ComPort"], record["TipTimer"]), ("COM1", 1))
        self.assertEqual([record[k] for k in ("SessionLimit", "DayLimit", "MonthLimit")], [-1] * 3)
        # Centred on the 1024 x 768 screen at 15 twips per pixel.
        self.assertEqual((record["WindowLeft"], record["WindowTop"]), (7680 - 1830, 5760 - 1035))


class Counting(DesktopTest):
    def test_override_counts_every_second(self):
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start("/c")
        program.wait_title(COUNTING, 15)

    def test_a_modem_holding_the_port_is_timed_and_logged(self):
        # A connection is confirmed by looking up this machine's own name (the installer of
        # a desktop system puts it into /etc/hosts); a bare container may not resolve it.
        try:
            socket.getaddrinfo(socket.gethostname(), None)
        except socket.gaierror:
            self.skipTest("this machine cannot look up its own host name")
        modem = Modem()
        self.addCleanup(modem.close)
        self.write_record(today_record(AskOnConnect="OFF", ComPort="COM1"))
        program = self.start(extra_env={"ORVANE_COM1": modem.path})
        program.wait_title(r"^S: 00:00:00$", 10)

        modem.dial()
        # The monitor looks every 10 s; the lookup of our own name confirms at once.
        program.wait_title(COUNTING, 25)
        modem.hang_up()
        lines = wait_for(lambda: self.black_box_lines(program), 10, "a black box line")
        self.assertEqual(len(lines), 1)
        self.assertRegex(lines[0], "^" + LINE + "$")
        # The record is saved right after the line is written.
        wait_for(lambda: program.record()["DayTime"] > 0, 5, "the record saved at the end")


class SingleCopy(DesktopTest):
    def test_a_second_copy_warns_and_leaves_the_record_alone(self):
        self.write_record(today_record())
        first = self.start()
        first.wait_title(r"^S: 00:00:00$", 10)
        before = first.file("ORV.DAT")
        before_mtime = os.stat(os.path.join(self.home, "ORV.DAT")).st_mtime_ns

        second = self.start()
        box = second.find_window("Warning")
        self.desktop.key(box, "Return")
        self.assertEqual(second.wait_exit(), 0)
        self.assertIsNone(first.process.poll())
        self.assertEqual(first.file("ORV.DAT"), before)
        self.assertEqual(os.stat(os.path.join(self.home, "ORV.DAT")).st_mtime_ns, before_mtime)


class Quitting(DesktopTest):
    def start_timing(self, **kwargs):
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start("/C", **kwargs)
        program.wait_title(COUNTING, 15)
        return program

    def test_quit_from_the_tray_menu_answered_yes_writes_the_stop_line(self):
        program = self.start_timing()
        self.desktop.tray_icon_click(3)
        time.sleep(0.5)
        self.desktop.xdotool("key", "Down", "Return")  # the menu's only item: Quit
        question = program.find_window("Orvane")
        self.desktop.key(question, "alt+y")
        self.assertEqual(program.wait_exit(), 0)
        lines = self.black_box_lines(program)
        self.assertEqual(len(lines), 1)
        self.assertRegex(lines[0], "^" + LINE + r" \*$")

    def test_sigterm_while_timing_saves_and_writes_the_stop_line_without_asking(self):
        program = self.start_timing()
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        lines = self.black_box_lines(program)
        self.assertEqual(len(lines), 1)
        self.assertRegex(lines[0], "^" + LINE + r" \*$")
        record = program.record()
        self.assertGreaterEqual(record["DayTime"], 5)
        self.assertGreaterEqual(record["LastSessionTime"], 5)

    def test_the_close_box_puts_the_window_back_into_the_tray(self):
        program = self.start_timing()
        self.desktop.tray_icon_click(1)
        program.wait_title(r"^Orvane 2\.02$", 10)
        x11_close.close_window(self.desktop.display, program.main_window())
        program.wait_title(COUNTING, 10)
        self.assertIsNone(program.process.poll())


class Midnight(DesktopTest):
    def test_a_connection_across_midnight_zeroes_the_day_and_keeps_the_month(self):
        self.write_record(today_record(DayDate="03-15-2026", MonthNumber=3, DayTime=1000,
                                       MonthTime=5000, TipTimer=2))
        program = self.start("/C", faketime="@2026-03-15 23:59:52")
        program.wait_title(r"^D: 00:16:4\d$", 15)  # 1000 s and counting
        program.wait_title(r"^D: 00:00:0[2-9]$", 20)  # after midnight
        program.process.send_signal(signal.SIGTERM)
        program.wait_exit()
        record = program.record()
        self.assertLess(record["DayTime"], 60)
        self.assertGreater(record["MonthTime"], 5000 + 8)
        self.assertEqual(record["DayDate"], "03-15-2026")  # rolled over by the next start-up


class MainWindowDialogs(DesktopTest):
    """The dialogs reached through the main window's buttons (frame positions are 90 twips
    above the client area)."""

    def show_main_window(self, program):
        self.desktop.tray_icon_click(1)
        program.wait_title(r"^Orvane 2\.02$", 10)
        return program.main_window()

    def click_button(self, program, top):
        self.desktop.click_twips(program.main_window(), 2660, top - 90, 915, 330)

    def test_a_session_limit_set_in_the_limits_dialog_warns(self):
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start("/C")
        program.wait_title(COUNTING, 15)
        self.show_main_window(program)
        self.click_button(program, 1425)  # Limits
        dialog = program.find_window("Time limit")
        self.desktop.click_twips(dialog, 225, 315, 1050, 240)  # chkSession
        for _ in range(10):  # the seconds bar's upper arrow: one second each
            self.desktop.click(dialog, round(2790 / 15) + 8, round(270 / 15) + 3)
        self.desktop.click_twips(dialog, 135, 1710, 1005, 285)  # OK
        wait_for(lambda: program.record()["SessionLimit"] == 10, 5, "the limit saved")
        # The session started 5 s back at start-up and has been counting since: the
        # warning comes at the next tick, or at 10 s if the dialog was quick.
        program.find_window("Warning", timeout=15)

    def test_reset_and_adjust_change_what_the_title_shows(self):
        self.write_record(today_record(AskOnConnect="OFF", TipTimer=2, DayTime=7200))
        program = self.start("/C")
        program.wait_title(r"^D: 02:00:\d\d$", 15)
        window = self.show_main_window(program)

        self.click_button(program, 1095)  # Reset
        dialog = program.find_window("Reset")
        self.desktop.click_twips(dialog, 90 + 360, 180 + 630, 1905, 240)  # chkJour
        self.desktop.click_twips(dialog, 90, 1620, 735, 285)  # OK
        wait_for(lambda: not self.desktop.windows(name="^Reset$", visible=True), 5, "Reset closed")
        x11_close.close_window(self.desktop.display, window)
        program.wait_title(r"^D: 00:00:\d\d$", 10)

        self.show_main_window(program)
        self.click_button(program, 435)  # Adjust
        dialog = program.find_window("Timers adjustment")
        self.desktop.click_twips(dialog, 225, 720, 1050, 240)  # chkJour
        for _ in range(3):  # the day's hours bar, upper arrow
            self.desktop.click(dialog, round(1350 / 15) + 8, round(675 / 15) + 3)
        self.desktop.click_twips(dialog, 135, 1710, 1005, 285)  # OK
        wait_for(lambda: not self.desktop.windows(name="^Timers adjustment$", visible=True), 5,
                 "Adjust closed")
        x11_close.close_window(self.desktop.display, program.main_window())
        program.wait_title(r"^D: 03:00:\d\d$", 10)


if __name__ == "__main__":
    unittest.main()

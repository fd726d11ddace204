# SPDX-License-Identifier: MIT
"""End-to-end tests of the real program: Xvfb, trayer, xdotool, a pseudo-terminal modem,
ORVANE_HOME in a temporary folder. Run through CTest (ORVANE_BINARY names the program)."""

import os
import re
import signal
import stat
import subprocess
import time
import unittest

import x11_close
from orvane_e2e import DesktopTest, today_record, wait_for

LINE = r"- \d\d-\d\d-\d{4}   \d\d:\d\d:\d\d   \d\d:\d\d:\d\d   \d+ min \d+ sec\."
COUNTING = r"^S: 00:00:(0[5-9]|[1-5]\d)$"  # the first counted tick shows 5


class FirstRun(DesktopTest):
    def test_without_a_display_it_says_what_is_missing_and_writes_nothing(self):
        env = dict(os.environ, ORVANE_HOME=self.home, XDG_RUNTIME_DIR=self.runtime)
        for variable in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(variable, None)
        started = subprocess.run([os.environ["ORVANE_BINARY"], "/C"], env=env, capture_output=True,
                                 text=True, timeout=20)
        self.assertEqual(started.returncode, 2, started.stderr)
        self.assertIn("neither DISPLAY (X11) nor WAYLAND_DISPLAY is set", started.stderr)
        self.assertNotIn("Reinstalling", started.stderr)
        self.assertEqual(os.listdir(self.home), [])

    def test_about_then_setup_then_the_record_is_written_and_read_again(self):
        program = self.start()
        about = program.find_window("About Orvane")
        self.assertFalse(program.file("ORV.DAT"))  # created empty by the first load
        self.desktop.click_twips(about, 90, 5040, 1770, 285)  # OK
        setup = program.find_window("Setup")
        self.desktop.click_twips(setup, 135, 5670, 1815, 285)  # Save
        # A machine online through something other than a modem (the one the tests run on may
        # be) is then offered that connection: the modem is kept here.
        offered = wait_for(lambda: re.match(r"^S: 00:00:00$", program.title()) or
                           self.desktop.windows(name="^Orvane$", visible=True), 15, "the first run's end")
        if isinstance(offered, list):
            self.desktop.key(offered[0], "Escape")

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

    def test_the_month_counts_on_past_99_hours(self):
        # An always-on line passes 99:59:59 in four days: the month goes on, and every text
        # shows its hours.
        self.write_record(today_record(AskOnConnect="OFF", MonthTime=359990, TipTimer=3))
        program = self.start("/C")
        program.wait_title(r"^M: 100:00:0[2-9]$", 20)
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        self.assertGreater(program.record()["MonthTime"], 360000)

    def test_a_modem_holding_the_port_is_timed_and_logged(self):
        modem = self.modem()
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


    def test_a_connection_that_ends_while_its_question_is_open_keeps_its_real_end(self):
        modem = self.modem()
        self.write_record(today_record(AskOnConnect="ON", ComPort="COM1"))
        program = self.start(extra_env={"ORVANE_COM1": modem.path})
        program.wait_title(r"^S: 00:00:00$", 10)
        modem.dial()
        question = program.find_window("Orvane", timeout=25)
        time.sleep(2)
        modem.hang_up()
        hung_up = time.time()
        time.sleep(8)  # the user reads the question long after
        self.desktop.key(question, "alt+y")

        lines = wait_for(lambda: self.black_box_lines(program), 10, "the line of the connection")
        self.assertEqual(len(lines), 1)
        end = time.strptime(lines[0].split()[3], "%H:%M:%S")
        seconds_of_day = end.tm_hour * 3600 + end.tm_min * 60 + end.tm_sec
        at = time.localtime(hung_up)
        hung_up_of_day = at.tm_hour * 3600 + at.tm_min * 60 + at.tm_sec
        self.assertLess(abs(seconds_of_day - hung_up_of_day), 3, lines[0])
        minutes, seconds = re.search(r"(\d+) min (\d+) sec\.$", lines[0]).groups()
        # Counted from 4 s before it was found to the hang-up, not to the answer 8 s later.
        self.assertLess(int(minutes) * 60 + int(seconds), 12, lines[0])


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

    def menu_entry_arguments(self):
        """The arguments the menu entry starts the program with."""
        entry = os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "orvane.desktop")
        with open(entry) as f:
            command = next(line for line in f if line.startswith("Exec=")).strip()[len("Exec="):]
        program, *arguments = command.split()
        self.assertEqual(program, "orvane")
        return arguments

    def test_the_menu_entry_starts_the_program_once_and_then_shows_its_window(self):
        def main_window_shown():
            return [window for window in self.desktop.windows(class_name="orvane", visible=True)
                    if re.match(r"^S: \d\d:\d\d:\d\d$|^Orvane 2\.02$", self.desktop.window_name(window))]

        self.write_record(today_record())
        first = self.start(*self.menu_entry_arguments())
        first.wait_title(r"^S: 00:00:00$", 10)
        self.assertEqual(main_window_shown(), [])

        second = self.start(*self.menu_entry_arguments())
        self.assertEqual(second.wait_exit(), 0)
        wait_for(main_window_shown, 10, "the running copy's main window shown")
        self.assertEqual(self.desktop.windows(name="^Warning$", visible=True), [])
        self.assertIsNone(first.process.poll())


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
        self.desktop.xdotool("key", "q")  # Quit, by its mnemonic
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
        self.assertEqual(record["DayDate"], "03-16-2026")  # turned at midnight
        self.assertGreaterEqual(record["LastDayTime"], 1000 + 8)


MARCH = ("- 03-02-2026   10:00:00   10:05:00   5 min 0 sec.\r\n"
         "- 03-20-2026   21:04:10   21:34:55   30 min 45 sec. *\r\n")
NO_MODEM = {"ORVANE_COM1": "/nonexistent/orvane-modem"}  # a port that is always free


class Calendar(DesktopTest):
    """The day and the month turn while the program runs; a clock set back turns nothing."""

    def put_log(self, name, text):
        with open(os.path.join(self.home, name), "w", newline="") as f:
            f.write(text)

    def log(self, name):
        path = os.path.join(self.home, name)
        if not os.path.exists(path):
            return None
        with open(path, newline="") as f:
            return f.read()

    def test_an_idle_program_turns_the_day_at_midnight(self):
        self.write_record(today_record(DayDate="03-15-2026", MonthNumber=3, DayTime=1000,
                                       MonthTime=5000, LastDayTime=5, TipTimer=2))
        program = self.start(faketime="@2026-03-15 23:59:50", extra_env=NO_MODEM)
        program.wait_title(r"^D: 00:16:40$", 10)
        # The port monitor looks every 10 s and notices the new day.
        program.wait_title(r"^D: 00:00:00$", 30)
        record = wait_for(lambda: program.record()["DayDate"] == "03-16-2026" and program.record(),
                          10, "the turned day saved")
        self.assertEqual((record["LastDayTime"], record["DayTime"]), (1000, 0))
        self.assertEqual((record["MonthNumber"], record["MonthTime"]), (3, 5000))

    def test_a_month_turns_while_a_connection_is_timed(self):
        self.write_record(today_record(DayDate="03-31-2026", MonthNumber=3, DayTime=1000,
                                       MonthTime=5000, TipTimer=3, AskOnConnect="OFF"))
        self.put_log("BlackBox.Log", MARCH)
        program = self.start("/C", faketime="@2026-03-31 23:59:54")
        program.wait_title(r"^M: 01:23:2\d$", 15)
        question = program.find_window("Orvane", timeout=20)
        self.desktop.key(question, "alt+n")
        # The new month has counted a second at least, or a quit in its first second would
        # leave it at 0 by right.
        program.wait_title(r"^M: 00:00:(0[1-9]|[1-5]\d)$", 10)
        record = wait_for(lambda: program.record()["MonthNumber"] == 4 and program.record(), 10,
                          "the turned month saved")
        self.assertGreaterEqual(record["LastMonthTime"], 5000 + 5)
        self.assertEqual(record["DayDate"], "04-01-2026")
        self.assertEqual(self.log("OldBBox.Log"), MARCH)
        self.assertEqual(self.log("BlackBox.Log"), "")

        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        # The connection began in March and goes on being timed without a gap.
        lines = self.black_box_lines(program)
        self.assertEqual(len(lines), 1)
        self.assertRegex(lines[0], r"^- 03-31-2026   23:59:5\d   00:00:\d\d  ")
        self.assertGreater(program.record()["MonthTime"], 0)

    def test_the_new_month_question_holds_neither_the_count_nor_the_modem(self):
        modem = self.modem()
        self.write_record(today_record(DayDate="03-31-2026", MonthNumber=3, DayTime=1000,
                                       MonthTime=5000, TipTimer=3, AskOnConnect="OFF"))
        self.put_log("BlackBox.Log", MARCH)
        modem.dial()
        program = self.start(faketime="@2026-03-31 23:59:52", extra_env={"ORVANE_COM1": modem.path})
        program.wait_title(r"^M: 01:23:2\d$", 15)  # 5000 s and counting
        question = program.find_window("Orvane", timeout=20)  # at midnight
        # The whole turn is made and saved at once: the month counts from it while the
        # question waits.
        record = wait_for(lambda: program.record()["MonthNumber"] == 4 and program.record(), 5,
                          "the turned month saved")
        self.assertGreaterEqual(record["LastMonthTime"], 5000 + 5)
        self.assertEqual(self.log("OldBBox.Log"), MARCH)
        program.wait_title(r"^M: 00:00:0[3-9]$", 10)

        # Hung up while the question is open: the line is written then, with its real end.
        modem.hang_up()
        lines = wait_for(lambda: self.black_box_lines(program), 10, "the line of the connection")
        self.assertTrue(self.desktop.windows(name="^Orvane$", visible=True))
        self.assertEqual(len(lines), 1)
        # Held since before the start at 23:59:52: counted from 4 s before it was found.
        self.assertRegex(lines[0], r"^- 03-31-2026   23:59:(4[89]|5\d)   00:00:(0\d|1[0-5])  ")
        time.sleep(3)
        self.desktop.key(question, "alt+n")
        wait_for(lambda: not self.desktop.windows(name="^Orvane$", visible=True), 10, "the question answered")
        self.assertEqual(self.black_box_lines(program), lines)
        self.assertEqual(self.log("OldBBox.Log"), MARCH)
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        self.assertGreater(program.record()["MonthTime"], 0)

    def test_a_clock_set_back_turns_nothing(self):
        self.write_record(today_record(DayDate="03-16-2026", MonthNumber=4, DayTime=1000,
                                       MonthTime=5000, LastDayTime=5, LastMonthTime=7,
                                       TipTimer=2, AskOnConnect="OFF"))
        self.put_log("BlackBox.Log", MARCH)
        program = self.start("/C", faketime="@2026-03-15 12:00:00")
        program.wait_title(r"^D: 00:16:4[5-9]$", 15)  # 1000 s and counting on
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        record = program.record()
        self.assertEqual((record["DayDate"], record["MonthNumber"]), ("03-15-2026", 3))
        self.assertGreater(record["DayTime"], 1000)
        self.assertGreater(record["MonthTime"], 5000)
        self.assertEqual((record["LastDayTime"], record["LastMonthTime"]), (5, 7))
        self.assertIsNone(self.log("OldBBox.Log"))
        self.assertTrue(self.log("BlackBox.Log").startswith(MARCH))

    def test_a_kill_right_after_the_rotation_loses_no_line(self):
        # The rotation runs right after the new month's question is answered; the kill
        # lands before, during or after it, and a new start must find every line.
        for delay in (0.0, 0.01, 0.05, 0.3):
            with self.subTest(delay=delay):
                for name in ("ORV.DAT", "BlackBox.Log", "OldBBox.Log", "OldBBox.Log.pending"):
                    if os.path.exists(os.path.join(self.home, name)):
                        os.remove(os.path.join(self.home, name))
                self.write_record(today_record(DayDate="03-31-2026", MonthNumber=3, MonthTime=5000))
                self.put_log("BlackBox.Log", MARCH)
                self.put_log("OldBBox.Log", "- 02-02-2026   08:00:00   08:01:00   1 min 0 sec.\r\n")
                program = self.start(faketime="@2026-04-01 09:00:00", extra_env=NO_MODEM)
                question = program.find_window("Orvane", timeout=15)
                self.desktop.key(question, "alt+n")
                time.sleep(delay)
                program.process.kill()
                program.wait_exit()

                again = self.start(faketime="@2026-04-01 09:01:00", extra_env=NO_MODEM)
                asked = wait_for(lambda: again.title() or self.desktop.windows(name="^Orvane$", visible=True),
                                 15, "the second start to settle")
                if self.desktop.windows(name="^Orvane$", visible=True):
                    # Killed before the rotation began: asked again, once.
                    self.desktop.key(self.desktop.windows(name="^Orvane$", visible=True)[0], "alt+n")
                again.wait_title(r"^S: 00:00:00$", 10)
                again.process.send_signal(signal.SIGTERM)
                self.assertEqual(again.wait_exit(), 0)
                self.assertTrue(asked)
                self.assertEqual(self.log("OldBBox.Log"), MARCH)
                self.assertIn(self.log("BlackBox.Log"), ("", None))
                self.assertFalse(os.path.exists(os.path.join(self.home, "OldBBox.Log.pending")))
                self.assertEqual(again.record()["MonthNumber"], 4)
                self.assertEqual(again.record()["LastMonthTime"], 5000)


class StartUpSignals(DesktopTest):
    """A termination signal while start-up asks something saves the record it read."""

    def test_sigterm_during_the_new_month_question_saves_and_quits(self):
        self.write_record(today_record(DayDate="03-31-2026", MonthNumber=3, DayTime=100,
                                       MonthTime=5000))
        program = self.start(faketime="@2026-04-01 09:00:00", extra_env=NO_MODEM)
        program.find_window("Orvane", timeout=15)
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        # The signal closes the question as a No would: the month turns whole, and is kept.
        record = program.record()
        self.assertEqual((record["DayDate"], record["LastDayTime"]), ("04-01-2026", 100))
        self.assertEqual((record["MonthNumber"], record["LastMonthTime"], record["MonthTime"]), (4, 5000, 0))
        self.assertIsNone(program.file("OldBBox.Log.pending"))
        again = self.start(faketime="@2026-04-01 09:01:00", extra_env=NO_MODEM)
        again.wait_title(r"^S: 00:00:00$", 15)
        self.assertFalse(self.desktop.windows(name="^Orvane$", visible=True))

    def test_sigterm_during_the_first_run_about_box_keeps_the_new_record(self):
        program = self.start(extra_env=NO_MODEM)
        program.find_window("About Orvane")
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        record = program.record()
        self.assertEqual(record["MonthNumber"], time.localtime().tm_mon)
        self.assertEqual(record["SessionLimit"], -1)


class Files(DesktopTest):
    def test_a_record_linked_to_a_named_pipe_is_told_and_never_replaced(self):
        pipe = os.path.join(self.home, "pipe")
        os.mkfifo(pipe)
        os.symlink(pipe, os.path.join(self.home, "ORV.DAT"))
        program = self.start("/C")
        notice = program.find_window("Orvane", timeout=15)
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)
        self.assertTrue(notice)
        self.assertEqual(os.readlink(os.path.join(self.home, "ORV.DAT")), pipe)
        self.assertTrue(stat.S_ISFIFO(os.stat(pipe).st_mode))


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

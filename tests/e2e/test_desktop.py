# SPDX-License-Identifier: MIT
"""End-to-end tests of the program on a desktop's session bus: a private dbus-daemon with a small
tray watcher and notification server (desktop_bus.py), the real binary on Xvfb. Without trayer
Qt puts the icon on the bus as a StatusNotifierItem, the way KDE Plasma, GNOME's AppIndicator
extension or waybar show it; with trayer and no watcher it docks through XEmbed. Run through
CTest with the system's python3 (python3-dbus, python3-gi)."""

import re
import signal
import time

from desktop_bus import DesktopBus, TrayItem
from orvane_e2e import DesktopTest, today_record, wait_for

LINE = r"- \d\d-\d\d-\d{4}   \d\d:\d\d:\d\d   \d\d:\d\d:\d\d   \d+ min \d+ sec\."
SESSION_TIP = r"^S: \d\d:\d\d:\d\d$"
SESSION_WARNING = "You have reached your maximum connect time for this session!"


class BusDesktopTest(DesktopTest):
    """A desktop whose session bus runs the given services; the program is started on it."""

    services = ("watcher", "notifications")

    def setUp(self):
        # The bus goes last, once the program and the display are gone.
        self.bus = DesktopBus(self.services)
        self.addCleanup(self.bus.close)
        super().setUp()

    def start_on_bus(self, *args, **kwargs):
        return self.start(*args, extra_env={"DBUS_SESSION_BUS_ADDRESS": self.bus.address}, **kwargs)

    def tray_item(self):
        (item,) = wait_for(self.bus.items, 15, "the icon's item registered with the watcher")
        return TrayItem(self.bus, item)

    def session_limit_reached(self, seconds_after):
        """Starts timing with a session limit of 5 s (the first counted tick shows 5) and waits
        for the warning window and then for the session to go `seconds_after` seconds past it."""
        self.write_record(today_record(AskOnConnect="OFF", SessionLimit=5))
        program = self.start_on_bus("/C")
        warning = program.find_window("Warning", timeout=20)
        wait_for(lambda: self.session_seconds(program) >= 5 + seconds_after, 20,
                 f"the session at {5 + seconds_after} s")
        return program, warning

    @staticmethod
    def session_seconds(program):
        match = re.match(r"^S: (\d\d):(\d\d):(\d\d)$", program.tray_tip())
        if not match:
            return -1
        hours, minutes, seconds = map(int, match.groups())
        return hours * 3600 + minutes * 60 + seconds

    def stop_with_sigterm(self, program):
        program.process.send_signal(signal.SIGTERM)
        self.assertEqual(program.wait_exit(), 0)


class StatusNotifierTray(BusDesktopTest):
    """A tray on the session bus: the icon registers with the watcher and exports its menu; the
    panel's calls (Activate, ContextMenu, the menu's events) reach the program."""

    tray_host = False

    def start_in_tray(self):
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start_on_bus("/C")
        return program, self.tray_item()

    def test_the_icon_exports_its_menu_and_answers_both_clicks(self):
        program, item = self.start_in_tray()
        menu_path = str(item.property("Menu"))
        self.assertNotEqual(menu_path, "/NO_DBUSMENU")
        self.assertRegex(menu_path, r"^(/\w+)+$")
        self.assertEqual([label for _, label in item.menu_entries()], ["History...", "Options...", "Quit"])
        # The tip is the hidden window's caption, as with any other tray.
        _, _, tip, _ = item.property("ToolTip")
        self.assertRegex(str(tip), SESSION_TIP)

        # The panel shows the menu by itself; the call is answered (no D-Bus error), and the
        # program goes on answering the next one.
        item.call("ContextMenu", 0, 0)
        item.call("Activate", 0, 0)
        window = program.find_window("Orvane 2.02")
        self.assertEqual(window, program.main_window())

    def test_quit_chosen_in_the_exported_menu_asks_then_ends_and_saves(self):
        program, item = self.start_in_tray()
        program.wait_title(r"^S: 00:00:(0[5-9]|[1-5]\d)$", 15)
        (quit_entry,) = [entry_id for entry_id, label in item.menu_entries() if label == "Quit"]

        item.click_menu_entry(quit_entry)
        question = program.find_window("Orvane")
        self.desktop.key(question, "alt+y")

        self.assertEqual(program.wait_exit(), 0)
        wait_for(lambda: not self.bus.has_owner(item.service), 10, "the icon's item gone from the bus")
        wait_for(lambda: not self.bus.items(), 10, "the watcher told that the item left")
        # The connection's last line, marked as cut by the quit, and the record saved after it.
        (line,) = self.black_box_lines(program)
        self.assertRegex(line, "^" + LINE + r" \*$")
        self.assertGreaterEqual(program.record()["LastSessionTime"], 5)

    def test_a_reached_limit_is_told_by_a_desktop_notification_beside_the_warning(self):
        # A few ticks past the limit: the limit is warned once, not at every tick.
        program, _ = self.session_limit_reached(seconds_after=3)
        self.stop_with_sigterm(program)

        (notification,) = self.bus.notifications()
        self.assertEqual(notification["app_name"], "Orvane")
        self.assertEqual(notification["app_icon"], "orvane")
        self.assertEqual(notification["summary"], SESSION_WARNING)
        self.assertIn("Session", notification["body"])
        self.assertIn("00:00:05", notification["body"])
        self.assertEqual(notification["hints"].get("desktop-entry"), "orvane")


class XEmbedTrayOnABus(BusDesktopTest):
    """trayer on the display and a session bus with no watcher and no notification server: the
    icon docks through XEmbed, and the warnings and the tray work as before."""

    services = ()

    def test_a_reached_limit_still_opens_the_warning_without_a_notification_server(self):
        program, warning = self.session_limit_reached(seconds_after=2)
        # The counting went on past the lost notification; the warning's OK closes it, and the
        # icon docked in trayer brings the window up.
        self.desktop.click_twips(warning, 2565, 720, 1095, 330)
        wait_for(lambda: not self.desktop.windows(name="^Warning$", visible=True), 5, "the warning closed")
        self.desktop.tray_icon_click(1)
        program.find_window("Orvane 2.02")
        self.stop_with_sigterm(program)
        self.assertGreaterEqual(program.record()["LastSessionTime"], 7)

    def shown_windows(self, name=None):
        return {w for w in self.desktop.windows(class_name="orvane", visible=True)
                if name is None or self.desktop.window_name(w) == name}

    def test_the_right_click_pops_up_one_menu_whose_quit_ends_the_program(self):
        self.write_record(today_record(AskOnConnect="OFF"))
        program = self.start_on_bus()
        program.wait_title(r"^S: 00:00:00$", 10)
        icon = self.shown_windows()  # docked in trayer, and named "Orvane" as the question is

        self.desktop.tray_icon_click(3)
        wait_for(lambda: self.shown_windows() - icon, 5, "the menu")
        time.sleep(0.5)  # a second menu would open in the same press
        menus = self.shown_windows() - icon
        self.assertEqual(len(menus), 1, "the tray's menu and no second one of the program's own")
        self.desktop.xdotool("key", "q")  # Quit, by its mnemonic
        (question,) = wait_for(lambda: self.shown_windows("Orvane") - icon - menus, 10, "the quit question")
        self.desktop.key(question, "alt+y")
        self.assertEqual(program.wait_exit(), 0)


if __name__ == "__main__":
    import unittest

    unittest.main()

# SPDX-License-Identifier: MIT
"""End-to-end tests of the disconnect at a limit: the real binary with metered detection against
python3-dbusmock's NetworkManager on a private system bus (test_network.MockNetworkManager, its
modem's device made managed and carrying the active connection), and desktop_bus's notification
server on a private session bus. A session limit of 5 s is reached at the first counted tick.

The countdown is 60 s for users; ORVANE_TEST_DISCONNECT_SECONDS shortens it for tests (faketime
cannot: the countdown, like every timer, runs on the monotonic clock, which the harness leaves
alone). DeactivateConnection calls are read from dbusmock's call log.

Run through CTest with the system's python3 (python3-dbusmock, python3-dbus are Debian's)."""

import os
import signal
import time

from desktop_bus import DesktopBus
from orvane_e2e import DesktopTest, today_record, wait_for
from test_network import (ACTIVE_PATH, DEVICE, DEVICE_PATH, METERED_YES, MOCK, NM, NM_PATH, TYPE_MODEM,
                          MockNetworkManager, enter_private_network, ip)

COUNTDOWN = 4
SESSION_WARNING = "You have reached your maximum connect time for this session!"
# Past the countdown's end, with room for a loaded machine.
PAST_THE_END = COUNTDOWN + 8
# The warning's height in pixels, with and without the countdown under its sentence; its Cancel
# button in twips of its client area while the countdown runs.
WARNING_HEIGHT = 1140 // 15
COUNTDOWN_WARNING_HEIGHT = 1620 // 15
WARNING_CANCEL = (3780, 1200, 1095, 330)

# The modem's device as NetworkManager lists a managed device that carries the connection; and
# a DeactivateConnection that only answers, so that the call log holds each call.
MANAGE_MODEM = f"""
objects["{NM_PATH}"].props["{NM}"]["Devices"] = dbus.Array([dbus.ObjectPath("{DEVICE_PATH}")], signature="o")
device = objects["{DEVICE_PATH}"].props["{DEVICE}"]
device["ActiveConnection"] = dbus.ObjectPath("{ACTIVE_PATH}")
device["Managed"] = True
"""


class NetworkManagerDesktop(DesktopTest):
    """The mock NetworkManager managing the modem's device, and the notification server."""

    def setUp(self):
        # The buses go last, once the programs are stopped.
        self.nm = MockNetworkManager()
        self.addCleanup(self.nm.close)
        self.desk = DesktopBus(("notifications",))
        self.addCleanup(self.desk.close)
        super().setUp()
        self.nm.manager.AddMethod(MOCK, "ManageModem", "", "", MANAGE_MODEM)
        self.nm.manager.ManageModem()
        self.nm.manager.AddMethod(NM, "DeactivateConnection", "o", "", "")

    def deactivations(self):
        return [args for _, method, args in self.nm.manager.GetCalls() if method == "DeactivateConnection"]

    def countdown_notifications(self):
        return [n for n in self.desk.notifications() if n["actions"]]


class AtLimit(NetworkManagerDesktop):
    def start_connected(self, at_limit=None):
        """The program timing the metered modem, its session limit reached: the warning is open."""
        self.write_record(today_record(AskOnConnect="OFF", SessionLimit=5))
        with open(os.path.join(self.home, "Orvane.conf"), "w") as conf:
            conf.write("[Options]\nDetection=metered\n")
            if at_limit:
                conf.write(f"[Plan]\nAtLimit={at_limit}\n")
        program = self.start(extra_env={"DBUS_SYSTEM_BUS_ADDRESS": self.nm.address,
                                        "DBUS_SESSION_BUS_ADDRESS": self.desk.address,
                                        "ORVANE_TEST_DISCONNECT_SECONDS": str(COUNTDOWN)})
        program.wait_title(r"^S: 00:00:00$", 15)
        self.nm.connect(TYPE_MODEM, METERED_YES)
        program.find_window("Warning", timeout=30)
        return program

    def test_disconnect_chosen_deactivates_the_connection_once(self):
        program = self.start_connected("disconnect")
        shown = wait_for(self.countdown_notifications, 10, "the countdown's notification")
        self.assertEqual(shown[0]["summary"], f"Orvane: disconnecting in {COUNTDOWN} s")
        self.assertEqual(shown[0]["actions"], ["cancel", "Cancel"])
        wait_for(self.deactivations, PAST_THE_END, "a DeactivateConnection call")
        time.sleep(COUNTDOWN + 2)
        self.assertEqual(self.deactivations(), [[ACTIVE_PATH]])
        self.assertIsNone(program.process.poll())

    def test_cancel_from_the_notification_keeps_the_connection(self):
        self.start_connected("disconnect")
        (shown, *_) = wait_for(self.countdown_notifications, 10, "the countdown's notification")
        self.desk.invoke_action(shown["id"], "cancel")
        time.sleep(PAST_THE_END)
        self.assertEqual(self.deactivations(), [])

    def test_the_warning_tells_the_countdown_and_its_cancel_keeps_the_connection(self):
        program = self.start_connected("disconnect")
        warning = program.find_window("Warning")
        wait_for(lambda: self.desktop.geometry(warning)[3] == COUNTDOWN_WARNING_HEIGHT, 10,
                 "the countdown shown in the warning")
        self.desktop.click_twips(warning, *WARNING_CANCEL)
        wait_for(lambda: self.desktop.geometry(warning)[3] == WARNING_HEIGHT, 10, "the plain warning again")
        time.sleep(PAST_THE_END)
        self.assertEqual(self.deactivations(), [])
        self.assertIn(warning, self.desktop.windows(name="^Warning$", visible=True))

    def test_the_default_setting_only_warns(self):
        program = self.start_connected()
        self.assertEqual(self.desktop.geometry(program.find_window("Warning"))[3], WARNING_HEIGHT)
        time.sleep(PAST_THE_END)
        self.assertEqual(self.deactivations(), [])
        self.assertEqual(self.countdown_notifications(), [])
        self.assertEqual([n["summary"] for n in self.desk.notifications()], [SESSION_WARNING])

    def test_a_networkmanager_that_stops_answering_is_reported_and_holds_nothing(self):
        program = self.start_connected("disconnect")
        os.kill(self.nm.mock.pid, signal.SIGSTOP)
        self.addCleanup(self.thaw)
        failed = wait_for(lambda: [n for n in self.desk.notifications()
                                   if n["summary"] == "Orvane could not disconnect"], PAST_THE_END + 15,
                          "the failure told")
        self.assertIn("did not answer", failed[0]["body"])
        # The tick kept its pace all along: the session tip moved on a second a second.
        tips = program.tray_tips()
        time.sleep(3)
        self.assertGreaterEqual(len(program.tray_tips()) - len(tips), 2)

    def test_a_notification_server_that_stops_answering_holds_nothing(self):
        # The countdown's notification is replaced every 10 s and closed at the end, each an
        # asynchronous call: with nobody answering them, the countdown still ends in one
        # deactivation and the tick keeps its pace.
        program = self.start_connected("disconnect")
        wait_for(self.countdown_notifications, 10, "the countdown's notification")
        os.kill(self.desk.helper.pid, signal.SIGSTOP)
        self.addCleanup(os.kill, self.desk.helper.pid, signal.SIGCONT)
        wait_for(self.deactivations, PAST_THE_END, "a DeactivateConnection call")
        tips = program.tray_tips()
        time.sleep(3)
        self.assertGreaterEqual(len(program.tray_tips()) - len(tips), 2)
        self.assertEqual(self.deactivations(), [[ACTIVE_PATH]])
        self.assertIsNone(program.process.poll())

    def thaw(self):
        if self.nm.mock.poll() is None:
            os.kill(self.nm.mock.pid, signal.SIGCONT)


class ModemAtLimit(NetworkManagerDesktop):
    """A modem on the serial port whose port is busy while pppd has made no ppp link yet (it
    dials, or redials): the default route goes through another interface, one NetworkManager
    manages with an active connection (the mock's device, by its name). The countdown ends
    with nothing taken down, and the user is told why."""

    NO_LINK = ("No dial-up link (ppp) is up now. Orvane takes down only the link it times, so nothing "
               "was disconnected.")

    @classmethod
    def setUpClass(cls):
        enter_private_network()
        ip("link", "add", "wwan0", "type", "veth", "peer", "name", "lan1")
        ip("addr", "add", "10.8.8.1/24", "dev", "wwan0")
        for name in ("wwan0", "lan1"):
            ip("link", "set", name, "up")
        ip("route", "add", "default", "via", "10.8.8.2", "dev", "wwan0")

    def test_no_dial_up_link_cuts_nothing_and_says_why(self):
        modem = self.modem()
        self.write_record(today_record(AskOnConnect="OFF", SessionLimit=5, ComPort="COM1"))
        with open(os.path.join(self.home, "Orvane.conf"), "w") as conf:
            conf.write("[Options]\nDetection=serial\n[Plan]\nAtLimit=disconnect\n")
        program = self.start(extra_env={"ORVANE_COM1": modem.path, "DBUS_SYSTEM_BUS_ADDRESS": self.nm.address,
                                        "DBUS_SESSION_BUS_ADDRESS": self.desk.address,
                                        "ORVANE_TEST_DISCONNECT_SECONDS": str(COUNTDOWN)})
        program.wait_title(r"^S: 00:00:00$", 15)
        modem.dial()
        program.find_window("Warning", timeout=40)
        wait_for(self.countdown_notifications, 10, "the countdown's notification")
        told = wait_for(lambda: [n for n in self.desk.notifications()
                                 if n["summary"] == "Orvane could not disconnect"], PAST_THE_END,
                        "the disconnect's failure told")
        self.assertEqual(told[0]["body"], self.NO_LINK)
        self.assertEqual(self.deactivations(), [])
        self.assertIsNone(program.process.poll())

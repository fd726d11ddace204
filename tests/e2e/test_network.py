# SPDX-License-Identifier: MIT
"""End-to-end tests of connections found through the network instead of the serial port: the
real binary on Xvfb with Orvane.conf choosing the source.

- Interface: the test moves itself (and so Xvfb, trayer and the program it starts) into a
  network namespace of its own, where a veth pair stands for the dial-up link; the namespace
  ends with the test's process, whatever happens.
- Metered: a private system bus with python3-dbusmock's NetworkManager template, shaped as
  Qt's NetworkManager backend reads it: State, Connectivity and PrimaryConnection on the
  manager, Devices of the active connection, DeviceType and Metered of its first device (and
  Metered on the manager too).

Run through CTest with the system's python3 (python3-dbusmock, python3-dbus are Debian's)."""

import ctypes
import os
import re
import shutil
import subprocess
import time

from orvane_e2e import DesktopTest, stop_process, today_record, wait_for

LINE = r"^- \d\d-\d\d-\d{4}   \d\d:\d\d:\d\d   \d\d:\d\d:\d\d   \d+ min \d+ sec\.$"
IDLE = r"^S: 00:00:00$"
# The first counted tick of a session: 1 or 2 when an event revealed the connection (it counts
# from that event), 5 when a look of the monitor's own found it (4 s back). A session is ended
# only past it, so that such a tip is always the next session's start.
FIRST_TICK = re.compile(r"^S: 00:00:0[1-5]$")
PAST_FIRST_TICK = r"^S: 00:00:(0[7-9]|[1-5]\d)$"
# The monitor looks every 10 s; a found connection is counted at once.
FOUND_WITHIN = 25
# Long enough for the monitor to have looked at least once.
MONITOR_LOOKS = 12

CLONE_NEWNET = 0x40000000


def session_began(tips):
    """Whether one of these tips is a session's first counted tick."""
    return any(FIRST_TICK.match(tip) for tip in tips)


def add_veth_pair(test):
    """v0 and its peer v1, both down, deleted when the test ends. v0 makes no IPv6 link-local
    address of its own, so that flushing its address leaves none."""
    ip("link", "add", "v0", "type", "veth", "peer", "name", "v1")
    test.addCleanup(ip, "link", "delete", "v0")
    ip("link", "set", "v0", "addrgenmode", "none")


def enter_private_network():
    """Moves this process into a new network namespace: the interfaces it makes are seen by
    nobody else and go when it ends."""
    if shutil.which("ip") is None:
        raise AssertionError("the ip command (Debian's iproute2) is needed for the interface tests")
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.unshare(CLONE_NEWNET) != 0:
        error = ctypes.get_errno()
        raise AssertionError(f"a network namespace of its own could not be made: {os.strerror(error)} "
                             "(the interface tests run as root)")


def ip(*args):
    result = subprocess.run(["ip", *args], capture_output=True, text=True, timeout=20)
    if result.returncode != 0:
        raise AssertionError(f"ip {' '.join(args)} failed: {result.stderr.strip()}")


class NetworkDesktopTest(DesktopTest):
    def configure(self, **options):
        """Orvane.conf's [Options] with these keys, and a record that asks nothing."""
        self.write_record(today_record(AskOnConnect="OFF"))
        with open(os.path.join(self.home, "Orvane.conf"), "w") as conf:
            conf.write("[Options]\n")
            for key, value in options.items():
                conf.write(f"{key}={value}\n")

    def start_network_manager(self):
        """A mock NetworkManager on a private system bus, as self.nm, for this test."""
        self.nm = MockNetworkManager()
        # Cleanups run last first: the programs are stopped (again, at no cost) before their
        # bus goes, so none of them sees NetworkManager vanish.
        self.addCleanup(self.nm.close)
        self.addCleanup(self.stop_programs)

    def time_one_connection(self, program, bring_up, take_away):
        """Brings the connection up, sees a new session counted, takes it away and sees its
        black box line."""
        tips_before = len(program.tray_tips())
        lines_before = len(self.black_box_lines(program))
        bring_up()
        wait_for(lambda: session_began(program.tray_tips()[tips_before:]), FOUND_WITHIN,
                 "a new session counted")
        program.wait_title(PAST_FIRST_TICK, 10)
        take_away()
        self.wait_new_line(program, lines_before)

    def wait_new_line(self, program, before):
        wait_for(lambda: len(self.black_box_lines(program)) > before, 10, "a new black box line")
        lines = self.black_box_lines(program)
        self.assertEqual(len(lines), before + 1)
        self.assertRegex(lines[-1], LINE)

    def stays_idle(self, program, lines_before):
        """Lets the monitor look, then checks that nothing was timed."""
        time.sleep(MONITOR_LOOKS)
        self.assertRegex(program.title(), IDLE)
        self.assertEqual(len(self.black_box_lines(program)), lines_before)


class Interface(NetworkDesktopTest):
    """Detection=interface watching v0, one end of a veth pair with an address: each way the
    link can go (down, no carrier, no address) ends the timed connection with its line."""

    # (what happens, the command that takes the link away, the one that gives it back)
    ENDINGS = [
        ("link set down", ("link", "set", "v0", "down"), ("link", "set", "v0", "up")),
        ("peer down, no carrier", ("link", "set", "v1", "down"), ("link", "set", "v1", "up")),
        ("address removed", ("addr", "flush", "dev", "v0"), ("addr", "add", "10.9.9.1/24", "dev", "v0")),
    ]

    @classmethod
    def setUpClass(cls):
        enter_private_network()

    def setUp(self):
        super().setUp()
        add_veth_pair(self)

    def test_a_connection_is_timed_while_the_interface_carries_and_logged_when_it_goes(self):
        ip("addr", "add", "10.9.9.1/24", "dev", "v0")
        self.configure(Detection="interface", Interface="v0")
        program = self.start()
        program.wait_title(IDLE, 10)
        # Up and with an address, but the peer is down: no carrier, nothing to time.
        ip("link", "set", "v0", "up")
        self.stays_idle(program, 0)

        bring_up = ("link", "set", "v1", "up")
        for what, take_away, give_back in self.ENDINGS:
            with self.subTest(what):
                self.time_one_connection(program, lambda: ip(*bring_up), lambda: ip(*take_away))
            bring_up = give_back

    def test_an_interface_with_no_address_is_not_timed(self):
        # v1 is up and running beside v0, which has the address; v1 has none of its own.
        ip("link", "set", "v1", "addrgenmode", "none")
        ip("addr", "add", "10.9.9.1/24", "dev", "v0")
        ip("link", "set", "v0", "up")
        ip("link", "set", "v1", "up")
        self.configure(Detection="interface", Interface="v1")
        program = self.start()
        program.wait_title(IDLE, 10)
        self.stays_idle(program, 0)


NM = "org.freedesktop.NetworkManager"
NM_PATH = "/org/freedesktop/NetworkManager"
ACTIVE = NM + ".Connection.Active"
DEVICE = NM + ".Device"
MOCK = "org.freedesktop.DBus.Mock"
DEVICE_PATH = NM_PATH + "/Devices/wwan0"
ACTIVE_PATH = NM_PATH + "/ActiveConnection/1"

# NetworkManager's numbers.
STATE_DISCONNECTED, STATE_CONNECTED_SITE, STATE_CONNECTED_GLOBAL = 20, 60, 70
CONNECTIVITY_NONE, CONNECTIVITY_FULL = 1, 4
TYPE_ETHERNET, TYPE_MODEM = 1, 8
METERED_UNKNOWN, METERED_YES, METERED_NO, METERED_GUESS_YES = 0, 1, 2, 3

# Run inside the mock, so that its objects keep their own types: dbusmock describes a property
# by the type of the value it holds, and a value that came over the bus would be described as
# a variant, which Qt's backend cannot take for the object paths and numbers it reads.
ADD_MODEM = f"""
self.AddObject("{DEVICE_PATH}", "{DEVICE}", {{
    "DeviceType": dbus.UInt32({TYPE_MODEM}), "Metered": dbus.UInt32({METERED_UNKNOWN}),
    "Interface": "wwan0", "State": dbus.UInt32(30)}}, [])
self.AddObject("{ACTIVE_PATH}", "{ACTIVE}", {{
    "Devices": dbus.Array([dbus.ObjectPath("{DEVICE_PATH}")], signature="o"),
    "State": dbus.UInt32(2), "Type": "gsm", "Id": "mobile", "Default": True}}, [])
"""
SET_DEVICE = f"""
device = objects["{DEVICE_PATH}"].props["{DEVICE}"]
device["DeviceType"] = dbus.UInt32(args[0])
device["Metered"] = dbus.UInt32(args[1])
"""


class MockNetworkManager:
    """dbusmock's NetworkManager, disconnected at first, on a private bus that the program takes
    for its system bus (no service folders: nothing of the machine starts on it), and one modem
    with its active connection that the test brings up and down."""

    def __init__(self):
        try:
            import dbus
            from desktop_bus import DesktopBus
        except ImportError as missing:
            raise AssertionError(f"python3-dbus is needed for the metered tests ({missing})")
        if subprocess.run(["/usr/bin/python3", "-c", "import dbusmock"], capture_output=True).returncode:
            raise AssertionError("python3-dbusmock is needed for the metered tests")
        self.dbus = dbus
        self.mock = None
        self.bus = DesktopBus(services=())
        self.address = self.bus.address
        try:
            self.mock = subprocess.Popen(
                ["/usr/bin/python3", "-m", "dbusmock", "--system", "--template", "networkmanager"],
                env=dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS=self.address),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for(lambda: self.bus.has_owner(NM), 20, "the mock NetworkManager on the bus")
            self.manager = self.bus.interface(NM, NM_PATH, MOCK)
            self.manager.AddProperty(NM, "PrimaryConnection", dbus.ObjectPath("/"))
            self.manager.AddProperty(NM, "Metered", dbus.UInt32(METERED_UNKNOWN))
            self.manager.SetGlobalConnectionState(dbus.UInt32(STATE_DISCONNECTED))
            self.manager.SetConnectivity(dbus.UInt32(CONNECTIVITY_NONE))
            self.manager.AddMethod(MOCK, "AddModem", "", "", ADD_MODEM)
            self.manager.AddMethod(MOCK, "SetDevice", "uu", "", SET_DEVICE)
            self.manager.AddModem()
        except BaseException:
            self.close()
            raise

    def close(self):
        stop_process(self.mock)
        self.bus.close()

    def connect(self, device_type, metered, state=STATE_CONNECTED_GLOBAL):
        dbus = self.dbus
        self.manager.SetDevice(dbus.UInt32(device_type), dbus.UInt32(metered))
        self.manager.SetProperty(NM_PATH, NM, "Metered", dbus.UInt32(metered, variant_level=1))
        self.manager.SetProperty(NM_PATH, NM, "PrimaryConnection", dbus.ObjectPath(ACTIVE_PATH, variant_level=1))
        self.manager.SetConnectivity(dbus.UInt32(CONNECTIVITY_FULL))
        self.manager.SetGlobalConnectionState(dbus.UInt32(state))

    def disconnect(self):
        dbus = self.dbus
        self.manager.SetGlobalConnectionState(dbus.UInt32(STATE_DISCONNECTED))
        self.manager.SetConnectivity(dbus.UInt32(CONNECTIVITY_NONE))
        self.manager.SetProperty(NM_PATH, NM, "PrimaryConnection", dbus.ObjectPath("/", variant_level=1))
        self.manager.SetProperty(NM_PATH, NM, "Metered", dbus.UInt32(METERED_UNKNOWN, variant_level=1))


class Metered(NetworkDesktopTest):
    """Detection=metered against a mock NetworkManager on a private system bus: a metered or
    cellular primary connection that is online is timed and logged when it goes; one that is
    neither, or not online, is not."""

    # (what comes up, device type, metered state)
    TIMED = [
        ("modem, guessed metered", TYPE_MODEM, METERED_GUESS_YES),
        ("ethernet marked metered", TYPE_ETHERNET, METERED_YES),
        ("modem marked not metered: cellular all the same", TYPE_MODEM, METERED_NO),
    ]
    # (what comes up, device type, metered state, NetworkManager's state)
    NOT_TIMED = [
        ("ethernet, not metered", TYPE_ETHERNET, METERED_NO, STATE_CONNECTED_GLOBAL),
        ("modem reaching only its site", TYPE_MODEM, METERED_YES, STATE_CONNECTED_SITE),
    ]

    def setUp(self):
        super().setUp()
        self.start_network_manager()

    def start_metered(self):
        self.configure(Detection="metered")
        program = self.start(extra_env={"DBUS_SYSTEM_BUS_ADDRESS": self.nm.address})
        program.wait_title(IDLE, 10)
        return program

    def test_a_metered_or_cellular_connection_is_timed_and_logged_when_it_goes(self):
        program = self.start_metered()
        for what, device_type, metered in self.TIMED:
            with self.subTest(what):
                self.time_one_connection(program, lambda: self.nm.connect(device_type, metered),
                                         self.nm.disconnect)

    def test_a_connection_neither_metered_nor_online_is_not_timed(self):
        program = self.start_metered()
        for what, device_type, metered, state in self.NOT_TIMED:
            with self.subTest(what):
                self.nm.connect(device_type, metered, state)
                self.stays_idle(program, 0)
                self.nm.disconnect()


class FirstRunOnline(NetworkDesktopTest):
    """A first run (no ORV.DAT) in a namespace whose default route goes through one end of a
    veth pair: the newcomer is offered that connection after the first-run windows, and counts
    it by taking each window's default button. Offline, or online through ppp0, the first run is
    the modem's as it always was. No modem: COM1 names a device that does not exist."""

    NO_MODEM = {"ORVANE_COM1": "/nonexistent/orvane-modem"}

    @classmethod
    def setUpClass(cls):
        enter_private_network()

    def online_through(self, name):
        ip("link", "add", name, "type", "veth", "peer", "name", "peer0")
        self.addCleanup(ip, "link", "delete", name)
        ip("addr", "add", "10.9.9.1/24", "dev", name)
        ip("link", "set", name, "up")
        ip("link", "set", "peer0", "up")
        ip("route", "add", "default", "via", "10.9.9.2", "dev", name)

    def first_run_windows(self, program):
        """Takes the default button of the about box and of the setup, as a newcomer would."""
        for title in ("About Orvane", "Setup"):
            self.desktop.key(program.find_window(title, timeout=15), "Return")

    def the_modems_first_run(self, program):
        self.first_run_windows(program)
        # The icon's tip is set once the first run is over: no offer came before it.
        program.wait_title(IDLE, 15)
        self.assertEqual(self.desktop.windows(name="^Orvane$", visible=True), [])
        self.assertNotIn("Detection", (program.file("Orvane.conf") or b"").decode())
        self.stays_idle(program, 0)

    def test_an_ethernet_newcomer_counts_within_seconds_by_taking_the_default_buttons(self):
        self.online_through("v0")
        program = self.start(extra_env=self.NO_MODEM)
        self.first_run_windows(program)
        offer = program.find_window("Orvane", timeout=15)
        self.desktop.key(offer, "Return")
        taken = time.monotonic()
        wait_for(lambda: session_began(program.tray_tips()), 10, "the connection counted")
        self.assertLess(time.monotonic() - taken, 10)
        conf = program.file("Orvane.conf").decode()
        self.assertIn("Detection=interface", conf)
        self.assertIn("Interface=v0", conf)

    def test_offline_the_first_run_is_the_modems(self):
        program = self.start(extra_env=self.NO_MODEM)
        self.the_modems_first_run(program)

    def test_online_through_ppp0_the_first_run_is_the_modems(self):
        self.online_through("ppp0")
        program = self.start(extra_env=self.NO_MODEM)
        self.the_modems_first_run(program)

# SPDX-License-Identifier: MIT
"""End-to-end tests of data counting with the real binary.

- Counted: the test moves itself into a network namespace of its own (test_network's way) and
  puts the far end of a veth pair into a second one, where a peer process listens. Megabytes
  sent to the peer and back while Orvane times the link appear in `--status --json`, and
  after the link goes, in `--report`; a data limit passed opens its warning once.
- Off: with data counting not chosen (no [Data] at all, or Count=false), a timed connection
  leaves the data folder, Orvane.conf and the tip exactly as before (the main window's part is
  the window tests').

Run through CTest with the system's python3."""

import csv
import io
import json
import os
import socket
import struct
import subprocess
import sys
import time

from orvane_e2e import wait_for
from test_network import (FOUND_WITHIN, PAST_FIRST_TICK, NetworkDesktopTest, enter_private_network, ip,
                          session_began)

MB = 1000 * 1000
PEER_ADDRESS = "10.9.9.2"
PEER_PORT = 5555

# The peer: told on stdin once its interface is ready, it serves connections that send an
# 8-byte count, then their payload up to their end of writing; it answers with that many bytes.
PEER = r"""
import socket, struct, sys
sys.stdin.readline()
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind((sys.argv[1], int(sys.argv[2])))
server.listen()
print("listening", flush=True)
while True:
    conn, _ = server.accept()
    with conn:
        answer = struct.unpack("!Q", conn.recv(8, socket.MSG_WAITALL))[0]
        while conn.recv(1 << 16):
            pass
        block = b"r" * (1 << 16)
        while answer > 0:
            answer -= conn.send(block[:answer])
"""


class Peer:
    """A process in a network namespace of its own, at the far end of the veth pair v0/v1."""

    def __init__(self):
        self.process = subprocess.Popen(["unshare", "--net", sys.executable, "-c", PEER, PEER_ADDRESS,
                                         str(PEER_PORT)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        pid = str(self.process.pid)
        # The namespace is made by unshare before it runs python: wait until it is not ours.
        ours = os.readlink("/proc/self/ns/net")
        wait_for(lambda: os.readlink(f"/proc/{pid}/ns/net") != ours, 10, "the peer's own namespace")
        ip("link", "add", "v0", "type", "veth", "peer", "name", "v1", "netns", pid)
        for args in (("addr", "add", PEER_ADDRESS + "/24", "dev", "v1"), ("link", "set", "v1", "up"),
                     ("link", "set", "lo", "up")):
            subprocess.run(["nsenter", "-t", pid, "-n", "ip", *args], check=True, timeout=20)
        self.process.stdin.write("go\n")
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != "listening":
            raise AssertionError("the peer did not start listening")

    def exchange(self, send, receive):
        """Sends `send` bytes to the peer and reads `receive` bytes back."""
        with socket.create_connection((PEER_ADDRESS, PEER_PORT), timeout=30) as conn:
            conn.sendall(struct.pack("!Q", receive))
            block = b"s" * (1 << 16)
            left = send
            while left > 0:
                left -= conn.send(block[:left])
            conn.shutdown(socket.SHUT_WR)
            got = 0
            while True:
                chunk = conn.recv(1 << 16)
                if not chunk:
                    break
                got += len(chunk)
        if got != receive:
            raise AssertionError(f"the peer sent {got} bytes, not {receive}")

    def close(self):
        self.process.kill()
        self.process.wait(5)


class DataTest(NetworkDesktopTest):
    @classmethod
    def setUpClass(cls):
        enter_private_network()

    def configure_data(self, data_lines):
        """Interface detection on v0, with these lines of Orvane.conf after its [Options]."""
        self.configure(Detection="interface", Interface="v0")
        if data_lines:
            with open(os.path.join(self.home, "Orvane.conf"), "a") as conf:
                conf.write("\n".join(data_lines) + "\n")

    def command(self, *args):
        env = dict(os.environ, ORVANE_HOME=self.home, XDG_RUNTIME_DIR=self.runtime)
        env.pop("DISPLAY", None)
        result = subprocess.run([os.environ["ORVANE_BINARY"], *args], env=env, capture_output=True, text=True,
                                timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def status(self):
        return json.loads(self.command("--status", "--json"))

    def link_up(self, peer_first=True):
        if peer_first:
            self.peer = Peer()
            self.addCleanup(self.peer.close)
        ip("link", "set", "v0", "addrgenmode", "none")
        ip("addr", "add", "10.9.9.1/24", "dev", "v0")
        ip("link", "set", "v0", "up")


class Counted(DataTest):
    """Several megabytes each way over the timed link are counted within the headers' share."""

    SENT = 6 * MB
    RECEIVED = 4 * MB
    # Ethernet, IP and TCP headers and the acknowledgements' own packets: a few per cent.
    OVERHEAD = 0.10

    def assertAbout(self, counted, payload, what):
        self.assertGreaterEqual(counted, payload, what)
        self.assertLessEqual(counted, payload * (1 + self.OVERHEAD), what)

    def test_bytes_of_a_timed_connection_reach_the_status_and_the_report(self):
        self.configure_data(["[Data]", "Count=true", f"SessionLimit={5 * MB}"])
        program = self.start()
        self.link_up()
        wait_for(lambda: session_began(program.tray_tips()), FOUND_WITHIN, "the connection timed")
        program.wait_title(PAST_FIRST_TICK, 10)

        self.peer.exchange(self.SENT, self.RECEIVED)
        # The counters are read once a tick.
        time.sleep(2.5)
        status = self.status()
        self.assertTrue(status["dataCounted"])
        self.assertEqual(status["sessionDataLimit"], 5 * MB)
        self.assertEqual(status["dayDataLimit"], -1)
        self.assertAbout(status["sessionSent"], self.SENT, "session sent")
        self.assertAbout(status["sessionReceived"], self.RECEIVED, "session received")
        for counter in ("day", "month"):
            self.assertEqual(status[counter + "Sent"], status["sessionSent"])
            self.assertEqual(status[counter + "Received"], status["sessionReceived"])

        # No time limit is set: the one warning is the session's data limit, given once.
        program.find_window("Warning")
        self.peer.exchange(MB, 0)
        time.sleep(2.5)
        self.assertEqual(len(self.desktop.windows(name="^Warning$", visible=True)), 1)

        lines_before = len(self.black_box_lines(program))
        ip("link", "set", "v0", "down")
        self.wait_new_line(program, lines_before)
        report = list(csv.DictReader(io.StringIO(self.command("--report", "--format", "csv"))))
        self.assertEqual(len(report), 1)
        self.assertAbout(int(report[0]["sent_bytes"]), self.SENT + MB, "reported sent")
        self.assertAbout(int(report[0]["received_bytes"]), self.RECEIVED, "reported received")
        kept = program.file("Orvane.data")
        self.assertIsNotNone(kept, "the counts saved when the connection ended")
        self.assertTrue(kept.startswith(b"Orvane data 1\n"))


class Off(DataTest):
    """Data counting not chosen: the same files and the same tip as a program that never had it."""

    CONFS = [
        ("no [Data]", []),
        ("Count=false", ["[Data]", "Count=false"]),
        ("limits but not counting", ["[Data]", "Count=false", "MonthLimit=1000000"]),
    ]

    def test_nothing_changes_without_data_counting(self):
        ip("link", "add", "v0", "type", "veth", "peer", "name", "v1")
        self.addCleanup(ip, "link", "delete", "v0")
        ip("link", "set", "v1", "up")
        for what, lines in self.CONFS:
            with self.subTest(what):
                self.configure_data(lines)
                program = self.start()
                try:
                    self.time_and_look(program)
                finally:
                    program.stop()
                    self.programs.remove(program)
                    ip("link", "set", "v0", "down")
                    ip("addr", "flush", "dev", "v0")

    def time_and_look(self, program):
        with open(os.path.join(self.home, "Orvane.conf"), "rb") as conf:
            conf_before = conf.read()
        program.wait_title(r"^S: 00:00:00$", 10)
        self.link_up(peer_first=False)
        wait_for(lambda: session_began(program.tray_tips()), FOUND_WITHIN, "the connection timed")
        lines_before = len(self.black_box_lines(program))
        ip("link", "set", "v0", "down")
        self.wait_new_line(program, lines_before)

        for tip in program.tray_tips():
            self.assertRegex(tip, r"^S: \d\d:\d\d:\d\d$")
        names = os.listdir(self.home)
        self.assertFalse([n for n in names if n.lower().endswith(".data")], names)
        self.assertFalse(os.path.exists(os.path.join(self.home, "history")))
        with open(os.path.join(self.home, "Orvane.conf"), "rb") as conf:
            self.assertEqual(conf.read(), conf_before)
        status = self.status()
        self.assertFalse(status["dataCounted"])
        self.assertEqual(status["monthSent"], 0)

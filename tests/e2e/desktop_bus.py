# SPDX-License-Identifier: MIT
"""A desktop's session bus for the end-to-end tests: a private dbus-daemon and, on it, what a
desktop's panel and notification daemon would offer the program: a tray watcher
(org.kde.StatusNotifierWatcher), with which a tray icon on the bus registers, and a
notification server (org.freedesktop.Notifications) that keeps every notification it is
asked to show. The two run in a helper process (this file run as a script) with a GLib main
loop; the test asks them over the bus what they saw, and talks to the program's icon and its
exported menu the way a panel does.

The bus has a configuration of its own: no service folders, so nothing of the machine is ever
started on it, and nobody outside the test can reach it."""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import dbus
import dbus.service

from orvane_e2e import stop_process

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"
NOTIFICATIONS = "org.freedesktop.Notifications"
NOTIFICATIONS_PATH = "/org/freedesktop/Notifications"
DBUSMENU = "com.canonical.dbusmenu"
PROPERTIES = "org.freedesktop.DBus.Properties"
INTROSPECTABLE = "org.freedesktop.DBus.Introspectable"
# Only the tests call this one: what the notification server was asked to show.
RECORDER = "org.orvane.e2e.Recorder"

# Long enough for a loaded machine; a call that gets no reply in this time never will.
CALL_TIMEOUT = 20

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# dbus-python lists methods and signals by itself but knows nothing of properties, and Qt
# reads IsStatusNotifierHostRegistered through the interface it finds by introspection.
WATCHER_XML = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get">
      <arg name="interface" type="s" direction="in"/><arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="GetAll">
      <arg name="interface" type="s" direction="in"/>
      <arg name="values" type="a{sv}" direction="out"/>
    </method>
    <signal name="PropertiesChanged">
      <arg type="s"/><arg type="a{sv}"/><arg type="as"/>
    </signal>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg name="data" type="s" direction="out"/></method>
  </interface>
</node>
"""


def own_name(bus, name):
    reply = bus.request_name(name, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
    if reply != dbus.bus.REQUEST_NAME_REPLY_PRIMARY_OWNER:
        raise RuntimeError(f"{name} is already owned on the test bus")


class Watcher(dbus.service.Object):
    """The panel's side of the tray: items register here and are listed until their owner
    leaves the bus. A host is always there (this test plays the panel)."""

    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.items = []
        bus.add_signal_receiver(self.name_owner_changed, "NameOwnerChanged", "org.freedesktop.DBus",
                                "org.freedesktop.DBus", "/org/freedesktop/DBus")
        own_name(bus, WATCHER)

    def properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # A path alone names an object of the caller's own connection.
        if service.startswith("/"):
            item = sender + service
        else:
            item = service + ITEM_PATH
        if item not in self.items:
            self.items.append(item)
            self.StatusNotifierItemRegistered(item)
            self.items_changed()

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        self.StatusNotifierHostRegistered()

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemUnregistered(self, item):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.signal(WATCHER, signature="")
    def StatusNotifierHostUnregistered(self):
        pass

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        values = self.properties()
        if interface != WATCHER or name not in values:
            raise dbus.exceptions.DBusException(f"no property {interface}.{name}",
                                                name="org.freedesktop.DBus.Error.UnknownProperty")
        return values[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties() if interface == WATCHER else {}

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass

    @dbus.service.method(INTROSPECTABLE, out_signature="s", path_keyword="object_path",
                         connection_keyword="connection")
    def Introspect(self, object_path, connection):
        return WATCHER_XML

    def items_changed(self):
        name = "RegisteredStatusNotifierItems"
        self.PropertiesChanged(WATCHER, {name: self.properties()[name]}, [])

    def name_owner_changed(self, name, old_owner, new_owner):
        if new_owner:
            return
        for item in [i for i in self.items if split_item(i)[0] in (name, old_owner)]:
            self.items.remove(item)
            self.StatusNotifierItemUnregistered(item)
            self.items_changed()


class NotificationServer(dbus.service.Object):
    """A notification daemon that shows nothing and keeps every notification."""

    def __init__(self, bus):
        super().__init__(bus, NOTIFICATIONS_PATH)
        self.received = []
        own_name(bus, NOTIFICATIONS)

    @dbus.service.method(NOTIFICATIONS, in_signature="susssasa{sv}i", out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout):
        notification_id = replaces_id or len(self.received) + 1
        self.received.append(dict(app_name=app_name, replaces_id=replaces_id, app_icon=app_icon,
                                  summary=summary, body=body, actions=list(actions),
                                  hints=dict(hints), expire_timeout=expire_timeout, id=notification_id))
        return notification_id

    @dbus.service.method(NOTIFICATIONS, out_signature="as")
    def GetCapabilities(self):
        return ["body"]

    @dbus.service.method(NOTIFICATIONS, out_signature="ssss")
    def GetServerInformation(self):
        return ("orvane-e2e", "Orvane tests", "1.0", "1.2")

    @dbus.service.method(NOTIFICATIONS, in_signature="u")
    def CloseNotification(self, notification_id):
        self.NotificationClosed(notification_id, 3)  # closed by a call

    @dbus.service.signal(NOTIFICATIONS, signature="uu")
    def NotificationClosed(self, notification_id, reason):
        pass

    @dbus.service.signal(NOTIFICATIONS, signature="us")
    def ActionInvoked(self, notification_id, action_key):
        pass

    @dbus.service.method(RECORDER, out_signature="s")
    def Received(self):
        return json.dumps(self.received)

    @dbus.service.method(RECORDER, in_signature="us")
    def InvokeAction(self, notification_id, action_key):
        """The user presses an action's button on a notification."""
        self.ActionInvoked(notification_id, action_key)


SERVICES = {"watcher": Watcher, "notifications": NotificationServer}


def serve(address, names):
    """The helper process: the chosen services on the bus until SIGTERM."""
    from dbus.mainloop.glib import DBusGMainLoop
    from gi.repository import GLib

    DBusGMainLoop(set_as_default=True)
    bus = dbus.bus.BusConnection(address)
    exported = [SERVICES[name](bus) for name in names]
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    print("ready", flush=True)
    loop.run()
    for service in exported:
        service.remove_from_connection()


def split_item(item):
    """The bus name and the object path of a registered item ("service/path")."""
    service, _, path = item.partition("/")
    return service, "/" + path


class DesktopBus:
    """The private bus with the chosen services ("watcher", "notifications"; none for a bare
    bus). close() ends the services and the bus."""

    def __init__(self, services=("watcher", "notifications")):
        self.folder = tempfile.mkdtemp(prefix="orvane-bus-")
        self.helper = None
        config = os.path.join(self.folder, "bus.conf")
        with open(config, "w") as f:
            f.write(BUS_CONFIG.format(socket=os.path.join(self.folder, "bus")))
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--nofork", "--nopidfile", f"--config-file={config}", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.address = self.daemon.stdout.readline().strip()
        if not self.address:
            self.close()
            raise RuntimeError("the private dbus-daemon did not start")
        if services:
            self.helper = subprocess.Popen([sys.executable, os.path.abspath(__file__), "serve", self.address,
                                            *services], stdout=subprocess.PIPE, text=True)
            if self.helper.stdout.readline().strip() != "ready":
                self.close()
                raise RuntimeError("the tray watcher and notification server did not start")
        self.connection = dbus.bus.BusConnection(self.address)

    def close(self):
        stop_process(self.helper)
        stop_process(self.daemon)
        for process in (self.helper, self.daemon):
            if process is not None and process.stdout:
                process.stdout.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def interface(self, service, path, interface):
        proxy = self.connection.get_object(service, path, introspect=False)
        return dbus.Interface(proxy, interface)

    def property(self, service, path, interface, name):
        return self.interface(service, path, PROPERTIES).Get(interface, name, timeout=CALL_TIMEOUT)

    def items(self):
        """The tray items registered with the watcher, as "service/path"."""
        items = self.property(WATCHER, WATCHER_PATH, WATCHER, "RegisteredStatusNotifierItems")
        return [str(item) for item in items]

    def notifications(self):
        """Every notification the server was asked to show, oldest first."""
        return json.loads(self.interface(NOTIFICATIONS, NOTIFICATIONS_PATH, RECORDER).Received())

    def invoke_action(self, notification_id, action_key):
        self.interface(NOTIFICATIONS, NOTIFICATIONS_PATH, RECORDER).InvokeAction(
            dbus.UInt32(notification_id), action_key)

    def has_owner(self, name):
        return bool(self.connection.name_has_owner(name))


class TrayItem:
    """A program's tray icon as the panel sees it, and the menu it exports."""

    def __init__(self, bus, item):
        self.bus = bus
        self.service, self.path = split_item(item)

    def property(self, name):
        return self.bus.property(self.service, self.path, ITEM, name)

    def call(self, method, *args):
        """Calls a method of the item; a D-Bus error (no reply in time included) raises."""
        return self.bus.interface(self.service, self.path, ITEM).get_dbus_method(method)(
            *args, timeout=CALL_TIMEOUT)

    def menu(self):
        return self.bus.interface(self.service, str(self.property("Menu")), DBUSMENU)

    def menu_entries(self):
        """(id, label) of the exported menu's top entries, separators left out; the mnemonic's
        underscore is taken out of the label."""
        _, (_, _, children) = self.menu().GetLayout(0, -1, dbus.Array([], signature="s"),
                                                   timeout=CALL_TIMEOUT)
        entries = []
        for child in children:
            entry_id, properties, _ = child
            if properties.get("type") == "separator":
                continue
            entries.append((int(entry_id), str(properties.get("label", "")).replace("_", "")))
        return entries

    def click_menu_entry(self, entry_id):
        self.menu().Event(dbus.Int32(entry_id), "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                          signature="isvu", timeout=CALL_TIMEOUT)


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "serve":
        serve(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(f"usage: {sys.argv[0]} serve ADDRESS [watcher] [notifications]")

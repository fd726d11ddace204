# SPDX-License-Identifier: MIT
"""Prints, as JSON, what a screen reader finds of one application on the accessibility bus:
every element under it with its role, name, text and value; or, with --text-changes SECONDS,
each change of text it hears from the application for that long. Run as its own process with
the desktop's environment, since libatspi finds its bus from the environment as it loads.

    atspi_tree.py APPLICATION [--text-changes SECONDS]
"""

import json
import sys

import pyatspi
from gi.repository import GLib


def describe(element):
    entry = {"role": element.getRoleName(), "name": element.name}
    interfaces = pyatspi.listInterfaces(element)
    entry["interfaces"] = sorted(interfaces)
    if "Text" in interfaces:
        entry["text"] = element.queryText().getText(0, -1)
    if "Value" in interfaces:
        value = element.queryValue()
        entry["value"] = [value.currentValue, value.minimumValue, value.maximumValue]
    states = element.getState()
    entry["showing"] = states.contains(pyatspi.STATE_SHOWING)
    entry["enabled"] = states.contains(pyatspi.STATE_ENABLED)
    return entry


def walk(element, depth, found):
    if element is None or depth > 30:
        return
    found.append(describe(element))
    for index in range(element.childCount):
        walk(element.getChildAtIndex(index), depth + 1, found)


def text_changes(application_name, seconds):
    """The text insertions heard from the application: [element name, text inserted]."""
    heard = []

    def listen(event):
        source = event.source
        if source is not None and source.getApplication().name.lower() == application_name.lower():
            heard.append([source.name, str(event.any_data)])

    pyatspi.Registry.registerEventListener(listen, "object:text-changed:insert")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    print(json.dumps(heard))
    return 0


def main(application_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name.lower() == application_name.lower():
            found = []
            walk(application, 0, found)
            print(json.dumps(found))
            return 0
    names = [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)]
    print(json.dumps({"missing": application_name, "applications": names}))
    return 1


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[2] == "--text-changes":
        sys.exit(text_changes(sys.argv[1], float(sys.argv[3])))
    sys.exit(main(sys.argv[1]))

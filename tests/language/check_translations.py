#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Each translation against the sources as they are now: lupdate reads the sources into a
copy of each .ts file, and the copy must have nothing new or unfinished (a text added to the
code without its translation), nothing vanished (a translation kept for a text the code no
longer has), and every translation must keep the placeholders (%1, %n) of its source.

Usage: check_translations.py LUPDATE SOURCE_FOLDER TS_FILE...
"""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%(?:\d+|n)")


def text_of(element):
    """The text of a <source> or <translation>, with lupdate's <byte value="xd"/> as \\r."""
    if element is None:
        return ""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def problems_in(ts_path):
    problems = []
    for context in ET.parse(ts_path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "missing"
            where = f"{name}: {source[:60]!r}"
            if kind in ("vanished", "obsolete"):
                problems.append(f"{where}: no longer in the sources")
            elif kind == "unfinished" or not text_of(translation).strip():
                problems.append(f"{where}: not translated")
            elif sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text_of(translation))):
                problems.append(f"{where}: placeholders differ in {text_of(translation)[:60]!r}")
    return problems


def main():
    lupdate, sources, ts_files = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        for ts in map(Path, ts_files):
            copy = Path(folder) / ts.name
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", sources, "-ts", str(copy)],
                           check=True, stdout=subprocess.DEVNULL)
            problems = problems_in(copy)
            for problem in problems:
                print(f"{ts.name}: {problem}")
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

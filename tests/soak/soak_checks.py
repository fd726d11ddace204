# SPDX-License-Identifier: MIT
"""What the crash soak demands of the data folder after every kill: a whole record, counters
that only fall at a calendar turn, a black box that never loses, repeats or cuts a line, and
data counts whose file always reads and whose bytes only fall at a turn.

Kept apart from the runner so that the rules can be tried on small hand-made folders."""

import datetime
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import orvane_record  # noqa: E402
from test_orvane import LINE  # noqa: E402

LINE_RE = re.compile("^" + LINE + r"( \*)?$")
DAY_DATE_RE = re.compile(r"^(\d\d)-(\d\d)-(\d{4})$")

CURRENT_LOG = "BlackBox.Log"
OLD_LOG = "OldBBox.Log"
HISTORY = "history"

# What the soak sets up and nothing in a run may change: a record that comes back with other
# settings was rebuilt or mixed from two saves.
SETTINGS = ("BlackBox", "EraseMonthly", "AskOnConnect", "ComPort", "SessionLimit", "DayLimit",
            "MonthLimit", "TipTimer")

# A counted connection starts a few seconds back (the program's head start), and the tick
# rounds its interval in: a run of t seconds can add at most this much over t.
COUNT_SLACK_SECONDS = 7


def day_date(text):
    """The date of a DayDate text MM-DD-YYYY, or None."""
    match = DAY_DATE_RE.match(text)
    if not match:
        return None
    month, day, year = map(int, match.groups())
    try:
        return datetime.date(year, month, day)
    except ValueError:
        return None


def month_index(year, month):
    return year * 12 + month - 1


def line_month(line):
    """Month index of the day a black box line's connection began (its first field)."""
    month, day, year = int(line[2:4]), int(line[5:7]), int(line[8:12])
    return month_index(year, month)


def read_record(data, settings):
    """(record, None) for a whole, sane record; (None, why) otherwise."""
    if data is None:
        return None, "ORV.DAT is missing"
    try:
        record = orvane_record.decode(data)
    except (struct.error, UnicodeError) as error:
        return None, f"ORV.DAT ({len(data)} bytes) is cut short: {error}"
    if orvane_record.encode(record) != data:
        # The reader tolerates a short last text and ignores bytes after the record; a
        # record that does not write back to the same bytes is not one whole record.
        return None, f"ORV.DAT ({len(data)} bytes) is not one whole record"
    if not 1 <= record["MonthNumber"] <= 12:
        return None, f"MonthNumber {record['MonthNumber']}"
    if day_date(record["DayDate"]) is None:
        return None, f"DayDate {record['DayDate']!r}"
    changed = [f"{name} {record[name]!r} (was {settings[name]!r})"
               for name in SETTINGS if record[name] != settings[name]]
    if changed:
        return None, "settings changed: " + ", ".join(changed)
    return record, None


def counter_faults(before, after, run_seconds, runs):
    """Faults between two readable records of one data folder, `runs` program runs apart
    that lasted `run_seconds` in all.

    DayTime may fall only when DayDate moved to a later day; MonthTime only when
    MonthNumber changed (the record keeps no year, so any change counts). A DayDate that
    goes back is a fault of its own: the soak's clock only moves forward, so an earlier
    date means an older record came back. Neither counter may grow by more than the runs
    could have counted."""
    faults = []
    old_day, new_day = day_date(before["DayDate"]), day_date(after["DayDate"])
    if new_day < old_day:
        faults.append(("backwards", f"DayDate went back from {before['DayDate']} to {after['DayDate']}"))
    day_turned = new_day > old_day
    month_turned = after["MonthNumber"] != before["MonthNumber"]
    limit = run_seconds + COUNT_SLACK_SECONDS * runs
    for counter, turned, key in (("DayTime", day_turned, "DayDate"),
                                 ("MonthTime", month_turned, "MonthNumber")):
        old, new = before[counter], after[counter]
        if new < old and not turned:
            faults.append(("backwards", f"{counter} fell from {old} to {new} while {key} stayed "
                                        f"{after[key]}"))
        base = 0 if turned else old
        if new - base > limit:
            faults.append(("ahead", f"{counter} went from {old} to {new} ({key} "
                                    f"{'turned' if turned else 'kept'}) in {run_seconds:.1f} s "
                                    f"of running"))
    return faults


DATA_FILE = "Orvane.data"
DATA_HEADING = "Orvane data 1"
DATA_LINE_RE = re.compile(r"^(?:counting-day \d{4}-\d\d-\d\d"
                          r"|month \d{4}-\d\d \d+ \d+"
                          r"|day \d{4}-\d\d-\d\d \d+ \d+"
                          r"|(?:session|last-session|last-day|last-month) \d+ \d+"
                          r"|warned [01] [01] [01])$")


# Every line but the days', once each: a save that was cut at a line's end lacks some.
DATA_KEYS = ("counting-day", "month", "session", "last-session", "last-day", "last-month", "warned")


def read_data(data):
    """({"day": date, "month": "YYYY-MM", "day_bytes": n, "month_bytes": n}, None) for a whole
    data file, every line in its form; (None, why) otherwise. Bytes are received plus sent."""
    try:
        lines = data.decode("ascii").split("\n")
    except UnicodeError:
        return None, "Orvane.data is not text"
    if lines[0] != DATA_HEADING or lines[-1] != "":
        return None, f"Orvane.data ({len(data)} bytes) has no heading or is cut short"
    bad = [line for line in lines[1:-1] if not DATA_LINE_RE.match(line)]
    if bad:
        return None, f"Orvane.data has lines out of form: {bad[:3]!r}"
    words = [line.split() for line in lines[1:-1]]
    keys = [w[0] for w in words if w[0] != "day"]
    if sorted(keys) != sorted(DATA_KEYS):
        return None, f"Orvane.data lacks a line or has one twice: {sorted(keys)}"
    days = [w[1] for w in words if w[0] == "counting-day"]
    months = [w for w in words if w[0] == "month"]
    day = datetime.date.fromisoformat(days[0])
    running = [int(w[2]) + int(w[3]) for w in words if w[0] == "day" and w[1] == days[0]]
    return {"day": day, "month": months[0][1], "day_bytes": sum(running),
            "month_bytes": int(months[0][2]) + int(months[0][3])}, None


def data_faults(before, after):
    """The day's bytes may fall only when the counting day moved on, the month's only when the
    month did; the counting day never goes back (the soak's clock does not)."""
    faults = []
    if after["day"] < before["day"]:
        faults.append(("data backwards", f"the data's day went back from {before['day']} to {after['day']}"))
    if after["day_bytes"] < before["day_bytes"] and after["day"] == before["day"]:
        faults.append(("data backwards", f"the day's bytes fell from {before['day_bytes']} to "
                                         f"{after['day_bytes']} on {after['day']}"))
    if after["month_bytes"] < before["month_bytes"] and after["month"] == before["month"]:
        faults.append(("data backwards", f"the month's bytes fell from {before['month_bytes']} to "
                                         f"{after['month_bytes']} in {after['month']}"))
    return faults


def read_file(home, name):
    """The bytes of a file of the data folder, or None when there is none."""
    path = os.path.join(home, name)
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def read_logs(home):
    """{name: bytes} of the two logs and of every log under history/, as present (a month's
    data counts lie beside its log there)."""
    names = [CURRENT_LOG, OLD_LOG]
    for folder, _, found in os.walk(os.path.join(home, HISTORY)):
        names += [os.path.relpath(os.path.join(folder, name), home) for name in sorted(found)
                  if not name.endswith(".Data")]
    files = {name: read_file(home, name) for name in names}
    return {name: data for name, data in files.items() if data is not None}


def split_lines(data):
    """(lines, malformed): the CR LF lines of a log and the pieces that are no whole line
    (a last piece without its CR LF, an empty line, a line out of format)."""
    pieces = data.decode("latin-1").split("\r\n")
    lines, malformed = [], []
    if pieces[-1]:
        malformed.append(pieces[-1])
    for piece in pieces[:-1]:
        (lines if LINE_RE.match(piece) else malformed).append(piece)
    return lines, malformed


class LineLedger:
    """Every black box line one data folder has shown, and what became of it.

    A line that leaves every file is lost, with one exception: with EraseMonthly ON the old
    log holds only the last ended month, so a line may go once the program has run in the
    second month after the month its connection began (the first turn moves it to the old
    log, the second replaces that). The month of the line's own start date is the earliest
    month it can have been written in, so the exception never comes too early for a sound
    program; a rotation run twice within one month still shows as lost lines."""

    def __init__(self, erase_monthly):
        self.erase_monthly = erase_monthly
        self.seen = {}  # line -> month index of its start date
        self.lost = set()
        self.retired = set()
        self.duplicated = set()
        self.malformed = set()
        self.stopped = 0  # lines marked " *"

    def check(self, files, month_reached):
        """Looks at the logs after one run; gives the new faults as (kind, text)."""
        faults = []
        present = set()
        per_file = {}
        for name, data in files.items():
            lines, malformed = split_lines(data)
            per_file[name] = lines
            present.update(lines)
            for piece in malformed:
                if piece not in self.malformed:
                    self.malformed.add(piece)
                    faults.append(("half-written", f"{name}: {piece!r}"))
            counts = {}
            for line in lines:
                counts[line] = counts.get(line, 0) + 1
            for line, count in counts.items():
                if count > 1 and (name, line) not in self.duplicated:
                    self.duplicated.add((name, line))
                    faults.append(("duplicated", f"{name} holds {count} times: {line}"))
        if self.erase_monthly:
            # With EraseMonthly ON a month's lines are in the current log or in the old
            # one, never in both.
            both = set(per_file.get(CURRENT_LOG, ())) & set(per_file.get(OLD_LOG, ()))
            for line in sorted(both):
                if ("both", line) not in self.duplicated:
                    self.duplicated.add(("both", line))
                    faults.append(("duplicated", f"in both {CURRENT_LOG} and {OLD_LOG}: {line}"))

        for name in (CURRENT_LOG, OLD_LOG):
            for line in per_file.get(name, ()):
                if line not in self.seen:
                    self.seen[line] = line_month(line)
                    self.stopped += line.endswith(" *")
        for line, month in self.seen.items():
            if line in present or line in self.lost or line in self.retired:
                continue
            if self.erase_monthly and month_reached >= month + 2:
                self.retired.add(line)
            else:
                self.lost.add(line)
                faults.append(("lost", line))
        return faults

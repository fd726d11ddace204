# SPDX-License-Identifier: MIT
"""The soak's rules on small hand-made data folders: each case is a fault the soak must
report, or a sound change it must let pass."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import orvane_record  # noqa: E402
import soak_checks  # noqa: E402
from orvane_e2e import today_record  # noqa: E402

L_MARCH = "- 03-30-2026   10:00:01   10:00:09   0 min 8 sec. *"
L_MARCH_2 = "- 03-31-2026   11:00:01   11:00:05   0 min 4 sec. *"
L_APRIL = "- 04-02-2026   09:00:01   09:00:07   0 min 6 sec. *"
MARCH, APRIL, MAY = (soak_checks.month_index(2026, m) for m in (3, 4, 5))


def log(*lines):
    return "".join(line + "\r\n" for line in lines).encode("latin-1")


SETTINGS = today_record(MonthNumber=3, DayDate="03-15-2026", DayTime=100, MonthTime=1000)


class Record(unittest.TestCase):
    def test_only_a_whole_sane_record_with_its_settings_is_readable(self):
        whole = orvane_record.encode(SETTINGS)
        cases = [
            ("whole", whole, None),
            ("missing", None, "missing"),
            ("cut in the last text", orvane_record.encode(dict(SETTINGS, Reserved2="ab"))[:-1], "whole"),
            ("cut in the counters", whole[:20], "cut short"),
            ("a byte after the record", whole + b"\0", "whole"),
            ("month 13", orvane_record.encode(dict(SETTINGS, MonthNumber=13)), "MonthNumber"),
            ("month 0", orvane_record.encode(dict(SETTINGS, MonthNumber=0)), "MonthNumber"),
            ("date in another form", orvane_record.encode(dict(SETTINGS, DayDate="2026-03-15")), "DayDate"),
            ("no such day", orvane_record.encode(dict(SETTINGS, DayDate="02-30-2026")), "DayDate"),
            ("a setting lost", orvane_record.encode(dict(SETTINGS, EraseMonthly="")), "EraseMonthly"),
        ]
        for name, data, problem in cases:
            with self.subTest(name):
                record, why = soak_checks.read_record(data, SETTINGS)
                if problem is None:
                    self.assertEqual((record, why), (SETTINGS, None))
                else:
                    self.assertIsNone(record)
                    self.assertIn(problem, why)


class Counters(unittest.TestCase):
    def test_a_counter_falls_only_at_its_calendar_turn(self):
        cases = [
            ("counting on", dict(DayTime=110, MonthTime=1010), []),
            ("a new day", dict(DayDate="03-16-2026", DayTime=3, MonthTime=1010), []),
            ("a new month", dict(DayDate="04-01-2026", MonthNumber=4, DayTime=3, MonthTime=3), []),
            # The day zeroed at midnight but saved under the old date: the next start-up
            # would take the new day's seconds for the whole of the old one.
            ("day zeroed under its old date", dict(DayTime=3, MonthTime=1010), ["backwards"]),
            ("month zeroed under its old number", dict(DayDate="04-01-2026", DayTime=3, MonthTime=3),
             ["backwards"]),
            ("an older record back", dict(DayDate="03-14-2026", DayTime=50, MonthTime=900),
             ["backwards"] * 3),
            ("more than the run could count", dict(DayTime=100 + 30, MonthTime=1000 + 30),
             ["ahead", "ahead"]),
            ("a new day counted from more than nothing", dict(DayDate="03-16-2026", DayTime=40,
                                                                 MonthTime=1010), ["ahead"]),
        ]
        for name, changes, kinds in cases:
            with self.subTest(name):
                faults = soak_checks.counter_faults(SETTINGS, dict(SETTINGS, **changes), 10.0, 1)
                self.assertEqual([kind for kind, _ in faults], kinds, faults)


class Lines(unittest.TestCase):
    def replay(self, erase_monthly, states):
        """Feeds folder states (files, month reached) in turn; gives the fault kinds."""
        ledger = soak_checks.LineLedger(erase_monthly)
        kinds = []
        for files, month in states:
            kinds += [kind for kind, _ in ledger.check(files, month)]
        return kinds

    def test_what_becomes_of_a_line_across_month_turns(self):
        written = ({"BlackBox.Log": log(L_MARCH)}, MARCH)
        moved = ({"BlackBox.Log": b"", "OldBBox.Log": log(L_MARCH)}, APRIL)
        cases = [
            # A crash between the move and the saved record turns the month again at the
            # next start in April: the empty current log replaces March's lines.
            ("a second rotation within April", True,
             [written, moved, ({"BlackBox.Log": b"", "OldBBox.Log": b""}, APRIL)], ["lost"]),
            ("replaced by April's lines at the turn to May", True,
             [written, moved, ({"BlackBox.Log": b"", "OldBBox.Log": log(L_APRIL)}, MAY)], []),
            ("kept in history/ when the old log lost it", True,
             [written, moved, ({"BlackBox.Log": b"", "OldBBox.Log": b"",
                                "history/2026-03.Log": log(L_MARCH)}, APRIL)], []),
            ("gone with EraseMonthly OFF, even two months on", False,
             [written, ({"BlackBox.Log": log(L_APRIL), "OldBBox.Log": log(L_APRIL)}, MAY)], ["lost"]),
            ("a line lost is told once", True,
             [written, ({"BlackBox.Log": b""}, MARCH), ({"BlackBox.Log": b""}, MARCH)], ["lost"]),
        ]
        for name, erase, states, kinds in cases:
            with self.subTest(name):
                self.assertEqual(self.replay(erase, states), kinds)

    def test_a_line_is_never_in_two_places_where_it_should_be_in_one(self):
        cases = [
            ("twice in the current log", True, {"BlackBox.Log": log(L_MARCH, L_MARCH_2, L_MARCH)},
             ["duplicated"]),
            ("twice in a history file", True, {"history/2026-03.Log": log(L_MARCH, L_MARCH)},
             ["duplicated"]),
            ("copied to the old log but not erased", True,
             {"BlackBox.Log": log(L_MARCH), "OldBBox.Log": log(L_MARCH)}, ["duplicated"]),
            ("copied to the old log and kept, EraseMonthly OFF", False,
             {"BlackBox.Log": log(L_MARCH), "OldBBox.Log": log(L_MARCH)}, []),
            ("the old log and its month in history/", True,
             {"OldBBox.Log": log(L_MARCH), "history/2026-03.Log": log(L_MARCH)}, []),
        ]
        for name, erase, files, kinds in cases:
            with self.subTest(name):
                self.assertEqual(self.replay(erase, [(files, MARCH)] * 2), kinds)

    def test_the_logs_and_every_file_under_history_are_read(self):
        with tempfile.TemporaryDirectory() as home:
            os.makedirs(os.path.join(home, "history", "2026"))
            for name, data in (("BlackBox.Log", log(L_APRIL)), ("history/2026-03.Log", log(L_MARCH)),
                               ("history/2026/02.Log", b""), ("ORV.DAT", b"\0")):
                with open(os.path.join(home, name), "wb") as f:
                    f.write(data)
            self.assertEqual(soak_checks.read_logs(home),
                             {"BlackBox.Log": log(L_APRIL), "history/2026-03.Log": log(L_MARCH),
                              "history/2026/02.Log": b""})

    def test_every_piece_of_a_log_is_one_whole_line(self):
        cases = [
            ("cut in the middle", log(L_MARCH) + L_MARCH_2[:20].encode(), 1),
            ("a line written over a cut one", log(L_MARCH) + L_MARCH_2[:20].encode() + log(L_APRIL), 1),
            ("a bare LF", L_MARCH.encode() + b"\n", 1),
            ("an empty line", log(L_MARCH, ""), 1),
            ("a duration that is no duration", log(L_MARCH.replace(" 0 min", "-1 min")), 1),
            ("whole lines, with and without the mark", log(L_MARCH, L_MARCH_2[:-2]), 0),
        ]
        for name, data, count in cases:
            with self.subTest(name):
                kinds = self.replay(True, [({"BlackBox.Log": data}, MARCH)] * 2)
                self.assertEqual(kinds, ["half-written"] * count)


if __name__ == "__main__":
    unittest.main()


DATA = (b"Orvane data 1\ncounting-day 2026-03-15\nmonth 2026-03 700 70\nday 2026-03-14 100 10\n"
        b"day 2026-03-15 500 50\nsession 5 5\nlast-session 0 0\nlast-day 0 0\nlast-month 0 0\nwarned 0 0 0\n")


class DataFile(unittest.TestCase):
    def test_only_a_whole_data_file_in_form_is_readable(self):
        cases = [
            ("whole", DATA, None),
            ("cut in a line", DATA[:-3], "cut short"),
            ("cut at a line's end", DATA[:DATA.index(b"session")], "lacks a line"),
            ("no heading", DATA[DATA.index(b"\n") + 1:], "heading"),
            ("a negative count", DATA.replace(b"500 50", b"-500 50"), "out of form"),
            ("binary noise", DATA + b"\xff\x00\n", "not text"),
            ("no counting day", DATA.replace(b"counting-day 2026-03-15\n", b""), "lacks a line"),
            ("a line twice", DATA + b"warned 1 1 1\n", "lacks a line or has one twice"),
        ]
        for name, data, fault in cases:
            with self.subTest(name):
                counts, why = soak_checks.read_data(data)
                if fault is None:
                    self.assertIsNone(why)
                    self.assertEqual(counts["day_bytes"], 550)
                    self.assertEqual(counts["month_bytes"], 770)
                else:
                    self.assertIsNone(counts)
                    self.assertIn(fault, why)

    def test_bytes_fall_only_at_a_turn(self):
        counts, _ = soak_checks.read_data(DATA)
        cases = [
            ("grew", dict(counts, day_bytes=600, month_bytes=900), []),
            ("day fell, same day", dict(counts, day_bytes=10), ["data backwards"]),
            ("day fell at midnight", dict(counts, day=counts["day"].replace(day=16), day_bytes=0), []),
            ("month fell, same month", dict(counts, month_bytes=0), ["data backwards"]),
            ("month fell at its turn", dict(counts, day=counts["day"].replace(month=4, day=1), month="2026-04",
                                            day_bytes=0, month_bytes=0), []),
            ("day went back", dict(counts, day=counts["day"].replace(day=14)), ["data backwards"]),
        ]
        for name, after, faults in cases:
            with self.subTest(name):
                self.assertEqual([kind for kind, _ in soak_checks.data_faults(counts, after)], faults)

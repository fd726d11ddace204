// SPDX-License-Identifier: MIT
#pragma once

// The status as status bars read it: Waybar's custom-module JSON, i3bar's (and i3blocks')
// block JSON, and a one-line text for bars that show a line as it is. Pure functions of a
// snapshot, so that the running copy, the one-shot command and the tests agree.

#include "status/statusprotocol.h"
#include "status/statusreport.h"

#include <QByteArray>

#include <optional>

// How urgent the status is, from least to most: nothing timed, a connection timed, an
// early-warning threshold fired in this period, a counter at or past its limit.
enum class BarClass { Idle, Timing, Warning, Critical };

BarClass BarClassOf(const StatusSnapshot& status);
// What `--status --check` exits with for this status.
CheckLevel CheckLevelOf(const StatusSnapshot& status);
// The share of its limit that the counter a bar shows has used, 0 to 100; nothing when that
// counter has no limit.
std::optional<int> BarPercentage(const StatusSnapshot& status);

// A bar shows the counter nearest its limit, of time or data, among the limits that bite now
// (the session's only while it is timed, data's only while counted), with what that limit
// leaves: "D: 01:10:00 left", "S: 00:02:42 over", "M: 8.20 of 10 GB". Without such a limit,
// the counter the tray tip shows: "S: 00:12:34".

// With a limit, "M: 8.20 of 10 GB | warning" (the last word is Waybar's level); without,
// "Session 00:12:34/01:00:00 | Day 01:02:03 | Month 25:00:00 | timing". An LF after either.
QByteArray FormatStatusLine(const StatusSnapshot& status);
// {"text","tooltip","class","percentage"} and an LF; percentage only with a limit. The class is
// the level alone without a limit, else a list: the level, "session", "day" or "month", and
// "time" or "data".
QByteArray FormatWaybar(const StatusSnapshot& status);
// {"full_text","short_text","color","urgent"} and an LF; the short text is "M: 82%" with a
// limit, the bare time without.
QByteArray FormatI3bar(const StatusSnapshot& status);

// A one-shot reply: today's multi-line text or JSON, or a bar's line.
QByteArray FormatReply(const StatusSnapshot& status, StatusFormat format);
// A follower's line: the same but the text on one line.
QByteArray FormatFollowLine(const StatusSnapshot& status, StatusFormat format);

// SPDX-License-Identifier: MIT
#pragma once

// What a read of the history takes from the running copy beyond its files: the connection
// being timed, whose black box line comes only at its end, and the day's and month's bytes
// counted since the last save. The History window runs in that copy; `orvane --report` asks it
// over the status socket.

#include "history/usage.h"
#include "status/statusreport.h"

#include <QByteArray>

#include <optional>
#include <string>

// From the running copy's status. The connection only when the black box keeps its lines:
// without them it would count while timed and be gone once it ended.
UsageLive LiveUsageOf(const StatusSnapshot& status, bool blackBoxOn);
// The same from the status in JSON (`status json` on the socket); nothing when it is not a
// running copy's.
UsageLive LiveUsageFromJson(const QByteArray& json, bool blackBoxOn);

// Where a running copy of this user answers, found without making anything (finding the
// runtime folder the program's way makes it when missing): XDG_RUNTIME_DIR, the session's
// /run/user/<uid> for a command run outside the session (cron), and the program's own
// fallbacks. Empty when none holds a socket.
std::string RunningCopySocketPath();

// Asks the copy at the socket `path`, within the status client's bounds: nothing when no
// copy runs there, no value when one is there and does not answer.
std::optional<UsageLive> AskLiveUsage(const std::string& path, bool blackBoxOn);

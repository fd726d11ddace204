// SPDX-License-Identifier: MIT
#pragma once

// The client side of `orvane --status` on plain POSIX sockets, without Qt: it runs in the
// small `orvane` executable before the program's libraries are loaded (a status bar may ask
// every second), and in the full program when that one has to answer instead.

#include "status/statusprotocol.h"

#include <optional>
#include <string>

enum class Reach { Answered, NotRunning, NoAnswer };

// One request, one reply: the copy at `path` closes once it has answered. Bounded waits.
Reach AskRunningCopy(const std::string& path, const StatusRequest& request, std::string& reply);

// `--follow`: prints each line the copy at `path` sends as it comes, a not-running line while
// no copy runs, and connects again when a copy starts; with `once`, ends after the
// not-running line. Returns the exit status.
int FollowStatus(const std::string& path, StatusFormat format, bool once);

// Everything a running copy answers for `options`, printed; the exit status, or nothing when
// no copy runs at `path` (the saved record then answers).
std::optional<int> AnswerLive(const std::string& path, const StatusOptions& options);

// "<XDG_RUNTIME_DIR>/orvane-<uid>.status" when that folder is private, else empty: the
// other places the program may use are for the full program to work out.
std::string QuickSocketPath();

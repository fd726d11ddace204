// SPDX-License-Identifier: MIT
#pragma once

// The words of the status socket and of `orvane --status`, without Qt: the small client that
// answers a status bar runs before any Qt library is loaded, and the running copy reads the
// same request lines with the same code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class StatusFormat { Text, Json, Waybar, I3bar };

// "status" gives one reply and closes; "check" gives a line "level N" (a CheckLevel) before
// that reply; "follow" keeps the connection and sends a line whenever it would read otherwise;
// "show" brings the copy's window to the front (a second start from the desktop) and gets
// "shown".
enum class RequestKind { Status, Check, Follow, Show };

struct StatusRequest {
    RequestKind kind = RequestKind::Status;
    StatusFormat format = StatusFormat::Text;
    bool operator==(const StatusRequest&) const = default;
};

// What `orvane --status --check` exits with, and the level a "check" reply starts with.
enum CheckLevel { BelowLimits = 0, ThresholdFired = 1, LimitReached = 2 };
// `--check` could not tell (a usage error, a copy that does not answer, a record that cannot
// be read): apart from the three levels, so that a script never reads a fault as a level.
constexpr int CheckUnknown = 3;
// Usage errors of every other form of --status, as the other options give them.
constexpr int StatusUsageError = 2;

// "text", "json", "waybar", "i3bar"
std::optional<StatusFormat> FormatNamed(std::string_view name);
std::string_view FormatName(StatusFormat format);

// `line` is what came before the LF; one CR before it is allowed. "status" and
// "status json" as ever, "status <format>", "check <format>", "follow <format>", and "show"
// alone.
std::optional<StatusRequest> ParseRequestLine(std::string_view line);
// The request line for `request`, LF included.
std::string RequestLine(const StatusRequest& request);

// The line a follower shows while no copy runs.
std::string_view NotRunningLine(StatusFormat format);

struct StatusOptions {
    StatusFormat format = StatusFormat::Text;
    bool follow = false;
    bool once = false;
    bool check = false;
    bool operator==(const StatusOptions&) const = default;
};

// The arguments after --status. On a usage error, nothing and `error` says why.
std::optional<StatusOptions> ParseStatusOptions(const std::vector<std::string_view>& arguments,
                                                std::string& error);
// Exit status of a usage error: with --check anywhere among `arguments`, CheckUnknown.
int StatusUsageExit(const std::vector<std::string_view>& arguments);
// The usage lines of --status, for the error message.
inline constexpr std::string_view StatusUsage =
    "Usage: orvane --status [--json | --format text|json|waybar|i3bar] [--check]\n"
    "       orvane --status --follow [--format text|json|waybar|i3bar] [--once]\n";

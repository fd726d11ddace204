// SPDX-License-Identifier: MIT
#include "status/statusprotocol.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// FormatNamed and FormatName both use this one table, so the two directions stay in step. The
// names are the ones --format takes and the ones request lines carry.
constexpr std::array<std::pair<std::string_view, StatusFormat>, 4> Formats{{
    {"text", StatusFormat::Text},
    {"json", StatusFormat::Json},
    {"waybar", StatusFormat::Waybar},
    {"i3bar", StatusFormat::I3bar},
}};

// These are the request verbs. RequestLine looks a kind up here, and ParseRequestLine looks a verb
// up here. Each kind appears once, so the two stay inverse.
constexpr std::array<std::pair<std::string_view, RequestKind>, 4> Kinds{{
    {"status", RequestKind::Status},
    {"check", RequestKind::Check},
    {"follow", RequestKind::Follow},
    {"show", RequestKind::Show},
}};

// Sets a flag that may be given only once. It returns false when the flag was already set, and
// ParseStatusOptions turns that into a "given twice" error.
bool Set(bool& flag)
{
    if (flag)
        return false;
    flag = true;
    return true;
}

} // namespace

// The match is exact and case-sensitive: "JSON" or "json " gives nothing.
std::optional<StatusFormat> FormatNamed(std::string_view name)
{
    for (const auto& [text, format] : Formats) {
        if (text == name)
            return format;
    }
    return std::nullopt;
}

// A value missing from the table falls back to "text", so a request line always carries a name
// that FormatNamed accepts.
std::string_view FormatName(StatusFormat format)
{
    for (const auto& [text, value] : Formats) {
        if (value == format)
            return text;
    }
    return "text";
}

// The verb is everything before the first space, or the whole line when there is no space.
// Example: "follow waybar\r" loses its CR, then splits into "follow" (Follow) and "waybar"
// (Waybar).
std::optional<StatusRequest> ParseRequestLine(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    const auto kind =
        std::find_if(Kinds.begin(), Kinds.end(), [verb](const auto& k) { return k.first == verb; });
    if (kind == Kinds.end())
        return std::nullopt;
    // The first request there was, "status" alone, still means the text; the newer
    // ones always name their format, but for "show", which has none.
    if (space == std::string_view::npos) {
        // A bare "check" or "follow" is refused: these two must name their format.
        if (kind->second == RequestKind::Check || kind->second == RequestKind::Follow)
            return std::nullopt;
        return StatusRequest{kind->second, StatusFormat::Text};
    }
    // "show" takes nothing after it, so "show text" is refused.
    if (kind->second == RequestKind::Show)
        return std::nullopt;
    // Everything after the first space must be exactly one format name. "status json extra" fails
    // because "json extra" matches no name.
    const std::optional<StatusFormat> format = FormatNamed(line.substr(space + 1));
    if (!format)
        return std::nullopt;
    return StatusRequest{kind->second, *format};
}

std::string RequestLine(const StatusRequest& request)
{
    // "show" is written bare, matching ParseRequestLine, which refuses a format after it.
    if (request.kind == RequestKind::Show)
        return "show\n";
    for (const auto& [verb, kind] : Kinds) {
        if (kind == request.kind)
            return std::string(verb) + ' ' + std::string(FormatName(request.format)) + '\n';
    }
    return "status\n";
}

std::string_view NotRunningLine(StatusFormat format)
{
    // The bar forms keep their keys and empty their text, so that a bar hides the module
    // (Waybar and i3bar leave out a block with no text) while a tooltip can still tell why.
    switch (format) {
    case StatusFormat::Text:
        return "Orvane is not running\n";
    case StatusFormat::Json:
        return "{\"running\":false,\"source\":\"none\"}\n";
    case StatusFormat::Waybar:
        return "{\"class\":\"idle\",\"text\":\"\",\"tooltip\":\"Orvane is not running\"}\n";
    case StatusFormat::I3bar:
        return "{\"color\":\"#888888\",\"full_text\":\"\",\"short_text\":\"\",\"urgent\":false}\n";
    }
    return "Orvane is not running\n";
}

// Each option counts once. --json and --format share `formatGiven`, so "--json --format text" is
// refused as two formats. The rules about combinations are checked after the loop, so the order of
// the options does not matter.
std::optional<StatusOptions> ParseStatusOptions(const std::vector<std::string_view>& arguments,
                                                std::string& error)
{
    StatusOptions options;
    bool formatGiven = false;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        bool fresh = true;
        if (argument == "--json") {
            fresh = Set(formatGiven);
            options.format = StatusFormat::Json;
        } else if (argument == "--format" || argument.starts_with("--format=")) {
            std::string_view name;
            if (argument != "--format") {
                // This is the "--format=NAME" form; 9 is the length of "--format=".
                name = argument.substr(9);
            } else if (index + 1 < arguments.size()) {
                // In the separate form, the next argument is the name, and the loop skips it.
                name = arguments[++index];
            } else {
                error = "--format needs a format";
                return std::nullopt;
            }
            const std::optional<StatusFormat> format = FormatNamed(name);
            if (!format) {
                error = "unknown format '" + std::string(name) + "'";
                return std::nullopt;
            }
            // The name is checked before the duplicate test. So "--json --format bogus" reports
            // the unknown format, not the repeat.
            fresh = Set(formatGiven);
            options.format = *format;
        } else if (argument == "--follow") {
            fresh = Set(options.follow);
        } else if (argument == "--once") {
            fresh = Set(options.once);
        } else if (argument == "--check") {
            fresh = Set(options.check);
        } else {
            error = "unknown option '" + std::string(argument) + "'";
            return std::nullopt;
        }
        if (!fresh) {
            error = "'" + std::string(argument) + "' given twice, or with another format";
            return std::nullopt;
        }
    }
    if (options.once && !options.follow) {
        error = "--once goes with --follow";
        return std::nullopt;
    }
    if (options.check && options.follow) {
        error = "--check gives one answer and cannot --follow";
        return std::nullopt;
    }
    return options;
}

// This scans the raw arguments, not parsed options, because a usage error leaves no options to
// read.
int StatusUsageExit(const std::vector<std::string_view>& arguments)
{
    const bool check = std::find(arguments.begin(), arguments.end(), "--check") != arguments.end();
    return check ? CheckUnknown : StatusUsageError;
}

// SPDX-License-Identifier: MIT
#pragma once

// One line of the black box read back: "- 03-15-1996   21:04:10   21:34:55   30 min 45 sec."
// with " *" after it when a quit stopped the connection.

#include <QByteArrayView>
#include <QDate>

#include <algorithm>
#include <functional>

class QIODevice;

struct LoggedConnection {
    QDate day;              // the start date
    qint32 startSecond = 0; // seconds from midnight to the start
    qint64 seconds = 0;     // the counted length
};

// False for anything else than a line the program writes (CR LF already taken off; spaces
// around it are allowed): a bad date or time, seconds past 59, a length a 32-bit count
// cannot hold.
bool ParseLogLine(QByteArrayView line, LoggedConnection& connection);

// The longest connection a line may tell: no counting month holds more, and anything
// longer is a damaged line (a length of decades), not a connection.
constexpr qint64 LongestConnectionSeconds = 31 * 24 * 60 * 60;

// False for a line that parses but cannot be true: a start before 1980 or after the end of
// the year after `today`'s, or a length past LongestConnectionSeconds.
bool IsPossibleConnection(const LoggedConnection& connection, QDate today);

// Calls `take` with each line of the bytes, LF taken off (a CR before it is left to
// ParseLogLine's trimming).
template <typename Take> void ForEachLine(QByteArrayView bytes, Take take)
{
    auto start = bytes.begin();
    while (start != bytes.end()) {
        const auto end = std::find(start, bytes.end(), '\n');
        take(QByteArrayView(start, end));
        start = end == bytes.end() ? end : end + 1;
    }
}

// A written line is under 60 bytes; a few hundred leave room for spaces around it.
constexpr qsizetype LongestLogLine = 512;

// Reads `device` to its end a block at a time and calls `take(line)` for each line of at
// most LongestLogLine bytes (LF taken off) and `skip()` for each longer one, which is
// never held: memory stays the same whatever the file. False when a read fails.
bool StreamLines(QIODevice& device, const std::function<void(QByteArrayView)>& take,
                 const std::function<void()>& skip);

#pragma once

// One line of the black box read back: "- 03-15-1996   21:04:10   21:34:55   30 min 45 sec."
// with " *" after it when a quit stopped the connection.

#include <QByteArrayView>
#include <QDate>

#include <algorithm>

struct LoggedConnection {
    QDate day;              // the start date
    qint32 startSecond = 0; // seconds from midnight to the start
    qint64 seconds = 0;     // the counted length
};

// False for anything else than a line the program writes (CR LF already taken off; spaces
// around it are allowed): a bad date or time, seconds past 59, a length a 32-bit count
// cannot hold.
bool ParseLogLine(QByteArrayView line, LoggedConnection& connection);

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

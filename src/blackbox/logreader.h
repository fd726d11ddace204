// SPDX-License-Identifier: MIT
#pragma once

// Reads the first part of a log for the viewer. However large the file, whatever bytes
// it holds and however long its lines, only a bounded amount is read and kept.

#include <QString>
#include <QStringList>

// Bytes taken from the file at a time.
constexpr qint64 LogReadChunk = 16 * 1024;

struct LogListing {
    bool opened = false;  // false when the file could not be opened
    QStringList lines;    // the lines, oldest first, ending with the too-big line if cut
    qint64 bytesRead = 0; // bytes taken from the file
};

// Lines end at CR LF, CR or LF; bytes are Latin-1 characters. Lines are taken until the
// sum of their lengths passes `cap`; then `tooBigLine` ends the list. An empty line counts
// as one character, and a line longer than `cap` is cut to `cap` characters and ends the
// list the same way.
LogListing ReadLogLines(const QString& path, const QString& tooBigLine, qint64 cap);

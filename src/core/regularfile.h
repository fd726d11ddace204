// SPDX-License-Identifier: MIT
#pragma once

// The program's files are written only as regular files. A symbolic link to a regular
// file is followed; a device, a named pipe, a socket or a directory under the name (or
// at the end of its links) is never opened for writing, replaced or truncated.
// Each call opens and closes the file; `error` receives the reason of a failure.

#include <QByteArray>
#include <QString>

// The name at the end of the file's links (the name itself when it is no link). False,
// with the reason, when what is there is not a regular file.
bool RegularFileTarget(const QString& path, QString& target, QString& error);

// Appends the bytes whole, creating the file when missing. A write cut short (a full
// disk) is taken back, so the file never ends in part of the bytes.
bool AppendToRegularFile(const QString& path, const QByteArray& bytes, QString& error);

// Reads at most `largest` bytes of the file (a link is followed). Opened without waiting and
// looked at once open, so a named pipe or a device put there is never read from and never
// holds the caller. False, with the reason, when it is missing, not a regular file, larger
// than `largest` or unreadable.
bool ReadSmallRegularFile(const QString& path, qint64 largest, QByteArray& bytes, QString& error);

// Empties the file, creating it when missing.
bool EmptyRegularFile(const QString& path, QString& error);

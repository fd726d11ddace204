#pragma once

// Reading and replacing the record file as a whole. Nothing is held open between calls.

#include <QByteArray>
#include <QString>

// The first bytes of the file, at most as many as a record can take, so that a huge or
// endless file costs no more than the largest record. A missing file is created empty
// (when the folder allows it) and gives no bytes; so does anything that is not a
// regular file.
QByteArray ReadRecordFile(const QString& path);

// Replaces the file by exactly these bytes: written beside it, synced, renamed over it,
// and the folder synced, so that a crash at any moment leaves either the old file or
// the new one whole. False when it failed; the old file is then untouched.
bool ReplaceRecordFile(const QString& path, const QByteArray& bytes);

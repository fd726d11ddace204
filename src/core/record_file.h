// SPDX-License-Identifier: MIT
#pragma once

// Reading and replacing the record file as a whole. Nothing is held open between calls.

#include "core/staterecord.h"

#include <QByteArray>
#include <QString>

// The first bytes of the file, at most as many as a record can take, so that a huge or
// endless file costs no more than the largest record. A missing file is created empty
// and gives no bytes. When the file cannot be created or read, or is not a regular
// file, it gives no bytes and `problem` says why; otherwise `problem` is left empty.
QByteArray ReadRecordFile(const QString& path, QString& problem);
inline QByteArray ReadRecordFile(const QString& path)
{
    QString problem;
    return ReadRecordFile(path, problem);
}

// Reads the record at `path` over the values already in `record`, for a command that only
// looks: a missing file is not made. False when there is no record to read (missing or
// empty), or when it cannot be read; `problem` then says why, or is empty when it is missing.
bool ReadExistingRecord(const QString& path, StateRecord& record, QString& problem);

// Makes a rename or a new name in `folder` durable: its entry is on disk too.
void SyncFolder(const QString& folder);

// Replaces the file by exactly these bytes: written beside it, synced, renamed over it,
// and the folder synced, so that a crash at any moment leaves either the old file or
// the new one whole. A link is followed to the regular file it names; anything else
// than a regular file is never replaced. False, with the reason in `error`, when it
// failed; the old file is then untouched.
bool ReplaceRecordFile(const QString& path, const QByteArray& bytes, QString& error);

// SPDX-License-Identifier: MIT
#pragma once

// The byte layout of ORV.DAT: the fields of StateRecord one after the other, integers
// little-endian two's complement, texts as a 16-bit little-endian length and that many
// Latin-1 bytes. No header, no padding, no terminator.

#include "core/staterecord.h"

#include <QByteArray>

// A record with eight empty texts, and the most a record can take: each of its eight
// texts at the longest a 16-bit length allows.
constexpr qsizetype RecordFixedBytes = 68;
constexpr qsizetype RecordMaxBytes = RecordFixedBytes + 8 * 65535;

// Fills `into` from the bytes, field by field; the first field the bytes do not hold
// whole, and every field after it, keeps the value it had. Bytes after the record are
// ignored. Never reads past the end, whatever the bytes hold.
void ReadRecord(const QByteArray& bytes, StateRecord& into);
// The record's bytes; a text longer than 65535 characters is cut to that length, a
// character outside Latin-1 becomes "?".
QByteArray WriteRecord(const StateRecord& record);

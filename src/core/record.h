#pragma once

// ORV.DAT: one packed little-endian record, texts as a 16-bit length and their bytes.

#include "core/state.h"

#include <QByteArray>

// Fills `into` from the bytes, field by field; a field the bytes do not reach keeps the
// value it had. Never reads past the end, whatever the bytes hold.
void ReadRecord(const QByteArray& bytes, StateRecord& into);
QByteArray WriteRecord(const StateRecord& record);

// Full name of ORV.DAT in the program's folder.
QString RecordFilePath();

// Reads ORV.DAT into State and brings it up to date with the calendar; true when the
// record was a new one (never set up).
bool LoadState();
// Writes State whole to ORV.DAT, replacing the file atomically; reports nothing.
void SaveState();

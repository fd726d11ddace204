// SPDX-License-Identifier: MIT
#pragma once

// ORV.DAT: the record of settings and running totals, loaded at start-up and saved
// whole whenever a caller asks.

#include "core/record_bytes.h"
#include "core/state.h"
#include "settings/settings.h"

#include <QString>

// Full name of ORV.DAT in the program's folder.
QString RecordFilePath();

// Reads ORV.DAT into State and brings it up to date with the calendar; true when the
// record was a new one (never set up). May rotate the black box, and tells the view of
// the counters it zeroes.
bool LoadState();
// Writes State whole to ORV.DAT, replacing the file atomically; reports nothing.
void SaveState();
// For the running program: turns the calendar to the platform's today and, when it
// turned, saves the record and tells the view that the title changed; a new month's
// question is asked after that, and waits for nobody.
void FollowCalendar();

// Takes new data settings: counting switched on loads the counts and brings them up to the
// counting day, switched off saves them a last time and counts no more; a limit that moved
// arms its warning again when the counter is below it.
void ApplyDataSettings(const DataSettings& settings);

// Left and top edge, in twips, that put the main window in the middle of the screen.
qint32 CentredWindowLeft();
qint32 CentredWindowTop();

// SPDX-License-Identifier: MIT
#pragma once

// Orvane.data and history/YYYY-MM.Data (their lines: dataformat.h): where they are, how they
// are read without risk, and the load and saves of the running counts.

#include "data/dataformat.h"

#include <QString>

// <data folder>/Orvane.data
QString DataFilePath();
// <data folder>/history/YYYY-MM.Data
QString DataMonthPath(const QString& dataFolder, const QDate& month);

// Files larger than this are no file of ours: a month has at most 31 days.
constexpr qint64 LargestDataFile = 64 * 1024;

// Reads a data file with the care ORV.DAT gets: a regular file (a link followed) of at
// most LargestDataFile bytes, never waiting on what is not one. False when missing too;
// `problem` is then empty.
bool ReadDataFile(const QString& path, QByteArray& bytes, QString& problem);

// With data counted: Data from Orvane.data; a missing file starts at nothing, one that
// cannot be read is reported once and starts at nothing too. Without: nothing is read.
void LoadDataCounts();
// With data counted: Orvane.data replaced whole, atomically; a failure is reported once and
// tried again at the next save.
void SaveDataCounts();
// Writes the month the counts hold to history/, over an earlier copy of the same month (a
// month turned again once the clock came back holds all the first copy had).
void KeepDataMonth(const DataCounts& counts);

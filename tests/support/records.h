// SPDX-License-Identifier: MIT
#pragma once

// ORV.DAT as a test sees it: the record of a program that was set up before, and the
// file as bytes or as a record.

#include "core/record.h"
#include "support/files.h"

#include <QFile>

// The fake calendar stands at 03-15-2026; this record was last loaded the same day, so a
// start-up with it runs no first-run dialogs and rolls nothing over. Tests that count
// from other values set them over these.
inline StateRecord SetUpRecord()
{
    StateRecord record;
    record.BlackBox = QStringLiteral("ON");
    record.EraseMonthly = QStringLiteral("ON");
    record.MonthNumber = 3;
    record.DayDate = QStringLiteral("03-15-2026");
    record.MonthTime = 7200;
    record.DayTime = 3725;
    record.WindowLeft = 1500;
    record.WindowTop = 3000;
    record.OnTop = QStringLiteral("OFF");
    record.AskOnConnect = QStringLiteral("OFF");
    record.ComPort = QStringLiteral("COM2");
    record.SessionLimit = -1;
    record.DayLimit = -1;
    record.MonthLimit = -1;
    record.LastSessionTime = 600;
    record.TipTimer = 2;
    return record;
}

inline bool RecordFileExists()
{
    return QFile::exists(RecordFilePath());
}

inline QByteArray RecordFileBytes()
{
    return FileBytes(RecordFilePath());
}

inline void PutRecordFile(const QByteArray& bytes)
{
    PutFile(RecordFilePath(), bytes);
}

inline void WriteRecordFile(const StateRecord& record)
{
    PutRecordFile(WriteRecord(record));
}

// The record as ORV.DAT holds it now. The fields a missing or short file does not reach
// hold values no saved record holds, so that such a file never passes for a whole record.
inline StateRecord SavedRecord()
{
    const QString absent = QStringLiteral("<not in the file>");
    const qint16 absent16 = -12345;
    const qint32 absent32 = -12345;
    StateRecord record;
    record.BlackBox = record.EraseMonthly = record.DayDate = record.OnTop = absent;
    record.AskOnConnect = record.ComPort = record.Reserved1 = record.Reserved2 = absent;
    record.MonthNumber = record.SessionWarned = record.DayWarned = record.MonthWarned = absent16;
    record.MonthTime = record.DayTime = record.WindowLeft = record.WindowTop = absent32;
    record.SessionLimit = record.DayLimit = record.MonthLimit = absent32;
    record.LastSessionTime = record.LastDayTime = record.LastMonthTime = record.TipTimer = absent32;
    ReadRecord(RecordFileBytes(), record);
    return record;
}

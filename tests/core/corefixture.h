#pragma once

// What the core tests share: every global back to its start, the record file as the
// program left it, and the two timers of the main window.

#include "core/record.h"
#include "core/state.h"
#include "core/tick.h"
#include "display/digits.h"
#include "mainwin/title.h"
#include "platform/fake/fake.h"

#include <QFile>
#include <QTimer>

inline void ResetCore()
{
    fake::Reset();
    ResetStateGlobals();
    ResetTickGlobals();
    ResetDigitRows();
    ResetTitleGlobals();
}

inline bool RecordFileExists()
{
    return QFile::exists(RecordFilePath());
}

inline QByteArray RecordFileBytes()
{
    QFile file(RecordFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void PutRecordFile(const QByteArray& bytes)
{
    QFile file(RecordFilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The record as ORV.DAT holds it now.
inline StateRecord SavedRecord()
{
    StateRecord record;
    ReadRecord(RecordFileBytes(), record);
    return record;
}

// The main window's two timers, stopped, hooked to the globals for one test.
struct MainWindowTimers {
    QTimer tick;
    QTimer monitor;

    MainWindowTimers()
    {
        tmrTimer = &tick;
        tmrComMonitor = &monitor;
    }
    ~MainWindowTimers() { ResetTickGlobals(); }
    MainWindowTimers(const MainWindowTimers&) = delete;
    MainWindowTimers& operator=(const MainWindowTimers&) = delete;
};

// A record as a set-up program holds it after its load on 2026-03-15 (the fake's day).
inline StateRecord SetUpRecord()
{
    StateRecord r;
    r.BlackBox = QStringLiteral("ON");
    r.EraseMonthly = QStringLiteral("ON");
    r.MonthNumber = 3;
    r.DayDate = QStringLiteral("03-15-2026");
    r.MonthTime = 7200;
    r.DayTime = 600;
    r.WindowLeft = 5850;
    r.WindowTop = 4725;
    r.OnTop = QStringLiteral("OFF");
    r.AskOnConnect = QStringLiteral("OFF");
    r.ComPort = QStringLiteral("COM1");
    r.SessionLimit = r.DayLimit = r.MonthLimit = -1;
    r.TipTimer = 1;
    return r;
}

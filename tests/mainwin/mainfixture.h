#pragma once

// What the main window's tests share: every global back to its start, and a record file
// of a program that was set up before, so that start-up runs no first-run dialogs.

#include "core/record.h"
#include "core/state.h"
#include "core/tick.h"
#include "dialogs/warnings.h"
#include "display/digits.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "mainwin/tray.h"
#include "platform/fake/fake.h"

#include <QFile>
#include <QTest>

inline void ResetEverything()
{
    fake::Reset();
    ResetStateGlobals();
    ResetTickGlobals();
    ResetTitleGlobals();
    ResetDigitRows();
    ResetMenuBarGlobals();
    ResetTrayGlobals();
    ResetMainWindowGlobals();
    ResetWarnings();
}

// The fake calendar stands at 03-15-2026; this record was last loaded the same day.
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

inline void WriteRecordFile(const StateRecord& record)
{
    QFile file(RecordFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(WriteRecord(record)) > 0);
}

inline QByteArray RecordFileBytes()
{
    QFile file(RecordFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

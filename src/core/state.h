// SPDX-License-Identifier: MIT
#pragma once

// The one record of settings and running totals, and the counters, marks and flags
// that the accounting tick and the connection detection share. Plain globals that live
// from start to end of the program; every module changes them in place.

#include "core/staterecord.h"
#include "platform/platform.h"

#include <QDate>
#include <QString>

extern StateRecord State;

// Client size of the main window frmOrvane in twips; the record centres the window with it
// before the window exists.
constexpr int MainWindowWidthTwips = 3660;
constexpr int MainWindowHeightTwips = 2070;

// Counters and marks of the accounting tick, in seconds and tick seconds.
extern qint32 SessionTime;
extern qint32 SessionStart;
extern qint32 DayStart;
extern qint32 MonthStart;
extern qint32 DayElapsed;
extern qint32 MonthElapsed;
extern qint32 DayBase;
extern qint32 MonthBase;

// Connection flags (0 or 1).
extern qint16 NewConnection;
extern qint16 TimingOn;
extern qint16 Connected;
extern qint16 UseCommMonitoring;
extern qint16 ConnectOverride;

// Date and time at which timing of the present connection began (03-15-1996, 21:04:10).
extern QString StartTimeText;
extern QString StartDateText;

// Detection.
extern qint16 LookupHandle;
extern char HostName[253];
extern platform::WSADATA WinsockData;

// True once start-up has read the record: from then on an ending of the program, a
// termination signal too, saves it first.
extern bool RecordRead;

// Variables of the main window that the tick keeps.
extern qint16 InConnection;
extern qint16 SaveCounter;

// A switch setting counts as on only when it holds exactly "ON".
inline bool IsOn(const QString& setting)
{
    return setting == QLatin1String("ON");
}

// Date and time texts of the record and the black box: 03-15-1996 and 21:04:10.
QString DateText(const QDate& date);
QString TimeText(const QTime& time);

// Puts every global of this header back to its start value.
void ResetStateGlobals();

// SPDX-License-Identifier: MIT
#include "core/state.h"

#include <QTime>

#include <algorithm>
#include <iterator>

StateRecord State;

qint32 SessionTime = 0;
qint32 SessionStart = 0;
qint32 DayStart = 0;
qint32 MonthStart = 0;
qint32 DayElapsed = 0;
qint32 MonthElapsed = 0;
qint32 DayBase = 0;
qint32 MonthBase = 0;

// Starts at 1, so the first connection seen after start-up counts as new and is asked about or
// timed; ResetStateGlobals sets it back to 1, the only flag here that is not reset to zero.
qint16 NewConnection = 1;
qint16 TimingOn = 0;
qint16 Connected = 0;
qint16 UseCommMonitoring = 0;
qint16 ConnectOverride = 0;

QString StartTimeText;
QString StartDateText;

qint16 LookupHandle = 0;
// Every byte starts as zero, and ResetStateGlobals zeroes the whole array again.
char HostName[253] = {};
platform::WSADATA WinsockData;

bool RecordRead = false;

qint16 InConnection = 0;
qint16 SaveCounter = 0;

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QString TimeText(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// The values set here have to match the initializers above, so that a reset program starts out
// exactly like a freshly started one.
void ResetStateGlobals()
{
    // Assigning a default-built record empties every text field and zeroes every number, following
    // the struct's member initializers.
    State = StateRecord{};
    SessionTime = SessionStart = DayStart = MonthStart = 0;
    DayElapsed = MonthElapsed = DayBase = MonthBase = 0;
    NewConnection = 1;
    TimingOn = Connected = UseCommMonitoring = ConnectOverride = 0;
    StartTimeText.clear();
    StartDateText.clear();
    LookupHandle = 0;
    std::fill(std::begin(HostName), std::end(HostName), '\0');
    WinsockData = platform::WSADATA{};
    RecordRead = false;
    InConnection = SaveCounter = 0;
}

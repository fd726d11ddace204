// SPDX-License-Identifier: MIT
#pragma once

// What `orvane --status` tells: the counters, their limits and whether a connection is being
// timed, taken live from the running copy or from the saved record, and the request line the
// running copy answers. Pure functions, so that the server and the command share one wording.

#include "core/counterview.h"
#include "core/staterecord.h"
#include "data/databytes.h"
#include "plan/planfigures.h"
#include "status/statusprotocol.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

enum class StatusSource { Live, Saved, None };

struct StatusSnapshot {
    StatusSource source = StatusSource::None;
    qint32 session = 0;
    qint32 day = 0;
    qint32 month = 0;
    // Negative: no limit.
    qint32 sessionLimit = -1;
    qint32 dayLimit = -1;
    qint32 monthLimit = -1;
    bool timing = false;
    // "12-13-2026 20:01:05" while timing, else empty.
    QString timingSince;
    // The record's TipTimer: 1 session, 2 day, 3 month, anything else the program's name.
    qint32 tip = 0;
    QString dayDate;
    qint32 lastSession = 0;
    qint32 lastDay = 0;
    qint32 lastMonth = 0;
    // Bytes per session, day and month, when data is counted; limits in bytes, negative
    // for none. The saved session is the last session's.
    bool dataCounted = false;
    std::array<DataBytes, 3> data{};
    std::array<qint64, 3> dataLimits{-1, -1, -1};
    // What the limits leave, in seconds and in bytes (data's only when counted), and the days
    // left of the billing month they are spread over.
    PlanFigures plan{};
    PlanFigures dataPlan{};
    int monthDaysLeft = 0;
    // An early warning was given in the present period against the present limits. Bars show
    // it as a warning and `--status --check` exits 1.
    bool thresholdFired = false;
};

// The first two requests, "status" or "status json" (a CR before the LF is allowed); `line`
// is what came before the LF. Anything else is refused; ParseRequestLine reads them all.
std::optional<StatusFormat> ParseStatusRequest(const QByteArray& line);

// The running copy's counters as the tick left them.
StatusSnapshot LiveStatus();
// The totals a record holds; the session counter is the last session's.
StatusSnapshot SavedStatus(const StateRecord& record);

// The data counts and limits the running copy holds, or those saved in the data folder.
void AddLiveData(StatusSnapshot& status);
void AddSavedData(StatusSnapshot& status, const QString& dataFolder);
// The plan's figures for the counters and limits the status holds, on its counting day in
// the billing month that `billingDay` begins. A session not being timed has its whole limit
// left: the next one starts from zero.
void AddPlanFigures(StatusSnapshot& status, const QDate& countingDay, int billingDay);
// The same with the billing day of the data folder's Orvane.conf, and whether its Orvane.plan
// holds an early warning of the record's day or month.
void AddSavedPlan(StatusSnapshot& status, const QString& dataFolder);
// A figure of the plan as the texts write it: seconds as hours, minutes and seconds (past 99
// hours too), bytes in SI units.
QString PlanFigureText(qint64 figure, Measure measure);
// Lines ending in LF; a line per data counter when data is counted.
QByteArray FormatStatusText(const StatusSnapshot& status);
// One compact JSON object and an LF; every key is always there.
QByteArray FormatStatusJson(const StatusSnapshot& status);
// Any format; the bar formats are barformats.h's.
QByteArray FormatStatus(const StatusSnapshot& status, StatusFormat format);

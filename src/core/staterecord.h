// SPDX-License-Identifier: MIT
#pragma once

// The one record of settings and running totals, field by field in the order ORV.DAT
// stores them. Kept apart from the other globals so that the byte reader and writer
// need nothing but Qt Core.

#include <QString>

struct StateRecord {
    QString BlackBox;
    QString EraseMonthly;
    qint16 MonthNumber = 0;
    QString DayDate;
    qint32 MonthTime = 0;
    qint32 DayTime = 0;
    qint32 WindowLeft = 0;
    qint32 WindowTop = 0;
    QString OnTop;
    QString AskOnConnect;
    QString ComPort;
    qint32 SessionLimit = 0;
    qint32 DayLimit = 0;
    qint32 MonthLimit = 0;
    qint16 SessionWarned = 0;
    qint16 DayWarned = 0;
    qint16 MonthWarned = 0;
    qint32 LastSessionTime = 0;
    qint32 LastDayTime = 0;
    qint32 LastMonthTime = 0;
    qint32 TipTimer = 0;
    QString Reserved1;
    QString Reserved2;

    bool operator==(const StateRecord&) const = default;
};

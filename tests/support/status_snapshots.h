// SPDX-License-Identifier: MIT
#pragma once

// Snapshots for the tests of what `orvane --status` says: a field or two changed at a time,
// so that a table row reads as what it shows.

#include "status/statusreport.h"

inline StatusSnapshot Limited(StatusSnapshot status, qint32 session, qint32 day, qint32 month)
{
    status.sessionLimit = session;
    status.dayLimit = day;
    status.monthLimit = month;
    return status;
}

// 1 session, 2 day, 3 month, anything else the program's name.
inline StatusSnapshot WithTip(StatusSnapshot status, qint32 tip)
{
    status.tip = tip;
    return status;
}

// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Eight-character HH:MM:SS text of a count of seconds; "00:00:00" outside 0..359999.
QString FormatHms(qint32 seconds);
// HH:MM:SS with as many hour digits as needed (at least two), for counts of 0 or more.
QString FormatHmsWide(qint32 seconds);
// What a digit row of two hour places shows: FormatHms, and "99:59:59", the row full, for
// a count past it (a session or a month of more than 99 hours). Every text shows the full
// hours instead (FormatHmsWide).
QString FormatHmsRow(qint32 seconds);
// " 1 hour, 2 minutes and 3 seconds." and its shorter forms.
QString UptimeText(qint32 seconds);

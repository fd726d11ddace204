#pragma once

#include <QString>

// Eight-character HH:MM:SS text of a count of seconds; "00:00:00" outside 0..359999.
QString FormatHms(qint32 seconds);
// HH:MM:SS with as many hour digits as needed (at least two), for counts of 0 or more.
QString FormatHmsWide(qint32 seconds);
// " 1 hour, 2 minutes and 3 seconds." and its shorter forms.
QString UptimeText(qint32 seconds);

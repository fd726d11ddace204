// SPDX-License-Identifier: MIT
#include "core/timetext.h"

#include <QStringList>

namespace {

// 359999 seconds is 99:59:59, the largest count that fits in two hour digits.
constexpr qint32 LargestCount = 359999;

QString TwoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString HoursMinutesSeconds(qint64 seconds)
{
    // Hours are not capped: 3723 gives "01:02:03" and 360000 gives "100:00:00".
    return TwoDigits(seconds / 3600) + QLatin1Char(':') + TwoDigits(seconds % 3600 / 60) +
           QLatin1Char(':') + TwoDigits(seconds % 60);
}

QString Counted(qint64 number, const char* one, const char* many)
{
    return QLatin1Char(' ') + QString::number(number) + QLatin1String(number > 1 ? many : one);
}

} // namespace

QString FormatHms(qint32 seconds)
{
    if (seconds < 0 || seconds > LargestCount)
        return QStringLiteral("00:00:00");
    return HoursMinutesSeconds(seconds);
}

QString FormatHmsWide(qint32 seconds)
{
    return HoursMinutesSeconds(qMax(seconds, 0));
}

QString FormatHmsRow(qint32 seconds)
{
    // A count above the cap becomes 359999, which shows as "99:59:59"; a negative count still
    // falls through to FormatHms's "00:00:00".
    return FormatHms(qMin(seconds, LargestCount));
}

QString UptimeText(qint32 seconds)
{
    // The fields come from FormatHmsWide, so a negative count reads as zero and hours are never
    // capped.
    const QStringList fields = FormatHmsWide(seconds).split(QLatin1Char(':'));
    const qint64 hours = fields.at(0).toLongLong();
    const qint64 minutes = fields.at(1).toLongLong();
    const qint64 rest = fields.at(2).toLongLong();

    QString text;
    if (hours > 0)
        text += Counted(hours, " hour,", " hours,");
    // Minutes are shown whenever hours are, even at zero: 3723 gives " 1 hour, 2 minutes and 3
    // seconds."
    if (hours > 0 || minutes > 0)
        text += Counted(minutes, " minute and", " minutes and");
    return text + Counted(rest, " second.", " seconds.");
}

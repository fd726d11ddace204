// SPDX-License-Identifier: MIT
// Tick count and calendar.

#include "platform/platform.h"

#include <ctime>

namespace platform {

qint64 TickCountMs()
{
    // CLOCK_MONOTONIC stops while the machine sleeps, so suspended time is never counted
    // as connected time, and it never jumps with the calendar.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QDateTime Now()
{
    return QDateTime::currentDateTime();
}

qint64 CalendarClockMs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace platform

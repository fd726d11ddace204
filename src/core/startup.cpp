// SPDX-License-Identifier: MIT
#include "core/startup.h"

#include "blackbox/blackboxlog.h"
#include "core/state.h"
#include "platform/platform.h"

#include <cmath>

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // Joined with a blank, so that two arguments never make a switch between them.
    const QString all = arguments.join(QLatin1Char(' ')).toUpper();
    CommandLine line;
    line.connectOverride = all.contains(QLatin1String("/C"));
    line.debug = all.contains(QLatin1String("/DEBUG"));
    return line;
}

void EndTimingOnQuit(qint64 requestMs, qint32 sessionAtRequest)
{
    platform::WSACancelAsyncRequest(LookupHandle);
    platform::WSACleanup();
    if (TimingOn == 1) {
        // Half a second goes to the even neighbour, as every rounding of the program. The
        // ticks that ran while the question was open counted the same seconds: the length
        // is taken from the request on, so none is counted twice.
        const double waited = static_cast<double>(platform::TickCountMs() - requestMs) / 1000.0;
        const auto seconds = static_cast<qint32>(std::nearbyint(sessionAtRequest + waited));
        AppendBlackBoxLine(seconds, true);
    }
    if (SessionTime > 0)
        State.LastSessionTime = SessionTime;
}

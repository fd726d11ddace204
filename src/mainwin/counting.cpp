// The main window's side of the counting: what the tick and the calendar report lands in
// the digit rows, the caption and tip, and the limit warnings.

#include "dialogs/warnings.h"
#include "display/digits.h"
#include "display/timetext.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/mainwinlog.h"
#include "mainwin/title.h"

namespace {

Warning WarningOf(Counter counter)
{
    switch (counter) {
    case Counter::Session:
        return Warning::Session;
    case Counter::Day:
        return Warning::Day;
    case Counter::Month:
        break;
    }
    return Warning::Month;
}

} // namespace

void frmOrvane::CounterChanged(Counter counter, qint32 seconds)
{
    ShowDigits(FormatHms(seconds), static_cast<qint16>(counter));
}

void frmOrvane::TitleChanged()
{
    RefreshTitle();
}

void frmOrvane::LimitReached(Counter counter)
{
    OpenWarning(WarningOf(counter));
}

void frmOrvane::ConnectionStarted()
{
    qCInfo(lcMainWin) << "timing a connection";
}

void frmOrvane::ConnectionEnded(qint32 seconds)
{
    qCInfo(lcMainWin) << "the connection was timed for" << seconds << "s";
}

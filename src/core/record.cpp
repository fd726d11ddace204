#include "core/record.h"

#include "blackbox/blackboxlog.h"
#include "core/corelog.h"
#include "core/record_file.h"
#include "core/rounding.h"
#include "display/digits.h"
#include "platform/platform.h"

#include <QStringList>

namespace {

const QString ZeroText = QStringLiteral("00:00:00");

// Step 3: the stored day is compared as text, so a date written in another letter case
// still counts as the same day.
void RollOverDay(const QDate& today)
{
    const QString todayText = DateText(today);
    if (State.DayDate.compare(todayText, Qt::CaseInsensitive) == 0)
        return;
    State.LastDayTime = State.DayTime;
    State.DayTime = 0;
    State.DayDate = todayText;
    ShowDigits(ZeroText, 0);
    ShowDigits(ZeroText, 1);
    State.DayWarned = 0;
}

// Step 4: only the month number is compared, never the year.
void RollOverMonth(const QDate& today)
{
    if (State.MonthNumber <= 0 || State.MonthNumber == today.month())
        return;
    State.MonthNumber = static_cast<qint16>(today.month());
    RotateBlackBox();
    State.LastMonthTime = State.MonthTime;
    State.MonthTime = 0;
    ShowDigits(ZeroText, 2);
    State.MonthWarned = 0;
}

void CentreWindow()
{
    State.WindowLeft = CentredWindowLeft();
    State.WindowTop = CentredWindowTop();
}

bool SetUpNewRecord(const QDate& today)
{
    if (State.MonthNumber != 0)
        return false;
    State.MonthNumber = static_cast<qint16>(today.month());
    CentreWindow();
    State.BlackBox = QStringLiteral("ON");
    State.EraseMonthly = QStringLiteral("ON");
    State.SessionLimit = State.DayLimit = State.MonthLimit = -1;
    return true;
}

void RepairComPort()
{
    const QString port = State.ComPort.left(4).toUpper();
    static const QStringList known = {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                      QStringLiteral("COM4")};
    State.ComPort = known.contains(port) ? port : known.first();
}

void RepairTipTimer()
{
    if (State.TipTimer < 1 || State.TipTimer > 4)
        State.TipTimer = 1;
}

// A record moved from a larger screen, or a window dragged off its edge, would leave
// the window where nobody can reach it.
void RepairWindowPlace()
{
    if (State.WindowLeft > platform::ScreenWidthTwips() || State.WindowLeft < 0 ||
        State.WindowTop > platform::ScreenHeightTwips() || State.WindowTop < 0)
        CentreWindow();
}

} // namespace

QString RecordFilePath()
{
    return platform::ProgramFolder() + QStringLiteral("/ORV.DAT");
}

qint32 CentredWindowLeft()
{
    return static_cast<qint32>(
        RoundHalfEven(platform::ScreenWidthTwips() / 2.0 - MainWindowWidthTwips / 2.0));
}

qint32 CentredWindowTop()
{
    return static_cast<qint32>(
        RoundHalfEven(platform::ScreenHeightTwips() / 2.0 - MainWindowHeightTwips / 2.0));
}

bool LoadState()
{
    ReadRecord(ReadRecordFile(RecordFilePath()), State);
    State.SessionWarned = 0;
    RollOverDay(platform::Now().date());
    RollOverMonth(platform::Now().date());
    const bool isNew = SetUpNewRecord(platform::Now().date());
    RepairComPort();
    RepairTipTimer();
    RepairWindowPlace();
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
    qCDebug(lcCore) << "record loaded; new:" << isNew;
    return isNew;
}

void SaveState()
{
    ReplaceRecordFile(RecordFilePath(), WriteRecord(State));
}

// SPDX-License-Identifier: MIT
#include "core/record.h"

#include "blackbox/blackboxlog.h"
#include "core/calendar.h"
#include "core/corelog.h"
#include "core/counterview.h"
#include "core/problems.h"
#include "core/record_file.h"
#include "core/rounding.h"
#include "core/statuschange.h"
#include "data/datafile.h"
#include "data/datatick.h"
#include "plan/thresholds.h"
#include "platform/platform.h"

#include <QStringList>

namespace {

void CentreWindow()
{
    State.WindowLeft = CentredWindowLeft();
    State.WindowTop = CentredWindowTop();
}

bool SetUpNewRecord(const QDate& today)
{
    if (State.MonthNumber != 0)
        return false;
    State.MonthNumber = static_cast<qint16>(CountingMonthDay(today).month());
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
    QString problem;
    ReadRecord(ReadRecordFile(RecordFilePath(), problem), State);
    LoadDataCounts();
    RecordRead = true;
    if (!problem.isEmpty())
        ReportFileProblem(RecordFilePath(), problem);
    State.SessionWarned = 0;
    const CalendarTurn turn = TurnCalendar(platform::Now().date());
    if (turn.day)
        View().CounterChanged(Counter::Session, 0);
    const bool isNew = SetUpNewRecord(platform::Now().date());
    RepairComPort();
    RepairTipTimer();
    RepairWindowPlace();
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
    const QDate today = platform::Now().date();
    if (DataFollowRecord(today, CountingMonthDay(today)))
        SaveDataCounts();
    LoadPlanState();
    // A turn is kept at once, so a crash cannot make the next start turn it again; a
    // rotation that a crash interrupted is finished by the same save.
    if (!isNew && (turn || RotationPending()))
        SaveState();
    qCDebug(lcCore) << "record loaded; new:" << isNew;
    // Where no record can be kept, setting one up at every start would help nobody.
    return isNew && problem.isEmpty();
}

void SaveState()
{
    // The data counts first: a crash between the two saves leaves them behind the record,
    // which their next load brings up to it.
    SaveDataCounts();
    if (!ReplaceFileTellingProblems(RecordFilePath(), WriteRecord(State)))
        return;
    // Only a record that says the new month lets the old log go.
    FinishRotation();
    WriteUnwrittenLines();
    // The limits and counters the windows change are saved, and so seen by followers.
    NoteStatusChanged();
}

void ApplyDataSettings(const DataSettings& settings)
{
    const bool wasCounting = DataCounting();
    if (wasCounting && !settings.count)
        SaveDataCounts();
    Options.data = settings;
    if (!settings.count) {
        ResetDataGlobals();
        ResetDataTickGlobals();
        // The windows put their data away.
        if (wasCounting)
            View().DataChanged();
        return;
    }
    if (!wasCounting) {
        LoadDataCounts();
        const QDate today = platform::Now().date();
        DataFollowRecord(today, CountingMonthDay(today));
        SaveDataCounts();
    }
    RearmDataWarnings();
    View().DataChanged();
}

void FollowCalendar()
{
    const CalendarTurn turn = TurnCalendar(platform::Now().date(), MonthQuestion::After);
    if (!turn)
        return;
    qCInfo(lcCore) << "the calendar turned to" << State.DayDate;
    SaveState();
    View().TitleChanged();
    if (turn.month)
        AskToSeeEndedMonth();
}

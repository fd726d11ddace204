// SPDX-License-Identifier: MIT
// The main window's side of the counting: what the tick and the calendar report lands in
// the digit rows, the data strip, the caption and tip, and the limit warnings.

#include "core/state.h"
#include "core/timetext.h"
#include "data/datacounts.h"
#include "dialogs/disconnectcountdown.h"
#include "dialogs/frmBlackBox.h"
#include "dialogs/warnings.h"
#include "display/digits.h"
#include "mainwin/datastrip.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/mainwinlog.h"
#include "mainwin/menubar.h"
#include "mainwin/title.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>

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

Warning DataWarningOf(Counter counter)
{
    return static_cast<Warning>(static_cast<int>(Warning::DataSession) + static_cast<int>(counter));
}

// A counter as the notifications name it, its value and its limit.
struct Reading {
    QString name;
    qint32 seconds;
    qint32 limit;
};

Reading ReadingOf(Counter counter)
{
    switch (counter) {
    case Counter::Session:
        return {CounterName(counter), SessionTime, State.SessionLimit};
    case Counter::Day:
        return {CounterName(counter), State.DayTime, State.DayLimit};
    case Counter::Month:
        break;
    }
    return {CounterName(counter), State.MonthTime, State.MonthLimit};
}

// "Session 01:00:00, limit 01:00:00": the counter and the limit it reached.
QString LimitReport(Counter counter)
{
    const Reading reading = ReadingOf(counter);
    return QCoreApplication::translate("Notifications", "%1 %2, limit %3")
        .arg(reading.name, FormatHmsWide(reading.seconds), FormatHmsWide(reading.limit));
}

// "Orvane: 90% of the session limit"
QString EarlySummary(Counter counter, int percent)
{
    // Whole sentences, so that each language words them its own way.
    static const std::array<const char*, 3> summaries{
        QT_TRANSLATE_NOOP("Notifications", "Orvane: %1% of the session limit"),
        QT_TRANSLATE_NOOP("Notifications", "Orvane: %1% of the day limit"),
        QT_TRANSLATE_NOOP("Notifications", "Orvane: %1% of the month limit")};
    return QCoreApplication::translate("Notifications", summaries[static_cast<size_t>(counter)]).arg(percent);
}

// "Session 00:54:00 of 01:00:00": how far the counter has come towards its limit.
QString EarlyReport(Counter counter)
{
    const Reading reading = ReadingOf(counter);
    return QCoreApplication::translate("Notifications", "%1 %2 of %3")
        .arg(reading.name, FormatHmsWide(reading.seconds), FormatHmsWide(reading.limit));
}

// "Month 10.0 GB, limit 10 GB"
QString DataLimitReport(Counter counter)
{
    return QCoreApplication::translate("Notifications", "%1 %2, limit %3")
        .arg(CounterName(counter), FormatBytes(DataOf(counter).Total()),
             FormatDataLimit(DataLimitOf(counter)));
}

// "You have used 90% of your data limit for this month."
QString DataEarlySummary(Counter counter, int percent)
{
    static const std::array<const char*, 3> summaries{
        QT_TRANSLATE_NOOP("Notifications", "You have used %1% of your data limit for this session."),
        QT_TRANSLATE_NOOP("Notifications", "You have used %1% of your data limit for today."),
        QT_TRANSLATE_NOOP("Notifications", "You have used %1% of your data limit for this month.")};
    return QCoreApplication::translate("Notifications", summaries[static_cast<size_t>(counter)]).arg(percent);
}

// "At this pace the month ends at 112:00:00, past its limit of 100:00:00."
QString ProjectionReport(Measure measure, qint64 projected)
{
    if (measure == Measure::Data)
        return QCoreApplication::translate("Notifications",
                                           "At this pace the month's data ends at %1, past its limit of %2.")
            .arg(FormatBytes(projected), FormatDataLimit(DataLimitOf(Counter::Month)));
    return QCoreApplication::translate("Notifications",
                                       "At this pace the month ends at %1, past its limit of %2.")
        .arg(FormatHmsWide(projected), FormatHmsWide(State.MonthLimit));
}

void AnnounceLimit(Warning which, const QString& report)
{
    OpenWarning(which);
    // The warning window may open behind a full-screen program or on another desktop;
    // the desktop's notification reaches the user wherever they are, unless they turned it off.
    if (Options.notifications)
        platform::Notify(WarningText(which), report);
}

} // namespace

void frmOrvane::CounterChanged(Counter counter, qint32 seconds)
{
    ShowDigits(FormatHmsRow(seconds), static_cast<qint16>(counter));
}

void frmOrvane::TitleChanged()
{
    RefreshTitle();
    // A turn of the calendar zeroes the day's and month's bytes while no connection runs.
    ShowDataCounts();
}

void frmOrvane::DataChanged()
{
    FollowDataCounting();
    RefreshTip();
}

void frmOrvane::FollowDataCounting()
{
    const bool counting = DataCounting();
    if (fraData->isVisibleTo(this) != counting) {
        fraData->setVisible(counting);
        LayOutMenuBar(MenuBarShown());
    }
    ShowDataCounts();
}

// Nobody reads the figures of a hidden window, and each costs its texts every second: they
// are brought up to date when it is shown.
void frmOrvane::ShowDataCounts()
{
    if (DataCounting() && isVisible())
        fraData->ShowCounts();
}

void frmOrvane::LimitReached(Counter counter)
{
    AnnounceLimit(WarningOf(counter), LimitReport(counter));
    DisconnectCountdown::Instance().LimitReached();
}

// Only a notification: nothing opens over the user's work before the limit itself.
void frmOrvane::EarlyWarning(Counter counter, int percent)
{
    platform::Notify(EarlySummary(counter, percent), EarlyReport(counter));
}

void frmOrvane::DataLimitReached(Counter counter)
{
    AnnounceLimit(DataWarningOf(counter), DataLimitReport(counter));
    DisconnectCountdown::Instance().LimitReached();
}

void frmOrvane::DataEarlyWarning(Counter counter, int percent)
{
    platform::Notify(DataEarlySummary(counter, percent), DataTipLine(counter));
}

// A notification only, asked for in Options: a pace is no limit yet.
void frmOrvane::MonthProjectedOverLimit(Measure measure, qint64 projected)
{
    platform::Notify(
        QCoreApplication::translate("Notifications", "Orvane: this month's pace would pass its limit"),
        ProjectionReport(measure, projected));
}

// A notification rather than a window: it reaches the user without standing in the way, and
// says where the choice is made.
void frmOrvane::SourceNeverConnects(const QString& why)
{
    platform::Notify(QCoreApplication::translate("Notifications", "Orvane counts nothing yet"),
                     why + QLatin1Char('\n') +
                         QCoreApplication::translate(
                             "Notifications", "Choose what to watch in Options: in the icon's menu, or "
                                              "in the File menu of the main window."));
}

void frmOrvane::ConnectionStarted()
{
    qCInfo(lcMainWin) << "timing a connection";
}

void frmOrvane::ConnectionEnded(qint32 seconds)
{
    qCInfo(lcMainWin) << "the connection was timed for" << seconds << "s";
    DisconnectCountdown::Instance().ConnectionEnded();
}

void frmOrvane::ShowLogViewer(bool oldLog)
{
    frmBlackBox viewer;
    viewer.OpenOnOldLog = oldLog;
    viewer.exec();
}

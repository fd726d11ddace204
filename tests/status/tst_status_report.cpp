// SPDX-License-Identifier: MIT
// The status request line and the replies' wording: what a status bar script parses.

#include "core/state.h"
#include "status/statusreport.h"
#include "support/status_snapshots.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <optional>

// Registering both types lets the data-driven tests below put them in QTest columns and fetch them
// with QFETCH; an empty optional stands for a refused request line.
Q_DECLARE_METATYPE(std::optional<StatusFormat>)
Q_DECLARE_METATYPE(StatusSnapshot)

namespace {

// Builds a live snapshot with the given counters in seconds and tip setting 1, so any row that
// does not call WithTip shows "Tip shows the session counter"; every other field keeps its
// default.
StatusSnapshot Live(qint32 session, qint32 day, qint32 month)
{
    StatusSnapshot status;
    status.source = StatusSource::Live;
    status.session = session;
    status.day = day;
    status.month = month;
    status.tip = 1;
    return status;
}

// Takes the snapshot by value and returns the changed copy, so these helpers nest; the `since`
// text is passed through as given, in month-day-year form.
StatusSnapshot Timing(StatusSnapshot status, const QString& since)
{
    status.timing = true;
    status.timingSince = since;
    return status;
}

// Only the session's received bytes vary between rows; day and month figures are fixed, and only
// the month gets a limit. A negative monthLimit, as in the saved data row, reads as "no limit".
StatusSnapshot WithData(StatusSnapshot status, qint64 sessionReceived, qint64 monthLimit)
{
    status.dataCounted = true;
    status.data = {DataBytes{sessionReceived, 2000}, DataBytes{3'210'000, 45'000},
                   DataBytes{2'500'000'000, 71'000'000}};
    status.dataLimits = {-1, -1, monthLimit};
    return status;
}

// On December 10th in a calendar month: 10 days gone, 22 left with the day, 31 in all.
StatusSnapshot Planned(StatusSnapshot status)
{
    // With 10 days gone, 36000 seconds used in the month projects to 36000 / 10 * 31 = 111600
    // seconds, the "31:00:00 at this pace" in the text row.
    AddPlanFigures(status, QDate(2026, 12, 10), 1);
    return status;
}

// The data and plan keys with no data counted and no limit: always there, so a script never
// has to ask.
QJsonObject NoDataKeys(QJsonObject object)
{
    // QJsonObject::insert replaces a key that is already there, so these defaults only hold for
    // keys the caller has not set. Rows built later from `none` overwrite them by assignment
    // afterwards.
    for (const char* key :
         {"sessionLeft", "dayLeft", "monthLeft", "monthPerDayLeft", "monthProjected", "dataSessionLeft",
          "dataDayLeft", "dataMonthLeft", "dataMonthPerDayLeft", "dataMonthProjected"})
        object.insert(key, -1);
    object.insert("dataCounted", false);
    for (const char* key :
         {"sessionReceived", "sessionSent", "dayReceived", "daySent", "monthReceived", "monthSent"})
        object.insert(key, 0);
    for (const char* key : {"sessionDataLimit", "dayDataLimit", "monthDataLimit"})
        object.insert(key, -1);
    return object;
}

// Reuses Live, tip 1 included, and changes only the source; the session argument is what a saved
// record calls the last session.
StatusSnapshot Saved(qint32 lastSession, qint32 day, qint32 month)
{
    StatusSnapshot status = Live(lastSession, day, month);
    status.source = StatusSource::Saved;
    return status;
}

} // namespace

// Each private slot is a test; a slot ending in _data feeds rows to the slot of the same name
// without it.
class tst_status_report : public QObject {
    Q_OBJECT

private slots:
    void init();
    void parsesRequestLine_data();
    void parsesRequestLine();
    void textReply_data();
    void textReply();
    void jsonReplyHasEveryKey_data();
    void jsonReplyHasEveryKey();
    void liveStatusIsTheTicksCounters();
    void savedStatusIsTheRecords();
};

void tst_status_report::init()
{
    // QTest calls init before every test function, so counters that liveStatusIsTheTicksCounters
    // sets in the globals do not carry into the next test.
    ResetStateGlobals();
}

void tst_status_report::parsesRequestLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<std::optional<StatusFormat>>("expected");
    // A default-constructed optional is empty and matches what ParseStatusRequest returns for any
    // line it refuses.
    const std::optional<StatusFormat> refused;
    QTest::newRow("text") << QByteArray("status") << std::optional(StatusFormat::Text);
    QTest::newRow("json") << QByteArray("status json") << std::optional(StatusFormat::Json);
    // A single trailing CR from a CR LF client is accepted and ignored, with or without the json
    // word.
    QTest::newRow("CR LF line") << QByteArray("status\r") << std::optional(StatusFormat::Text);
    QTest::newRow("json, CR LF line") << QByteArray("status json\r") << std::optional(StatusFormat::Json);
    QTest::newRow("empty") << QByteArray() << refused;
    QTest::newRow("upper case") << QByteArray("STATUS") << refused;
    QTest::newRow("leading space") << QByteArray(" status") << refused;
    QTest::newRow("two spaces") << QByteArray("status  json") << refused;
    QTest::newRow("other format") << QByteArray("status xml") << refused;
    QTest::newRow("more after json") << QByteArray("status json please") << refused;
    // The length of 7 keeps the embedded NUL inside the array; without it the constructor would
    // stop at the NUL and the row would only test "status".
    QTest::newRow("a NUL inside") << QByteArray("status\0", 7) << refused;
    // Only one trailing CR is dropped, so the second CR leaves the line unequal to any accepted
    // request.
    QTest::newRow("two CRs") << QByteArray("status\r\r") << refused;
    QTest::newRow("a command") << QByteArray("quit") << refused;
}

void tst_status_report::parsesRequestLine()
{
    QFETCH(QByteArray, line);
    QFETCH(std::optional<StatusFormat>, expected);
    // QCOMPARE on two optionals checks both that a value is present and which format it is.
    QCOMPARE(ParseStatusRequest(line), expected);
}

void tst_status_report::textReply_data()
{
    QTest::addColumn<StatusSnapshot>("status");
    QTest::addColumn<QString>("expected");
    // 760 s is 12 min 40 s; 4000 s is 1 h 6 min 40 s; 90000 s is exactly 25 h. A limit of -1
    // prints "(no limit)".
    QTest::newRow("timing, session limit")
        << Limited(Timing(Live(760, 4000, 90000), "12-13-2026 20:01:05"), 3600, -1, -1)
        << "Session 00:12:40 (limit 01:00:00)\n"
           "Day 01:06:40 (no limit)\n"
           "Month 25:00:00 (no limit)\n"
           "Timing since 12-13-2026 20:01:05\n"
           "Tip shows the session counter\n";
    QTest::newRow("idle, every limit, day tip") << WithTip(Limited(Live(0, 59, 3599), 60, 7200, 360000), 2)
                                                << "Session 00:00:00 (limit 00:01:00)\n"
                                                   "Day 00:00:59 (limit 02:00:00)\n"
                                                   "Month 00:59:59 (limit 100:00:00)\n"
                                                   "Not timing\n"
                                                   "Tip shows the day counter\n";
    // A month has more than 99 hours; the digits of the window stop there, this text does not.
    QTest::newRow("month beyond 99 hours, month tip")
        << WithTip(Live(1, 2, 744 * 3600), 3)
        << "Session 00:00:01 (no limit)\nDay 00:00:02 (no limit)\nMonth 744:00:00 (no limit)\n"
           "Not timing\nTip shows the month counter\n";
    // Every negative limit, not only -1, prints as none, and tip 0 names the program.
    QTest::newRow("any negative limit is none, tip of the name")
        << WithTip(Limited(Live(5, 5, 5), -2, -3600, -1), 0)
        << "Session 00:00:05 (no limit)\nDay 00:00:05 (no limit)\nMonth 00:00:05 (no limit)\n"
           "Not timing\nTip shows the program's name\n";
    // Zero is a real limit and prints as "(limit 00:00:00)", so the test for no limit must be
    // "below zero", not "zero or below".
    QTest::newRow("a limit of zero is a limit") << Limited(Live(0, 0, 0), 0, 0, 0)
                                                << "Session 00:00:00 (limit 00:00:00)\n"
                                                   "Day 00:00:00 (limit 00:00:00)\n"
                                                   "Month 00:00:00 (limit 00:00:00)\n"
                                                   "Not timing\nTip shows the session counter\n";
    // Tip values outside the known ones fall back to the program's name, the same as tip 0.
    QTest::newRow("a tip setting out of range") << WithTip(Live(0, 0, 0), 9)
                                                << "Session 00:00:00 (no limit)\nDay 00:00:00 (no limit)\n"
                                                   "Month 00:00:00 (no limit)\nNot timing\n"
                                                   "Tip shows the program's name\n";
    // A saved snapshot adds a header line, says "Last session", and prints no timing line at all.
    QTest::newRow("saved totals") << Limited(Saved(600, 4000, 90000), -1, 7200, -1)
                                  << "Orvane is not running; saved totals:\n"
                                     "Last session 00:10:00 (no limit)\n"
                                     "Day 01:06:40 (limit 02:00:00)\n"
                                     "Month 25:00:00 (no limit)\n"
                                     "Tip shows the session counter\n";
    QTest::newRow("data counted") << WithData(Live(0, 0, 0), 999, 10'000'000'000)
                                  << "Session 00:00:00 (no limit)\nDay 00:00:00 (no limit)\n"
                                     "Month 00:00:00 (no limit)\n"
                                     "Session data 999 B received, 2.00 kB sent (no limit)\n"
                                     "Day data 3.21 MB received, 45.0 kB sent (no limit)\n"
                                     "Month data 2.50 GB received, 71.0 MB sent (limit 10.0 GB)\n"
                                     "Not timing\nTip shows the session counter\n";
    QTest::newRow("saved data") << WithData(Saved(0, 0, 0), 0, -1)
                                << "Orvane is not running; saved totals:\nLast session 00:00:00 (no limit)\n"
                                   "Day 00:00:00 (no limit)\nMonth 00:00:00 (no limit)\n"
                                   "Last session data 0 B received, 2.00 kB sent (no limit)\n"
                                   "Day data 3.21 MB received, 45.0 kB sent (no limit)\n"
                                   "Month data 2.50 GB received, 71.0 MB sent (no limit)\n"
                                   "Tip shows the session counter\n";
    // The default snapshot has neither live nor saved totals and gets a single line.
    QTest::newRow("no record") << StatusSnapshot() << "Orvane is not running and has no saved totals.\n";
    // Session left 3600 - 600 = 3000 s (00:50:00); day 7200 - 3600 = 3600 s; month 360000 - 36000
    // = 324000 s (90:00:00). Split over 22 days that is 14727 s a day, shown as 04:05:27.
    QTest::newRow("what the limits leave")
        << Planned(Limited(Timing(Live(600, 3600, 36000), "12-10-2026 08:00:00"), 3600, 7200, 360000))
        << "Session 00:10:00 (limit 01:00:00)\nDay 01:00:00 (limit 02:00:00)\n"
           "Month 10:00:00 (limit 100:00:00)\n"
           "Left: session 00:50:00, day 01:00:00, month 90:00:00\n"
           "Month's pace: 04:05:27 a day left for 22 days; 31:00:00 at this pace\n"
           "Timing since 12-10-2026 08:00:00\nTip shows the session counter\n";
    // The next session starts from zero: it has its whole limit before it.
    QTest::newRow("idle, a day's limit passed")
        << Planned(Limited(Live(600, 9000, 9000), 3600, 7200, -1))
        << "Session 00:10:00 (limit 01:00:00)\nDay 02:30:00 (limit 02:00:00)\n"
           "Month 02:30:00 (no limit)\nLeft: session 01:00:00, day 00:00:00\n"
           "Not timing\nTip shows the session counter\n";
    // Received and sent are added against the limit: 2.5 GB + 71 MB = 2.571 GB, leaving 10 GB -
    // 2.571 GB = 7.429 GB. That is 337681818 B a day over 22 days, and 2.571 / 10 * 31 = 7.97 GB
    // projected. Sizes use powers of 1000 with three significant digits.
    QTest::newRow("what a data limit leaves")
        << Planned(WithData(Live(0, 0, 0), 999, 10'000'000'000))
        << "Session 00:00:00 (no limit)\nDay 00:00:00 (no limit)\nMonth 00:00:00 (no limit)\n"
           "Session data 999 B received, 2.00 kB sent (no limit)\n"
           "Day data 3.21 MB received, 45.0 kB sent (no limit)\n"
           "Month data 2.50 GB received, 71.0 MB sent (limit 10.0 GB)\n"
           "Data left: month 7.43 GB\n"
           "Month's data pace: 338 MB a day left for 22 days; 7.97 GB at this pace\n"
           "Not timing\nTip shows the session counter\n";
}

void tst_status_report::textReply()
{
    QFETCH(StatusSnapshot, status);
    QFETCH(QString, expected);
    // FormatStatus returns bytes, decoded as UTF-8 so that a mismatch prints readably.
    QCOMPARE(QString::fromUtf8(FormatStatus(status, StatusFormat::Text)), expected);
}

void tst_status_report::jsonReplyHasEveryKey_data()
{
    QTest::addColumn<StatusSnapshot>("status");
    QTest::addColumn<QJsonObject>("expected");
    // The day limit of -7 is written as -1 in JSON, so a script only has to test for -1.
    StatusSnapshot live = Limited(Timing(Live(760, 4000, 90000), "12-13-2026 20:01:05"), 3600, -7, -1);
    // Dates go in month-day-year form and come out in JSON as ISO dates; the timing text
    // "12-13-2026 20:01:05" becomes "2026-12-13T20:01:05".
    live.dayDate = "12-13-2026";
    live.lastSession = 11;
    live.lastDay = 22;
    live.lastMonth = 33;
    QTest::newRow("live, timing") << live
                                  << NoDataKeys(QJsonObject{{"source", "live"},
                                                            {"running", true},
                                                            {"session", 760},
                                                            {"day", 4000},
                                                            {"month", 90000},
                                                            {"sessionLimit", 3600},
                                                            {"dayLimit", -1},
                                                            {"monthLimit", -1},
                                                            {"timing", true},
                                                            {"timingSince", "2026-12-13T20:01:05"},
                                                            {"tip", "session"},
                                                            {"dayDate", "2026-12-13"},
                                                            {"lastSession", 11},
                                                            {"lastDay", 22},
                                                            {"lastMonth", 33}});
    // Live sets no last-day or last-month figures, so they stay 0; the saved last session appears
    // under "session", and tip 3 becomes "month".
    QTest::newRow("saved") << WithTip(Saved(600, 1, 2), 3)
                           << NoDataKeys(QJsonObject{{"source", "saved"},
                                                     {"running", false},
                                                     {"session", 600},
                                                     {"day", 1},
                                                     {"month", 2},
                                                     {"sessionLimit", -1},
                                                     {"dayLimit", -1},
                                                     {"monthLimit", -1},
                                                     {"timing", false},
                                                     {"timingSince", ""},
                                                     {"tip", "month"},
                                                     {"dayDate", ""},
                                                     {"lastSession", 0},
                                                     {"lastDay", 0},
                                                     {"lastMonth", 0}});
    const QJsonObject none = NoDataKeys(QJsonObject{{"source", "none"},
                                                    {"running", false},
                                                    {"session", 0},
                                                    {"day", 0},
                                                    {"month", 0},
                                                    {"sessionLimit", -1},
                                                    {"dayLimit", -1},
                                                    {"monthLimit", -1},
                                                    {"timing", false},
                                                    {"timingSince", ""},
                                                    {"tip", "none"},
                                                    {"dayDate", ""},
                                                    {"lastSession", 0},
                                                    {"lastDay", 0},
                                                    {"lastMonth", 0}});
    // A snapshot that was never filled reports source "none" and tip "none", with every counter
    // zero and every limit -1.
    QTest::newRow("none") << StatusSnapshot() << none;
    // Bytes past 2^32, as a month on a fast line has; exact in JSON up to 2^53.
    QJsonObject data = none;
    data["source"] = "live";
    data["running"] = true;
    data["dataCounted"] = true;
    data["sessionReceived"] = 5;
    data["sessionSent"] = 2000;
    data["dayReceived"] = 3'210'000;
    data["daySent"] = 45'000;
    // The explicit qint64 selects the 64-bit QJsonValue constructor for values beyond the range of
    // int.
    data["monthReceived"] = qint64(2'500'000'000);
    data["monthSent"] = 71'000'000;
    data["monthDataLimit"] = qint64(10'000'000'000);
    // Tip 0 maps to "none" in JSON, so this row keeps the value copied from `none`.
    QTest::newRow("data counted") << WithTip(WithData(Live(0, 0, 0), 5, 10'000'000'000), 0) << data;
    // Seconds and bytes, -1 where there is no limit.
    QJsonObject plan = data;
    plan["month"] = 36000;
    plan["sessionLimit"] = 3600;
    plan["monthLimit"] = 360000;
    // Session 0 of 3600 leaves 3600. Month 360000 - 36000 = 324000, and 324000 / 22 = 14727 with
    // the fraction dropped. 36000 / 10 * 31 = 111600. The day has no limit, so dayLeft stays -1.
    plan["sessionLeft"] = 3600;
    plan["monthLeft"] = 324000;
    plan["monthPerDayLeft"] = 14727;
    plan["monthProjected"] = 111600;
    // 10e9 - (2.5e9 + 71e6) = 7.429e9 bytes; divided by 22 that is 337681818; projected, 2.571e9 /
    // 10 * 31 = 7.9701e9.
    plan["dataMonthLeft"] = qint64(7'429'000'000);
    plan["dataMonthPerDayLeft"] = qint64(337'681'818);
    plan["dataMonthProjected"] = qint64(7'970'100'000);
    QTest::newRow("what the limits leave")
        << Planned(Limited(WithTip(WithData(Live(0, 0, 36000), 5, 10'000'000'000), 0), 3600, -1, 360000))
        << plan;
}

void tst_status_report::jsonReplyHasEveryKey()
{
    QFETCH(StatusSnapshot, status);
    QFETCH(QJsonObject, expected);
    // The same snapshot type feeds both formats; only the format argument differs from textReply.
    const QByteArray reply = FormatStatus(status, StatusFormat::Json);
    // One line, so that a script can read it with one read of a line.
    QVERIFY(reply.endsWith('\n'));
    // Exactly one newline, and it is the last byte, so the JSON itself must contain no raw line
    // breaks.
    QCOMPARE(reply.count('\n'), 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Comparing whole objects fails on any missing, extra or differently typed key, which is what
    // makes "every key" hold.
    QCOMPARE(document.object(), expected);
}

void tst_status_report::liveStatusIsTheTicksCounters()
{
    // LiveStatus reads these process globals, not a record; init resets them before each test.
    SessionTime = 760;
    State.LastSessionTime = 120;
    State.DayTime = 4000;
    State.MonthTime = 90000;
    State.SessionLimit = 3600;
    State.DayLimit = -1;
    State.MonthLimit = 7200;
    State.TipTimer = 2;
    TimingOn = 1;
    // The start date and time are joined with one space into timingSince.
    StartDateText = "12-13-2026";
    StartTimeText = "20:01:05";
    StatusSnapshot status = LiveStatus();
    QCOMPARE(status.source, StatusSource::Live);
    QCOMPARE(status.session, 760);
    QCOMPARE(status.lastSession, 120);
    QCOMPARE((QList<qint32>{status.day, status.month}), (QList<qint32>{4000, 90000}));
    QCOMPARE((QList<qint32>{status.sessionLimit, status.dayLimit, status.monthLimit}),
             (QList<qint32>{3600, -1, 7200}));
    QCOMPARE(status.tip, 2);
    QVERIFY(status.timing);
    QCOMPARE(status.timingSince, "12-13-2026 20:01:05");

    // The marks of the last connection stay after it ends; they are not "since" any more.
    TimingOn = 0;
    // With TimingOn cleared, timingSince is empty even though StartDateText and StartTimeText
    // still hold the old start.
    status = LiveStatus();
    QVERIFY(!status.timing);
    QCOMPARE(status.timingSince, QString());
}

void tst_status_report::savedStatusIsTheRecords()
{
    // A saved record carries no running session, so the snapshot's session comes from
    // LastSessionTime.
    StateRecord record;
    record.LastSessionTime = 600;
    record.DayTime = 4000;
    record.MonthTime = 90000;
    // The record's date is passed through in the same month-day-year text; the ISO form appears
    // only in the JSON reply.
    record.DayDate = "12-12-2026";
    record.SessionLimit = 3600;
    record.DayLimit = 60;
    record.MonthLimit = -1;
    record.LastDayTime = 5;
    record.LastMonthTime = 6;
    record.TipTimer = 3;
    SessionTime = 999; // a live counter has no place among saved totals
    const StatusSnapshot status = SavedStatus(record);
    QCOMPARE(status.source, StatusSource::Saved);
    QCOMPARE((QList<qint32>{status.session, status.day, status.month}), (QList<qint32>{600, 4000, 90000}));
    QCOMPARE((QList<qint32>{status.sessionLimit, status.dayLimit, status.monthLimit}),
             (QList<qint32>{3600, 60, -1}));
    // The record's last-day and last-month times and its tip setting are copied into the snapshot
    // unchanged.
    QCOMPARE((QList<qint32>{status.lastDay, status.lastMonth, status.tip}), (QList<qint32>{5, 6, 3}));
    QCOMPARE(status.dayDate, "12-12-2026");
    // A saved snapshot never reports timing, whatever the live globals hold.
    QVERIFY(!status.timing);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_status_report)
#include "tst_status_report.moc"

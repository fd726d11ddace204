// SPDX-License-Identifier: MIT
// The report's periods by name: the day, the counting month from the billing day and the one
// before it, at the edges of months and years; and the options they exclude. Billing months
// across a year's turn: one row each, time and bytes together, the provider's figure and what
// the running copy has not saved yet included, in every format and every named period.

#include "platform/fake/fake.h"
#include "status/liveusage.h"
#include "status/reportcommand.h"
#include "support/files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TstReportPeriods : public QObject {
    Q_OBJECT

private slots:
    void init();

    void periodDates_data();
    void periodDates();
    void optionsThatExcludeEachOther_data();
    void optionsThatExcludeEachOther();
    void billingMonths_data();
    void billingMonths();
    void withoutARunningCopy();
    void aCopyThatDoesNotAnswer();
    void liveUsageFromTheStatus_data();
    void liveUsageFromTheStatus();
};

void TstReportPeriods::init()
{
    fake::Reset();
}

void TstReportPeriods::periodDates_data()
{
    QTest::addColumn<NamedPeriod>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("billingDay");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");

    const auto day = [](int y, int m, int d) { return QDate(y, m, d); };
    QTest::newRow("today") << NamedPeriod::Today << day(2026, 3, 15) << 15 << day(2026, 3, 15)
                           << day(2026, 3, 15);
    QTest::newRow("month, day 1") << NamedPeriod::Month << day(2026, 2, 10) << 1 << day(2026, 2, 1)
                                  << day(2026, 2, 28);
    QTest::newRow("month, day 1, leap February")
        << NamedPeriod::Month << day(2028, 2, 29) << 1 << day(2028, 2, 1) << day(2028, 2, 29);
    QTest::newRow("month, day 15, before it")
        << NamedPeriod::Month << day(2026, 3, 14) << 15 << day(2026, 2, 15) << day(2026, 3, 14);
    QTest::newRow("month, day 15, on it")
        << NamedPeriod::Month << day(2026, 3, 15) << 15 << day(2026, 3, 15) << day(2026, 4, 14);
    QTest::newRow("month, day 15, early January")
        << NamedPeriod::Month << day(2027, 1, 3) << 15 << day(2026, 12, 15) << day(2027, 1, 14);
    QTest::newRow("month, day 15, late December")
        << NamedPeriod::Month << day(2026, 12, 20) << 15 << day(2026, 12, 15) << day(2027, 1, 14);
    QTest::newRow("month, day 28, 31 December")
        << NamedPeriod::Month << day(2026, 12, 31) << 28 << day(2026, 12, 28) << day(2027, 1, 27);
    QTest::newRow("last month, day 1, January")
        << NamedPeriod::LastMonth << day(2027, 1, 1) << 1 << day(2026, 12, 1) << day(2026, 12, 31);
    QTest::newRow("last month, day 1, March")
        << NamedPeriod::LastMonth << day(2026, 3, 31) << 1 << day(2026, 2, 1) << day(2026, 2, 28);
    QTest::newRow("last month, day 15, before it in January")
        << NamedPeriod::LastMonth << day(2027, 1, 14) << 15 << day(2026, 11, 15) << day(2026, 12, 14);
    QTest::newRow("last month, day 15, after it in January")
        << NamedPeriod::LastMonth << day(2027, 1, 15) << 15 << day(2026, 12, 15) << day(2027, 1, 14);
    QTest::newRow("last month, day 15, December")
        << NamedPeriod::LastMonth << day(2026, 12, 31) << 15 << day(2026, 11, 15) << day(2026, 12, 14);
}

void TstReportPeriods::periodDates()
{
    QFETCH(NamedPeriod, period);
    QFETCH(QDate, today);
    QFETCH(int, billingDay);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const ReportDates dates = NamedPeriodDates(period, today, billingDay);
    QCOMPARE(dates.from, from);
    QCOMPARE(dates.to, to);
}

void TstReportPeriods::optionsThatExcludeEachOther_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("--today alone") << QStringList{"--today"} << 0;
    QTest::newRow("--last-month with a format")
        << QStringList{"--last-month", "--format", "csv", "--by", "month"} << 0;
    QTest::newRow("--month with --by month") << QStringList{"--by", "month", "--month"} << 0;
    QTest::newRow("two names") << QStringList{"--today", "--month"} << 2;
    QTest::newRow("the same name twice") << QStringList{"--month", "--month"} << 2;
    QTest::newRow("a name and --from") << QStringList{"--month", "--from", "2026-01-01"} << 2;
    QTest::newRow("--to and a name") << QStringList{"--to=2026-01-01", "--last-month"} << 2;
    QTest::newRow("a name with a value") << QStringList{"--today=yes"} << 2;
}

void TstReportPeriods::optionsThatExcludeEachOther()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QCOMPARE(RunReport(arguments), status);
}

namespace {

// Connections from December 2026 into January 2027: B crosses midnight onto the 15th.
const QByteArray DecemberJanuaryLog = "- 12-10-2026   10:00:00   10:10:00   10 min 0 sec.\r\n"  // A
                                      "- 12-14-2026   23:30:00   00:30:00   60 min 0 sec.\r\n"  // B
                                      "- 12-25-2026   10:00:00   10:20:00   20 min 0 sec.\r\n"; // C
const QByteArray JanuaryLog = "- 01-05-2027   10:00:00   10:30:00   30 min 0 sec.\r\n"          // D
                              "- 01-16-2027   10:00:00   10:40:00   40 min 0 sec.\r\n";         // E
const QDate Today(2027, 1, 20);
// Timed since 11:00 today (L), its 50 minutes in no line yet.
const QDateTime TimingSince(Today, QTime(11, 0));
constexpr qint64 TimedSeconds = 3000;

// Bytes counted per day, received (a tenth of it sent); the running day's as Orvane.data saved
// it, and as the running copy holds it now.
const QList<std::pair<QDate, qint64>> CountedDays{{QDate(2026, 12, 10), 1000}, {QDate(2026, 12, 15), 2000},
                                                  {QDate(2026, 12, 25), 3000}, {QDate(2027, 1, 5), 4000},
                                                  {QDate(2027, 1, 16), 5000},  {Today, 100}};
constexpr qint64 RunningDayNow = 6000;
// The provider's figures ("Month's data used"): above what was counted, in the month before
// the running one when it was kept, and in the running one.
constexpr qint64 KeptCorrection = 70000;
constexpr qint64 RunningCorrection = 900000;

QByteArray DataLine(const char* kind, const QString& period, qint64 received)
{
    return QStringLiteral("%1 %2 %3 %4\n")
        .arg(QLatin1String(kind), period)
        .arg(received)
        .arg(received / 10)
        .toUtf8();
}

// The data files as a program keeps them: one per counting month, each beginning on a day of
// `starts`, the last the running one (Orvane.data); the months' own
// lines carry the provider's figures. Gives what the running copy holds beyond them.
UsageLive PutDataFiles(const QString& folder, const QList<QDate>& starts)
{
    for (qsizetype index = 0; index < starts.size(); ++index) {
        const bool running = index == starts.size() - 1;
        const QDate first = starts[index];
        QByteArray days;
        qint64 sum = 0;
        for (const auto& [day, received] : CountedDays) {
            if (day >= first && (running || day < starts[index + 1])) {
                days += DataLine("day", day.toString(Qt::ISODate), received);
                sum += received;
            }
        }
        const qint64 correction = running                      ? RunningCorrection
                                  : index == starts.size() - 2 ? KeptCorrection
                                                               : 0;
        const QString name = first.toString(QStringLiteral("yyyy-MM"));
        const QByteArray file =
            "Orvane data 1\n" +
            (running ? "counting-day " + Today.toString(Qt::ISODate).toUtf8() + '\n' : "") +
            DataLine("month", name, sum + correction) + days;
        PutFile(running ? folder + QStringLiteral("/Orvane.data")
                        : folder + QStringLiteral("/history/%1.Data").arg(name),
                file);
        if (running) {
            const qint64 month = sum + correction + RunningDayNow - CountedDays.last().second;
            return UsageLive{
                TimingSince, TimedSeconds, Today, {RunningDayNow, RunningDayNow / 10}, {month, month / 10}};
        }
    }
    return {};
}

// A data folder on `billingDay` with the logs (December kept, January running) and the data
// files; `live` is what the running copy holds beyond them.
void PutFolder(const QString& folder, int billingDay, const QList<QDate>& starts, UsageLive& live)
{
    QVERIFY(QDir(folder).mkpath(QStringLiteral("history")));
    PutFile(folder + QStringLiteral("/Orvane.conf"),
            "[Options]\nBillingDay=" + QByteArray::number(billingDay) + '\n');
    PutFile(folder + QStringLiteral("/history/2026-12.Log"), DecemberJanuaryLog);
    PutFile(folder + QStringLiteral("/BlackBox.Log"), JanuaryLog);
    live = PutDataFiles(folder, starts);
}

// "period seconds connections received" per period; sent is checked against received.
QStringList JsonRows(const QJsonArray& periods)
{
    QStringList rows;
    for (const QJsonValue& value : periods) {
        const QJsonObject period = value.toObject();
        const qint64 received = period.value("received_bytes").toInteger();
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(period.value("period").toString())
                    .arg(period.value("seconds").toInteger())
                    .arg(period.value("connections").toInt())
                    .arg(received);
        if (period.value("sent_bytes").toInteger() != received / 10)
            rows.last() += QStringLiteral(" sent %1").arg(period.value("sent_bytes").toInteger());
    }
    return rows;
}

QString TotalRow(const QJsonObject& total)
{
    return JsonRows({QJsonObject{{"period", "total"},
                                 {"seconds", total.value("seconds")},
                                 {"connections", total.value("connections")},
                                 {"received_bytes", total.value("received_bytes")},
                                 {"sent_bytes", total.value("sent_bytes")}}})
        .first();
}

struct Reported {
    ReportOutput output;
    QJsonObject json;
};

Reported Report(const QString& folder, const QStringList& arguments, const std::optional<UsageLive>& live)
{
    Reported reported;
    reported.output = MakeReport(arguments, folder, Today, [&live](bool) { return live; });
    reported.json = QJsonDocument::fromJson(reported.output.out.toUtf8()).object();
    return reported;
}

} // namespace

void TstReportPeriods::billingMonths_data()
{
    QTest::addColumn<int>("billingDay");
    QTest::addColumn<QList<QDate>>("starts"); // of the counting months the data files hold
    QTest::addColumn<QStringList>("months");  // --by month: period, seconds, connections, received

    const auto day = [](int y, int m, int d) { return QDate(y, m, d); };
    // A 600, B 1800 + 1800, C 1200, D 1800, E 2400, L 3000 (timed now).
    QTest::newRow("billing day 1: calendar months")
        << 1 << QList<QDate>{day(2026, 12, 1), day(2027, 1, 1)}
        << QStringList{"2026-12 5400 3 76000", "2027-01 7200 3 915000"};
    QTest::newRow("billing day 15: B split between two months")
        << 15 << QList<QDate>{day(2026, 11, 15), day(2026, 12, 15), day(2027, 1, 15)}
        << QStringList{"2026-11 2400 2 1000", "2026-12 4800 3 79000", "2027-01 5400 2 911000"};
    QTest::newRow("billing day 20: today begins a month")
        << 20 << QList<QDate>{day(2026, 11, 20), day(2026, 12, 20), day(2027, 1, 20)}
        << QStringList{"2026-11 4200 2 3000", "2026-12 5400 3 82000", "2027-01 3000 1 906000"};
    QTest::newRow("billing day 28: the running month began in December")
        << 28 << QList<QDate>{day(2026, 11, 28), day(2026, 12, 28)}
        << QStringList{"2026-11 5400 3 76000", "2026-12 7200 3 915000"};
}

void TstReportPeriods::billingMonths()
{
    QFETCH(int, billingDay);
    QFETCH(QList<QDate>, starts);
    QFETCH(QStringList, months);
    QTemporaryDir folder;
    UsageLive live;
    PutFolder(folder.path(), billingDay, starts, live);

    const Reported byMonth = Report(folder.path(), {"--by", "month", "--format", "json"}, live);
    QCOMPARE(byMonth.output.err, QString());
    QCOMPARE(byMonth.output.status, 0);
    QCOMPARE(JsonRows(byMonth.json.value("periods").toArray()), months);

    // The CSV and the table name and group them alike.
    const ReportOutput csv = MakeReport({"--by", "month", "--format", "csv"}, folder.path(), Today,
                                        [&live](bool) { return live; });
    QStringList csvRows;
    for (const QString& line : csv.out.split('\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList cells = line.split(',');
        csvRows << QStringLiteral("%1 %2 %3 %4").arg(cells[0], cells[1], cells[3], cells[4]);
        QCOMPARE(cells[5].toLongLong(), cells[4].toLongLong() / 10);
    }
    QCOMPARE(csvRows, months);
    const ReportOutput text =
        MakeReport({"--by", "month"}, folder.path(), Today, [&live](bool) { return live; });
    for (const QString& row : months)
        QVERIFY2(text.out.contains(QRegularExpression(QStringLiteral("\n") + row.section(' ', 0, 0) +
                                                      "\\s+\\d+:\\d\\d:\\d\\d\\s+" + row.section(' ', 2, 2) +
                                                      "\\s+\\d")),
                 qPrintable(text.out));

    // --month and --last-month, by day, total what their month's row holds, the provider's
    // figure included though no day holds it.
    const Reported month = Report(folder.path(), {"--month", "--format", "json"}, live);
    QCOMPARE(TotalRow(month.json.value("total").toObject()), "total" + months.last().mid(7));
    const Reported last = Report(folder.path(), {"--last-month", "--format=json"}, live);
    QCOMPARE(TotalRow(last.json.value("total").toObject()), "total" + months[months.size() - 2].mid(7));
    const Reported monthByMonth =
        Report(folder.path(), {"--month", "--by", "month", "--format", "json"}, live);
    QCOMPARE(JsonRows(monthByMonth.json.value("periods").toArray()), QStringList{months.last()});
    const ReportOutput monthText =
        MakeReport({"--month"}, folder.path(), Today, [&live](bool) { return live; });
    QVERIFY2(monthText.out.contains(QStringLiteral("provider's figure for %1").arg(months.last().left(7))),
             qPrintable(monthText.out));

    // Today holds the connection being timed and the day's bytes as the running copy has them.
    const Reported today = Report(folder.path(), {"--today", "--format", "json"}, live);
    QCOMPARE(JsonRows(today.json.value("periods").toArray()), QStringList{"2027-01-20 3000 1 6000"});
}

// With no copy running, the files alone: the running day's bytes as last saved and no
// connection without its line.
void TstReportPeriods::withoutARunningCopy()
{
    QTemporaryDir folder;
    UsageLive live;
    PutFolder(folder.path(), 20, {QDate(2026, 11, 20), QDate(2026, 12, 20), QDate(2027, 1, 20)}, live);
    const Reported months = Report(folder.path(), {"--by", "month", "--format", "json"}, UsageLive{});
    QCOMPARE(months.output.status, 0);
    QCOMPARE(JsonRows(months.json.value("periods").toArray()),
             (QStringList{"2026-11 4200 2 3000", "2026-12 5400 3 82000", "2027-01 0 0 900100"}));

    // The line written as the connection ended counts once, whichever tells of it.
    PutFile(folder.path() + QStringLiteral("/BlackBox.Log"),
            JanuaryLog + "- 01-20-2027   11:00:00   11:50:00   50 min 0 sec.\r\n");
    const Reported ended = Report(folder.path(), {"--today", "--format", "json"}, live);
    QCOMPARE(ended.json.value("total").toObject().value("connections").toInt(), 1);
    QCOMPARE(ended.json.value("total").toObject().value("seconds").toInteger(), TimedSeconds);
}

// A copy that holds the socket and does not answer: the files are reported, and the report
// says what it lacks and fails.
void TstReportPeriods::aCopyThatDoesNotAnswer()
{
    QTemporaryDir folder;
    UsageLive live;
    PutFolder(folder.path(), 1, {QDate(2026, 12, 1), QDate(2027, 1, 1)}, live);
    const Reported report = Report(folder.path(), {"--month", "--format", "json"}, std::nullopt);
    QCOMPARE(report.output.status, 1);
    QCOMPARE(report.output.err,
             QStringLiteral(
                 "orvane: the running copy of Orvane did not answer: what it has not saved is left out\n"));
    QCOMPARE(JsonRows(report.json.value("periods").toArray()),
             (QStringList{"2027-01-05 1800 1 4000", "2027-01-16 2400 1 5000", "2027-01-20 0 0 100"}));
}

void TstReportPeriods::liveUsageFromTheStatus_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("timing");
    QTest::addColumn<bool>("dataCounted");
    QTest::addColumn<bool>("blackBoxOn");
    QTest::addColumn<bool>("connection"); // the connection being timed comes through
    QTest::newRow("timing, data counted") << true << true << true << true << true;
    QTest::newRow("timing, no data") << true << true << false << true << true;
    QTest::newRow("idle, data counted") << true << false << true << true << false;
    QTest::newRow("black box off: bytes only") << true << true << true << false << false;
    QTest::newRow("the saved record: nothing live") << false << true << true << true << false;
}

// The report reads the status the running copy sends; the History window takes the same
// status in the program. Both give the same.
void TstReportPeriods::liveUsageFromTheStatus()
{
    QFETCH(bool, running);
    QFETCH(bool, timing);
    QFETCH(bool, dataCounted);
    QFETCH(bool, blackBoxOn);
    QFETCH(bool, connection);
    StatusSnapshot status;
    status.source = running ? StatusSource::Live : StatusSource::Saved;
    status.session = 3000;
    status.timing = timing;
    status.timingSince = timing ? QStringLiteral("01-20-2027 11:00:00") : QString();
    status.dayDate = QStringLiteral("01-20-2027");
    status.dataCounted = dataCounted;
    status.data = {DataBytes{10, 1}, DataBytes{6000, 600}, DataBytes{915000, 91500}};

    const UsageLive live = LiveUsageOf(status, blackBoxOn);
    QCOMPARE(live.timingSince, connection ? TimingSince : QDateTime());
    QCOMPARE(live.seconds, connection ? TimedSeconds : 0);
    QCOMPARE(live.dataDay, running && dataCounted ? Today : QDate());
    const bool bytes = running && dataCounted;
    QCOMPARE(live.day, bytes ? status.data[1] : DataBytes());
    QCOMPARE(live.month, bytes ? status.data[2] : DataBytes());
    QVERIFY(LiveUsageFromJson(FormatStatusJson(status), blackBoxOn) == live);
}

QTEST_MAIN(TstReportPeriods)
#include "tst_report_periods.moc"

// SPDX-License-Identifier: MIT
// What a status bar reads: the class, the tip counter's share, Waybar's and i3bar's keys,
// the one-line text, and the level `--status --check` exits with. Snapshots in, lines out.

#include "status/barformats.h"
#include "support/status_snapshots.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// QFETCH and addColumn need these types registered with Qt's meta-type system.
Q_DECLARE_METATYPE(StatusSnapshot)
Q_DECLARE_METATYPE(BarClass)

// The colours of the levels, as i3bar is told them.
const QHash<QString, QString> Colours{
    {"idle", "#888888"}, {"timing", "#FFFFFF"}, {"warning", "#FFBF00"}, {"critical", "#FF3030"}};

namespace {

// Live, timing a session of `session` s; day and month a little more; no limits.
StatusSnapshot Timing(qint32 session)
{
    // The day and month are fixed offsets from the session, so Timing(10) gives day 110 and month
    // 5010, as rows such as "day at its limit while idle" rely on.
    StatusSnapshot status;
    status.source = StatusSource::Live;
    status.timing = true;
    status.timingSince = QStringLiteral("12-14-2026 10:00:00");
    status.session = session;
    status.day = session + 100;
    status.month = session + 5000;
    // A tip of 1 makes the no-limit text show the session, as in "S: 00:00:05".
    status.tip = 1;
    return status;
}

StatusSnapshot Idle(StatusSnapshot status)
{
    // The counts stay as they were; only the running session and its start are cleared.
    status.timing = false;
    status.timingSince.clear();
    return status;
}

StatusSnapshot Fired(StatusSnapshot status)
{
    status.thresholdFired = true;
    return status;
}

// Data counted: `used` bytes per session, day and month (a fifth of each sent), against `limits`
// (negative: none).
StatusSnapshot WithData(StatusSnapshot status, const std::array<qint64, 3>& used,
                        const std::array<qint64, 3>& limits)
{
    status.dataCounted = true;
    for (size_t counter = 0; counter < used.size(); ++counter)
        status.data[counter] = DataBytes{used[counter] - used[counter] / 5, used[counter] / 5};
    status.dataLimits = limits;
    return status;
}

// Decimal SI units, so GB is 10^9 bytes.
constexpr qint64 MB = 1000 * 1000;
constexpr qint64 GB = 1000 * MB;

StatusSnapshot Saved(StatusSnapshot status)
{
    // A saved snapshot is never timing, which makes its text read "Last session" and "not
    // running".
    status = Idle(status);
    status.source = StatusSource::Saved;
    return status;
}

QJsonObject Json(const QByteArray& line)
{
    // Invalid JSON gives an empty object, so every key check that follows fails rather than
    // crashing.
    return QJsonDocument::fromJson(line).object();
}

} // namespace

class tst_bar_formats : public QObject {
    Q_OBJECT

private slots:
    void classAndLevel_data();
    void classAndLevel();
    void barLines_data();
    void barLines();
    void notRunningLinesKeepTheirKeys();
};

void tst_bar_formats::classAndLevel_data()
{
    QTest::addColumn<StatusSnapshot>("status");
    QTest::addColumn<BarClass>("barClass");
    QTest::addColumn<int>("level");
    // Limited takes session, day and month limits in seconds, with -1 meaning none, as the rows
    // use them; 10, 110 and 5010 are below 60, 7200 and 360000.
    const auto limited = Limited(Timing(10), 60, 7200, 360000);
    QTest::newRow("idle, no limits") << Idle(Timing(10)) << BarClass::Idle << 0;
    QTest::newRow("timing below every limit") << limited << BarClass::Timing << 0;
    QTest::newRow("session one short of its limit")
        << Limited(Timing(59), 60, -1, -1) << BarClass::Timing << 0;
    // Reaching a limit exactly is already critical, while 59 of 60 is not.
    QTest::newRow("session at its limit") << Limited(Timing(60), 60, -1, -1) << BarClass::Critical << 2;
    QTest::newRow("session past its limit") << Limited(Timing(61), 60, -1, -1) << BarClass::Critical << 2;
    // A finished session keeps its count; it is no alarm until the next one runs.
    QTest::newRow("idle after a session at its limit")
        << Idle(Limited(Timing(60), 60, -1, -1)) << BarClass::Idle << 0;
    // Unlike the session's, a day limit stays critical while idle.
    QTest::newRow("day at its limit while idle")
        << Idle(Limited(Timing(10), -1, 110, -1)) << BarClass::Critical << 2;
    QTest::newRow("month at its limit") << Limited(Timing(10), -1, -1, 5010) << BarClass::Critical << 2;
    // A zero limit with zero used counts as reached.
    QTest::newRow("a limit of nothing") << Limited(Timing(0), -1, 0, -1) << BarClass::Critical << 2;
    QTest::newRow("threshold fired") << Fired(limited) << BarClass::Warning << 1;
    QTest::newRow("threshold fired while idle") << Fired(Idle(limited)) << BarClass::Warning << 1;
    // Critical beats warning when a threshold has fired and a limit is also reached.
    QTest::newRow("a limit outranks a threshold")
        << Fired(Limited(Timing(60), 60, -1, -1)) << BarClass::Critical << 2;
    QTest::newRow("day data at its limit")
        << WithData(Idle(Timing(10)), {0, 5000, 5000}, {-1, 5000, -1}) << BarClass::Critical << 2;
    QTest::newRow("day data below its limit")
        << WithData(Timing(10), {0, 4999, 4999}, {-1, 5000, -1}) << BarClass::Timing << 0;
    QTest::newRow("session data at its limit while timing")
        << WithData(Timing(10), {800, 900, 900}, {800, -1, -1}) << BarClass::Critical << 2;
    // As with time, a session's data limit no longer counts once the session is idle.
    QTest::newRow("session data at its limit while idle")
        << WithData(Idle(Timing(10)), {800, 900, 900}, {800, -1, -1}) << BarClass::Idle << 0;
    QTest::newRow("data limits ignored when data is not counted") << [] {
        StatusSnapshot status = WithData(Timing(10), {0, 5000, 5000}, {-1, 5000, -1});
        status.dataCounted = false;
        return status;
    }() << BarClass::Timing << 0;
    QTest::newRow("saved day at its limit")
        << Saved(Limited(Timing(10), -1, 110, -1)) << BarClass::Critical << 2;
    // An empty snapshot is idle at level 0.
    QTest::newRow("no copy, no record") << StatusSnapshot{} << BarClass::Idle << 0;
}

void tst_bar_formats::classAndLevel()
{
    QFETCH(StatusSnapshot, status);
    QFETCH(BarClass, barClass);
    QFETCH(int, level);
    QCOMPARE(BarClassOf(status), barClass);
    QCOMPARE(int(CheckLevelOf(status)), level);
}

void tst_bar_formats::barLines_data()
{
    QTest::addColumn<StatusSnapshot>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortText");
    // Waybar's class: one word without a limit shown, else the level, the counter, the measure.
    QTest::addColumn<QStringList>("classes");
    // -1: no percentage key.
    QTest::addColumn<int>("percentage");
    QTest::addColumn<QString>("line");

    // No limit that bites: the lines are what they always were, the tray tip's counter.
    QTest::newRow("no limit: the session tip")
        << Timing(5) << "S: 00:00:05"
        << "00:00:05" << QStringList{"timing"} << -1
        << "Session 00:00:05 | Day 00:01:45 | Month 01:23:25 | timing\n";
    // Hours do not wrap at 24: 400000 s is 111:06:40 and the month's 405000 s is 112:30:00.
    QTest::newRow("no limit: wide hours of the month tip")
        << WithTip(Timing(400000), 3) << "M: 112:30:00"
        << "112:30:00" << QStringList{"timing"} << -1
        << "Session 111:06:40 | Day 111:08:20 | Month 112:30:00 | timing\n";
    QTest::newRow("no tip counter: the month") << WithTip(Idle(Timing(0)), 0) << "M: 01:23:20"
                                               << "01:23:20" << QStringList{"idle"} << -1
                                               << "Session 00:00:00 | Day 00:01:40 | Month 01:23:20 | idle\n";
    // A finished session keeps its count and its limit waits for the next one.
    QTest::newRow("idle at the session's limit: it does not bite")
        << Idle(Limited(Timing(60), 60, -1, -1)) << "S: 00:01:00"
        << "00:01:00" << QStringList{"idle"} << 100
        << "Session 00:01:00/00:01:00 | Day 00:02:40 | Month 01:24:20 | idle\n";
    // The bytes are shown in SI units: 1000 B reads 1.00 kB and 2500000 B reads 2.50 MB.
    QTest::newRow("no limit: data counted")
        << WithData(Timing(1), {1000, 2500 * 1000, 2500 * 1000}, {-1, -1, -1}) << "S: 00:00:01"
        << "00:00:01" << QStringList{"timing"} << -1
        << "Session 00:00:01 | Day 00:01:41 | Month 01:23:21 | Session data 1.00 kB | Day data 2.50 MB"
           " | Month data 2.50 MB | timing\n";
    QTest::newRow("data limits without data counted")
        <<
        [] {
            StatusSnapshot status = WithData(Timing(10), {0, 5000, 5000}, {-1, 5000, -1});
            status.dataCounted = false;
            return status;
        }()
        << "S: 00:00:10"
        << "00:00:10" << QStringList{"timing"} << -1
        << "Session 00:00:10 | Day 00:01:50 | Month 01:23:30 | timing\n";
    QTest::newRow("saved totals, no limit")
        << Saved(Timing(600)) << "S: 00:10:00"
        << "00:10:00" << QStringList{"idle"} << -1
        << "Last session 00:10:00 | Day 00:11:40 | Month 01:33:20 | not running\n";

    // Time limits: far from, near and past them; what is left or how far over.
    QTest::newRow("session far from its limit")
        << Limited(Timing(600), 3600, -1, -1) << "S: 00:50:00 left"
        << "S: 16%" << QStringList{"timing", "session", "time"} << 16 << "S: 00:50:00 left | timing\n";
    // 1100 of 1300 is 84.6%, shown as 84, with 200 s or 00:03:20 left.
    QTest::newRow("day near its limit, a threshold fired")
        << Fired(Limited(Timing(1000), -1, 1300, -1)) << "D: 00:03:20 left"
        << "D: 84%" << QStringList{"warning", "day", "time"} << 84 << "D: 00:03:20 left | warning\n";
    QTest::newRow("day at its limit while idle")
        << Idle(Limited(Timing(10), -1, 110, -1)) << "D: 00:00:00 left"
        << "D: 100%" << QStringList{"critical", "day", "time"} << 100 << "D: 00:00:00 left | critical\n";
    // 5010 of 3600 is 1410 s over and 139%, but Waybar's percentage stops at 100.
    QTest::newRow("month past its limit")
        << Limited(Timing(10), -1, -1, 3600) << "M: 00:23:30 over"
        << "M: 139%" << QStringList{"critical", "month", "time"} << 100 << "M: 00:23:30 over | critical\n";
    // 450000 of 3600 is 12500%, and 446400 s over reads 124:00:00.
    QTest::newRow("session past its limit, wide hours")
        << Limited(Timing(450000), 3600, -1, -1) << "S: 124:00:00 over"
        << "S: 12500%" << QStringList{"critical", "session", "time"} << 100
        << "S: 124:00:00 over | critical\n";
    // With a day limit of 0, the 100 s used read as 100% and 00:01:40 over, ahead of the month's
    // 5000 of 7200.
    QTest::newRow("a limit of nothing")
        << Limited(Timing(0), -1, 0, 7200) << "D: 00:01:40 over"
        << "D: 100%" << QStringList{"critical", "day", "time"} << 100 << "D: 00:01:40 over | critical\n";
    // The nearest by share, not by what is left, whatever the tip shows: 20 minutes left of
    // the month's 02:13:20 are nearer than 10 minutes of the session's 40.
    QTest::newRow("the nearest by share")
        << Limited(Timing(1800), 2400, -1, 8000) << "M: 00:20:00 left"
        << "M: 85%" << QStringList{"timing", "month", "time"} << 85 << "M: 00:20:00 left | timing\n";
    // The idle session's 3500 of 3600 is skipped; the month's 8500 of 360000 is 2.4%, shown as 2,
    // and leaves 351500 s, or 97:38:20.
    QTest::newRow("idle: the session's limit is passed over")
        << Idle(Limited(Timing(3500), 3600, -1, 360000)) << "M: 97:38:20 left"
        << "M: 2%" << QStringList{"idle", "month", "time"} << 2 << "M: 97:38:20 left | idle\n";
    QTest::newRow("day and month equally near: the month")
        << Limited(Timing(0), -1, 1000, 50000) << "M: 12:30:00 left"
        << "M: 10%" << QStringList{"timing", "month", "time"} << 10 << "M: 12:30:00 left | timing\n";
    QTest::newRow("saved totals, a day limit")
        << Saved(Limited(Timing(600), -1, 1000, -1)) << "D: 00:05:00 left"
        << "D: 70%" << QStringList{"idle", "day", "time"} << 70 << "D: 00:05:00 left | idle\n";

    // Data limits, in SI units: the bytes used of the limit, the unit said once when shared.
    QTest::newRow("month data far from its limit")
        << WithData(Timing(600), {10 * MB, 200 * MB, 1500 * MB}, {-1, -1, 10 * GB}) << "M: 1.50 of 10 GB"
        << "M: 15%" << QStringList{"timing", "month", "data"} << 15 << "M: 1.50 of 10 GB | timing\n";
    QTest::newRow("month data near its limit, a threshold fired")
        << Fired(WithData(Timing(600), {10 * MB, 200 * MB, 8200 * MB}, {-1, -1, 10 * GB}))
        << "M: 8.20 of 10 GB"
        << "M: 82%" << QStringList{"warning", "month", "data"} << 82 << "M: 8.20 of 10 GB | warning\n";
    // The user at the month's data limit with a session far from its hour.
    QTest::newRow("month data past its limit, the session's time far from it")
        << WithData(Limited(Timing(162), 3600, -1, -1), {5 * MB, 300 * MB, 10400 * MB}, {-1, -1, 10 * GB})
        << "M: 10.4 of 10 GB"
        << "M: 104%" << QStringList{"critical", "month", "data"} << 100 << "M: 10.4 of 10 GB | critical\n";
    QTest::newRow("day data in a smaller unit than its limit")
        << Fired(WithData(Timing(600), {0, 950 * MB, 950 * MB}, {-1, GB, -1})) << "D: 950 MB of 1 GB"
        << "D: 95%" << QStringList{"warning", "day", "data"} << 95 << "D: 950 MB of 1 GB | warning\n";
    QTest::newRow("a limit with a fraction")
        << WithData(Timing(600), {0, 1200 * MB, 1200 * MB}, {-1, 1500 * MB, -1}) << "D: 1.20 of 1.5 GB"
        << "D: 80%" << QStringList{"timing", "day", "data"} << 80 << "D: 1.20 of 1.5 GB | timing\n";
    QTest::newRow("session data at its limit while timing")
        << WithData(Timing(10), {800, 900, 900}, {800, -1, -1}) << "S: 800 of 800 B"
        << "S: 100%" << QStringList{"critical", "session", "data"} << 100 << "S: 800 of 800 B | critical\n";
    QTest::newRow("session data at its limit while idle: the day's time")
        << WithData(Idle(Limited(Timing(10), -1, 220, -1)), {800, 900, 900}, {800, -1, -1})
        << "D: 00:01:50 left"
        << "D: 50%" << QStringList{"idle", "day", "time"} << 50 << "D: 00:01:50 left | idle\n";
    QTest::newRow("time and data equally near: data")
        << WithData(Limited(Timing(0), -1, 200, -1), {0, 500 * MB, 500 * MB}, {-1, GB, -1})
        << "D: 500 MB of 1 GB"
        << "D: 50%" << QStringList{"timing", "day", "data"} << 50 << "D: 500 MB of 1 GB | timing\n";
    // Counts near the largest a file holds still compare exactly.
    QTest::newRow("huge counts") << WithData(Limited(Timing(0), -1, 200, -1),
                                             {0, 0, 8'000'000'000'000'000'000},
                                             {-1, -1, 9'000'000'000'000'000'000})
                                 << "M: 8000 of 9000 PB"
                                 << "M: 88%" << QStringList{"timing", "month", "data"} << 88
                                 << "M: 8000 of 9000 PB | timing\n";
}

void tst_bar_formats::barLines()
{
    QFETCH(StatusSnapshot, status);
    QFETCH(QString, text);
    QFETCH(QString, shortText);
    QFETCH(QStringList, classes);
    QFETCH(int, percentage);
    QFETCH(QString, line);

    const QByteArray waybar = FormatWaybar(status);
    // Exactly one newline, at the end, so a bar reading line by line gets one whole JSON object
    // per update.
    QVERIFY(waybar.endsWith('\n') && waybar.count('\n') == 1);
    const QJsonObject bar = Json(waybar);
    QCOMPARE(bar.value("text").toString(), text);
    // A single class is sent as a string and several as an array.
    if (classes.size() == 1)
        QCOMPARE(bar.value("class").toString(), classes.front());
    else
        QCOMPARE(bar.value("class").toArray().toVariantList(), QVariant(classes).toList());
    QCOMPARE(bar.contains("percentage"), percentage >= 0);
    if (percentage >= 0)
        QCOMPARE(bar.value("percentage").toInt(-1), percentage);
    // The tooltip keeps the detail: the usual status text, its lines kept.
    QCOMPARE(bar.value("tooltip").toString() + '\n', QString::fromUtf8(FormatStatusText(status)));
    QCOMPARE(FormatFollowLine(status, StatusFormat::Waybar), waybar);
    QCOMPARE(FormatReply(status, StatusFormat::Waybar), waybar);

    const QByteArray i3bar = FormatI3bar(status);
    QVERIFY(i3bar.endsWith('\n') && i3bar.count('\n') == 1);
    const QJsonObject block = Json(i3bar);
    QCOMPARE(block.value("full_text").toString(), text);
    QCOMPARE(block.value("short_text").toString(), shortText);
    QCOMPARE(block.value("color").toString(), Colours.value(classes.front()));
    QCOMPARE(block.value("urgent").toBool(), classes.front() == "critical");
    // QJsonObject lists its keys sorted, so this also checks that exactly these four keys are
    // present and nothing more.
    QCOMPARE(block.keys(), QStringList({"color", "full_text", "short_text", "urgent"}));

    QCOMPARE(QString::fromUtf8(FormatStatusLine(status)), line);
    QCOMPARE(QString::fromUtf8(FormatFollowLine(status, StatusFormat::Text)), line);
    // The one-shot text and JSON stay as they were, lines and all.
    QCOMPARE(FormatReply(status, StatusFormat::Text), FormatStatusText(status));
    QCOMPARE(FormatReply(status, StatusFormat::Json), FormatStatusJson(status));

    // What a bar shows of a limit fits a narrow bar.
    if (classes.size() > 1) {
        QVERIFY2(text.size() <= 30, qPrintable(text));
        QVERIFY2(line.size() - 1 <= 30, qPrintable(line));
    }
}

void tst_bar_formats::notRunningLinesKeepTheirKeys()
{
    const StatusSnapshot none;
    const QJsonObject waybar = Json(FormatWaybar(none));
    QCOMPARE(waybar.value("text").toString(), QString());
    QCOMPARE(waybar.value("class").toString(), QString("idle"));
    QCOMPARE(waybar.value("tooltip").toString(), QString("Orvane is not running"));
    QVERIFY(!waybar.contains("percentage"));
    const QJsonObject i3bar = Json(FormatI3bar(none));
    QCOMPARE(i3bar.keys(), QStringList({"color", "full_text", "short_text", "urgent"}));
    // A default of true makes a missing urgent key fail the check.
    QCOMPARE(i3bar.value("urgent").toBool(true), false);
    // The result of NotRunningLine is copied into a QByteArray through its data(), so Json can
    // parse it.
    const QJsonObject json = Json(QByteArray(NotRunningLine(StatusFormat::Json).data()));
    QCOMPARE(json.value("running").toBool(true), false);
    QCOMPARE(json.value("source").toString(), QString("none"));
}

// No GUI is needed, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_bar_formats)
#include "tst_bar_formats.moc"

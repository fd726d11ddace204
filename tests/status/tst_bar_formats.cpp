// SPDX-License-Identifier: MIT
// What a status bar reads: the class, the tip counter's share, Waybar's and i3bar's keys,
// the one-line text, and the level `--status --check` exits with. Snapshots in, lines out.

#include "status/barformats.h"
#include "support/status_snapshots.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(StatusSnapshot)
Q_DECLARE_METATYPE(BarClass)

namespace {

// Live, timing a session of `session` s; day and month a little more; no limits.
StatusSnapshot Timing(qint32 session)
{
    StatusSnapshot status;
    status.source = StatusSource::Live;
    status.timing = true;
    status.timingSince = QStringLiteral("12-14-2026 10:00:00");
    status.session = session;
    status.day = session + 100;
    status.month = session + 5000;
    status.tip = 1;
    return status;
}

StatusSnapshot Idle(StatusSnapshot status)
{
    status.timing = false;
    status.timingSince.clear();
    return status;
}

StatusSnapshot Fired(StatusSnapshot status)
{
    status.thresholdFired = true;
    return status;
}

// Data counted: `day` bytes today (received only) against a day limit.
StatusSnapshot Data(StatusSnapshot status, qint64 session, qint64 day, qint64 dayLimit,
                    qint64 sessionLimit = -1)
{
    status.dataCounted = true;
    status.data = {DataBytes{session, 0}, DataBytes{day / 2, day - day / 2}, DataBytes{day, 0}};
    status.dataLimits = {sessionLimit, dayLimit, -1};
    return status;
}

StatusSnapshot Saved(StatusSnapshot status)
{
    status = Idle(status);
    status.source = StatusSource::Saved;
    return status;
}

QJsonObject Json(const QByteArray& line)
{
    return QJsonDocument::fromJson(line).object();
}

} // namespace

class tst_bar_formats : public QObject {
    Q_OBJECT

private slots:
    void classAndLevel_data();
    void classAndLevel();
    void waybarAndI3bar_data();
    void waybarAndI3bar();
    void oneLineText_data();
    void oneLineText();
    void notRunningLinesKeepTheirKeys();
};

void tst_bar_formats::classAndLevel_data()
{
    QTest::addColumn<StatusSnapshot>("status");
    QTest::addColumn<BarClass>("barClass");
    QTest::addColumn<int>("level");
    const auto limited = Limited(Timing(10), 60, 7200, 360000);
    QTest::newRow("idle, no limits") << Idle(Timing(10)) << BarClass::Idle << 0;
    QTest::newRow("timing below every limit") << limited << BarClass::Timing << 0;
    QTest::newRow("session one short of its limit")
        << Limited(Timing(59), 60, -1, -1) << BarClass::Timing << 0;
    QTest::newRow("session at its limit") << Limited(Timing(60), 60, -1, -1) << BarClass::Critical << 2;
    QTest::newRow("session past its limit") << Limited(Timing(61), 60, -1, -1) << BarClass::Critical << 2;
    // A finished session keeps its count; it is no alarm until the next one runs.
    QTest::newRow("idle after a session at its limit")
        << Idle(Limited(Timing(60), 60, -1, -1)) << BarClass::Idle << 0;
    QTest::newRow("day at its limit while idle")
        << Idle(Limited(Timing(10), -1, 110, -1)) << BarClass::Critical << 2;
    QTest::newRow("month at its limit") << Limited(Timing(10), -1, -1, 5010) << BarClass::Critical << 2;
    QTest::newRow("a limit of nothing") << Limited(Timing(0), -1, 0, -1) << BarClass::Critical << 2;
    QTest::newRow("threshold fired") << Fired(limited) << BarClass::Warning << 1;
    QTest::newRow("threshold fired while idle") << Fired(Idle(limited)) << BarClass::Warning << 1;
    QTest::newRow("a limit outranks a threshold")
        << Fired(Limited(Timing(60), 60, -1, -1)) << BarClass::Critical << 2;
    QTest::newRow("day data at its limit")
        << Data(Idle(Timing(10)), 0, 5000, 5000) << BarClass::Critical << 2;
    QTest::newRow("day data below its limit") << Data(Timing(10), 0, 4999, 5000) << BarClass::Timing << 0;
    QTest::newRow("session data at its limit while timing")
        << Data(Timing(10), 800, 900, -1, 800) << BarClass::Critical << 2;
    QTest::newRow("session data at its limit while idle")
        << Data(Idle(Timing(10)), 800, 900, -1, 800) << BarClass::Idle << 0;
    QTest::newRow("data limits ignored when data is not counted") << [] {
        StatusSnapshot status = Data(Timing(10), 0, 5000, 5000);
        status.dataCounted = false;
        return status;
    }() << BarClass::Timing << 0;
    QTest::newRow("saved day at its limit")
        << Saved(Limited(Timing(10), -1, 110, -1)) << BarClass::Critical << 2;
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

void tst_bar_formats::waybarAndI3bar_data()
{
    QTest::addColumn<StatusSnapshot>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("className");
    // -1: no percentage key.
    QTest::addColumn<int>("percentage");
    QTest::addColumn<QString>("colour");
    QTest::newRow("session tip, half its limit") << Limited(Timing(1800), 3600, -1, -1) << "S: 00:30:00"
                                                 << "timing" << 50 << "#FFFFFF";
    QTest::newRow("session tip, no limit") << Timing(5) << "S: 00:00:05"
                                           << "timing" << -1 << "#FFFFFF";
    QTest::newRow("day tip, rounded down") << WithTip(Limited(Timing(0), -1, 300, -1), 2) << "D: 00:01:40"
                                           << "timing" << 33 << "#FFFFFF";
    QTest::newRow("month tip past its limit, held at 100")
        << WithTip(Limited(Timing(0), -1, -1, 2500), 3) << "M: 01:23:20"
        << "critical" << 100 << "#FF3030";
    QTest::newRow("no tip counter: the month")
        << WithTip(Limited(Idle(Timing(0)), 10, -1, 10000), 0) << "M: 01:23:20"
        << "idle" << 50 << "#888888";
    QTest::newRow("wide hours") << WithTip(Timing(400000), 3) << "M: 112:30:00"
                                << "timing" << -1 << "#FFFFFF";
    QTest::newRow("warning") << Fired(Limited(Timing(2880), 3600, -1, -1)) << "S: 00:48:00"
                             << "warning" << 80 << "#FFBF00";
}

void tst_bar_formats::waybarAndI3bar()
{
    QFETCH(StatusSnapshot, status);
    QFETCH(QString, text);
    QFETCH(QString, className);
    QFETCH(int, percentage);
    QFETCH(QString, colour);

    const QByteArray waybar = FormatWaybar(status);
    QVERIFY(waybar.endsWith('\n') && waybar.count('\n') == 1);
    const QJsonObject bar = Json(waybar);
    QCOMPARE(bar.value("text").toString(), text);
    QCOMPARE(bar.value("class").toString(), className);
    QCOMPARE(bar.contains("percentage"), percentage >= 0);
    if (percentage >= 0)
        QCOMPARE(bar.value("percentage").toInt(-1), percentage);
    // The tooltip is the usual status text, its lines kept.
    QCOMPARE(bar.value("tooltip").toString() + '\n', QString::fromUtf8(FormatStatusText(status)));
    QCOMPARE(FormatFollowLine(status, StatusFormat::Waybar), waybar);

    const QByteArray i3bar = FormatI3bar(status);
    QVERIFY(i3bar.endsWith('\n') && i3bar.count('\n') == 1);
    const QJsonObject block = Json(i3bar);
    QCOMPARE(block.value("full_text").toString(), text);
    QCOMPARE(block.value("short_text").toString(), text.mid(3));
    QCOMPARE(block.value("color").toString(), colour);
    QCOMPARE(block.value("urgent").toBool(), className == "critical");
    QCOMPARE(block.keys(), QStringList({"color", "full_text", "short_text", "urgent"}));
}

void tst_bar_formats::oneLineText_data()
{
    QTest::addColumn<StatusSnapshot>("status");
    QTest::addColumn<QString>("line");
    QTest::newRow("timing with a session limit")
        << Limited(Timing(65), 3600, -1, -1)
        << "Session 00:01:05/01:00:00 | Day 00:02:45 | Month 01:24:25 | timing\n";
    QTest::newRow("idle") << Idle(Timing(65)) << "Session 00:01:05 | Day 00:02:45 | Month 01:24:25 | idle\n";
    QTest::newRow("limit reached")
        << Limited(Timing(60), 60, -1, -1)
        << "Session 00:01:00/00:01:00 | Day 00:02:40 | Month 01:24:20 | limit reached\n";
    QTest::newRow("threshold fired") << Fired(Timing(60))
                                     << "Session 00:01:00 | Day 00:02:40 | Month 01:24:20 | warning\n";
    QTest::newRow("data counted") << Data(Timing(1), 1000, 2500000, 5000000)
                                  << "Session 00:00:01 | Day 00:01:41 | Month 01:23:21 | Session data 1.00 kB"
                                     " | Day data 2.50 MB/5.00 MB | Month data 2.50 MB | timing\n";
    QTest::newRow("saved totals") << Saved(Timing(600))
                                  << "Last session 00:10:00 | Day 00:11:40 | Month 01:33:20 | not running\n";
    QTest::newRow("nothing at all") << StatusSnapshot{} << "Orvane is not running\n";
}

void tst_bar_formats::oneLineText()
{
    QFETCH(StatusSnapshot, status);
    QFETCH(QString, line);
    QCOMPARE(QString::fromUtf8(FormatStatusLine(status)), line);
    QCOMPARE(QString::fromUtf8(FormatFollowLine(status, StatusFormat::Text)), line);
    // The one-shot text stays today's, lines and all.
    QCOMPARE(FormatReply(status, StatusFormat::Text), FormatStatusText(status));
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
    QCOMPARE(i3bar.value("urgent").toBool(true), false);
    const QJsonObject json = Json(QByteArray(NotRunningLine(StatusFormat::Json).data()));
    QCOMPARE(json.value("running").toBool(true), false);
    QCOMPARE(json.value("source").toString(), QString("none"));
}

QTEST_GUILESS_MAIN(tst_bar_formats)
#include "tst_bar_formats.moc"

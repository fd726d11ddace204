// SPDX-License-Identifier: MIT
// The chart on its own, from hand-made models: where bars and the limit line fall, what
// is painted, the text shown over a bar, an empty chart, and the bars made from usage; the
// same for bytes, against the data limits.

#include "historywin/chartdata.h"
#include "historywin/usagechart.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QtTest>

namespace {

// A plot area of exactly 100 x 100 pixels: the chart keeps 44 left, 8 right, 8 above, 18 below.
constexpr int PlotSide = 100;
// The widget is 152 x 126 pixels, so that after the 44 + 8 side margins and the 8 + 18 top and
// bottom margins the plot is 100 pixels square. Each expected bar height in pixels is then the
// bar's share of the scale as a percentage.
const QSize ChartSize(44 + PlotSide + 8, 8 + PlotSide + 18);
// The limit line is checked by exact pixel colour, so only pixels painted in precisely this red
// count.
const QColor LimitRed(192, 0, 0);
// Time bars are drawn in the desktop's selection colour.
QColor TimeBarColour()
{
    return QApplication::palette().color(QPalette::Highlight);
}
// The colour expected for byte bars. Time bars use the palette highlight instead, so each kind can
// be counted apart in a grab.
const QColor Teal(0, 128, 128);

// One bar per value, on consecutive days from 2026-03-01, with one connection for any used day and
// none for an empty one. The limit goes into the time limit only. Bytes are not set here.
ChartModel DayModel(const QList<qint64>& seconds, qint64 limit)
{
    ChartModel model;
    model.period = ChartPeriod::Day;
    model.limitSeconds = limit;
    QDate day(2026, 3, 1);
    for (const qint64 value : seconds) {
        model.bars.append(ChartBar{day, value, value > 0 ? 1 : 0});
        day = day.addDays(1);
    }
    return model;
}

// Returns true as soon as any pixel of row y matches exactly. This is used to find the one-pixel
// limit line without knowing its horizontal extent.
bool RowHasColour(const QImage& image, int y, const QColor& colour)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour)
            return true;
    }
    return false;
}

// Counts exact matches over the whole image. A count of zero is how the tests prove that nothing
// was painted in a colour.
int CountColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The limit line `limitHeight` pixels above the plot's bottom, drawn; none when it is -1.
void CheckLimitLine(const UsageChart& chart, const QImage& image, int limitHeight)
{
    // A negative height means the model has no limit. The chart then reports -1, and not a single
    // red pixel may appear.
    if (limitHeight < 0) {
        QCOMPARE(chart.LimitLineY(), -1);
        QCOMPARE(CountColour(image, LimitRed), 0);
    } else {
        // The line sits limitHeight rows up from the row just under the plot. A height of 0
        // therefore lands on bottom() + 1, the axis, and 75 lands 75 rows higher.
        QCOMPARE(chart.LimitLineY(), chart.PlotRect().bottom() + 1 - limitHeight);
        QVERIFY(RowHasColour(image, chart.LimitLineY(), LimitRed));
    }
}

// Bars with use: index and seconds.
using UsedBars = QList<QPair<int, qint64>>;

// Fills only the first day, seconds and connections. Bytes, where a test needs them, are set on
// the result afterwards.
UsagePeriod Used(const QDate& first, qint64 seconds, int connections)
{
    return UsagePeriod{first, seconds, connections};
}

} // namespace

// Each slot ending in _data builds rows that QtTest feeds, one at a time, to the slot of the same
// name without the suffix.
class tst_UsageChart : public QObject {
    Q_OBJECT

private slots:
    void barsAndLimit_data();
    void barsAndLimit();
    void hoverText_data();
    void hoverText();
    void emptyChart_data();
    void emptyChart();
    void barsFromUsage_data();
    void barsFromUsage();
    void dataBarsAndLimit_data();
    void dataBarsAndLimit();
    void dataBarText_data();
    void dataBarText();
    void dataLimitsFollowTheirChart_data();
    void dataLimitsFollowTheirChart();
};

// Heights are bar seconds over the scale times 100, cut to whole pixels. For example, 1800 s on a
// 14400 s scale is 12.5, which becomes 12. A limit above every bar becomes the scale itself.
void tst_UsageChart::barsAndLimit_data()
{
    QTest::addColumn<QList<qint64>>("seconds");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("scale");
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<int>("limitHeight"); // above the plot's bottom; -1 for no line

    QTest::newRow("tallest bar sets the scale, no limit") << QList<qint64>{0, 3600, 7200, 1800} << qint64(-1)
                                                          << qint64(7200) << QList<int>{0, 50, 100, 25} << -1;
    QTest::newRow("limit under the bars")
        << QList<qint64>{3600, 7200} << qint64(5400) << qint64(7200) << QList<int>{50, 100} << 75;
    QTest::newRow("limit above the bars stretches the scale")
        << QList<qint64>{3600, 1800} << qint64(4 * 3600) << qint64(4 * 3600) << QList<int>{25, 12} << 100;
    // A 1800 s bar still gets a 3600 s scale, so the scale never drops below one hour. It
    // therefore shows as a half-height bar.
    QTest::newRow("limit of zero lies on the axis")
        << QList<qint64>{1800} << qint64(0) << qint64(3600) << QList<int>{50} << 0;
    QTest::newRow("a month of long days, round scale")
        << QList<qint64>{250 * 3600, 100 * 3600} << qint64(200 * 3600) << qint64(250 * 3600)
        << QList<int>{100, 40} << 80;
    // 1234 h has no round scale of its own and is lifted to 1300 h. 1234 / 1300 is 94.9 percent,
    // which is cut to 94 pixels.
    QTest::newRow("past the round scales")
        << QList<qint64>{1234 * 3600} << qint64(-1) << qint64(1300 * 3600) << QList<int>{94} << -1;
}

void tst_UsageChart::barsAndLimit()
{
    QFETCH(QList<qint64>, seconds);
    QFETCH(qint64, limit);
    QFETCH(qint64, scale);
    QFETCH(QList<int>, heights);
    QFETCH(int, limitHeight);

    // Only a resize is done, with no show. grab() below renders the widget offscreen, so pixel
    // checks need no visible window.
    UsageChart chart;
    chart.resize(ChartSize);
    chart.SetModel(DayModel(seconds, limit));
    const QRect plot = chart.PlotRect();
    QCOMPARE(plot.size(), QSize(PlotSide, PlotSide));
    QCOMPARE(chart.ScaleTop(), scale);

    const QImage image = chart.grab().toImage();
    for (int index = 0; index < heights.size(); ++index) {
        const QRect bar = chart.BarRect(index);
        QCOMPARE(bar.bottom(), plot.bottom());
        QCOMPARE(bar.height(), heights[index]);
        // Neighbouring bars must leave at least one pixel column between them.
        if (index > 0)
            QVERIFY(chart.BarRect(index - 1).right() < bar.left());
        // What is painted matches: the bar's colour inside it, none just above it.
        if (heights[index] > 0) {
            QCOMPARE(image.pixelColor(bar.center()), TimeBarColour());
            QCOMPARE(image.pixelColor(bar.center().x(), bar.top()), TimeBarColour());
        }
        // A full-height bar reaches the plot's top, so the row above it lies outside the plot and
        // is not checked.
        if (heights[index] < PlotSide)
            QVERIFY(image.pixelColor(bar.center().x(), bar.top() - 1) != TimeBarColour());
    }

    CheckLimitLine(chart, image, limitHeight);
}

// Four bars share the 100-pixel plot, 25 pixels each, so x 0-24 is bar 0 and x 25-49 is bar 1.
// Time shows as hours, minutes and seconds: 3723 s is 01:02:03.
void tst_UsageChart::hoverText_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QPoint>("point"); // inside the plot, from its top left
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("text");

    // Bars of 25 pixels: 03-01 (nothing), 03-02 (1 s, 1 connection), 03-03, 03-04.
    QTest::newRow("day, over the bar")
        << int(ChartPeriod::Day) << QPoint(30, 95) << 1 << "Mon 03-02-2026: 01:02:03, 4 connections";
    // The whole column belongs to its bar. A point near the plot's top, far above the bar, still
    // names bar 1.
    QTest::newRow("day, above a short bar")
        << int(ChartPeriod::Day) << QPoint(30, 2) << 1 << "Mon 03-02-2026: 01:02:03, 4 connections";
    QTest::newRow("last pixel of a column")
        << int(ChartPeriod::Day) << QPoint(24, 50) << 0 << "Sun 03-01-2026: 00:00:00, 0 connections";
    QTest::newRow("first pixel of the next")
        << int(ChartPeriod::Day) << QPoint(25, 50) << 1 << "Mon 03-02-2026: 01:02:03, 4 connections";
    QTest::newRow("day without use") << int(ChartPeriod::Day) << QPoint(3, 50) << 0
                                     << "Sun 03-01-2026: 00:00:00, 0 connections";
    // A single connection is written in the singular.
    QTest::newRow("one connection, last bar")
        << int(ChartPeriod::Day) << QPoint(99, 99) << 3 << "Wed 03-04-2026: 00:00:59, 1 connection";
    // Hours are not wrapped into days: 120 h reads as 120:00:00. Month bars are labelled by month
    // and year, not by date.
    QTest::newRow("month past 99 hours")
        << int(ChartPeriod::Month) << QPoint(55, 50) << 2 << "March 2026: 120:00:00, 31 connections";
}

void tst_UsageChart::hoverText()
{
    QFETCH(int, period);
    QFETCH(QPoint, point);
    QFETCH(int, bar);
    QFETCH(QString, text);

    ChartModel model;
    model.period = ChartPeriod(period);
    const bool months = model.period == ChartPeriod::Month;
    // The same four values are used for both periods. Only the dates change: the first of January
    // to April for months, or 1-4 March for days.
    const QList<ChartBar> bars = {
        {QDate(2026, months ? 1 : 3, 1), 0, 0},
        {months ? QDate(2026, 2, 1) : QDate(2026, 3, 2), 3723, 4},
        {months ? QDate(2026, 3, 1) : QDate(2026, 3, 3), 120 * 3600, 31},
        {months ? QDate(2026, 4, 1) : QDate(2026, 3, 4), 59, 1},
    };
    model.bars = bars;
    UsageChart chart;
    chart.resize(ChartSize);
    chart.SetModel(model);
    // The chart is put on screen first, so that mapToGlobal gives a real position for the help
    // events and a tooltip can appear.
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));

    const QPoint at = chart.PlotRect().topLeft() + point;
    QCOMPARE(chart.BarAt(at), bar);
    QHelpEvent help(QEvent::ToolTip, at, chart.mapToGlobal(at));
    // sendEvent delivers the tooltip event at once, so the tooltip's text can be read on the next
    // line.
    QApplication::sendEvent(&chart, &help);
    QCOMPARE(QToolTip::text(), text);

    // Off the plot (the hour labels) there is nothing to tell.
    const QPoint margin(5, at.y());
    QCOMPARE(chart.BarAt(margin), -1);
    QHelpEvent away(QEvent::ToolTip, margin, chart.mapToGlobal(margin));
    QApplication::sendEvent(&chart, &away);
    // QTRY_VERIFY polls for a while, so a tooltip that hides after a delay still passes.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Empty time charts still get a one-hour scale, and empty byte charts a 1 MB scale, even when a
// limit is set. With no bars at all, the note says the data is still being read.
void tst_UsageChart::emptyChart_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("bars");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("data");
    QTest::addColumn<QString>("note");
    QTest::addColumn<qint64>("scale");

    QTest::newRow("31 days without use") << int(ChartPeriod::Day) << 31 << qint64(-1) << false
                                         << "No connections in these days" << qint64(3600);
    QTest::newRow("12 months without use, a limit") << int(ChartPeriod::Month) << 12 << qint64(3600) << false
                                                    << "No connections in these months" << qint64(3600);
    QTest::newRow("no bars yet: still reading")
        << int(ChartPeriod::Day) << 0 << qint64(-1) << false << "Reading the black box..." << qint64(3600);
    QTest::newRow("31 days without bytes") << int(ChartPeriod::Day) << 31 << qint64(-1) << true
                                           << "No data counted in these days" << qint64(1000000);
    QTest::newRow("12 months without bytes, a limit")
        << int(ChartPeriod::Month) << 12 << qint64(1000000) << true << "No data counted in these months"
        << qint64(1000000);
}

void tst_UsageChart::emptyChart()
{
    QFETCH(int, period);
    QFETCH(int, bars);
    QFETCH(qint64, limit);
    QFETCH(bool, data);
    QFETCH(QString, note);

    // The limit is routed by mode. Time rows set the seconds limit, and byte rows set the byte
    // limit, with the other left at -1.
    ChartModel model = DayModel(QList<qint64>(bars, 0), data ? -1 : limit);
    model.period = ChartPeriod(period);
    model.limitBytes = data ? limit : -1;
    model.show = data ? ChartShow::Data : ChartShow::Time;
    UsageChart chart;
    chart.resize(ChartSize);
    chart.SetModel(model);

    QCOMPARE(chart.Note(), note);
    // QTEST reads the expected scale from the current row directly, so that column needs no
    // QFETCH.
    QTEST(chart.ScaleTop(), "scale");
    const QColor barColour = data ? Teal : TimeBarColour();
    const QImage image = chart.grab().toImage();
    QCOMPARE(CountColour(image, barColour), 0);
    // The point is at the top of the middle bar's column: bar 15 of 31, or 6 of 12. An all-zero
    // bar must still answer hover there. With no bars, the plot centre must answer -1.
    const QPoint middle = bars == 0 ? chart.PlotRect().center()
                                    : QPoint(chart.BarRect(bars / 2).center().x(), chart.PlotRect().top());
    QCOMPARE(chart.BarAt(middle), bars == 0 ? -1 : bars / 2);
    // A chart with any use has no note over it.
    if (bars > 0) {
        (data ? model.bars[0].sent : model.bars[0].seconds) = 1;
        chart.SetModel(model);
        QCOMPARE(chart.Note(), QString());
        QVERIFY(CountColour(chart.grab().toImage(), barColour) > 0);
    }
}

// Day charts end today and reach 30 days back. For 2026-03-15 that starts on 02-13, so 02-12 falls
// out and 03-01 is bar 16. Gaps become zero bars.
void tst_UsageChart::barsFromUsage_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<UsagePeriod>>("periods");
    QTest::addColumn<qint32>("limit");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<UsedBars>("used");
    QTest::addColumn<qint64>("limitSeconds");
    QTest::addColumn<int>("billingDay");

    const QDate today(2026, 3, 15);
    QTest::newRow("days: span ends today, gaps are zero, older days left out")
        << int(ChartPeriod::Day) << today
        << QList<UsagePeriod>{Used({2026, 2, 12}, 50, 1), Used({2026, 2, 13}, 60, 2),
                              Used({2026, 3, 1}, 70, 1), Used(today, 80, 1)}
        << qint32(3600) << 31 << QDate(2026, 2, 13) << UsedBars{{0, 60}, {16, 70}, {30, 80}} << qint64(3600)
        << 1;
    // 2024 is a leap year, so 29 February is a bar of its own: bar 29, between 31 January and 1
    // March.
    QTest::newRow("days: across a leap day, no limit")
        << int(ChartPeriod::Day) << QDate(2024, 3, 1) << QList<UsagePeriod>{Used({2024, 2, 29}, 10, 1)}
        << qint32(-1) << 31 << QDate(2024, 1, 31) << UsedBars{{29, 10}} << qint64(-1) << 1;
    // With billing day 1, the 12 months end with the running one, March 2026, and start in April
    // 2025. A limit of 0 stays 0 rather than becoming "none".
    QTest::newRow("months: across the year, first days of months")
        << int(ChartPeriod::Month) << today
        << QList<UsagePeriod>{Used({2025, 3, 1}, 5, 1), Used({2025, 4, 1}, 6, 1), Used({2025, 12, 1}, 7, 3),
                              Used({2026, 3, 1}, 8, 1)}
        << qint32(0) << 12 << QDate(2025, 4, 1) << UsedBars{{0, 6}, {8, 7}, {11, 8}} << qint64(0) << 1;
    // On the 15th, with billing day 20, the running period began on 2026-02-20, so the bars run
    // from 2025-03-20. The 9 s dated 2026-03-01 start no bar and show nowhere in the result.
    QTest::newRow("months on billing day 20: from the 20th, the running one began in February")
        << int(ChartPeriod::Month) << today
        << QList<UsagePeriod>{Used({2025, 3, 20}, 5, 1), Used({2026, 1, 20}, 7, 3), Used({2026, 2, 20}, 8, 1),
                              Used({2026, 3, 1}, 9, 1)}
        << qint32(-1) << 12 << QDate(2025, 3, 20) << UsedBars{{0, 5}, {10, 7}, {11, 8}} << qint64(-1) << 20;
    // On the billing day itself, a new period begins, so the last bar starts today.
    QTest::newRow("months on billing day 15, on the day itself")
        << int(ChartPeriod::Month) << today << QList<UsagePeriod>{Used(QDate(2026, 3, 15), 4, 1)}
        << qint32(-1) << 12 << QDate(2025, 4, 15) << UsedBars{{11, 4}} << qint64(-1) << 15;
    // Even with no usage, the full 12 bars exist, all zero. first() below relies on at least one
    // bar.
    QTest::newRow("no use at all") << int(ChartPeriod::Month) << today << QList<UsagePeriod>{} << qint32(-1)
                                   << 12 << QDate(2025, 4, 1) << UsedBars{} << qint64(-1) << 1;
}

void tst_UsageChart::barsFromUsage()
{
    QFETCH(int, period);
    QFETCH(QDate, today);
    QFETCH(QList<UsagePeriod>, periods);
    QFETCH(qint32, limit);
    QFETCH(int, bars);
    QFETCH(QDate, first);
    QFETCH(UsedBars, used);
    QFETCH(qint64, limitSeconds);
    QFETCH(int, billingDay);

    UsageTotals usage;
    usage.periods = periods;
    const bool months = ChartPeriod(period) == ChartPeriod::Month;
    const ChartModel model =
        months ? MonthsChart(usage, today, billingDay, limit) : DaysChart(usage, today, limit);

    QCOMPARE(model.period, ChartPeriod(period));
    QCOMPARE(model.limitSeconds, limitSeconds);
    QCOMPARE(model.bars.size(), bars);
    QCOMPARE(model.bars.first().date, first);
    // Every bar after the first must be exactly one day or one month after the one before it.
    for (int index = 1; index < bars; ++index) {
        const QDate expected = months ? first.addMonths(index) : first.addDays(index);
        QCOMPARE(model.bars[index].date, expected);
    }
    UsedBars seen;
    for (int index = 0; index < bars; ++index) {
        if (model.bars[index].seconds != 0)
            seen.append({index, model.bars[index].seconds});
    }
    QCOMPARE(seen, used);
}

// Bars of bytes: received and sent stand together; the seconds beside them and the time
// limit play no part.
void tst_UsageChart::dataBarsAndLimit_data()
{
    QTest::addColumn<QList<qint64>>("received");
    QTest::addColumn<QList<qint64>>("sent");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("scale");
    QTest::addColumn<QString>("scaleText");
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<int>("limitHeight"); // above the plot's bottom; -1 for no line

    const qint64 MB = 1000 * 1000;
    const qint64 GB = 1000 * MB;
    QTest::newRow("tallest bar sets a round scale, no limit")
        << QList<qint64>{0, 300 * MB, 600 * MB} << QList<qint64>{0, 100 * MB, 200 * MB} << qint64(-1)
        << 800 * MB << "800 MB" << QList<int>{0, 50, 100} << -1;
    // The totals are 1.5 GB and 3 GB, so the scale is 3 GB. The 2250 MB limit is 75 percent of it.
    QTest::newRow("day limit under the bars") << QList<qint64>{GB, 2 * GB} << QList<qint64>{GB / 2, GB}
                                              << 2250 * MB << 3 * GB << "3 GB" << QList<int>{50, 100} << 75;
    QTest::newRow("month limit above the bars stretches the scale")
        << QList<qint64>{10 * GB} << QList<qint64>{2 * GB + GB / 2} << 25 * GB << 25 * GB << "25 GB"
        << QList<int>{50} << 100;
    QTest::newRow("a scale between round figures: 1.5 GB")
        << QList<qint64>{1200 * MB} << QList<qint64>{0} << qint64(-1) << 1500 * MB << "1.5 GB"
        << QList<int>{80} << -1;
    // 5000 bytes on a 1 MB scale is half a pixel, so the height is 0, yet the bar is still painted
    // (see the check below).
    QTest::newRow("a few kB still show, on the smallest scale")
        << QList<qint64>{4000} << QList<qint64>{1000} << qint64(-1) << MB << "1 MB" << QList<int>{0} << -1;
    QTest::newRow("terabytes") << QList<qint64>{1100 * GB} << QList<qint64>{100 * GB} << qint64(-1)
                               << 1500 * GB << "1.5 TB" << QList<int>{80} << -1;
}

void tst_UsageChart::dataBarsAndLimit()
{
    QFETCH(QList<qint64>, received);
    QFETCH(QList<qint64>, sent);
    QFETCH(qint64, limit);
    QFETCH(QList<int>, heights);
    QFETCH(int, limitHeight);

    // Time that would set another scale and a time limit that would draw another line.
    ChartModel model = DayModel(QList<qint64>(received.size(), 1000 * 3600), 500 * 3600);
    for (int index = 0; index < received.size(); ++index) {
        model.bars[index].received = received[index];
        model.bars[index].sent = sent[index];
    }
    model.limitBytes = limit;
    model.show = ChartShow::Data;
    UsageChart chart;
    chart.resize(ChartSize);
    chart.SetModel(model);
    const QRect plot = chart.PlotRect();
    QTEST(chart.ScaleTop(), "scale");
    QTEST(chart.ScaleText(), "scaleText");

    const QImage image = chart.grab().toImage();
    for (int index = 0; index < heights.size(); ++index) {
        const QRect bar = chart.BarRect(index);
        QCOMPARE(bar.bottom(), plot.bottom());
        QCOMPARE(bar.height(), heights[index]);
        // Any bytes at all show, as a pixel at least, in the data colour.
        if (received[index] + sent[index] > 0)
            QCOMPARE(image.pixelColor(bar.center().x(), plot.bottom()), Teal);
    }
    QCOMPARE(CountColour(image, TimeBarColour()), 0);
    CheckLimitLine(chart, image, limitHeight);

    // The same model showing time is the time chart: the byte limit is not drawn.
    model.show = ChartShow::Time;
    chart.SetModel(model);
    // Switched back to time, the 1000 h bars set the scale. The 500 h limit is half of it, so the
    // line is 50 rows up.
    QCOMPARE(chart.ScaleTop(), qint64(1000 * 3600));
    QCOMPARE(chart.ScaleText(), "1000 h");
    QCOMPARE(chart.LimitLineY(), plot.bottom() + 1 - 50);
}

void tst_UsageChart::dataBarText_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<QString>("text");
    // 1.2 GB + 50 MB totals 1.25 GB. Each part shows with three significant figures.
    QTest::newRow("a day") << int(ChartPeriod::Day) << qint64(1200000000) << qint64(50000000)
                           << "Sun 03-01-2026: 1.25 GB (1.20 GB received, 50.0 MB sent)";
    QTest::newRow("a month without bytes")
        << int(ChartPeriod::Month) << qint64(0) << qint64(0) << "March 2026: 0 B (0 B received, 0 B sent)";
}

void tst_UsageChart::dataBarText()
{
    QFETCH(int, period);
    QFETCH(qint64, received);
    QFETCH(qint64, sent);
    // The fields are date, seconds, connections, received, sent. The 3723 s and 4 connections must
    // not appear in the byte text.
    const ChartBar bar{QDate(2026, 3, 1), 3723, 4, received, sent};
    QTEST(ChartBarText(ChartPeriod(period), bar, ChartShow::Data), "text");
}

// Negative byte limits become -1 in the model. Zero or positive limits pass through unchanged.
void tst_UsageChart::dataLimitsFollowTheirChart_data()
{
    QTest::addColumn<bool>("months");
    QTest::addColumn<qint64>("limitBytes");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("day limit on the days") << false << qint64(2000000000) << qint64(2000000000);
    QTest::newRow("month limit on the months") << true << qint64(50000000000) << qint64(50000000000);
    QTest::newRow("none") << true << qint64(-1) << qint64(-1);
    QTest::newRow("any other negative is none too") << false << qint64(-5) << qint64(-1);
}

// Each bar holds the bytes of its period beside its time, and the model both limits: the
// window switches what is shown without a read.
void tst_UsageChart::dataLimitsFollowTheirChart()
{
    QFETCH(bool, months);
    QFETCH(qint64, limitBytes);
    QFETCH(qint64, expected);
    const QDate today(2026, 3, 15);
    UsageTotals usage;
    // The use is dated the day before today, or the month before the running one with billing day
    // 1. Either way it falls in the second-to-last bar.
    UsagePeriod period = Used(months ? QDate(2026, 2, 1) : QDate(2026, 3, 14), 600, 1);
    period.received = 7000;
    period.sent = 300;
    usage.periods = {period};
    ChartModel model =
        months ? MonthsChart(usage, today, 1, 7200, limitBytes) : DaysChart(usage, today, 7200, limitBytes);

    const ChartBar& bar = model.bars[model.bars.size() - 2];
    QCOMPARE(bar.date, period.first);
    QCOMPARE(bar.received, 7000);
    QCOMPARE(bar.sent, 300);
    // A freshly built model shows time. Value gives the seconds and Limit the seconds limit, until
    // show is switched.
    QCOMPARE(model.show, ChartShow::Time);
    QCOMPARE(model.Value(bar), 600);
    QCOMPARE(model.Limit(), 7200);
    model.show = ChartShow::Data;
    // In the data view, Value is received plus sent: 7000 + 300 = 7300.
    QCOMPARE(model.Value(bar), 7300);
    QCOMPARE(model.Limit(), expected);
    QCOMPARE(model.limitBytes, expected);
}

// QTEST_MAIN supplies main() and runs every private slot, each once per data row. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_UsageChart)
#include "tst_usagechart.moc"

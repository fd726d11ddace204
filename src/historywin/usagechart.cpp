// SPDX-License-Identifier: MIT
#include "historywin/usagechart.h"

#include "core/timetext.h"
#include "data/databytes.h"
#include "display/twips.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Room for the hour labels on the left and the date labels below.
constexpr int LeftMargin = 44;
constexpr int TopMargin = 8;
constexpr int RightMargin = 8;
constexpr int BottomMargin = 18;

// Time bars take the desktop's selection colour, made to stand out on its fields; bytes have
// another colour, so that a glance tells which the bars stand for.
const QColor DataBarColour{0, 128, 128};
const QColor LimitColour{192, 0, 0};

// Round hour counts for the top of the scale, so that its label reads plainly.
constexpr qint64 ScaleHours[] = {1,  2,  3,  4,   5,   6,   8,   10,  12,  15,  20,  24,  30,  40,
                                 50, 60, 80, 100, 120, 150, 200, 250, 300, 400, 500, 600, 800, 1000};
// Round byte counts of each power of ten from 1 MB, as round as the hours above.
constexpr qint64 ScaleSteps[] = {10, 15, 20, 25, 30, 40, 50, 60, 80};

qint64 ScaleBytes(qint64 highest)
{
    for (qint64 power = BytesPerMB / 10; power <= std::numeric_limits<qint64>::max() / 100; power *= 10) {
        for (const qint64 step : ScaleSteps) {
            if (step * power >= highest)
                return step * power;
        }
    }
    return std::numeric_limits<qint64>::max();
}

// "500 MB", "1.5 GB": the fewest figures a round scale needs, in the largest unit under it.
QString ScaleBytesText(qint64 bytes)
{
    static const std::pair<qint64, const char*> units[] = {
        {1000 * BytesPerGB, "TB"}, {BytesPerGB, "GB"}, {BytesPerMB, "MB"}, {BytesPerKB, "kB"}};
    for (const auto& [size, unit] : units) {
        if (bytes >= size)
            return QStringLiteral("%1 %2").arg(QLocale::c().toString(double(bytes) / double(size), 'g', 3),
                                               QLatin1String(unit));
    }
    return QStringLiteral("%1 B").arg(bytes);
}

QString ConnectionsText(int connections)
{
    return connections == 1 ? QCoreApplication::translate("UsageChart", "1 connection")
                            : QCoreApplication::translate("UsageChart", "%1 connections").arg(connections);
}

// The date's form is the language's (a translation of the format), its names the locale's. A
// counting month that does not begin on the 1st is named by the month it begins in, and says
// when it runs.
QString PeriodText(ChartPeriod period, const QDate& date)
{
    if (period == ChartPeriod::Month) {
        const QString month =
            QLocale().toString(date, QCoreApplication::translate("UsageChart", "MMMM yyyy"));
        if (date.day() == 1)
            return month;
        const QString format = QCoreApplication::translate("UsageChart", "MM-dd");
        return QCoreApplication::translate("UsageChart", "%1 (%2 to %3)")
            .arg(month, QLocale().toString(date, format),
                 QLocale().toString(date.addMonths(1).addDays(-1), format));
    }
    return QLocale().toString(date, QCoreApplication::translate("UsageChart", "ddd MM-dd-yyyy"));
}

} // namespace

qint64 ChartModel::Value(const ChartBar& bar) const
{
    return show == ChartShow::Data ? AddBytes(bar.received, bar.sent) : bar.seconds;
}

qint64 ChartModel::Limit() const
{
    const qint64 limit = show == ChartShow::Data ? limitBytes : limitSeconds;
    return limit < 0 ? -1 : limit;
}

QString ChartBarText(ChartPeriod period, const ChartBar& bar, ChartShow show)
{
    if (show == ChartShow::Data) {
        return QCoreApplication::translate("UsageChart", "%1: %2 (%3 received, %4 sent)")
            .arg(PeriodText(period, bar.date), FormatBytes(AddBytes(bar.received, bar.sent)),
                 FormatBytes(bar.received), FormatBytes(bar.sent));
    }
    return QStringLiteral("%1: %2, %3")
        .arg(PeriodText(period, bar.date), FormatHmsWide(static_cast<qint32>(bar.seconds)),
             ConnectionsText(bar.connections));
}

UsageChart::UsageChart(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Drawn on the desktop's field colour, with its text colours, light or dark.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void UsageChart::SetModel(const ChartModel& newModel)
{
    model = newModel;
    update();
}

QRect UsageChart::PlotRect() const
{
    return rect().adjusted(LeftMargin, TopMargin, -RightMargin, -BottomMargin);
}

qint64 UsageChart::ScaleTop() const
{
    qint64 highest = std::max<qint64>(model.Limit(), 0);
    for (const ChartBar& bar : model.bars)
        highest = std::max(highest, model.Value(bar));
    if (model.show == ChartShow::Data)
        return ScaleBytes(highest);
    for (const qint64 hours : ScaleHours) {
        if (hours * 3600 >= highest)
            return hours * 3600;
    }
    // Beyond the list: whole hundreds of hours.
    return (highest + 360000 - 1) / 360000 * 360000;
}

QString UsageChart::ScaleText() const
{
    if (model.show == ChartShow::Data)
        return ScaleBytesText(ScaleTop());
    return QStringLiteral("%1 h").arg(ScaleTop() / 3600);
}

int UsageChart::ValueY(qint64 value) const
{
    const QRect plot = PlotRect();
    // In floating point: a plot's height times a count of bytes can pass 64 bits.
    const qint64 top = ScaleTop();
    const auto height =
        qint64(double(plot.height()) * double(std::clamp<qint64>(value, 0, top)) / double(top));
    return plot.bottom() + 1 - static_cast<int>(height);
}

QRect UsageChart::BarRect(int index) const
{
    const int count = static_cast<int>(model.bars.size());
    if (index < 0 || index >= count)
        return {};
    const QRect plot = PlotRect();
    const int left = plot.left() + plot.width() * index / count;
    const int right = plot.left() + plot.width() * (index + 1) / count;
    // A pixel of space between bars once they are wide enough to spare one.
    const int gap = right - left >= 4 ? 1 : 0;
    const int top = ValueY(model.Value(model.bars[index]));
    return QRect(QPoint(left + gap, top), QPoint(right - 1 - gap, plot.bottom()));
}

int UsageChart::LimitLineY() const
{
    if (model.Limit() < 0)
        return -1;
    return ValueY(model.Limit());
}

int UsageChart::BarAt(const QPoint& point) const
{
    const QRect plot = PlotRect();
    const int count = static_cast<int>(model.bars.size());
    if (count == 0 || !plot.contains(point))
        return -1;
    return std::min(count - 1, (point.x() - plot.left()) * count / plot.width());
}

QString UsageChart::Note() const
{
    // Bars come with the first read of the logs, which runs in a worker.
    if (model.bars.isEmpty())
        return tr("Reading the black box...");
    const bool anyUse = std::any_of(model.bars.begin(), model.bars.end(),
                                    [this](const ChartBar& bar) { return model.Value(bar) > 0; });
    if (anyUse)
        return {};
    if (model.show == ChartShow::Data)
        return model.period == ChartPeriod::Month ? tr("No data counted in these months")
                                                  : tr("No data counted in these days");
    return model.period == ChartPeriod::Month ? tr("No connections in these months")
                                              : tr("No connections in these days");
}

bool UsageChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = BarAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), ChartBarText(model.period, model.bars[index], model.show),
                               this, BarRect(index));
        }
        return true;
    }
    return QWidget::event(event);
}

void UsageChart::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect plot = PlotRect();
    DrawAxis(painter, plot);
    DrawBars(painter);
    DrawLimit(painter, plot);
    const QString note = Note();
    if (!note.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(plot, Qt::AlignCenter, note);
    }
}

QString UsageChart::AxisLabel(int index) const
{
    const QDate& date = model.bars[index].date;
    if (model.period == ChartPeriod::Month)
        return QLocale().toString(date, tr("MMM"));
    // Every seventh day from the newest, so that today always has its label.
    const int fromNewest = static_cast<int>(model.bars.size()) - 1 - index;
    return fromNewest % 7 == 0 ? QLocale().toString(date, tr("MM-dd")) : QString();
}

void UsageChart::DrawAxis(QPainter& painter, const QRect& plot) const
{
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(palette().color(QPalette::Text));
    const QRect labelColumn(0, plot.top() - metrics.height() / 2, LeftMargin - 4, metrics.height());
    painter.drawText(labelColumn, Qt::AlignRight | Qt::AlignVCenter, ScaleText());
    painter.drawText(labelColumn.translated(0, plot.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));

    for (int index = 0; index < model.bars.size(); ++index) {
        const QString label = AxisLabel(index);
        if (label.isEmpty())
            continue;
        const QRect bar = BarRect(index);
        const int width = metrics.horizontalAdvance(label);
        QRect place(bar.center().x() - width / 2, plot.bottom() + 3, width, metrics.height());
        place.moveRight(std::min(place.right(), rect().right()));
        painter.drawText(place, Qt::AlignCenter, label);
    }
}

void UsageChart::DrawBars(QPainter& painter) const
{
    for (int index = 0; index < model.bars.size(); ++index) {
        if (model.Value(model.bars[index]) <= 0)
            continue;
        QRect bar = BarRect(index);
        // A use too short for a pixel still shows as one.
        if (bar.height() < 1)
            bar.setTop(bar.bottom());
        painter.fillRect(bar, model.show == ChartShow::Data ? DataBarColour
                                                            : palette().color(QPalette::Highlight));
    }
}

void UsageChart::DrawLimit(QPainter& painter, const QRect& plot) const
{
    const int y = LimitLineY();
    if (y < 0)
        return;
    QPen pen(LimitColour);
    pen.setWidth(2);
    pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.drawLine(plot.left(), y, plot.right(), y);
    // Above the line, unless that would take it out of the widget.
    const int height = painter.fontMetrics().height();
    const int top = y - height - 1 >= 0 ? y - height - 1 : y + 2;
    painter.drawText(QRect(plot.left() + 4, top, plot.width() - 8, height), Qt::AlignRight | Qt::AlignVCenter,
                     tr("limit"));
}

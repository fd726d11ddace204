#include "historywin/usagechart.h"

#include "core/timetext.h"
#include "display/twips.h"

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Room for the hour labels on the left and the date labels below.
constexpr int LeftMargin = 44;
constexpr int TopMargin = 8;
constexpr int RightMargin = 8;
constexpr int BottomMargin = 18;

const QColor BarColour = Colours::Navy;
const QColor LimitColour{192, 0, 0};

// Round hour counts for the top of the scale, so that its label reads plainly.
constexpr qint64 ScaleHours[] = {1,   2,   3,   4,   5,   6,   8,   10,  12,  15,   20,   24,   30,  40,
                                 50,  60,  80,  100, 120, 150, 200, 250, 300, 400, 500, 600, 800, 1000};

QString ConnectionsText(int connections)
{
    return connections == 1 ? QStringLiteral("1 connection") : QStringLiteral("%1 connections").arg(connections);
}

QString PeriodText(ChartPeriod period, const QDate& date)
{
    const QLocale english = QLocale::c();
    if (period == ChartPeriod::Month)
        return english.toString(date, QStringLiteral("MMMM yyyy"));
    return english.toString(date, QStringLiteral("ddd MM-dd-yyyy"));
}

} // namespace

QString ChartBarText(ChartPeriod period, const ChartBar& bar)
{
    return QStringLiteral("%1: %2, %3")
        .arg(PeriodText(period, bar.date), FormatHmsWide(static_cast<qint32>(bar.seconds)),
             ConnectionsText(bar.connections));
}

UsageChart::UsageChart(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    SetColours(this, Qt::black, Qt::white);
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

qint64 UsageChart::ScaleSeconds() const
{
    qint64 highest = std::max<qint64>(model.limitSeconds, 0);
    for (const ChartBar& bar : model.bars)
        highest = std::max(highest, bar.seconds);
    for (const qint64 hours : ScaleHours) {
        if (hours * 3600 >= highest)
            return hours * 3600;
    }
    // Beyond the list: whole hundreds of hours.
    return (highest + 360000 - 1) / 360000 * 360000;
}

int UsageChart::ValueY(qint64 seconds) const
{
    const QRect plot = PlotRect();
    const qint64 height = plot.height() * std::clamp<qint64>(seconds, 0, ScaleSeconds()) / ScaleSeconds();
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
    const int top = ValueY(model.bars[index].seconds);
    return QRect(QPoint(left + gap, top), QPoint(right - 1 - gap, plot.bottom()));
}

int UsageChart::LimitLineY() const
{
    if (model.limitSeconds < 0)
        return -1;
    return ValueY(model.limitSeconds);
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
        return QStringLiteral("Reading the black box...");
    const bool anyTime = std::any_of(model.bars.begin(), model.bars.end(),
                                     [](const ChartBar& bar) { return bar.seconds > 0; });
    if (anyTime)
        return {};
    return model.period == ChartPeriod::Month ? QStringLiteral("No connections in these months")
                                              : QStringLiteral("No connections in these days");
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
            QToolTip::showText(help->globalPos(), ChartBarText(model.period, model.bars[index]), this,
                               BarRect(index));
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
        painter.setPen(Colours::Grey);
        painter.drawText(plot, Qt::AlignCenter, note);
    }
}

QString UsageChart::AxisLabel(int index) const
{
    const QDate& date = model.bars[index].date;
    if (model.period == ChartPeriod::Month)
        return QLocale::c().toString(date, QStringLiteral("MMM"));
    // Every seventh day from the newest, so that today always has its label.
    const int fromNewest = static_cast<int>(model.bars.size()) - 1 - index;
    return fromNewest % 7 == 0 ? QLocale::c().toString(date, QStringLiteral("MM-dd")) : QString();
}

void UsageChart::DrawAxis(QPainter& painter, const QRect& plot) const
{
    painter.setPen(Colours::Grey);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(Qt::black);
    const QRect labelColumn(0, plot.top() - metrics.height() / 2, LeftMargin - 4, metrics.height());
    painter.drawText(labelColumn, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 h").arg(ScaleSeconds() / 3600));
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
        if (model.bars[index].seconds <= 0)
            continue;
        QRect bar = BarRect(index);
        // A use too short for a pixel still shows as one.
        if (bar.height() < 1)
            bar.setTop(bar.bottom());
        painter.fillRect(bar, BarColour);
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
                     QStringLiteral("limit"));
}

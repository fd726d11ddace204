// SPDX-License-Identifier: MIT
#pragma once

// A bar chart of connected time, or of bytes, per day or per month, with the counter's limit
// drawn across it. It knows nothing of files: it draws the model it is given, so that what
// it shows can be checked from a hand-made model.

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

enum class ChartPeriod { Day, Month };
// What the bars stand for: connected time, or bytes received and sent together.
enum class ChartShow { Time, Data };

struct ChartBar {
    QDate date; // the day, or the first day of the counting month
    qint64 seconds = 0;
    int connections = 0;
    qint64 received = 0;
    qint64 sent = 0;
};

struct ChartModel {
    ChartPeriod period = ChartPeriod::Day;
    QList<ChartBar> bars;     // oldest first, one per period, periods without use included
    qint64 limitSeconds = -1; // -1: no limit
    qint64 limitBytes = -1;
    ChartShow show = ChartShow::Time;

    // What a bar's height stands for, and the limit's: seconds or bytes as `show` says.
    qint64 Value(const ChartBar& bar) const;
    qint64 Limit() const;
};

// "Fri 03-15-2026: 01:02:03, 4 connections" or "March 2026: 41:00:00, 1 connection" (with a
// billing day, "March 2026 (03-20 to 04-19): ..."); with data shown, "Fri 03-15-2026: 1.25 GB (1.20 GB
// received, 50.0 MB sent)".
QString ChartBarText(ChartPeriod period, const ChartBar& bar, ChartShow show = ChartShow::Time);

class UsageChart : public QWidget {
    Q_OBJECT
public:
    explicit UsageChart(QWidget* parent = nullptr);

    void SetModel(const ChartModel& model);
    const ChartModel& Model() const { return model; }

    // Where each part is drawn in the widget's current size.
    QRect PlotRect() const;
    QRect BarRect(int index) const;
    // The limit line's height in the widget; -1 when there is no limit to draw.
    int LimitLineY() const;
    // The bar under a point (the full height of its column counts); -1 for none.
    int BarAt(const QPoint& point) const;
    // The seconds, or bytes, at the top of the plot: a round figure, so that its label reads
    // plainly.
    qint64 ScaleTop() const;
    // The label at the top of the scale: "8 h", "500 MB", "1.5 GB".
    QString ScaleText() const;
    // Drawn over the plot when no bar has any use: else an empty chart reads as broken.
    // Without any bar, the logs are still being read.
    QString Note() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawAxis(QPainter& painter, const QRect& plot) const;
    void DrawBars(QPainter& painter) const;
    void DrawLimit(QPainter& painter, const QRect& plot) const;
    int ValueY(qint64 value) const;
    QString AxisLabel(int index) const;

    ChartModel model;
};

// SPDX-License-Identifier: MIT
#include "dialogs/timebars.h"

#include "core/timetext.h"
#include "dialogs/timebaraccess.h"
#include "display/twips.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

namespace {

constexpr int BarWidth = 240;
constexpr int BarHeight = 330;
constexpr int LabelWidth = 330;
constexpr int LabelHeight = 240;
constexpr int MinutesMaximum = 59;

QString ElementName(const QString& arrayName, size_t index)
{
    return QStringLiteral("%1(%2)").arg(arrayName).arg(index);
}

// The style draws no focus on a scroll bar; these take the keys, so the one that has them
// shows the dotted mark a focused control has.
class FocusMarkedBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
};

QScrollBar* MakeBar(QWidget* parent, const QString& name, int maximum, int left, int top)
{
    auto* bar = new FocusMarkedBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setRange(0, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(5);
    bar->setValue(maximum);
    bar->setTracking(true);
    // Qt's scroll bars take no focus by default; these are moved with the keys too.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setEnabled(false);
    PlaceTwips(bar, left, top, BarWidth, BarHeight);
    return bar;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top)
{
    auto* label = new QLabel(TwoDigits(0), parent);
    label->setObjectName(name);
    label->setFont(UiFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    SetColours(label, Colours::DarkBlue, Colours::LightGrey);
    PlaceTwips(label, left, top, LabelWidth, LabelHeight);
    return label;
}

} // namespace

void BuildTimeRow(QWidget* parent, const QString& barsName, const QString& labelsName, int hoursMaximum,
                  const TimeRowPlaces& places, TimeBars& bars, TimeLabels& labels)
{
    for (size_t i = 0; i < bars.size(); ++i) {
        const int maximum = i == 0 ? hoursMaximum : MinutesMaximum;
        QScrollBar* bar =
            MakeBar(parent, ElementName(barsName, i), maximum, places.barLefts[i], places.barsTop);
        MakeReadable(bar, barsName, i);
        QLabel* label = MakeLabel(parent, ElementName(labelsName, i), places.labelLefts[i], places.labelsTop);
        // With tracking on, valueChanged comes for every position the thumb passes while
        // dragged, as well as for arrows, trough clicks, keys and values set in code.
        QObject::connect(bar, &QScrollBar::valueChanged, label,
                         [bar, label] { label->setText(TwoDigits(BarNumber(bar))); });
        bars[i] = bar;
        labels[i] = label;
    }
}

int BarNumber(const QScrollBar* bar)
{
    return bar->maximum() - bar->value();
}

QString TwoDigits(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

void EnableBars(const TimeBars& bars, bool enabled)
{
    for (QScrollBar* bar : bars)
        bar->setEnabled(enabled);
}

void ShowSecondsOnBars(const TimeBars& bars, qint32 seconds)
{
    const QString text = FormatHmsRow(seconds);
    std::array<int, 3> numbers = {text.mid(0, 2).toInt(), text.mid(3, 2).toInt(), text.mid(6, 2).toInt()};
    if (numbers[0] > bars[0]->maximum())
        numbers = {bars[0]->maximum(), MinutesMaximum, MinutesMaximum};
    for (size_t i = 0; i < bars.size(); ++i)
        bars[i]->setValue(bars[i]->maximum() - numbers[i]);
}

qint32 BarsSeconds(const TimeBars& bars)
{
    return 3600 * BarNumber(bars[0]) + 60 * BarNumber(bars[1]) + BarNumber(bars[2]);
}

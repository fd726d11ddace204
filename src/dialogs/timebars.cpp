#include "dialogs/timebars.h"

#include "core/timetext.h"
#include "display/digitaccess.h"
#include "display/twips.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

constexpr int BarWidth = 240;
constexpr int BarHeight = 330;
constexpr int LabelWidth = 330;
constexpr int LabelHeight = 240;
constexpr int MinutesMaximum = 59;

const char* const NumberBarProperty = "orvaneNumberBar";

// Each bar is named by its counter, in the window's own words, and its unit.
struct RowWords {
    const char* barsName;
    std::array<const char*, 3> names;
};
const std::array<RowWords, 3> BarWords{{
    {"vsbSession",
     {QT_TRANSLATE_NOOP("TimeBars", "Session hours"), QT_TRANSLATE_NOOP("TimeBars", "Session minutes"),
      QT_TRANSLATE_NOOP("TimeBars", "Session seconds")}},
    {"vsbJour",
     {QT_TRANSLATE_NOOP("TimeBars", "Day hours"), QT_TRANSLATE_NOOP("TimeBars", "Day minutes"),
      QT_TRANSLATE_NOOP("TimeBars", "Day seconds")}},
    {"vsbMois",
     {QT_TRANSLATE_NOOP("TimeBars", "Month hours"), QT_TRANSLATE_NOOP("TimeBars", "Month minutes"),
      QT_TRANSLATE_NOOP("TimeBars", "Month seconds")}},
}};

QString BarTitle(const QString& barsName, size_t index)
{
    for (const RowWords& row : BarWords) {
        if (barsName == QLatin1String(row.barsName))
            return QCoreApplication::translate("TimeBars", row.names[index]);
    }
    return {};
}

// Qt's own interface for a scroll bar reports its position, which runs the other way: a
// bar showing 00 hours would be read as 99. This one reports the number the bar stands
// for, as its label shows it.
class NumberBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit NumberBarAccessible(QScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(BarNumber(Bar()));
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return BarNumber(Bar()); }
    void setCurrentValue(const QVariant& value) override
    {
        Bar()->setValue(Bar()->maximum() - std::clamp(value.toInt(), 0, Bar()->maximum()));
    }
    QVariant maximumValue() const override { return Bar()->maximum() - Bar()->minimum(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return Bar()->singleStep(); }

private:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget()); }
};

QAccessibleInterface* NumberBarFactory(const QString& /*className*/, QObject* object)
{
    if (object && object->property(NumberBarProperty).toBool())
        return new NumberBarAccessible(static_cast<QScrollBar*>(object));
    return nullptr;
}

void InstallNumberBarAccess()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&NumberBarFactory);
}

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
    InstallNumberBarAccess();
    bar->setProperty(NumberBarProperty, true);
    RemakeAccessible(bar);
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
        bar->setAccessibleName(BarTitle(barsName, i));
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

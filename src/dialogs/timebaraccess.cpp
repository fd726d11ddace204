// SPDX-License-Identifier: MIT
#include "dialogs/timebaraccess.h"

#include "dialogs/timebars.h"
#include "display/digitaccess.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace {

// Marks a bar that NumberBarFactory should serve; any other object keeps the interface Qt gives
// it.
const char* const NumberBarProperty = "orvaneNumberBar";

// Each bar is named by its counter, in the window's own words, and its unit.
struct RowWords {
    const char* barsName;
    std::array<const char*, 3> names;
};
// Rows are found by barsName and names indexed 0 hours, 1 minutes, 2 seconds; the words are only
// marked here and translated at lookup, in the current language.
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

// An unknown barsName gives an empty name; index must be below 3, as it is not checked.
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

    // Screen readers read a value only through this interface, so the bar hands out itself for it.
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

    // E.g. a minutes bar with maximum 59 at position 47 reports 12.
    QVariant currentValue() const override { return BarNumber(Bar()); }
    void setCurrentValue(const QVariant& value) override
    {
        // The number is clamped to 0..maximum and turned back into a position: 12 on a 0..59 bar
        // sets position 47.
        Bar()->setValue(Bar()->maximum() - std::clamp(value.toInt(), 0, Bar()->maximum()));
    }
    // The reported range is 0 to the count of steps, e.g. 0..99 for an hours bar of range 0..99.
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
    // Later calls, one per bar, must not register the factory again.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&NumberBarFactory);
}

} // namespace

void MakeReadable(QScrollBar* bar, const QString& barsName, size_t index)
{
    // The factory and the mark come before RemakeAccessible, so the interface rebuilt afterwards
    // is a NumberBarAccessible.
    InstallNumberBarAccess();
    bar->setProperty(NumberBarProperty, true);
    RemakeAccessible(bar);
    bar->setAccessibleName(BarTitle(barsName, index));
}

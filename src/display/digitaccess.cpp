#include "display/digitaccess.h"

#include "display/digits.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QWidget>

#include <array>

namespace {

const char* const RowProperty = "orvaneDigitRow";
const char* const PartProperty = "orvaneRowPart";

const std::array<const char*, 3> RowNames{"Session", "Day", "Month"};

class DigitRowAccessible : public QAccessibleWidget {
public:
    DigitRowAccessible(QWidget* outline, int row) : QAccessibleWidget(outline, QAccessible::Clock), row(row) {}

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return QLatin1String(RowNames[static_cast<size_t>(row)]);
        case QAccessible::Value:
            return DigitRowText(row);
        default:
            return {};
        }
    }

    // The row is read as a whole; its pictures are not elements of their own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

private:
    int row;
};

// A plain container that lists only the children a sighted user can see: not the hidden
// ones, and not the pieces of a digit row.
class ShownChildrenAccessible : public QAccessibleWidget {
public:
    explicit ShownChildrenAccessible(QWidget* container)
        : QAccessibleWidget(container, container->isWindow() ? QAccessible::Window : QAccessible::Client)
    {
    }

    int childCount() const override { return static_cast<int>(ShownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = ShownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(ShownChildren().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> ShownChildren() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !qobject_cast<QMenu*>(child) && child->isVisibleTo(widget())
                && !child->property(PartProperty).toBool())
                shown.append(child);
        }
        return shown;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QVariant row = object->property(RowProperty);
    if (row.isValid())
        return new DigitRowAccessible(widget, row.toInt());
    // Only plain containers: every Qt control keeps its own interface.
    if (className == QLatin1String("QFrame") || className == QLatin1String("QWidget"))
        return new ShownChildrenAccessible(widget);
    return nullptr;
}

} // namespace

void MarkDigitRow(QWidget* outline, int row)
{
    outline->setProperty(RowProperty, row);
}

void MarkRowPart(QWidget* part)
{
    part->setProperty(PartProperty, true);
}

void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

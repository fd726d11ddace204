// SPDX-License-Identifier: MIT
#include "display/digitaccess.h"

#include "display/digits.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

const char* const RowProperty = "orvaneDigitRow";
const char* const PartProperty = "orvaneRowPart";

const char* const ToldProperty = "orvaneToldText";

const std::array<const char*, 3> RowNames{QT_TRANSLATE_NOOP("DigitRows", "Session"),
                                          QT_TRANSLATE_NOOP("DigitRows", "Day"),
                                          QT_TRANSLATE_NOOP("DigitRows", "Month")};

// A row reads as a label named by its counter whose text is the time: screen readers speak
// a label's text and let it be read again character by character, which a picture or a
// role they do not know ("clock") does not give them.
class DigitRowAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    DigitRowAccessible(QWidget* outline, int row)
        : QAccessibleWidget(outline, QAccessible::StaticText), row(row)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            return QCoreApplication::translate("DigitRows", RowNames[static_cast<size_t>(row)]);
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

    QString text(int startOffset, int endOffset) const override
    {
        const QString time = DigitRowText(row);
        const int start = std::clamp(startOffset, 0, static_cast<int>(time.size()));
        const int end = endOffset < 0 ? static_cast<int>(time.size())
                                      : std::clamp(endOffset, start, static_cast<int>(time.size()));
        return time.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(DigitRowText(row).size()); }

    // Nothing of the time can be selected or edited, and there is no caret in it.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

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
    RemakeAccessible(outline);
}

void TellDigitRowShown(QWidget* outline, int row)
{
    // The tick shows every row each second, mostly with the same time: a listener hears of a
    // row only when its text changes.
    const QString text = DigitRowText(row);
    const QString told = outline->property(ToldProperty).toString();
    if (text == told)
        return;
    outline->setProperty(ToldProperty, text);
    QAccessibleTextUpdateEvent event(outline, 0, told, text);
    QAccessible::updateAccessibility(&event);
}

void MarkRowPart(QWidget* part)
{
    part->setProperty(PartProperty, true);
}

void RemakeAccessible(QObject* object)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

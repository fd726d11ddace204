// SPDX-License-Identifier: MIT
#include "display/classiclook.h"

#include "platform/platform_ui.h"

#include <QApplication>
#include <QColor>
#include <QMessageBox>
#include <QPalette>
#include <QWidget>

namespace {

const QColor Face{192, 192, 192};
const QColor Shadow{128, 128, 128};
const QColor Selection{0, 0, 128};

// Set on a window: true, the classic look; false, the desktop's. Unset, a window takes the
// look of its nearest parent that has one.
const char* const LookProperty = platform::ClassicLookProperty;

QVariant LookOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant look = widget->property(LookProperty);
        if (look.isValid())
            return look;
    }
    return {};
}

// A message box is made without a parent: it belongs to the window the user is in, and,
// when none is active (a question from the tray or the tick), to the classic program.
bool OpensClassic(const QWidget* box)
{
    const QWidget* active = QApplication::activeModalWidget();
    if (!active || active == box)
        active = QApplication::activeWindow();
    if (!active || active == box)
        return true;
    const QVariant look = LookOf(active);
    return !look.isValid() || look.toBool();
}

bool WantsClassic(const QWidget* window)
{
    const QVariant look = LookOf(window);
    if (look.isValid())
        return look.toBool();
    return qobject_cast<const QMessageBox*>(window) && !window->parentWidget() && OpensClassic(window);
}

void Apply(QWidget* window)
{
    window->setPalette(ClassicPalette());
}

// Qt hands a palette down to child widgets but not to child windows (menus, pop-ups,
// dialogs), and a parentless message box has no parent to take it from: each of them is
// given its look as it is polished, just before it is first shown.
class LookKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Polish && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->isWindow() && !widget->testAttribute(Qt::WA_SetPalette) && WantsClassic(widget))
                Apply(widget);
        }
        return QObject::eventFilter(object, event);
    }
};

void InstallKeeper()
{
    static LookKeeper* keeper = nullptr;
    if (keeper || !qApp)
        return;
    keeper = new LookKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace

QPalette ClassicPalette()
{
    QPalette palette(Qt::black, Face, Qt::white, Shadow, QColor(160, 160, 160), Qt::black, Qt::white,
                     Qt::white, Face);
    palette.setColor(QPalette::Midlight, QColor(223, 223, 223));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
    palette.setColor(QPalette::Highlight, Selection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, Shadow);
    // Disabled text is grey etched in white, and a disabled field is the face's grey.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Shadow);
    palette.setColor(QPalette::Disabled, QPalette::Base, Face);
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::white);
    return palette;
}

void KeepClassicLook(QWidget* window)
{
    InstallKeeper();
    window->setProperty(LookProperty, true);
    Apply(window);
}

void FollowDesktopLook(QWidget* window)
{
    InstallKeeper();
    window->setProperty(LookProperty, false);
}

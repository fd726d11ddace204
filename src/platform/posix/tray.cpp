// SPDX-License-Identifier: MIT
// The notification-area icon.

#include "platform/platform_ui.h"
#include "platform/posix/log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

namespace platform {
namespace {

constexpr qint32 WM_LBUTTONDBLCLK = 515;
constexpr qint32 WM_MBUTTONDOWN = 519;

QPointer<QSystemTrayIcon> trayIcon;
TrayHandler trayHandler;
QPointer<QMenu> trayMenu;

qint32 MouseMessage(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return WM_LBUTTONDOWN;
    case QSystemTrayIcon::Context:
        return WM_RBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick:
        return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::MiddleClick:
        return WM_MBUTTONDOWN;
    default:
        return 0;
    }
}

void Activated(QSystemTrayIcon::ActivationReason reason)
{
    const qint32 message = MouseMessage(reason);
    // A copy: the handler may delete the icon (quit from its menu) and with it the
    // stored handler.
    const TrayHandler handler = trayHandler;
    if (message != 0 && handler)
        handler(message);
}

// With no notification-area host on the session bus, Qt falls back to its XEmbed code, which
// waits for a tray window to appear. That is right on X11, where a tray started later still
// takes the icon; on Wayland there is no such window, and the fallback can only warn.
bool TrayCanComeLater()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void TrayAdd(const QIcon& icon, const QString& tip, TrayHandler handler)
{
    trayHandler = std::move(handler);
    if (!trayIcon && !QSystemTrayIcon::isSystemTrayAvailable() && !TrayCanComeLater()) {
        qCDebug(lcPlatform) << "no notification area on this desktop; no icon";
        return;
    }
    if (!trayIcon) {
        trayIcon = new QSystemTrayIcon(QCoreApplication::instance());
        trayIcon->setObjectName(QStringLiteral("orvaneTray"));
        QObject::connect(trayIcon, &QSystemTrayIcon::activated, trayIcon, &Activated);
        // Before show(): a tray on the session bus is told of the icon's menu as the icon
        // registers, and never sees an icon without one.
        trayIcon->setContextMenu(trayMenu);
    }
    trayIcon->setIcon(icon);
    trayIcon->setToolTip(tip);
    qCDebug(lcPlatform).noquote() << "tray tip:" << tip;
    trayIcon->show();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        qCDebug(lcPlatform) << "no notification area yet; the icon shows when one appears";
}

void TraySetMenu(QMenu* menu)
{
    trayMenu = menu;
    if (trayIcon)
        trayIcon->setContextMenu(menu);
}

void TrayModify(const QIcon& icon, const QString& tip)
{
    if (!trayIcon)
        return;
    // The tip changes every second while a connection is timed, the icon almost never:
    // a new icon repaints it in the notification area, so only a different one is set.
    if (icon.cacheKey() != trayIcon->icon().cacheKey())
        trayIcon->setIcon(icon);
    if (tip != trayIcon->toolTip()) {
        trayIcon->setToolTip(tip);
        qCDebug(lcPlatform).noquote() << "tray tip:" << tip;
    }
}

void TrayDelete()
{
    if (!trayIcon)
        return;
    trayIcon->hide();
    // Later, not now: the quit that asks for this may run inside the icon's own signal.
    trayIcon->disconnect();
    trayIcon->deleteLater();
    trayIcon = nullptr;
    trayHandler = nullptr;
}

bool TrayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace platform

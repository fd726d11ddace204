// SPDX-License-Identifier: MIT
// The yardstick for Orvane's start-up: a bare Qt program with a tray icon and a hidden
// window, built with the same compiler, flags and Qt in the same run.

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QWidget window;
    window.winId();

    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::black);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.setToolTip(QStringLiteral("bare"));
    tray.show();
    return QApplication::exec();
}

// SPDX-License-Identifier: MIT
// The yardstick for Orvane's start-up: a bare Qt program with a tray icon and a hidden
// window, built with the same compiler, flags and Qt in the same run. With --tick-tip it
// also gives its icon a new tip once a second: the least a program that shows a running
// counter in its tip must do each second, and so the floor under a tick's cost.

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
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

    QTimer tick;
    int seconds = 0;
    QObject::connect(&tick, &QTimer::timeout, &tray, [&] {
        ++seconds;
        tray.setToolTip(QStringLiteral("S: %1").arg(seconds, 8, 10, QLatin1Char('0')));
    });
    if (QApplication::arguments().contains(QStringLiteral("--tick-tip")))
        tick.start(1000);
    return QApplication::exec();
}

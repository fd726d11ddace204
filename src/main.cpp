#include "mainwin/frmOrvane.h"
#include "mainwin/sessionend.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    // The program lives in the notification area; its windows come and go.
    QApplication::setQuitOnLastWindowClosed(false);

    frmOrvane window;
    // From the first moment, so that a signal during the start-up dialogs is not lost.
    WatchForSessionEnd(&window);
    switch (window.Form_Load(QApplication::arguments().mid(1))) {
    case LoadResult::Running:
        break;
    case LoadResult::OtherCopy:
    case LoadResult::Ended:
        return 0;
    case LoadResult::NoWinsock:
        return 1;
    }
    return QApplication::exec();
}

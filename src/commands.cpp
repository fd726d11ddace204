#include "commands.h"

#include "core/commandline.h"
#include "status/reportcommand.h"
#include "status/statuscommand.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

// Answers --help, --version and a mistyped option before QApplication exists, so they
// work in a terminal without a display. Returns -1 when the program is to start.
int AnswerEarlyCommand(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    const EarlyCommand command = ReadEarlyCommand(arguments, program);
    switch (command.action) {
    case CommandAction::Run:
        return -1;
    case CommandAction::Report:
    case CommandAction::Status: {
        // A terminal command: no display, no window, no tray.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
        return command.action == CommandAction::Report ? RunReport(command.arguments)
                                                       : RunStatus(command.arguments);
    }
    case CommandAction::Print:
    case CommandAction::Fail:
        break;
    }
    std::FILE* stream = command.action == CommandAction::Print ? stdout : stderr;
    std::fputs(command.text.toLocal8Bit().constData(), stream);
    return command.exitCode;
}

extern "C" __attribute__((visibility("default"))) int OrvaneCommandMain(int argc, char* argv[])
{
    return AnswerEarlyCommand(argc, argv);
}

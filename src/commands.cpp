// SPDX-License-Identifier: MIT
#include "commands.h"

#include "core/commandline.h"
#include "core/language.h"
#include "platform/platform.h"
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
        InstallTranslations(platform::TranslationsFolder());
        return command.action == CommandAction::Report ? RunReport(command.arguments)
                                                       : RunStatus(command.arguments);
    }
    case CommandAction::Print:
    case CommandAction::Fail:
        break;
    }
    // Told in the user's language: read again once the translation is there.
    QCoreApplication app(argc, argv);
    InstallTranslations(platform::TranslationsFolder());
    const EarlyCommand told = ReadEarlyCommand(arguments, program);
    std::FILE* stream = told.action == CommandAction::Print ? stdout : stderr;
    std::fputs(told.text.toLocal8Bit().constData(), stream);
    return told.exitCode;
}

extern "C" __attribute__((visibility("default"))) int OrvaneCommandMain(int argc, char* argv[])
{
    return AnswerEarlyCommand(argc, argv);
}

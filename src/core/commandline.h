// SPDX-License-Identifier: MIT
#pragma once

// The long options, answered before any window exists: `--help` and `--version` must work
// in a terminal with no display, and a mistyped option must fail there rather than start
// a tray program that the user then has to find and quit. The program's own switches (/C,
// /DEBUG) and Qt's options pass through untouched.

#include <QString>
#include <QStringList>

enum class CommandAction { Run, Print, Fail, Report, Status };

struct EarlyCommand {
    CommandAction action = CommandAction::Run;
    // What to print: on standard output for Print, on standard error for Fail.
    QString text;
    int exitCode = 0;
    // For Report and Status: the arguments after `--report` or `--status`, for that command
    // to read and check.
    QStringList arguments;
};

// `arguments` without the program's own name; `program` is that name, for the messages.
EarlyCommand ReadEarlyCommand(const QStringList& arguments, const QString& program);

// "2.02", the version the package and the about texts carry.
QString Version();
// The name and version the windows show.
inline const QString ProductName = QStringLiteral("Orvane 2.02");
// "Orvane 2.02"
QString VersionLine();

// SPDX-License-Identifier: MIT
#include "core/commandline.h"

#include <QCoreApplication>

namespace {

// The exit status for an unknown option; it becomes the Fail command's exit code.
constexpr int UsageError = 2;

// Qt's own options, which it accepts with one dash or two (`-platform xcb`, `--style=Fusion`);
// they belong to QApplication, not to us.
// clang-format off
const QStringList QtOptions{
    QStringLiteral("platform"),   QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),     QStringLiteral("qwindowgeometry"),    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"), QStringLiteral("reverse"),          QStringLiteral("session"),
    QStringLiteral("display"),    QStringLiteral("geometry"),           QStringLiteral("style"),
    QStringLiteral("stylesheet"), QStringLiteral("widgetcount"),        QStringLiteral("nograb"),
    QStringLiteral("dograb"),     QStringLiteral("sync"),
};
// clang-format on

QString Usage(const QString& program)
{
    // Every %1 in the text is replaced by the program name, so the usage lines show the name the
    // program was started under.
    return QCoreApplication::translate(
               "CommandLine",
               "Usage: %1 [/C] [/DEBUG]\n"
               "       %1 --report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--by day|month]\n"
               "              [--format text|csv|json]\n"
               "       %1 --report --today|--month|--last-month [--by day|month]\n"
               "              [--format text|csv|json]\n"
               "       %1 --status [--json | --format text|json|waybar|i3bar] [--check]\n"
               "       %1 --status --follow [--format text|json|waybar|i3bar] [--once]\n"
               "       %1 --show\n"
               "       %1 --help | --version\n"
               "\n"
               "Counts the time this machine is connected to the Internet over a dial-up or\n"
               "metered line, in three counters (session, day, month), from an icon in the\n"
               "notification area.\n"
               "\n"
               "  /C          count every moment as connected (no port or host name check)\n"
               "  /DEBUG      show the S button, which opens the connection diagnostics\n"
               "  -h, --help  print this help and exit\n"
               "  --version   print the version and exit\n"
               "  --report    print connected time and connections per day or month, from\n"
               "              every kept month and the current counters and limits; --today,\n"
               "              --month (since the billing day) and --last-month name a period\n"
               "  --status    print the live counters of the running copy (the saved ones\n"
               "              when none runs); good for a status bar\n"
               "  --format    with --status: text, json, waybar or i3bar (one line of JSON)\n"
               "  --follow    with --status: a line each time the status changes, until\n"
               "              killed; a not-running line while no copy runs (--once: exit then)\n"
               "  --check     with --status: exit 0 below every limit, 1 when an early warning\n"
               "              fired, 2 when a limit is reached, 3 when it cannot tell\n"
               "  --show      bring the running copy's window to the front, or start Orvane\n"
               "              when none runs (the menu entry's start)\n"
               "\n"
               "Settings, running totals and the black box of connections live in\n"
               "$ORVANE_HOME when set, else in ~/.local/share/Orvane.\n"
               "See orvane(1) for the files and the environment.\n")
        .arg(program);
}

// `--name` or `--name=value`, without the dashes and the value.
QString LongOptionName(const QString& argument)
{
    // mid(2) drops exactly two dashes and section keeps what comes before any '=', so
    // "--colour=red" gives "colour".
    return argument.mid(2).section(QLatin1Char('='), 0, 0);
}

// Only reached for arguments that start with "--"; a value given as a separate argument, such as
// the "xcb" in "-platform xcb", has no dashes and is skipped before this is asked.
bool IsQtOption(const QString& argument)
{
    // Any number of leading dashes is stripped, so "-style", "--style" and "---style" all match
    // "style".
    QString name = argument;
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    // Only the part before '=' is compared, so "--style=Fusion" is taken as a Qt option.
    return QtOptions.contains(name.section(QLatin1Char('='), 0, 0));
}

} // namespace

QString Version()
{
    // ORVANE_VERSION has to be a string literal at compile time for QStringLiteral to accept it.
    return QStringLiteral(ORVANE_VERSION);
}

QString VersionLine()
{
    return QStringLiteral("Orvane ") + Version();
}

EarlyCommand ReadEarlyCommand(const QStringList& arguments, const QString& program)
{
    // Help and version are looked for first, anywhere in the list, so "--report --help" prints the
    // help text.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {CommandAction::Print, Usage(program), 0, {}};
        if (argument == QLatin1String("--version"))
            return {CommandAction::Print, VersionLine() + QLatin1Char('\n'), 0, {}};
    }
    // The first --report or --status decides the command; nothing after it is checked here, and an
    // unknown option before it is not reported either, because this pass returns before the next
    // one runs.
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument == QLatin1String("--report") || argument == QLatin1String("--status")) {
            const CommandAction action =
                argument == QLatin1String("--report") ? CommandAction::Report : CommandAction::Status;
            // mid gives an empty list when the command is the last argument.
            return {action, QString(), 0, arguments.mid(index + 1)};
        }
    }
    // This last pass only rejects: the first remaining long option that is not recognised fails
    // the whole command line.
    for (const QString& argument : arguments) {
        // A lone "--" and the program's own /switches are not options of this kind. `--show`
        // reaches the program when no copy ran to show its window: it then simply starts.
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--") ||
            argument == QLatin1String("--show") || IsQtOption(argument))
            continue;
        // The message names the option without its value, so "--colour=red" is reported as
        // '--colour'.
        return {CommandAction::Fail,
                QCoreApplication::translate(
                    "CommandLine", "%1: unknown option '--%2'\nTry '%1 --help' for more information.\n")
                    .arg(program, LongOptionName(argument)),
                UsageError,
                {}};
    }
    // Nothing matched, so the default EarlyCommand is returned: Run, with exit code 0.
    return {};
}

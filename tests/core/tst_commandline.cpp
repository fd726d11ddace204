// SPDX-License-Identifier: MIT
// The long options answered before the program starts: what is printed where, and with
// which exit status; everything else must reach the program and Qt untouched.

#include "core/commandline.h"

#include <QTest>

// Table-driven checks of ReadEarlyCommand, each given a list of arguments and the program name
// "orvane". earlyCommand checks the action, the exit status and a piece of the printed text.
// commandTakesWhatFollows checks which arguments `--report` and `--status` pass on. Each _data
// slot adds columns in the same order that its test fetches them.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void earlyCommand_data();
    void earlyCommand();
    void commandTakesWhatFollows_data();
    void commandTakesWhatFollows();
};

void TestCommandLine::earlyCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("exitCode");
    // A piece of the text printed, empty when nothing is.
    QTest::addColumn<QString>("says");

    // Actions go into int columns, so each row and each QFETCH uses one type; the test casts
    // command.action to int before comparing.
    const int run = int(CommandAction::Run);
    const int print = int(CommandAction::Print);
    const int fail = int(CommandAction::Fail);
    QTest::newRow("nothing") << QStringList{} << run << 0 << QString();
    // Own switches match in any case: "/debug" runs like "/DEBUG". The row "unknown after a
    // switch" shows that "--debug" with dashes is still an unknown option.
    QTest::newRow("own switches") << QStringList{"/C", "/debug"} << run << 0 << QString();
    QTest::newRow("help") << QStringList{"--help"} << print << 0 << "Usage: orvane [/C] [/DEBUG]";
    QTest::newRow("short help") << QStringList{"-h"} << print << 0 << "--version";
    QTest::newRow("help after a switch") << QStringList{"/C", "--help"} << print << 0 << "/DEBUG";
    QTest::newRow("version") << QStringList{"--version"} << print << 0 << "Orvane 2.02\n";
    // `--help` is found wherever it stands, so a bad option before it still gives Print with
    // status 0 rather than Fail.
    QTest::newRow("help wins over a bad option") << QStringList{"--bogus", "--help"} << print << 0 << "Usage:";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << fail << 2 << "orvane: unknown option '--bogus'";
    // The error names only the part before '=', so "--from=2026-01-01" is reported as '--from'.
    QTest::newRow("unknown option with a value") << QStringList{"--from=2026-01-01"} << fail << 2
                                                 << "unknown option '--from'";
    QTest::newRow("unknown after a switch") << QStringList{"/C", "--debug"} << fail << 2 << "orvane --help";
    // Options that Qt reads, with one dash or two, with a value in the next argument or after '=',
    // give Run with no text.
    QTest::newRow("Qt option, two dashes") << QStringList{"--platform", "offscreen"} << run << 0 << QString();
    QTest::newRow("Qt option with a value") << QStringList{"--style=Fusion"} << run << 0 << QString();
    QTest::newRow("Qt option, one dash") << QStringList{"-display", ":1"} << run << 0 << QString();
    QTest::newRow("a lone double dash") << QStringList{"--"} << run << 0 << QString();
}

void TestCommandLine::earlyCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(int, exitCode);
    QFETCH(QString, says);

    const EarlyCommand command = ReadEarlyCommand(arguments, QStringLiteral("orvane"));
    QCOMPARE(int(command.action), action);
    QCOMPARE(command.exitCode, exitCode);
    // An empty fragment means nothing may be printed at all; otherwise the whole text is shown
    // when the fragment is missing.
    if (says.isEmpty())
        QVERIFY(command.text.isEmpty());
    else
        QVERIFY2(command.text.contains(says), qPrintable(command.text));
}

void TestCommandLine::commandTakesWhatFollows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("handed");

    const int report = int(CommandAction::Report);
    const int status = int(CommandAction::Status);
    QTest::newRow("report") << QStringList{"--report"} << report << QStringList{};
    QTest::newRow("report's own options") << QStringList{"--report", "--by", "month", "--format=csv"} << report
                                          << QStringList{"--by", "month", "--format=csv"};
    QTest::newRow("status as json") << QStringList{"--status", "--json"} << status << QStringList{"--json"};
    // Only what follows `--status` is handed on, so "/C" before it is dropped and "--bogus" after
    // it does not fail.
    QTest::newRow("only what follows") << QStringList{"/C", "--status", "--bogus"} << status
                                       << QStringList{"--bogus"};
}

// `--report` and `--status` own the options after them, which are not the program's.
void TestCommandLine::commandTakesWhatFollows()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, handed);

    const EarlyCommand command = ReadEarlyCommand(arguments, QStringLiteral("orvane"));
    QCOMPARE(int(command.action), action);
    QCOMPARE(command.arguments, handed);
}

// No application object is created, because ReadEarlyCommand takes its arguments and program name
// directly.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"

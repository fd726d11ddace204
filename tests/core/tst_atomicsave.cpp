// SPDX-License-Identifier: MIT
// A save killed at any moment leaves ORV.DAT holding one whole record: the one before
// the save or the one it was writing. A child process (this executable, re-run with
// --save-loop) saves two different records in turn, with the real platform and a real
// folder, and is killed with SIGKILL at varied moments.

#include "core/record.h"
#include "core/state.h"
#include "support/records.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const SaveLoopArgument = "--save-loop";

// Longer and different throughout, so that a torn or mixed write cannot pass for
// either record.
StateRecord LongRecord()
{
    StateRecord r = SetUpRecord();
    r.BlackBox = QStringLiteral("OFF");
    r.MonthTime = 123456;
    r.DayTime = 4321;
    r.Reserved1 = QString(4000, QLatin1Char('R'));
    r.Reserved2 = QString(3000, QLatin1Char('S'));
    return r;
}

[[noreturn]] void SaveLoop(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    State = SetUpRecord();
    SaveState();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        State = LongRecord();
        SaveState();
        State = SetUpRecord();
        SaveState();
    }
}

} // namespace

class TstAtomicSave : public QObject {
    Q_OBJECT

private slots:
    void killedSaveLeavesOneWholeRecord();
};

void TstAtomicSave::killedSaveLeavesOneWholeRecord()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVANE_HOME"), home.path());
    const QString record = home.filePath(QStringLiteral("ORV.DAT"));
    const QByteArray shortBytes = WriteRecord(SetUpRecord());
    const QByteArray longBytes = WriteRecord(LongRecord());
    QRandomGenerator random(20260315);
    int shortSeen = 0;
    int longSeen = 0;

    for (int round = 0; round < 200; ++round) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SaveLoopArgument)});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForReadyRead(30000), "the child never finished its first save");
        ::usleep(random.bounded(15000u));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QByteArray bytes = FileBytes(record);
        const QString found = bytes.isNull() ? QStringLiteral("no readable file")
                                             : QStringLiteral("%1 bytes").arg(bytes.size());
        QVERIFY2(bytes == shortBytes || bytes == longBytes,
                 qPrintable(QStringLiteral("round %1: %2, neither record").arg(round).arg(found)));
        ++(bytes == shortBytes ? shortSeen : longSeen);
    }
    // Kills landed on both halves of the loop, so both orders of replacement were cut.
    QVERIFY(shortSeen > 0);
    QVERIFY(longSeen > 0);
    qInfo("record left: short %d times, long %d times; files in the folder: %s", shortSeen, longSeen,
          qPrintable(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' '))));
}

int main(int argc, char** argv)
{
    if (argc >= 2 && qstrcmp(argv[1], SaveLoopArgument) == 0)
        SaveLoop(argc, argv);
    QCoreApplication app(argc, argv);
    TstAtomicSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomicsave.moc"

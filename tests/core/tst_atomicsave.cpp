// A save killed at any moment leaves ORV.DAT holding one whole record: the one before
// the save or the one it was writing. A child process (this executable, re-run with
// --save-loop) saves two different records in turn, with the real platform and a real
// folder, and is killed with SIGKILL at varied moments.

#include "core/record.h"
#include "core/state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const SaveLoopArgument = "--save-loop";

StateRecord ShortRecord()
{
    StateRecord r;
    r.BlackBox = QStringLiteral("ON");
    r.EraseMonthly = QStringLiteral("ON");
    r.MonthNumber = 3;
    r.DayDate = QStringLiteral("03-15-2026");
    r.MonthTime = 7200;
    r.ComPort = QStringLiteral("COM1");
    r.SessionLimit = r.DayLimit = r.MonthLimit = -1;
    r.TipTimer = 1;
    return r;
}

// Longer and different throughout, so that a torn or mixed write cannot pass for
// either record.
StateRecord LongRecord()
{
    StateRecord r = ShortRecord();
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
    State = ShortRecord();
    SaveState();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        State = LongRecord();
        SaveState();
        State = ShortRecord();
        SaveState();
    }
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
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
    const QByteArray shortBytes = WriteRecord(ShortRecord());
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
        QVERIFY2(
            bytes == shortBytes || bytes == longBytes,
            qPrintable(QStringLiteral("round %1: %2 bytes, neither record").arg(round).arg(bytes.size())));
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

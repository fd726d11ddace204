// The single-copy lock, between real processes: each helper is one copy of the program.

#include "helper_process.h"
#include "platform/platform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

class tst_platform_single_copy : public QObject {
    Q_OBJECT

private slots:
    void init();
    void secondCopySeesFirst();
    void staleLockIsTakenOver();
    void missingRuntimeFolderFallsBackToTemp();

private:
    // A copy of the program whose first answer is already read.
    std::unique_ptr<HelperProcess> StartCopy(const QByteArray& expected);
    QString LockFile(const QString& folder) const
    {
        return folder + QStringLiteral("/orvane-") + QString::number(::getuid()) + QStringLiteral(".lock");
    }

    std::unique_ptr<QTemporaryDir> runtime;
    QProcessEnvironment environment;
};

void tst_platform_single_copy::init()
{
    runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime->isValid());
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
}

std::unique_ptr<HelperProcess> tst_platform_single_copy::StartCopy(const QByteArray& expected)
{
    auto copy = std::make_unique<HelperProcess>(environment);
    if (!copy->Start(QStringLiteral("single-copy")))
        return nullptr;
    const QByteArray answer = copy->ReadLine();
    if (answer != expected) {
        qWarning() << "copy answered" << answer << "instead of" << expected;
        return nullptr;
    }
    return copy;
}

void tst_platform_single_copy::secondCopySeesFirst()
{
    auto first = StartCopy("0");
    QVERIFY(first);
    QVERIFY(QFile::exists(LockFile(runtime->path())));
    auto second = StartCopy("1");
    QVERIFY(second);

    first->Send("again");
    QCOMPARE(first->ReadLine(), QByteArray("0"));
    QVERIFY(first->Finish());
    QVERIFY2(!QFile::exists(LockFile(runtime->path())), "a copy that ends normally removes its lock");

    // The answer is decided once: the second copy already told its user to go away.
    second->Send("again");
    QCOMPARE(second->ReadLine(), QByteArray("1"));
    QVERIFY(second->Finish());

    QVERIFY(StartCopy("0"));
}

void tst_platform_single_copy::staleLockIsTakenOver()
{
    auto crashed = StartCopy("0");
    QVERIFY(crashed);
    QVERIFY(crashed->Crash());
    QVERIFY(QFile::exists(LockFile(runtime->path())));

    auto next = StartCopy("0");
    QVERIFY(next);
    QVERIFY(StartCopy("1")); // the lock taken over is really held
}

void tst_platform_single_copy::missingRuntimeFolderFallsBackToTemp()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->filePath(QStringLiteral("gone")));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());

    auto copy = StartCopy("0");
    QVERIFY(copy);
    QVERIFY(QFile::exists(LockFile(temp.path())));
    QVERIFY(StartCopy("1"));
}

QTEST_GUILESS_MAIN(tst_platform_single_copy)
#include "tst_platform_single_copy.moc"

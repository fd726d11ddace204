// The data folder's rule: ORVANE_HOME, else the executable's folder when it can be
// written, else the per-user folder.

#include "helper_process.h"
#include "platform/platform.h"
#include "platform/posix/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum Chosen { HomeFolder, ExeFolder, PerUserFolder };

} // namespace

Q_DECLARE_METATYPE(Chosen)

class tst_platform_folder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void choose_data();
    void choose();
    void decidedFromEnvironment_data();
    void decidedFromEnvironment();

private:
    QString Path(const QString& name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
};

void tst_platform_folder::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // A file: nothing can ever be made below it, whoever runs the test.
    QFile blocker(Path(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("exe"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(Path(QStringLiteral("xdg"))));
}

void tst_platform_folder::choose_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("exe");
    QTest::addColumn<Chosen>("chosen");

    QTest::newRow("home, made when missing")
        << QStringLiteral("home/orvane") << QStringLiteral("exe") << HomeFolder;
    QTest::newRow("home that cannot be made")
        << QStringLiteral("file/home") << QStringLiteral("exe") << ExeFolder;
    QTest::newRow("no home, exe folder writable") << QString() << QStringLiteral("exe") << ExeFolder;
    QTest::newRow("no home, exe folder unwritable")
        << QString() << QStringLiteral("file/exe") << PerUserFolder;
    QTest::newRow("nothing usable") << QStringLiteral("file/home") << QStringLiteral("file/exe")
                                    << PerUserFolder;
}

void tst_platform_folder::choose()
{
    QFETCH(QString, home);
    QFETCH(QString, exe);
    QFETCH(Chosen, chosen);

    const QString homePath = home.isEmpty() ? QString() : Path(home);
    const QString folder = platform::posix::ChooseProgramFolder(homePath, Path(exe));

    const QString expected = chosen == HomeFolder ? homePath
                             : chosen == ExeFolder
                                 ? Path(exe)
                                 : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCOMPARE(folder, QDir::cleanPath(expected));
    QVERIFY(QFileInfo(folder).isDir());
    if (chosen == PerUserFolder)
        QVERIFY(folder.startsWith(Path(QStringLiteral("xdg"))));
    // The write test leaves nothing behind.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void tst_platform_folder::decidedFromEnvironment_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("homeChosen");

    QTest::newRow("ORVANE_HOME") << QStringLiteral("data") << true;
    QTest::newRow("ORVANE_HOME unusable") << QStringLiteral("file/data") << false;
}

void tst_platform_folder::decidedFromEnvironment()
{
    QFETCH(QString, home);
    QFETCH(bool, homeChosen);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVANE_HOME"), Path(home));
    HelperProcess helper(environment);
    QVERIFY(helper.Start(QStringLiteral("program-folder")));
    const QString folder = QString::fromLocal8Bit(helper.ReadLine());
    QVERIFY(helper.Finish());

    const QString exeFolder = QFileInfo(QStringLiteral(ORVANE_PLATFORM_HELPER)).absolutePath();
    if (homeChosen)
        QCOMPARE(folder, Path(home));
    else if (QFileInfo(exeFolder).isWritable())
        QCOMPARE(folder, exeFolder);
    else // a build tree that belongs to someone else
        QVERIFY(folder.startsWith(Path(QStringLiteral("xdg"))));
}

QTEST_GUILESS_MAIN(tst_platform_folder)
#include "tst_platform_folder.moc"

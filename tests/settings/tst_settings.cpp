// SPDX-License-Identifier: MIT
// Orvane.conf read and written, a damaged one included, and the autostart entry that is
// the start-at-login setting: what it reads as, and what ticking and unticking leave.

#include "platform/fake/fake.h"
#include "settings/autostart.h"
#include "settings/settings.h"
#include "settings/xdgfolders.h"
#include "support/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Returns what follows "key=" on the first line that starts with it, in any group, since groups
// are not tracked; the '=' keeps "Detection" from matching a longer key. For example,
// "[Options]\nBillingDay=12\n" with "BillingDay" gives "12".
QByteArray Line(const QByteArray& text, const QByteArray& key)
{
    // Lines are split on '\n' only, so a value keeps any trailing space or '\r' and is compared as
    // written.
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    // A null array when no line matches, so a missing key never equals "true" or a written number.
    return {};
}

} // namespace

// Qt Test calls init before, and cleanup after, every row of every test function, so each row
// starts from default settings and a reset fake platform.
class TstSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void badValuesFallBack_data();
    void badValuesFallBack();
    void writtenThenRead_data();
    void writtenThenRead();
    void connectionSettingsRead_data();
    void connectionSettingsRead();
    void connectionSettingsWrittenThenRead();
    void dataSettingsRead_data();
    void dataSettingsRead();
    void dataSettingsWrittenOnlyWhenSet();
    void atLimitRead_data();
    void atLimitRead();
    void atLimitWrittenOnlyWhenDisconnect();
    void savedWhateverWasThere_data();
    void savedWhateverWasThere();
    void savingFails_data();
    void savingFails();
    void notSettingsAtAll_data();
    void notSettingsAtAll();

    void startsAtLogin_data();
    void startsAtLogin();
    void tickedAndUnticked_data();
    void tickedAndUnticked();
    void entryStartsThisProgram_data();
    void entryStartsThisProgram();
};

void TstSettings::init()
{
    // Both resets run before every row, so a row never sees a port device or an Options value left
    // by the one before.
    fake::Reset();
    ResetSettingsGlobals();
}

void TstSettings::cleanup()
{
    // Resetting again after the row keeps the globals at their defaults between test functions as
    // well.
    ResetSettingsGlobals();
}

// In the shares column, an empty string means no early warnings were read, so the key fell back.
void TstSettings::badValuesFallBack_data()
{
    // The rows show that a bad share rejects the whole EarlyWarningPercent key: a duplicate, six
    // shares, an empty share, 100, a sign, a fraction or a number too large all give no shares.
    // Meanwhile 1 and 99 are kept and a quoted list is sorted.
    QTest::addColumn<QByteArray>("file"); // null: no Orvane.conf
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<QString>("shares"); // the early warnings read, as Options writes them

    QTest::newRow("no file") << QByteArray() << true << "";
    QTest::newRow("empty file") << QByteArray("") << true << "";
    QTest::newRow("binary garbage") << QByteArray("\x00\xff[[\x01=\n\x7f\xfe", 10) << true << "";
    QTest::newRow("both read") << QByteArray("[Options]\nNotifications=false\nEarlyWarningPercent=75\n")
                               << false << "75";
    // Keys in the file's general part, before any group header, are not read as Options.
    QTest::newRow("keys outside [Options]")
        << QByteArray("Notifications=false\nEarlyWarningPercent=75\n") << true << "";
    QTest::newRow("words for numbers")
        << QByteArray("[Options]\nNotifications=maybe\nEarlyWarningPercent=ninety\n") << true << "";
    // "true, false" is not taken as a switch, so Notifications keeps its default, while the same
    // comma form is read as a list of shares.
    QTest::newRow("a list is no switch, but shares")
        << QByteArray("[Options]\nNotifications=true, false\nEarlyWarningPercent=80, 90\n") << true
        << "80, 90";
    QTest::newRow("shares quoted, out of order")
        << QByteArray("[Options]\nEarlyWarningPercent=\"90,50 , 80\"\n") << true << "50, 80, 90";
    QTest::newRow("a share twice") << QByteArray("[Options]\nEarlyWarningPercent=80, 80\n") << true << "";
    QTest::newRow("more shares than kept")
        << QByteArray("[Options]\nEarlyWarningPercent=10,20,30,40,50,60\n") << true << "";
    QTest::newRow("an empty share") << QByteArray("[Options]\nEarlyWarningPercent=\"50,,90\"\n") << true
                                    << "";
    // The two keys fall back independently: Notifications=2 is dropped, while
    // EarlyWarningPercent=60 still reads.
    QTest::newRow("a bad one leaves the other")
        << QByteArray("[Options]\nNotifications=2\nEarlyWarningPercent=60\n") << true << "60";
    QTest::newRow("lowest share") << QByteArray("[Options]\nEarlyWarningPercent=1\n") << true << "1";
    QTest::newRow("highest share") << QByteArray("[Options]\nEarlyWarningPercent=99\n") << true << "99";
    QTest::newRow("the whole limit") << QByteArray("[Options]\nEarlyWarningPercent=100\n") << true << "";
    QTest::newRow("negative") << QByteArray("[Options]\nEarlyWarningPercent=-90\n") << true << "";
    QTest::newRow("fraction") << QByteArray("[Options]\nEarlyWarningPercent=90.5\n") << true << "";
    QTest::newRow("huge") << QByteArray("[Options]\nEarlyWarningPercent=99999999999999999999\n") << true
                          << "";
    // FALSE in capitals reads as false, and a share of 0 reads as none, which is the value
    // writtenThenRead expects on disk for no shares.
    QTest::newRow("off") << QByteArray("[Options]\nNotifications=FALSE\nEarlyWarningPercent=0\n") << false
                         << "";
}

// Whatever was set before, a read leaves each setting at the file's value or its default.
void TstSettings::badValuesFallBack()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, notifications);
    QFETCH(QString, shares);
    if (!file.isNull())
        PutProgramFile(QStringLiteral("Orvane.conf"), file);
    // Options starts opposite to the expected switch and with a share of 77 that no row expects. A
    // load that left either setting untouched then fails the comparisons instead of matching by
    // chance.
    Options = {.notifications = !notifications, .earlyWarnings = {77}};

    LoadSettings();
    QCOMPARE(Options.notifications, notifications);
    QCOMPARE(EarlyWarningsText(Options.earlyWarnings), shares);
}

void TstSettings::writtenThenRead_data()
{
    QTest::addColumn<bool>("notifications");
    QTest::addColumn<QList<int>>("shares");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("projection");
    // No shares are written as "0", not as an empty value.
    QTest::newRow("defaults") << true << QList<int>{} << QByteArray("0") << false;
    QTest::newRow("quiet, early at 90%") << false << QList<int>{90} << QByteArray("90") << false;
    QTest::newRow("lowest share") << true << QList<int>{1} << QByteArray("1") << false;
    QTest::newRow("highest share") << false << QList<int>{99} << QByteArray("99") << false;
    // Several shares go to disk quoted and joined by ", ", and only this row asks for the
    // projection notice, so only here does the key appear.
    QTest::newRow("several shares, pace told")
        << true << QList<int>{50, 80, 90} << QByteArray("\"50, 80, 90\"") << true;
}

// One share is written as the single number it always was, so an older copy still reads it.
void TstSettings::writtenThenRead()
{
    QFETCH(bool, notifications);
    QFETCH(QList<int>, shares);
    QFETCH(QByteArray, written);
    QFETCH(bool, projection);
    // Fields not named keep their defaults, so the final comparison also checks that the untouched
    // settings survive the round trip.
    const Settings chosen{
        .notifications = notifications, .earlyWarnings = shares, .projectionNotice = projection};
    Options = chosen;
    QVERIFY(SaveSettings());
    const QByteArray text = ProgramFileBytes(QStringLiteral("Orvane.conf"));
    // The file must begin with the [Options] header, with no general section written ahead of it.
    QVERIFY(text.startsWith("[Options]"));
    QCOMPARE(Line(text, "EarlyWarningPercent"), written);
    // Written only when asked for, as every setting the user never chose.
    QCOMPARE(text.contains("ProjectionNotice"), projection);

    // Clearing the globals before loading makes the final comparison prove the values came from
    // the file rather than staying in memory.
    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options, chosen);
}

// The "no keys" row gives the defaults: serial port detection, no interface, billing day 1 and
// /dev/ttyS0 for COM1.
void TstSettings::connectionSettingsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("detection");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<int>("billingDay");
    QTest::addColumn<QString>("com1");

    const auto serial = int(Detection::SerialPort);
    const QString ttyS0 = QStringLiteral("/dev/ttyS0");
    QTest::newRow("no keys") << QByteArray("[Options]\n") << serial << QString() << 1 << ttyS0;
    QTest::newRow("all read")
        << QByteArray("[Options]\nDetection=Interface\nInterface=wwan0\nBillingDay=28\n"
                      "[Ports]\nCOM1=/dev/ttyUSB0\n")
        << int(Detection::Interface) << QStringLiteral("wwan0") << 28 << QStringLiteral("/dev/ttyUSB0");
    // The detection word is read in lower case, which is also how it is written (see
    // connectionSettingsWrittenThenRead).
    QTest::newRow("metered") << QByteArray("[Options]\nDetection=metered\n") << int(Detection::Metered)
                             << QString() << 1 << ttyS0;
    // An unknown detection choice falls back to the serial port, while the interface in the same
    // group is still read.
    QTest::newRow("unknown choice") << QByteArray("[Options]\nDetection=wifi\nInterface=ppp0\n") << serial
                                    << QStringLiteral("ppp0") << 1 << ttyS0;
    QTest::newRow("interface names the kernel refuses")
        << QByteArray("[Options]\nInterface=../../etc\n") << serial << QString() << 1 << ttyS0;
    // This name has 16 characters; a Linux interface name holds at most 15, and the 15-character
    // name written in connectionSettingsWrittenThenRead is kept.
    QTest::newRow("interface name too long")
        << QByteArray("[Options]\nInterface=abcdefghijklmnop\n") << serial << QString() << 1 << ttyS0;
    // Day 28 is read in the "all read" row, while 29 falls back to 1.
    QTest::newRow("day 29 would skip February") << QByteArray("[Options]\nBillingDay=29\n") << serial
                                                << QString() << 1 << ttyS0;
    QTest::newRow("day 0") << QByteArray("[Options]\nBillingDay=0\n") << serial << QString() << 1 << ttyS0;
    // A device path that is not absolute falls back, so COM1 reaches the platform as /dev/ttyS0.
    QTest::newRow("relative device") << QByteArray("[Ports]\nCOM1=ttyUSB0\n") << serial << QString() << 1
                                     << ttyS0;
}

// Each bad value falls back alone, and the ports' devices reach the platform as they are read.
void TstSettings::connectionSettingsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(int, detection);
    QFETCH(QString, interfaceName);
    QFETCH(int, billingDay);
    QFETCH(QString, com1);
    PutProgramFile(QStringLiteral("Orvane.conf"), file);
    // A stale device on port 1 beforehand shows that loading sets the platform's port even when
    // the file names none and the default applies.
    platform::SetPortDevice(1, QStringLiteral("/dev/left-over"));

    LoadSettings();
    QCOMPARE(int(Options.detection), detection);
    QCOMPARE(Options.interfaceName, interfaceName);
    QCOMPARE(Options.billingDay, billingDay);
    QCOMPARE(platform::PortDevice(1).device, com1);
}

void TstSettings::connectionSettingsWrittenThenRead()
{
    // Each value differs from its default, so none of them could pass the final comparison without
    // being written and read.
    Options.detection = Detection::Metered;
    Options.interfaceName = QStringLiteral("enx00e04c680001");
    Options.billingDay = 15;
    // The list index is the port number minus one: index 1 is COM2, and index 3 is port 4, which
    // is checked after reloading. An empty string leaves a port at its default.
    Options.portDevices = {QString(), QStringLiteral("/dev/ttyACM0"), QString(), QStringLiteral("/dev/rfcomm0")};
    const Settings written = Options;
    QVERIFY(SaveSettings());
    const QByteArray text = ProgramFileBytes(QStringLiteral("Orvane.conf"));
    QCOMPARE(Line(text, "Detection"), QByteArray("metered"));
    QVERIFY(!text.contains("COM1=")); // a port left to its default is not written

    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options, written);
    // After loading, the fourth entry has also reached the platform's port 4.
    QCOMPARE(platform::PortDevice(4).device, QStringLiteral("/dev/rfcomm0"));
}

void TstSettings::dataSettingsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("count");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<QList<qint64>>("limits");
    // The limits are ordered session, day and month, matching SessionLimit, DayLimit and
    // MonthLimit; NoDataLimit means none.
    const QList<qint64> none{NoDataLimit, NoDataLimit, NoDataLimit};
    QTest::newRow("no keys: off, no limits") << QByteArray("[Options]\n") << false << QString() << none;
    // SessionLimit=0 stays 0, a limit of nothing, which is distinct from NoDataLimit.
    QTest::newRow("all read") << QByteArray("[Data]\nCount=true\nInterface=wwan0\nSessionLimit=0\n"
                                            "DayLimit=500000000\nMonthLimit=20000000000\n")
                              << true << "wwan0" << QList<qint64>{0, 500'000'000, 20'000'000'000};
    // An empty value, or one of a single space, means no limit, and "TRUE" in capitals counts as
    // true.
    QTest::newRow("empty limits are none")
        << QByteArray("[Data]\nCount=TRUE\nDayLimit=\nMonthLimit= \n") << true << QString() << none;
    // Each value here falls back alone: "yes" is no switch, "a/b" has a slash, -1 is negative, "5
    // GB" carries a unit, and twenty nines exceed qint64.
    QTest::newRow("bad values fall back")
        << QByteArray("[Data]\nCount=yes\nInterface=a/b\nSessionLimit=-1\nDayLimit=5 GB\n"
                      "MonthLimit=99999999999999999999\n")
        << false << QString() << none;
}

void TstSettings::dataSettingsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, count);
    QFETCH(QString, interfaceName);
    QFETCH(QList<qint64>, limits);
    PutProgramFile(QStringLiteral("Orvane.conf"), file);
    LoadSettings();
    QCOMPARE(Options.data.count, count);
    QCOMPARE(Options.data.interfaceName, interfaceName);
    // The limits are copied into a QList so they can be compared with the column whatever
    // container holds them.
    QCOMPARE(QList<qint64>(Options.data.limits.begin(), Options.data.limits.end()), limits);
    // A command that only looks reads the same.
    QCOMPARE(ReadDataSettings(SettingsFile()), Options.data);
}

// A user who never counts data keeps an Orvane.conf without a [Data] group.
void TstSettings::dataSettingsWrittenOnlyWhenSet()
{
    // Straight after init the data settings are at their defaults, and then no [Data] group is
    // written at all.
    QVERIFY(SaveSettings());
    QVERIFY(!ProgramFileBytes(QStringLiteral("Orvane.conf")).contains("[Data]"));

    // The fields are count, interface and the limits. No session limit means no SessionLimit key,
    // and the month's 10 GB is written as plain digits.
    Options.data = {true, QStringLiteral("ppp0"), {NoDataLimit, 0, 10'000'000'000}};
    const Settings written = Options;
    QVERIFY(SaveSettings());
    const QByteArray text = ProgramFileBytes(QStringLiteral("Orvane.conf"));
    QCOMPARE(Line(text, "MonthLimit"), QByteArray("10000000000"));
    QVERIFY(!text.contains("SessionLimit"));
    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options, written);

    // Going back to the defaults removes the group again, so a save drops keys and does not only
    // add them.
    Options.data = {};
    QVERIFY(SaveSettings());
    QVERIFY(!ProgramFileBytes(QStringLiteral("Orvane.conf")).contains("[Data]"));
}

void TstSettings::atLimitRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<LimitAction>("action");
    QTest::newRow("no key: warn") << QByteArray("[Options]\nBillingDay=3\n") << LimitAction::Warn;
    QTest::newRow("disconnect") << QByteArray("[Plan]\nAtLimit=disconnect\n") << LimitAction::Disconnect;
    // A leading space and a capital letter still read as disconnect.
    QTest::newRow("any case") << QByteArray("[Plan]\nAtLimit= Disconnect\n") << LimitAction::Disconnect;
    QTest::newRow("warn") << QByteArray("[Plan]\nAtLimit=warn\n") << LimitAction::Warn;
    QTest::newRow("unknown word") << QByteArray("[Plan]\nAtLimit=hangup\n") << LimitAction::Warn;
    // A list of actions, or a key outside [Plan], falls back to warn.
    QTest::newRow("a list") << QByteArray("[Plan]\nAtLimit=disconnect,warn\n") << LimitAction::Warn;
    QTest::newRow("in another group") << QByteArray("[Options]\nAtLimit=disconnect\n") << LimitAction::Warn;
}

void TstSettings::atLimitRead()
{
    QFETCH(QByteArray, file);
    QFETCH(LimitAction, action);
    // The action starts opposite to the expected one, so a load that changed nothing fails.
    Options.atLimit = action == LimitAction::Warn ? LimitAction::Disconnect : LimitAction::Warn;
    PutProgramFile(QStringLiteral("Orvane.conf"), file);
    LoadSettings();
    QCOMPARE(Options.atLimit, action);
}

// A user who never chooses keeps an Orvane.conf without the key, and choosing warn again
// takes it out.
void TstSettings::atLimitWrittenOnlyWhenDisconnect()
{
    QVERIFY(SaveSettings());
    QVERIFY(!ProgramFileBytes(QStringLiteral("Orvane.conf")).contains("AtLimit"));

    Options.atLimit = LimitAction::Disconnect;
    QVERIFY(SaveSettings());
    const QByteArray text = ProgramFileBytes(QStringLiteral("Orvane.conf"));
    // The group and key must appear exactly as given; on failure the whole file is printed.
    QVERIFY2(text.contains("[Plan]\nAtLimit=disconnect\n"), text.constData());
    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options.atLimit, LimitAction::Disconnect);

    Options.atLimit = LimitAction::Warn;
    QVERIFY(SaveSettings());
    QVERIFY(!ProgramFileBytes(QStringLiteral("Orvane.conf")).contains("AtLimit"));
}

void TstSettings::savedWhateverWasThere_data()
{
    QTest::addColumn<QByteArray>("before");   // null: no Orvane.conf
    QTest::addColumn<bool>("lockFolder");     // a folder named Orvane.conf.lock beside it
    QTest::addColumn<QByteArray>("keptLine"); // a line of the old file that stays

    // Every row must save successfully and read back billing day 12 and metered detection.
    QTest::newRow("no file") << QByteArray() << false << QByteArray();
    // QSettings keeps the read error as its status, though it writes the file well.
    static const char damaged[] = "\x00\xff[Options\nDetection=wireless\n[Options]\nBillingDay=31\n";
    // sizeof counts the terminating zero, hence the minus one; passing a length keeps every byte
    // of the array.
    QTest::newRow("damaged file") << QByteArray(damaged, sizeof damaged - 1) << false << QByteArray();
    // The save rewrites this program's keys and keeps the unrelated group's line.
    QTest::newRow("a key of someone else's kept")
        << QByteArray("[Elsewhere]\nKey=1\n") << false << QByteArray("Key=1");
    // QSettings would wait for its lock file for ever.
    QTest::newRow("a folder where the lock file goes")
        << QByteArray("[Options]\nBillingDay=3\n") << true << QByteArray();
}

// Options' OK tells a failure only when the file could not be written: not for a damaged file
// it read, and never after waiting on a lock.
void TstSettings::savedWhateverWasThere()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, lockFolder);
    QFETCH(QByteArray, keptLine);
    if (!before.isNull())
        PutProgramFile(QStringLiteral("Orvane.conf"), before);
    // mkpath puts a directory where the lock file would be created.
    if (lockFolder)
        QVERIFY(QDir().mkpath(ProgramFile(QStringLiteral("Orvane.conf.lock"))));
    // The file is damaged and holds BillingDay=31 in one row, so reading "12" back shows the new
    // value replaced it.
    Options.billingDay = 12;
    Options.detection = Detection::Metered;
    const Settings written = Options;

    QVERIFY(SaveSettings());
    const QByteArray text = ProgramFileBytes(QStringLiteral("Orvane.conf"));
    QCOMPARE(Line(text, "BillingDay"), QByteArray("12"));
    // An empty keptLine skips the check for rows that keep nothing.
    QVERIFY(keptLine.isEmpty() || text.contains(keptLine));
    ResetSettingsGlobals();
    LoadSettings();
    QCOMPARE(Options, written);
}

void TstSettings::savingFails_data()
{
    QTest::addColumn<QString>("what"); // what stands where Orvane.conf goes
    QTest::newRow("a folder") << QStringLiteral("folder");
    QTest::newRow("a link to a device") << QStringLiteral("device");
}

// A real failure to write is still told, and what stands there is left as it is.
void TstSettings::savingFails()
{
    QFETCH(QString, what);
    const QString path = ProgramFile(QStringLiteral("Orvane.conf"));
    if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));

    // SaveSettings must report false here, unlike the damaged and locked cases.
    QVERIFY(!SaveSettings());
    // After the failed save the folder is still a folder and the link still a link, so neither was
    // replaced or removed.
    QCOMPARE(QFileInfo(path).isDir(), what == QLatin1String("folder"));
    QCOMPARE(QFileInfo(path).isSymLink(), what == QLatin1String("device"));
}

void TstSettings::notSettingsAtAll_data()
{
    QTest::addColumn<QString>("what"); // what stands where Orvane.conf is
    QTest::newRow("a named pipe") << QStringLiteral("pipe");
    QTest::newRow("far too big") << QStringLiteral("big");
}

// Neither the start nor Options' OK reads what cannot be settings: a pipe would hold the
// program for good, a huge file fill its memory. The start takes the defaults; OK says it
// cannot write, and leaves the thing alone.
void TstSettings::notSettingsAtAll()
{
    QFETCH(QString, what);
    const QString path = ProgramFile(QStringLiteral("Orvane.conf"));
    if (what == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        PutFile(path, "[Options]\nNotifications=false\n" + QByteArray(4 * 1024 * 1024, '#'));
    const QFileInfo before(path);
    // Settings that differ from the defaults make the comparison prove that loading reset them.
    Options = {.notifications = false, .earlyWarnings = {77}};

    LoadSettings();
    QCOMPARE(Options, Settings{});
    QVERIFY(!SaveSettings());
    const QFileInfo after(path);
    // The type and size, checked before and after the failed save, show the thing at the path was
    // not replaced or truncated.
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
}

void TstSettings::startsAtLogin_data()
{
    // A null entry means no file is written, because PutEntry then does nothing.
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<bool>("starts");

    QTest::newRow("no entry") << QByteArray() << QByteArray() << false;
    QTest::newRow("system entry") << QByteArray() << PlainEntry << true;
    QTest::newRow("hidden system entry") << QByteArray() << HiddenEntry << false;
    QTest::newRow("user entry") << PlainEntry << QByteArray() << true;
    // Following the autostart rule, a user entry with the same file name replaces the system one,
    // so its Hidden=true wins.
    QTest::newRow("user entry hides the system's") << HiddenEntry << PlainEntry << false;
    QTest::newRow("user entry over a hidden system one") << PlainEntry << HiddenEntry << true;
    // Only Hidden in the [Desktop Entry] group counts; the same key under a desktop action is
    // ignored.
    QTest::newRow("Hidden in another group") << PlainEntry + "[Desktop Action x]\nHidden=true\n"
                                             << QByteArray() << true;
}

void TstSettings::startsAtLogin()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, system);
    QFETCH(bool, starts);
    // The environment points into a fresh temporary tree for this row, and it is restored when
    // folders goes out of scope.
    XdgFolders folders;
    PutEntry(folders.userEntry(), user);
    PutEntry(folders.systemEntry(), system);
    QCOMPARE(StartsAtLogin(), starts);
}

void TstSettings::tickedAndUnticked_data()
{
    QTest::addColumn<QByteArray>("userBefore");
    QTest::addColumn<bool>("systemEntry");
    QTest::addColumn<bool>("start");
    // "none" means no user file afterwards, "entry" a plain entry, and "hidden" one with
    // Hidden=true.
    QTest::addColumn<QString>("userAfter"); // none, entry or hidden

    QTest::newRow("ticked") << QByteArray() << false << true << "entry";
    QTest::newRow("ticked over a hidden user entry") << HiddenEntry << true << true << "entry";
    // The system file is never touched, so unticking over it can only leave a user entry that
    // hides it.
    QTest::newRow("unticked with a system entry") << QByteArray() << true << false << "hidden";
    QTest::newRow("unticked over the user's entry and the system's")
        << PlainEntry << true << false << "hidden";
    // With no system entry to hide, unticking deletes the user's file and leaves nothing.
    QTest::newRow("unticked: the user's entry goes") << PlainEntry << false << false << "none";
    QTest::newRow("unticked with nothing there") << QByteArray() << false << false << "none";
}

void TstSettings::tickedAndUnticked()
{
    QFETCH(QByteArray, userBefore);
    QFETCH(bool, systemEntry);
    QFETCH(bool, start);
    QFETCH(QString, userAfter);
    XdgFolders folders;
    PutEntry(folders.userEntry(), userBefore);
    if (systemEntry)
        PutEntry(folders.systemEntry(), PlainEntry);

    QVERIFY(SetStartAtLogin(start));
    QCOMPARE(StartsAtLogin(), start);
    const QByteArray after = FileBytes(folders.userEntry());
    // The test takes a null result from FileBytes to mean the file is absent.
    QCOMPARE(after.isNull(), userAfter == QLatin1String("none"));
    if (!after.isNull()) {
        QVERIFY(after.startsWith("[Desktop Entry]\n"));
        QCOMPARE(Line(after, "Type"), QByteArray("Application"));
        QVERIFY(!Line(after, "Exec").isEmpty());
        // A missing Hidden key gives a null value, which does not equal "true", so a plain entry
        // passes as not hidden.
        QCOMPARE(Line(after, "Hidden") == "true", userAfter == QLatin1String("hidden"));
    }
    if (systemEntry)
        QCOMPARE(FileBytes(folders.systemEntry()), PlainEntry);
}

void TstSettings::entryStartsThisProgram_data()
{
    QTest::addColumn<bool>("inPath");
    QTest::newRow("this copy is the orvane in PATH") << true;
    QTest::newRow("a copy of its own") << false;
}

// The bare name only when the desktop would find this very binary by it.
void TstSettings::entryStartsThisProgram()
{
    QFETCH(bool, inPath);
    XdgFolders folders;
    // This folder is all of PATH while folders lives, so it is the only place a bare name is
    // looked up.
    QVERIFY(QDir().mkpath(folders.bin()));
    // The canonical path resolves links, so it can be compared with what PATH's orvane resolves
    // to.
    const QString running = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // One row links orvane in PATH to this very binary, and the other puts a separate script of
    // the same name there.
    if (inPath)
        QVERIFY(QFile::link(running, folders.bin() + "/orvane"));
    else
        PutFile(folders.bin() + "/orvane", "#!/bin/sh\n");
    // Both files get owner read and execute, so each is a runnable orvane in PATH and only the
    // file's identity tells the rows apart.
    QFile(folders.bin() + "/orvane").setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    QVERIFY(SetStartAtLogin(true));
    const QByteArray exec = Line(FileBytes(folders.userEntry()), "Exec");
    // In the second row the entry names the running binary by its canonical path in double quotes,
    // because the bare name would start the script.
    QCOMPARE(exec, inPath ? QByteArray("orvane") : '"' + running.toUtf8() + '"');
}

// QTEST_MAIN creates the application object that applicationFilePath in entryStartsThisProgram
// depends on.
QTEST_MAIN(TstSettings)
#include "tst_settings.moc"

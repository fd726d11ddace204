// SPDX-License-Identifier: MIT
#include "settings/settings.h"

#include "core/record_file.h"
#include "core/statuschange.h"
#include "platform/platform.h"

#include <QChar>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <array>

// Messages below warning are off for this category unless logging rules enable them, so the qCInfo
// notes about bad values are silent by default.
Q_LOGGING_CATEGORY(lcSettings, "orvane.settings", QtWarningMsg)

Settings Options;

namespace {

// QSettings in IniFormat stores a key such as "Options/Notifications" as Notifications under an
// [Options] group.
const QString NotificationsKey = QStringLiteral("Options/Notifications");
const QString EarlyWarningKey = QStringLiteral("Options/EarlyWarningPercent");
const QString DetectionKey = QStringLiteral("Options/Detection");
const QString InterfaceKey = QStringLiteral("Options/Interface");
const QString BillingDayKey = QStringLiteral("Options/BillingDay");
const QString ProjectionNoticeKey = QStringLiteral("Options/ProjectionNotice");
const QString DataCountKey = QStringLiteral("Data/Count");
const QString DataInterfaceKey = QStringLiteral("Data/Interface");
// The order matches the index into DataSettings::limits: session, day, month.
const std::array<QString, 3> DataLimitKeys{
    QStringLiteral("Data/SessionLimit"), QStringLiteral("Data/DayLimit"), QStringLiteral("Data/MonthLimit")};
const QString AtLimitKey = QStringLiteral("Plan/AtLimit");

// Ports are numbered from 1; port 2 gives "Ports/COM2".
QString PortKey(int port)
{
    return QStringLiteral("Ports/COM%1").arg(port);
}

struct DetectionName {
    Detection detection;
    QLatin1String name;
};
// Both the reading and the writing of the detection go through this table, so a name added here is
// accepted both ways.
constexpr std::array DetectionNames{
    DetectionName{Detection::SerialPort, QLatin1String("serial")},
    DetectionName{Detection::Interface, QLatin1String("interface")},
    DetectionName{Detection::Metered, QLatin1String("metered")},
};

// A value is text as read from the file, or typed as this program just wrote it; a list (a
// comma in the value) is no setting of ours.
bool ReadText(const QSettings& file, const QString& key, QString& text)
{
    const QVariant value = file.value(key);
    if (!value.isValid())
        return false;
    // QSettings in IniFormat reads an unquoted value that holds a comma as a string list.
    if (value.typeId() == QMetaType::QStringList) {
        qCInfo(lcSettings) << "Orvane.conf:" << key << "is not a single value; the default is used";
        return false;
    }
    // Trimmed here, so every reader below sees "true " and "true" alike.
    text = value.toString().trimmed();
    return true;
}

bool ReadBool(const QSettings& file, const QString& key, bool fallback)
{
    QString text;
    if (!ReadText(file, key, text))
        return fallback;
    // Compared without case, so "TRUE" and "False" are accepted; "1" or "yes" falls back.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    qCInfo(lcSettings) << "Orvane.conf:" << key << "=" << text << "is not true or false; the default is used";
    return fallback;
}

// One share ("90") is written as a number, as it always was; several as a list.
QList<int> ReadEarlyWarnings(const QSettings& file, const QList<int>& fallback)
{
    const QVariant value = file.value(EarlyWarningKey);
    if (!value.isValid())
        return fallback;
    // A list is joined back with commas, so a value of 50, 90 that QSettings split into two pieces
    // is parsed as "50,90".
    const QString text =
        value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
    if (const std::optional<QList<int>> percents = ParseEarlyWarnings(text))
        return *percents;
    qCInfo(lcSettings) << "Orvane.conf:" << EarlyWarningKey << "=" << text << "is not up to"
                       << EarlyWarningsMost << "shares from 1 to 99; the default is used";
    return fallback;
}

QVariant EarlyWarningsValue(const QList<int>& percents)
{
    // An empty list is written as 0, which ParseEarlyWarnings reads back as no warnings; one share
    // is written as a plain number, for example {90} as 90.
    if (percents.size() <= 1)
        return percents.isEmpty() ? 0 : percents.front();
    return EarlyWarningsText(percents);
}

bool ValidBillingDay(int day)
{
    return day >= BillingDayFirst && day <= BillingDayLast;
}

int ReadNumber(const QSettings& file, const QString& key, int fallback, bool (*valid)(int), const char* rule)
{
    QString text;
    if (!ReadText(file, key, text))
        return fallback;
    bool ok = false;
    const int number = text.toInt(&ok);
    // toInt fails on "" or "12abc"; a number outside the rule, such as 31 for the billing day,
    // also falls back.
    if (ok && valid(number))
        return number;
    qCInfo(lcSettings) << "Orvane.conf:" << key << "=" << text << rule << "; the default is used";
    return fallback;
}

Detection ReadDetection(const QSettings& file, const QString& key, Detection fallback)
{
    QString text;
    if (!ReadText(file, key, text))
        return fallback;
    for (const DetectionName& known : DetectionNames) {
        if (text.compare(known.name, Qt::CaseInsensitive) == 0)
            return known.detection;
    }
    qCInfo(lcSettings) << "Orvane.conf:" << key << "=" << text
                       << "is not serial, interface or metered; the default is used";
    return fallback;
}

QString ReadChecked(const QSettings& file, const QString& key, bool (*valid)(const QString&),
                    const char* rule)
{
    QString text;
    // An empty value means none and is returned without a log note.
    if (!ReadText(file, key, text) || text.isEmpty())
        return {};
    if (valid(text))
        return text;
    qCInfo(lcSettings) << "Orvane.conf:" << key << "=" << text << rule << "; the default is used";
    return {};
}

// Bytes: a whole number from 0 up; absent or empty for none.
qint64 ReadDataLimit(const QSettings& file, const QString& key)
{
    QString text;
    if (!ReadText(file, key, text) || text.isEmpty())
        return NoDataLimit;
    bool ok = false;
    const qint64 bytes = text.toLongLong(&ok);
    // A negative value such as "-1" is rejected with a note.
    if (ok && bytes >= 0)
        return bytes;
    qCInfo(lcSettings) << "Orvane.conf:" << key << "=" << text
                       << "is not a number of bytes; no limit is used";
    return NoDataLimit;
}

DataSettings DataSettingsOf(const QSettings& file)
{
    // Each field starts at its DataSettings default, which is also the fallback when the file's
    // value is missing or bad.
    DataSettings data;
    data.count = ReadBool(file, DataCountKey, data.count);
    data.interfaceName =
        ReadChecked(file, DataInterfaceKey, ValidInterfaceName, "is not a network interface name");
    for (size_t counter = 0; counter < DataLimitKeys.size(); ++counter)
        data.limits[counter] = ReadDataLimit(file, DataLimitKeys[counter]);
    return data;
}

LimitAction ReadLimitAction(const QSettings& file)
{
    QString text;
    // A missing key and "warn" both give Warn, so the file needs the key only for "disconnect".
    if (!ReadText(file, AtLimitKey, text) || text.compare(QLatin1String("warn"), Qt::CaseInsensitive) == 0)
        return LimitAction::Warn;
    if (text.compare(QLatin1String("disconnect"), Qt::CaseInsensitive) == 0)
        return LimitAction::Disconnect;
    qCInfo(lcSettings) << "Orvane.conf:" << AtLimitKey << "=" << text
                       << "is not warn or disconnect; the default is used";
    return LimitAction::Warn;
}

// An empty text is the default, which the file need not hold.
void SetOrRemove(QSettings& file, const QString& key, const QString& text)
{
    if (text.isEmpty())
        file.remove(key);
    else
        file.setValue(key, text);
}

// Only what differs from the default is written: a user who never counts data keeps the
// file as it was.
void WriteDataSettings(QSettings& file, const DataSettings& data)
{
    // When counting is off, the text is empty, so the key is removed instead of written as false.
    SetOrRemove(file, DataCountKey, data.count ? QStringLiteral("true") : QString());
    SetOrRemove(file, DataInterfaceKey, data.interfaceName);
    for (size_t counter = 0; counter < DataLimitKeys.size(); ++counter) {
        const qint64 limit = data.limits[counter];
        // A negative limit removes the key, which reads back as NoDataLimit.
        SetOrRemove(file, DataLimitKeys[counter], limit < 0 ? QString() : QString::number(limit));
    }
}

// Orvane.conf holds a few short lines. Anything but a regular file (a named pipe would
// never end its read) or a file far too big for that is not read: its reading could hold
// the program, or fill its memory.
constexpr qint64 LargestSettingsFile = 64 * 1024;

bool FitForReading(const QFileInfo& info, QString& why)
{
    // A missing file is fit: reading it gives every default.
    if (!info.exists())
        return true;
    if (!info.isFile())
        why = QCoreApplication::translate("Problems", "it is not a regular file");
    else if (info.size() > LargestSettingsFile)
        why = QCoreApplication::translate("Problems", "it is far too big for settings");
    // The caller must pass an empty text, or even a fit file is reported as unfit.
    return why.isEmpty();
}

// The file's bytes at `to`; a missing file gives an empty copy, one that cannot be read none.
bool CopyFile(const QString& from, const QString& to, QString& error)
{
    const QFileInfo info(from);
    QFile source(from);
    QByteArray bytes;
    // Checked before the file is opened, so a named pipe is never opened and cannot hold the
    // program.
    if (!FitForReading(info, error))
        return false;
    if (info.exists()) {
        if (!source.open(QIODevice::ReadOnly)) {
            error = source.errorString();
            return false;
        }
        bytes = source.readAll();
    }
    QFile target(to);
    // No write happens on a failed open, so errorString reports the open error in that case.
    if (target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.flush())
        return true;
    error = target.errorString();
    return false;
}

// False only when the file could not be written: a part that could not be read is no reason.
bool WriteOptions(const QString& path)
{
    QSettings file(path, QSettings::IniFormat);
    // Notifications, early warnings, detection and billing day are always written; the other keys
    // are removed when they hold the default.
    file.setValue(NotificationsKey, Options.notifications);
    file.setValue(EarlyWarningKey, EarlyWarningsValue(Options.earlyWarnings));
    SetOrRemove(file, ProjectionNoticeKey, Options.projectionNotice ? QStringLiteral("true") : QString());
    file.setValue(DetectionKey, DetectionText(Options.detection));
    SetOrRemove(file, InterfaceKey, Options.interfaceName);
    file.setValue(BillingDayKey, Options.billingDay);
    for (int port = 1; port <= SerialPortCount; ++port)
        SetOrRemove(file, PortKey(port), Options.portDevices[static_cast<size_t>(port - 1)]);
    WriteDataSettings(file, Options.data);
    SetOrRemove(file, AtLimitKey,
                Options.atLimit == LimitAction::Disconnect ? QStringLiteral("disconnect") : QString());
    file.sync();
    // Only AccessError counts as a failure, so a format error kept from reading does not fail a
    // good write.
    return file.status() != QSettings::AccessError;
}

} // namespace

QString DetectionText(Detection detection)
{
    for (const DetectionName& known : DetectionNames) {
        if (known.detection == detection)
            return known.name;
    }
    // Only reached if a detection is missing from the table; it then gives the first name,
    // "serial".
    return DetectionNames.front().name;
}

// The kernel's rule: at most 15 bytes, no slash, no white space, not "." or "..".
bool ValidInterfaceName(const QString& name)
{
    const QByteArray bytes = name.toUtf8();
    // The limit is 15 bytes of UTF-8, not 15 characters, so 8 two-byte letters (16 bytes) are
    // refused. A colon is refused as well.
    if (bytes.isEmpty() || bytes.size() > 15 || bytes == "." || bytes == "..")
        return false;
    return std::none_of(bytes.begin(), bytes.end(),
                        [](char c) { return c == '/' || c == ':' || QChar::isSpace(uchar(c)); });
}

bool ValidPortDevice(const QString& device)
{
    // A full path on one line: a newline in the value could not stay on a single line of the file.
    return device.startsWith(u'/') && !device.contains(u'\n');
}

std::optional<QList<int>> ParseEarlyWarnings(const QString& text)
{
    QList<int> percents;
    const QString trimmed = text.trimmed();
    // "" and "0" give an empty list, meaning no early warnings, and are not an error.
    if (trimmed.isEmpty() || trimmed == QLatin1String("0"))
        return percents;
    for (const QString& piece : trimmed.split(u',')) {
        bool ok = false;
        const int percent = piece.trimmed().toInt(&ok);
        // One bad piece rejects the whole text; a repeat such as "90, 90" does too.
        if (!ok || percent < EarlyWarningLowest || percent > EarlyWarningHighest ||
            percents.contains(percent))
            return std::nullopt;
        percents.append(percent);
    }
    // The count is checked after every piece has been read; the list is then sorted, so "90, 50"
    // gives [50, 90].
    if (percents.size() > EarlyWarningsMost)
        return std::nullopt;
    std::sort(percents.begin(), percents.end());
    return percents;
}

QString EarlyWarningsText(const QList<int>& percents)
{
    QStringList pieces;
    for (const int percent : percents)
        pieces.append(QString::number(percent));
    // The ", " separator is accepted back, because each piece is trimmed before it is parsed.
    return pieces.join(QStringLiteral(", "));
}

void ApplySettings()
{
    // Each load ends here, so the platform's port devices always follow the latest Options.
    for (int port = 1; port <= SerialPortCount; ++port)
        platform::SetPortDevice(port, Options.portDevices[static_cast<size_t>(port - 1)]);
}

QString SettingsFile()
{
    return platform::ProgramFolder() + QStringLiteral("/Orvane.conf");
}

void LoadSettings()
{
    // A default-built Settings gives the fallback for each key read below.
    const Settings defaults;
    QString why;
    // A file unfit for reading sets the whole of Options to defaults, not only the fields that are
    // read below.
    if (!FitForReading(QFileInfo(SettingsFile()), why)) {
        qCInfo(lcSettings).noquote() << "Orvane.conf is not read:" << why
                                     << "; every setting keeps its default";
        Options = defaults;
        ApplySettings();
        return;
    }
    const QSettings file(SettingsFile(), QSettings::IniFormat);
    // Reading goes on after the note: each key that QSettings could not read falls back on its
    // own.
    if (file.status() != QSettings::NoError)
        qCInfo(lcSettings) << "Orvane.conf cannot be read in full; what cannot be read keeps its default";
    Options.notifications = ReadBool(file, NotificationsKey, defaults.notifications);
    Options.earlyWarnings = ReadEarlyWarnings(file, defaults.earlyWarnings);
    Options.projectionNotice = ReadBool(file, ProjectionNoticeKey, defaults.projectionNotice);
    Options.detection = ReadDetection(file, DetectionKey, defaults.detection);
    Options.interfaceName =
        ReadChecked(file, InterfaceKey, ValidInterfaceName, "is not a network interface name");
    Options.billingDay =
        ReadNumber(file, BillingDayKey, defaults.billingDay, ValidBillingDay, "is not a day from 1 to 28");
    for (int port = 1; port <= SerialPortCount; ++port) {
        Options.portDevices[static_cast<size_t>(port - 1)] =
            ReadChecked(file, PortKey(port), ValidPortDevice, "is not a device's full path");
    }
    Options.data = DataSettingsOf(file);
    Options.atLimit = ReadLimitAction(file);
    ApplySettings();
}

DataSettings ReadDataSettings(const QString& path)
{
    QString why;
    // A missing or unfit file gives default data settings without a log note.
    if (!QFileInfo::exists(path) || !FitForReading(QFileInfo(path), why))
        return {};
    return DataSettingsOf(QSettings(path, QSettings::IniFormat));
}

int ReadBillingDay(const QString& path)
{
    QString why;
    if (!QFileInfo::exists(path) || !FitForReading(QFileInfo(path), why))
        return BillingDayFirst;
    // Reads the file at the given path, not Orvane.conf, with BillingDayFirst as the fallback.
    return ReadNumber(QSettings(path, QSettings::IniFormat), BillingDayKey, BillingDayFirst, ValidBillingDay,
                      "is not a day from 1 to 28");
}

// QSettings writes under a lock file beside the file and waits for that lock without end (a
// folder of its name holds it for good), and keeps a read error as its status after a good
// write. So QSettings merges the options into a private copy of the file, whose lock nobody
// else can hold, and the copy then replaces Orvane.conf whole, as the record is replaced.
bool SaveSettings()
{
    // QTemporaryDir deletes its folder when it goes out of scope, so the copy is gone on every
    // return.
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("Orvane.conf"));
    QString error;
    // The existing file is copied first, so keys this program does not write survive: WriteOptions
    // only sets or removes its own keys.
    if (!scratch.isValid() || !CopyFile(SettingsFile(), copy, error)) {
        qCWarning(lcSettings).noquote()
            << "Orvane.conf could not be written:" << (scratch.isValid() ? error : scratch.errorString());
        return false;
    }
    if (!WriteOptions(copy)) {
        qCWarning(lcSettings) << "Orvane.conf could not be written: no room for its copy in"
                              << scratch.path();
        return false;
    }
    QFile written(copy);
    // The whole written copy is read back and handed to ReplaceRecordFile in one piece.
    if (!written.open(QIODevice::ReadOnly) || !ReplaceRecordFile(SettingsFile(), written.readAll(), error)) {
        qCWarning(lcSettings).noquote() << "Orvane.conf could not be written:" << error;
        return false;
    }
    // Reached only after Orvane.conf has been replaced.
    NoteStatusChanged();
    return true;
}

void ResetSettingsGlobals()
{
    // Sets every field back to the Settings default; the port devices are not pushed to the
    // platform here.
    Options = Settings{};
}

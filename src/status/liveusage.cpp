// SPDX-License-Identifier: MIT
#include "status/liveusage.h"

#include "platform/platform.h"
#include "status/statusclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

// Gives an empty UsageLive unless the snapshot comes from a live copy. The snapshot's own texts
// are parsed here, "MM-dd-yyyy HH:mm:ss" for the start and "MM-dd-yyyy" for the day; text of
// another shape leaves an invalid date. Index 1 of the data is the day and index 2 the month, in
// Counter's order of session, day, month.
UsageLive LiveUsageOf(const StatusSnapshot& status, bool blackBoxOn)
{
    UsageLive live;
    if (status.source != StatusSource::Live)
        return live;
    if (status.timing && blackBoxOn) {
        live.timingSince = QDateTime::fromString(status.timingSince, QStringLiteral("MM-dd-yyyy HH:mm:ss"));
        live.seconds = status.session;
    }
    if (status.dataCounted) {
        live.dataDay = QDate::fromString(status.dayDate, QStringLiteral("MM-dd-yyyy"));
        live.day = status.data[1];
        live.month = status.data[2];
    }
    return live;
}

// JSON that does not parse gives an empty object, whose "running" reads false, so the result is an
// empty UsageLive. Unlike the snapshot, the JSON spells dates in ISO form and gives received and
// sent bytes under separate keys.
UsageLive LiveUsageFromJson(const QByteArray& json, bool blackBoxOn)
{
    UsageLive live;
    const QJsonObject status = QJsonDocument::fromJson(json).object();
    if (!status.value(QStringLiteral("running")).toBool())
        return live;
    // A missing key reads as 0, and a negative count is raised to 0, so a bad value never
    // subtracts from the history's totals.
    const auto count = [&status](const char* key) {
        return qMax<qint64>(0, status.value(QLatin1String(key)).toInteger());
    };
    if (status.value(QStringLiteral("timing")).toBool() && blackBoxOn) {
        live.timingSince =
            QDateTime::fromString(status.value(QStringLiteral("timingSince")).toString(), Qt::ISODate);
        live.seconds = count("session");
    }
    if (status.value(QStringLiteral("dataCounted")).toBool()) {
        live.dataDay = QDate::fromString(status.value(QStringLiteral("dayDate")).toString(), Qt::ISODate);
        live.day = {count("dayReceived"), count("daySent")};
        live.month = {count("monthReceived"), count("monthSent")};
    }
    return live;
}

// A socket path given by QuickSocketPath wins. Otherwise the candidate folders are tried in order,
// and the first that is private and holds the socket file is returned.
std::string RunningCopySocketPath()
{
    if (std::string quick = QuickSocketPath(); !quick.empty())
        return quick;
    // The folders platform::PrivateRuntimeFolder() takes when XDG_RUNTIME_DIR is not set: Qt's
    // in the temporary folder, then one in the user's cache folder.
    QStringList folders{QStringLiteral("/run/user/%1").arg(::getuid())};
    // When the user has no passwd entry, the temporary-folder candidate is left out.
    if (const passwd* user = ::getpwuid(::getuid()))
        folders << QDir::tempPath() + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty())
        folders << cache + QStringLiteral("/orvane/runtime-") + QSysInfo::machineHostName();
    const QString name = QStringLiteral("/orvane-%1.status").arg(::getuid());
    for (const QString& folder : std::as_const(folders)) {
        // The folder is checked as private before the socket inside it is believed.
        if (platform::IsPrivateFolder(folder) && QFileInfo::exists(folder + name))
            return QFile::encodeName(folder + name).toStdString();
    }
    return {};
}

// No copy running means nothing unsaved to add, so an empty UsageLive comes back. No value comes
// back only when a copy is there but gives no answer, and MakeReport reports that as a failure.
std::optional<UsageLive> AskLiveUsage(const std::string& path, bool blackBoxOn)
{
    std::string reply;
    switch (AskRunningCopy(path, {RequestKind::Status, StatusFormat::Json}, reply)) {
    case Reach::NotRunning:
        return UsageLive{};
    case Reach::NoAnswer:
        return std::nullopt;
    case Reach::Answered:
        break;
    }
    return LiveUsageFromJson(QByteArray::fromStdString(reply), blackBoxOn);
}

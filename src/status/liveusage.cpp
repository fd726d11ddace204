// SPDX-License-Identifier: MIT
#include "status/liveusage.h"

#include "status/statusclient.h"

#include <QJsonDocument>
#include <QJsonObject>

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

UsageLive LiveUsageFromJson(const QByteArray& json, bool blackBoxOn)
{
    UsageLive live;
    const QJsonObject status = QJsonDocument::fromJson(json).object();
    if (!status.value(QStringLiteral("running")).toBool())
        return live;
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

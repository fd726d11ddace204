// SPDX-License-Identifier: MIT
#include "status/barformats.h"

#include "core/timetext.h"
#include "data/databytes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

struct TipCounter {
    QString letter;
    qint32 seconds = 0;
    qint32 limit = -1;
};

// The record's TipTimer picks the counter a bar shows, as it picks the tray's; without
// one the month, which is what a metered plan bills.
TipCounter TipOf(const StatusSnapshot& status)
{
    switch (status.tip) {
    case 1:
        return {QStringLiteral("S"), status.session, status.sessionLimit};
    case 2:
        return {QStringLiteral("D"), status.day, status.dayLimit};
    default:
        return {QStringLiteral("M"), status.month, status.monthLimit};
    }
}

bool AtLimit(qint64 value, qint64 limit)
{
    return limit >= 0 && value >= limit;
}

// The session's limit only bites while it is timed: a finished session stays at its
// count until the next one, and that is no reason for alarm.
bool AnyLimitReached(const StatusSnapshot& status)
{
    if (status.timing && AtLimit(status.session, status.sessionLimit))
        return true;
    if (AtLimit(status.day, status.dayLimit) || AtLimit(status.month, status.monthLimit))
        return true;
    if (!status.dataCounted)
        return false;
    const size_t first = status.timing ? 0 : 1;
    for (size_t counter = first; counter < status.data.size(); ++counter) {
        if (AtLimit(status.data[counter].Total(), status.dataLimits[counter]))
            return true;
    }
    return false;
}

struct ClassLook {
    const char* name;
    // Plain colours a dark bar shows well: grey at rest, white while timing, amber, red.
    const char* colour;
};

// In the order of BarClass.
constexpr std::array<ClassLook, 4> Looks{{
    {"idle", "#888888"},
    {"timing", "#FFFFFF"},
    {"warning", "#FFBF00"},
    {"critical", "#FF3030"},
}};

const ClassLook& LookOf(BarClass barClass)
{
    return Looks[static_cast<size_t>(barClass)];
}

QString TipText(const StatusSnapshot& status)
{
    const TipCounter tip = TipOf(status);
    return tip.letter + QStringLiteral(": ") + FormatHmsWide(tip.seconds);
}

QString CounterPart(const QString& name, qint32 seconds, qint32 limit)
{
    QString part = name + QLatin1Char(' ') + FormatHmsWide(seconds);
    if (limit >= 0)
        part += QLatin1Char('/') + FormatHmsWide(limit);
    return part;
}

QString DataPart(const QString& name, const DataBytes& bytes, qint64 limit)
{
    QString part = name + QStringLiteral(" data ") + FormatBytes(bytes.Total());
    if (limit >= 0)
        part += QLatin1Char('/') + FormatBytes(limit);
    return part;
}

QString StateWord(const StatusSnapshot& status)
{
    if (status.source == StatusSource::Saved)
        return QStringLiteral("not running");
    switch (BarClassOf(status)) {
    case BarClass::Idle:
        break;
    case BarClass::Timing:
        return QStringLiteral("timing");
    case BarClass::Warning:
        return QStringLiteral("warning");
    case BarClass::Critical:
        return QStringLiteral("limit reached");
    }
    return QStringLiteral("idle");
}

QByteArray JsonLine(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray NotRunning(StatusFormat format)
{
    const std::string_view line = NotRunningLine(format);
    return QByteArray(line.data(), qsizetype(line.size()));
}

} // namespace

BarClass BarClassOf(const StatusSnapshot& status)
{
    if (status.source == StatusSource::None)
        return BarClass::Idle;
    if (AnyLimitReached(status))
        return BarClass::Critical;
    if (status.thresholdFired)
        return BarClass::Warning;
    return status.timing ? BarClass::Timing : BarClass::Idle;
}

CheckLevel CheckLevelOf(const StatusSnapshot& status)
{
    switch (BarClassOf(status)) {
    case BarClass::Critical:
        return LimitReached;
    case BarClass::Warning:
        return ThresholdFired;
    case BarClass::Idle:
    case BarClass::Timing:
        break;
    }
    return BelowLimits;
}

std::optional<int> TipPercentage(const StatusSnapshot& status)
{
    const TipCounter tip = TipOf(status);
    if (tip.limit < 0)
        return std::nullopt;
    if (tip.limit == 0)
        return 100; // a limit of nothing is reached at once, as the tick warns
    return int(std::clamp<qint64>(qint64(tip.seconds) * 100 / tip.limit, 0, 100));
}

QByteArray FormatStatusLine(const StatusSnapshot& status)
{
    if (status.source == StatusSource::None)
        return NotRunning(StatusFormat::Text);
    const bool saved = status.source == StatusSource::Saved;
    const QString session = saved ? QStringLiteral("Last session") : QStringLiteral("Session");
    QStringList parts{CounterPart(session, status.session, status.sessionLimit),
                      CounterPart(QStringLiteral("Day"), status.day, status.dayLimit),
                      CounterPart(QStringLiteral("Month"), status.month, status.monthLimit)};
    if (status.dataCounted) {
        const QStringList names{session, QStringLiteral("Day"), QStringLiteral("Month")};
        for (size_t counter = 0; counter < status.data.size(); ++counter)
            parts << DataPart(names[qsizetype(counter)], status.data[counter], status.dataLimits[counter]);
    }
    parts << StateWord(status);
    return (parts.join(QStringLiteral(" | ")) + QLatin1Char('\n')).toUtf8();
}

QByteArray FormatWaybar(const StatusSnapshot& status)
{
    if (status.source == StatusSource::None)
        return NotRunning(StatusFormat::Waybar);
    QJsonObject object{
        {QStringLiteral("text"), TipText(status)},
        // Today's status text, which Waybar shows line by line.
        {QStringLiteral("tooltip"), QString::fromUtf8(FormatStatusText(status)).trimmed()},
        {QStringLiteral("class"), QLatin1String(LookOf(BarClassOf(status)).name)},
    };
    if (const std::optional<int> percentage = TipPercentage(status))
        object.insert(QStringLiteral("percentage"), *percentage);
    return JsonLine(object);
}

QByteArray FormatI3bar(const StatusSnapshot& status)
{
    if (status.source == StatusSource::None)
        return NotRunning(StatusFormat::I3bar);
    const BarClass barClass = BarClassOf(status);
    return JsonLine({
        {QStringLiteral("full_text"), TipText(status)},
        {QStringLiteral("short_text"), FormatHmsWide(TipOf(status).seconds)},
        {QStringLiteral("color"), QLatin1String(LookOf(barClass).colour)},
        {QStringLiteral("urgent"), barClass == BarClass::Critical},
    });
}

QByteArray FormatReply(const StatusSnapshot& status, StatusFormat format)
{
    switch (format) {
    case StatusFormat::Text:
        break;
    case StatusFormat::Json:
        return FormatStatusJson(status);
    case StatusFormat::Waybar:
        return FormatWaybar(status);
    case StatusFormat::I3bar:
        return FormatI3bar(status);
    }
    return FormatStatusText(status);
}

QByteArray FormatFollowLine(const StatusSnapshot& status, StatusFormat format)
{
    return format == StatusFormat::Text ? FormatStatusLine(status) : FormatReply(status, format);
}

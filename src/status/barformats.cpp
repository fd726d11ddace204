// SPDX-License-Identifier: MIT
#include "status/barformats.h"

#include "core/timetext.h"
#include "data/databytes.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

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

// A counter with a limit that bites now, of time (seconds) or data (bytes).
struct BarLimit {
    Counter counter = Counter::Month;
    Measure measure = Measure::Time;
    qint64 used = 0;
    qint64 limit = 0;

    bool Reached() const { return used >= limit; }
};

// The limits that bite now. The session's only while it is timed: a finished session stays
// at its count until the next one, and that is no reason for alarm. Data's only while data
// is counted. The month comes first and data before time, so that of two counters equally
// near their limits the bar names the one that holds longer and that a metered plan bills.
std::vector<BarLimit> BitingLimits(const StatusSnapshot& status)
{
    const std::array<qint64, 3> seconds{status.session, status.day, status.month};
    const std::array<qint64, 3> timeLimits{status.sessionLimit, status.dayLimit, status.monthLimit};
    std::vector<BarLimit> limits;
    for (const Counter counter : {Counter::Month, Counter::Day, Counter::Session}) {
        if (counter == Counter::Session && !status.timing)
            continue;
        const auto at = static_cast<size_t>(counter);
        if (status.dataCounted && status.dataLimits[at] >= 0)
            limits.push_back({counter, Measure::Data, status.data[at].Total(), status.dataLimits[at]});
        if (timeLimits[at] >= 0)
            limits.push_back({counter, Measure::Time, seconds[at], timeLimits[at]});
    }
    return limits;
}

// Whether `a` has used a larger share of its limit than `b`; a limit of nothing is reached
// at once, as the tick warns, and outranks every share. Exact for counts of bytes too.
bool Nearer(const BarLimit& a, const BarLimit& b)
{
    if (b.limit == 0)
        return false;
    if (a.limit == 0)
        return true;
    return static_cast<__int128_t>(a.used) * b.limit > static_cast<__int128_t>(b.used) * a.limit;
}

// The counter nearest its limit, time or data; nothing when no limit bites.
std::optional<BarLimit> NearestLimit(const StatusSnapshot& status)
{
    const std::vector<BarLimit> limits = BitingLimits(status);
    if (limits.empty())
        return std::nullopt;
    BarLimit nearest = limits.front();
    for (const BarLimit& limit : limits) {
        if (Nearer(limit, nearest))
            nearest = limit;
    }
    return nearest;
}

bool AnyLimitReached(const StatusSnapshot& status)
{
    const std::vector<BarLimit> limits = BitingLimits(status);
    return std::any_of(limits.begin(), limits.end(), [](const BarLimit& limit) { return limit.Reached(); });
}

// The share of its limit used, in whole percent rounded down, so that 100 means reached.
qint64 PercentOf(const BarLimit& limit)
{
    if (limit.limit == 0)
        return 100;
    return static_cast<qint64>(
        std::max<__int128_t>(static_cast<__int128_t>(limit.used) * 100 / limit.limit, 0));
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

// The tray tip's prefix of the counter: "S: ", "D: ", "M: ".
QString LetterOf(Counter counter)
{
    switch (counter) {
    case Counter::Session:
        return QCoreApplication::translate("Counters", "S: ");
    case Counter::Day:
        return QCoreApplication::translate("Counters", "D: ");
    case Counter::Month:
        break;
    }
    return QCoreApplication::translate("Counters", "M: ");
}

// "M: 8.20 of 10 GB", as the tray tip's data line puts it, the unit said once when both
// figures share it; "D: 01:10:00 left", or "over" past the limit: what a bar has room for.
QString LimitText(const BarLimit& limit)
{
    const QString letter = LetterOf(limit.counter);
    if (limit.measure == Measure::Data) {
        const QString of = FormatDataLimit(limit.limit);
        QString used = FormatBytes(limit.used);
        const QString unit = of.mid(of.indexOf(QLatin1Char(' ')));
        if (used.endsWith(unit))
            used.chop(unit.size());
        return letter + used + QCoreApplication::translate("Counters", " of ") + of;
    }
    const auto hms = [](qint64 seconds) {
        return FormatHmsWide(
            static_cast<qint32>(std::min<qint64>(seconds, std::numeric_limits<qint32>::max())));
    };
    if (limit.Reached() && limit.used > limit.limit)
        return letter + QCoreApplication::translate("Bars", "%1 over").arg(hms(limit.used - limit.limit));
    return letter + QCoreApplication::translate("Bars", "%1 left").arg(hms(limit.limit - limit.used));
}

// i3bar's short form: "M: 82%".
QString LimitShortText(const BarLimit& limit)
{
    return LetterOf(limit.counter) + QCoreApplication::translate("Bars", "%1%").arg(PercentOf(limit));
}

// Waybar's classes: the level, then which counter and what it counts, so that a style can
// pick `.critical`, `.data` or `.month.data`.
QJsonArray LimitClasses(BarClass barClass, const BarLimit& limit)
{
    static constexpr std::array<const char*, 3> counters{"session", "day", "month"};
    static constexpr std::array<const char*, 2> measures{"time", "data"};
    return {QLatin1String(LookOf(barClass).name), QLatin1String(counters[static_cast<size_t>(limit.counter)]),
            QLatin1String(measures[static_cast<size_t>(limit.measure)])};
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

std::optional<int> BarPercentage(const StatusSnapshot& status)
{
    if (const std::optional<BarLimit> limit = NearestLimit(status))
        return int(std::min<qint64>(PercentOf(*limit), 100));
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
    if (const std::optional<BarLimit> limit = NearestLimit(status))
        return (LimitText(*limit) + QStringLiteral(" | ") + QLatin1String(LookOf(BarClassOf(status)).name) +
                QLatin1Char('\n'))
            .toUtf8();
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
    const BarClass barClass = BarClassOf(status);
    const std::optional<BarLimit> limit = NearestLimit(status);
    QJsonObject object{
        {QStringLiteral("text"), limit ? LimitText(*limit) : TipText(status)},
        // Today's status text, which Waybar shows line by line.
        {QStringLiteral("tooltip"), QString::fromUtf8(FormatStatusText(status)).trimmed()},
        {QStringLiteral("class"), limit ? QJsonValue(LimitClasses(barClass, *limit))
                                        : QJsonValue(QLatin1String(LookOf(barClass).name))},
    };
    if (const std::optional<int> percentage = BarPercentage(status))
        object.insert(QStringLiteral("percentage"), *percentage);
    return JsonLine(object);
}

QByteArray FormatI3bar(const StatusSnapshot& status)
{
    if (status.source == StatusSource::None)
        return NotRunning(StatusFormat::I3bar);
    const BarClass barClass = BarClassOf(status);
    const std::optional<BarLimit> limit = NearestLimit(status);
    return JsonLine({
        {QStringLiteral("full_text"), limit ? LimitText(*limit) : TipText(status)},
        {QStringLiteral("short_text"), limit ? LimitShortText(*limit) : FormatHmsWide(TipOf(status).seconds)},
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

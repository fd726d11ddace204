// SPDX-License-Identifier: MIT
#include "data/dataformat.h"

#include "core/textlines.h"

namespace {

// The first line of both files; SplitWordLines is given it to recognise a data file.
constexpr QByteArrayView Heading = "Orvane data 1";
const QString DayFormat = QStringLiteral("yyyy-MM-dd");
const QString MonthFormat = QStringLiteral("yyyy-MM");

QByteArray Bytes(const DataBytes& bytes)
{
    // Received first, then sent, as decimal numbers separated by one space.
    return QByteArray::number(bytes.received) + ' ' + QByteArray::number(bytes.sent);
}

QByteArray Line(const char* key, const QByteArray& value)
{
    return QByteArray(key) + ' ' + value + '\n';
}

QByteArray DayLine(const QDate& day, const DataBytes& bytes)
{
    return Line("day", day.toString(DayFormat).toLatin1() + ' ' + Bytes(bytes));
}

QByteArray MonthLine(const QDate& month, const DataBytes& bytes)
{
    return Line("month", month.toString(MonthFormat).toLatin1() + ' ' + Bytes(bytes));
}

bool ParseBytes(QByteArrayView received, QByteArrayView sent, DataBytes& bytes)
{
    return ParseCount(received, bytes.received) && ParseCount(sent, bytes.sent);
}

QDate ParseDate(QByteArrayView text, const QString& format)
{
    return QDate::fromString(QString::fromLatin1(text), format);
}

// "day 2026-12-01 r s" or "month 2026-12 r s"; false when it is neither.
bool ParseDatedLine(const QList<QByteArrayView>& words, const char* key, const QString& format, DataDay& out)
{
    // The word count alone tells a dated line from the three-word bytes lines.
    if (words.size() != 4 || words[0] != key)
        return false;
    out.day = ParseDate(words[1], format);
    return out.day.isValid() && ParseBytes(words[2], words[3], out.bytes);
}

// Parses into a local copy, so a bad line leaves the value from an earlier line of the same key.
bool ParseBytesLine(const QList<QByteArrayView>& words, const char* key, DataBytes& out)
{
    DataBytes bytes;
    if (words.size() != 3 || words[0] != key || !ParseBytes(words[1], words[2], bytes))
        return false;
    out = bytes;
    return true;
}

void ParseWarned(const QList<QByteArrayView>& words, std::array<bool, 3>& warned)
{
    // The line must hold exactly three flags in Counter's order; any word but "1" reads as false.
    if (words.size() != 4 || words[0] != "warned")
        return;
    for (size_t counter = 0; counter < warned.size(); ++counter)
        warned[counter] = words[counter + 1] == "1";
}

} // namespace

// Linear search by date. Duplicate dates are summed into the first entry, so the list keeps the
// order in which dates first appeared.
void AddDataDay(QList<DataDay>& days, const DataDay& day)
{
    for (DataDay& known : days) {
        if (known.day == day.day) {
            known.bytes += day.bytes;
            return;
        }
    }
    days.append(day);
}

QByteArray FormatDataCounts(const DataCounts& counts)
{
    QByteArray text = Heading.toByteArray() + '\n';
    text += Line("counting-day", counts.dayDate.toString(DayFormat).toLatin1());
    text += MonthLine(counts.month, counts.monthTotal);
    for (const DataDay& day : counts.days)
        text += DayLine(day.day, day.bytes);
    // The running day is written as an ordinary day line dated with the counting day;
    // ParseDataCounts splits it back out by that date.
    text += DayLine(counts.dayDate, counts.day);
    text += Line("session", Bytes(counts.session));
    text += Line("last-session", Bytes(counts.lastSession));
    text += Line("last-day", Bytes(counts.lastDay));
    text += Line("last-month", Bytes(counts.lastMonth));
    QByteArray warned;
    for (const bool flag : counts.warned)
        warned += flag ? " 1" : " 0";
    // mid(1) drops the leading space, giving "1 0 0" for a warned session only.
    text += Line("warned", warned.mid(1));
    return text;
}

bool ParseDataCounts(const QByteArray& bytes, DataCounts& counts)
{
    counts = {};
    QList<QList<QByteArrayView>> lines;
    if (!SplitWordLines(bytes, Heading, lines))
        return false;
    // Day lines are gathered first because the counting-day line may come after them; they are
    // split into the running day and ended days once the whole file is read.
    QList<DataDay> days;
    for (const QList<QByteArrayView>& words : lines) {
        DataDay dated;
        // A line that matches no key and is not a well-formed warned line is skipped without
        // failing the file.
        if (words.size() == 2 && words[0] == "counting-day")
            counts.dayDate = ParseDate(words[1], DayFormat);
        else if (ParseDatedLine(words, "month", MonthFormat, dated))
            counts.month = dated.day, counts.monthTotal = dated.bytes;
        else if (ParseDatedLine(words, "day", DayFormat, dated))
            AddDataDay(days, dated);
        else if (!ParseBytesLine(words, "session", counts.session) &&
                 !ParseBytesLine(words, "last-session", counts.lastSession) &&
                 !ParseBytesLine(words, "last-day", counts.lastDay) &&
                 !ParseBytesLine(words, "last-month", counts.lastMonth))
            ParseWarned(words, counts.warned);
    }
    for (const DataDay& day : std::as_const(days)) {
        // Duplicate lines for the counting day were already summed by AddDataDay, so the running
        // day gets their total.
        if (day.day == counts.dayDate)
            counts.day = day.bytes;
        else
            counts.days.append(day);
    }
    // Without its day the file cannot say which counts are over; they are kept as today's.
    return true;
}

bool HasDataHeading(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    // Only the first line is compared, trimmed, so trailing spaces or a carriage return still
    // match; empty bytes do not match.
    return QByteArrayView(bytes).first(end < 0 ? bytes.size() : end).trimmed() == Heading;
}

QByteArray FormatDataMonth(const DataMonth& month)
{
    QByteArray text = Heading.toByteArray() + '\n';
    text += MonthLine(month.month, month.total);
    for (const DataDay& day : month.days)
        text += DayLine(day.day, day.bytes);
    return text;
}

// Any key other than month and day is ignored, so Orvane.data's running day arrives as one more
// entry in days.
bool ParseDataMonth(const QByteArray& bytes, DataMonth& month)
{
    month = {};
    QList<QList<QByteArrayView>> lines;
    if (!SplitWordLines(bytes, Heading, lines))
        return false;
    for (const QList<QByteArrayView>& words : lines) {
        DataDay dated;
        if (ParseDatedLine(words, "month", MonthFormat, dated))
            month.month = dated.day, month.total = dated.bytes;
        else if (ParseDatedLine(words, "day", DayFormat, dated))
            AddDataDay(month.days, dated);
    }
    // Returns false when no valid month line was read, even if the heading was right.
    return month.month.isValid();
}

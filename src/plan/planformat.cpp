// SPDX-License-Identifier: MIT
#include "plan/planformat.h"

#include "core/textlines.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// FormatPlanState writes this as the first line. ParsePlanState hands it to SplitWordLines, whose
// failure means the bytes are no plan file.
constexpr QByteArrayView Heading = "Orvane plan 1";
// The index of a name is the index of its measure or counter in PlanState's arrays, so the order
// must match.
constexpr std::array<const char*, 2> MeasureNames{"time", "data"};
constexpr std::array<const char*, 3> CounterNames{"session", "day", "month"};

// A period is a date or a month, nothing a line could be broken by.
bool ValidPeriod(QByteArrayView text)
{
    // Static, so the pattern is compiled once. Anchored, so the whole word must be YYYY-MM or
    // YYYY-MM-DD.
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}(-\\d{2})?")));
    return shape.match(QString::fromLatin1(text)).hasMatch();
}

// Returns -1 for a word that is not in `names`. Callers treat any negative result as an unreadable
// line.
int IndexOf(QByteArrayView word, const auto& names)
{
    for (size_t index = 0; index < names.size(); ++index) {
        if (word == names[index])
            return static_cast<int>(index);
    }
    return -1;
}

QByteArray FiredLine(size_t measure, size_t counter, const ThresholdMark& mark)
{
    // The fields go in the order ParseFired reads them back: words 1 to 5, then the shares from
    // word 6 on.
    QByteArray line = QByteArray("fired ") + MeasureNames[measure] + ' ' + CounterNames[counter] + ' ' +
                      mark.period.toLatin1() + ' ' + QByteArray::number(mark.limit) + ' ' +
                      QByteArray::number(mark.seen);
    for (const int percent : mark.fired)
        line += ' ' + QByteArray::number(percent);
    return line + '\n';
}

// "fired time day 2026-12-14 3600 1900 50 80"
void ParseFired(const QList<QByteArrayView>& words, PlanState& state)
{
    // There are seven words at least: the keyword, measure, counter, period, limit, seen and one
    // share. FormatPlanState never writes a mark without shares.
    if (words.size() < 7)
        return;
    const int measure = IndexOf(words[1], MeasureNames);
    const int counter = IndexOf(words[2], CounterNames);
    ThresholdMark mark;
    // `counter <= 0` also rejects "session", since session marks are not kept in the file. Any bad
    // field drops the whole line and leaves `state` as it was.
    if (measure < 0 || counter <= 0 || !ValidPeriod(words[3]) || !ParseCount(words[4], mark.limit) ||
        !ParseCount(words[5], mark.seen))
        return;
    mark.period = QString::fromLatin1(words[3]);
    for (qsizetype at = 6; at < words.size(); ++at) {
        qint64 percent = 0;
        // One share outside 1 to 99 drops the whole line, even after good shares. Nothing is
        // stored until the loop ends.
        if (!ParseCount(words[at], percent) || percent < 1 || percent > 99)
            return;
        // Duplicates are dropped and the rest are sorted below. For example, "80 50 80" becomes
        // 50, 80.
        if (!mark.fired.contains(int(percent)))
            mark.fired.append(int(percent));
    }
    std::sort(mark.fired.begin(), mark.fired.end());
    // A later line for the same measure and counter replaces an earlier one.
    state.marks[size_t(measure)][size_t(counter)] = mark;
}

// "projected data 2026-12"
void ParseProjected(const QList<QByteArrayView>& words, PlanState& state)
{
    // Only a line of exactly three words is read; any other length leaves `measure` at -1.
    const int measure = words.size() == 3 ? IndexOf(words[1], MeasureNames) : -1;
    if (measure >= 0 && ValidPeriod(words[2]))
        state.projectedMonth[size_t(measure)] = QString::fromLatin1(words[2]);
}

} // namespace

QByteArray FormatPlanState(const PlanState& state)
{
    // The output is the heading, then for each measure its day and month `fired` lines followed by
    // its `projected` line.
    QByteArray text = Heading.toByteArray() + '\n';
    for (size_t measure = 0; measure < state.marks.size(); ++measure) {
        // Starts at 1, so the session's marks are never written.
        for (size_t counter = 1; counter < state.marks[measure].size(); ++counter) {
            const ThresholdMark& mark = state.marks[measure][counter];
            // A mark with no shares or no period gives no line. ParseFired could not read it back
            // anyway.
            if (!mark.fired.isEmpty() && !mark.period.isEmpty())
                text += FiredLine(measure, counter, mark);
        }
        if (!state.projectedMonth[measure].isEmpty())
            text += QByteArray("projected ") + MeasureNames[measure] + ' ' +
                    state.projectedMonth[measure].toLatin1() + '\n';
    }
    return text;
}

bool ParsePlanState(const QByteArray& bytes, PlanState& state)
{
    // Cleared first, so a false return leaves `state` empty and nothing from an earlier state
    // survives.
    state = {};
    QList<QList<QByteArrayView>> lines;
    if (!SplitWordLines(bytes, Heading, lines))
        return false;
    for (const QList<QByteArrayView>& words : lines) {
        // A line starting with any other word is ignored.
        if (words[0] == "fired")
            ParseFired(words, state);
        else if (words[0] == "projected")
            ParseProjected(words, state);
    }
    return true;
}

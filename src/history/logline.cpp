// SPDX-License-Identifier: MIT
#include "history/logline.h"

#include <QIODevice>
#include <QTime>

#include <limits>

namespace {

// Reads the fixed line format from left to right; every step fails on the first byte out
// of place.
class LineCursor {
public:
    // The cursor only views the line, which must outlive it.
    explicit LineCursor(QByteArrayView line) : line_(line) {}

    bool Literal(const char* text)
    {
        // Matched characters stay consumed even when a later one fails, so a failed Literal leaves
        // the cursor partway.
        for (; *text != '\0'; ++text, ++at_) {
            if (at_ >= line_.size() || line_[at_] != *text)
                return false;
        }
        return true;
    }
    // Exactly `count` digits.
    bool Digits(int count, int& value)
    {
        qint64 wide = 0;
        if (!Number(count, count, wide))
            return false;
        value = int(wide);
        return true;
    }
    // From `fewest` to `most` digits, as many as there are.
    bool Number(int fewest, int most, qint64& value)
    {
        value = 0;
        int count = 0;
        while (count < most && at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9') {
            value = value * 10 + (line_[at_] - '0');
            ++at_;
            ++count;
        }
        // A digit left after the most allowed fails the step: Number(1, 2) reads "75 " as 75 but
        // rejects "123".
        return count >= fewest && (at_ >= line_.size() || line_[at_] < '0' || line_[at_] > '9');
    }
    // The time and the length are parted by two or three spaces.
    bool Spaces(int fewest, int most)
    {
        int count = 0;
        while (count < most && at_ < line_.size() && line_[at_] == ' ') {
            ++at_;
            ++count;
        }
        // Stops at `most`, so a fourth space is left for the next step, which then fails because
        // Number needs a digit.
        return count >= fewest;
    }
    bool AtEnd() const { return at_ == line_.size(); }

private:
    QByteArrayView line_;
    qsizetype at_ = 0;
};

bool ReadTime(LineCursor& cursor, QTime& time)
{
    int hour = 0, minute = 0, second = 0;
    if (!cursor.Digits(2, hour) || !cursor.Literal(":") || !cursor.Digits(2, minute) ||
        !cursor.Literal(":") || !cursor.Digits(2, second))
        return false;
    time = QTime(hour, minute, second);
    // QTime rejects out-of-range fields such as hour 25 or second 60.
    return time.isValid();
}

} // namespace

// The end time is only the wall clock at the end; the length is the counted time.
bool ParseLogLine(QByteArrayView line, LoggedConnection& connection)
{
    // trimmed() drops surrounding whitespace, a '\r' before the newline included.
    LineCursor cursor(line.trimmed());
    int month = 0, day = 0, year = 0;
    QTime start, end;
    qint64 minutes = 0, seconds = 0;
    // Expects "- MM-DD-YYYY   HH:MM:SS   HH:MM:SS", two or three spaces, then "M min S sec." with
    // one to nine minute digits and one or two second digits.
    if (!cursor.Literal("- ") || !cursor.Digits(2, month) || !cursor.Literal("-") || !cursor.Digits(2, day) ||
        !cursor.Literal("-") || !cursor.Digits(4, year) || !cursor.Literal("   ") ||
        !ReadTime(cursor, start) || !cursor.Literal("   ") || !ReadTime(cursor, end) ||
        !cursor.Spaces(2, 3) || !cursor.Number(1, 9, minutes) || !cursor.Literal(" min ") ||
        !cursor.Number(1, 2, seconds) || !cursor.Literal(" sec."))
        return false;
    // An optional trailing " *" is accepted and otherwise ignored.
    if (!cursor.AtEnd() && !(cursor.Literal(" *") && cursor.AtEnd()))
        return false;
    const QDate date(year, month, day);
    // 90 min 5 sec gives 5405 seconds; nine minute digits fit in qint64 but can pass qint32, hence
    // the limit below.
    const qint64 length = minutes * 60 + seconds;
    if (!date.isValid() || seconds >= 60 || length > std::numeric_limits<qint32>::max())
        return false;
    // The start is kept as seconds since midnight, so 10:30:00 gives 37800; the end time is
    // checked for validity, then dropped.
    connection = {date, start.msecsSinceStartOfDay() / 1000, length};
    return true;
}

bool IsPossibleConnection(const LoggedConnection& connection, QDate today)
{
    return connection.day.year() >= 1980 && connection.day.year() <= today.year() + 1 &&
           connection.seconds <= LongestConnectionSeconds;
}

bool StreamLines(QIODevice& device, const std::function<void(QByteArrayView)>& take,
                 const std::function<void()>& skip)
{
    constexpr qint64 BlockSize = 64 * 1024;
    QByteArray block(BlockSize, Qt::Uninitialized);
    QByteArray line; // the start of a line that went on past the block
    line.reserve(LongestLogLine);
    bool tooLong = false;
    const auto add = [&](QByteArrayView piece) {
        // Once a line is too long it stays so until finish, and later pieces are dropped, so
        // `line` never grows past LongestLogLine.
        tooLong = tooLong || line.size() + piece.size() > LongestLogLine;
        if (!tooLong)
            line.append(piece);
    };
    const auto finish = [&] {
        if (tooLong)
            skip();
        else
            take(line);
        line.clear();
        tooLong = false;
    };
    qint64 got = 0;
    while ((got = device.read(block.data(), BlockSize)) > 0) {
        const QByteArrayView bytes(block.constData(), got);
        qsizetype start = 0;
        for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
            // A whole line inside the block is handed over as a view, without copying; views given
            // to `take` point into `block` or `line` and hold only during the call.
            if (line.isEmpty() && !tooLong && end - start <= LongestLogLine)
                take(bytes.sliced(start, end - start));
            else {
                add(bytes.sliced(start, end - start));
                finish();
            }
            start = end + 1;
        }
        // The bytes after the last newline are carried into the next read.
        add(bytes.sliced(start));
    }
    // Gives the last line even when the file does not end in a newline.
    if (!line.isEmpty() || tooLong)
        finish();
    // read() returns -1 on an error, so true only when reading stopped at the end.
    return got == 0;
}

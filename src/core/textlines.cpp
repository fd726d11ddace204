// SPDX-License-Identifier: MIT
#include "core/textlines.h"

#include <charconv>

namespace {

// A line of these files is at most a few dozen bytes, so a longer one is none of theirs.
constexpr qsizetype LongestLine = 200;

// A line longer than LongestLine gives no words, so SplitWordLines skips it just like a blank
// line. Runs of spaces leave empty pieces, which are dropped: "  a  b " trims to "a  b", splits
// into "a", "", "b" and keeps "a" and "b".
QList<QByteArrayView> Words(QByteArrayView line)
{
    QList<QByteArrayView> words;
    if (line.size() > LongestLine)
        return words;
    for (const QByteArrayView word : SplitText(line.trimmed(), ' ')) {
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

} // namespace

QList<QByteArrayView> SplitText(QByteArrayView text, char separator)
{
    QList<QByteArrayView> pieces;
    // Each separator closes one piece, and whatever follows the last one is always appended:
    // "a,,b" gives "a", "", "b", and empty text gives one empty piece.
    for (qsizetype end = text.indexOf(separator); end >= 0; end = text.indexOf(separator)) {
        pieces.append(text.first(end));
        text = text.sliced(end + 1);
    }
    pieces.append(text);
    return pieces;
}

bool SplitWordLines(const QByteArray& bytes, QByteArrayView heading, QList<QList<QByteArrayView>>& lines)
{
    const QList<QByteArrayView> all = SplitText(QByteArrayView(bytes), '\n');
    // The first line is trimmed before the comparison, so a trailing "\r" from CRLF line endings
    // or stray blanks still match the heading.
    if (all.isEmpty() || all.front().trimmed() != heading)
        return false;
    for (qsizetype index = 1; index < all.size(); ++index) {
        QList<QByteArrayView> words = Words(all[index]);
        if (!words.isEmpty())
            lines.append(std::move(words));
    }
    return true;
}

bool ParseCount(QByteArrayView text, qint64& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts a leading minus for a signed type, hence the value >= 0 test; stop == end
    // rejects trailing characters, and empty text or an out-of-range number sets error.
    return error == std::errc() && stop == end && value >= 0;
}

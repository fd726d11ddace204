// SPDX-License-Identifier: MIT
#include "blackbox/logreader.h"

#include <QFile>

namespace {

// Only CR and LF end a line; any other byte, NUL included, is kept in the line as a Latin-1
// character.
bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Appends lines straight into the caller's listing and keeps a running character count, so reading
// can stop as soon as the count passes the cap.
class ListingBuilder {
public:
    ListingBuilder(LogListing& out, const QString& tooBigLine, qint64 cap)
        : out(out), tooBigLine(tooBigLine), cap(cap)
    {
    }

    // Adds one line; true when the list is full and reading must stop.
    bool Add(const QByteArray& line)
    {
        out.lines.append(QString::fromLatin1(line));
        // Example with cap 3 and lines "ab", "" and "x": the count goes 2, 3, 4, so only "x" takes
        // it past the cap and the too-big line follows it.
        count += qMax<qint64>(line.size(), 1);
        if (count <= cap)
            return false;
        out.lines.append(tooBigLine);
        return true;
    }

    // A line that outgrew the cap: its start is shown and the list ends there.
    void AddCut(const QByteArray& line)
    {
        // A cut line alone adds cap characters, so Add returns false only when nothing came before
        // it; both branches end the list with exactly one too-big line.
        if (!Add(line.left(cap)))
            out.lines.append(tooBigLine);
    }

private:
    LogListing& out;
    const QString& tooBigLine;
    qint64 cap;
    qint64 count = 0;
};

} // namespace

LogListing ReadLogLines(const QString& path, const QString& tooBigLine, qint64 cap)
{
    LogListing out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    out.opened = true;

    ListingBuilder builder(out, tooBigLine, cap);
    QByteArray line;
    bool afterCr = false; // an LF right after a CR ends no second line
    for (;;) {
        const QByteArray chunk = file.read(LogReadChunk);
        if (chunk.isEmpty())
            break;
        // The whole chunk is counted even when reading stops partway through it.
        out.bytesRead += chunk.size();
        const char* data = chunk.constData();
        const qsizetype size = chunk.size();
        qsizetype pos = 0;
        // A CR that ended the previous chunk pairs with an LF that starts this one, so CR LF split
        // across two reads still ends a single line.
        if (afterCr && data[0] == '\n')
            pos = 1;
        afterCr = false;
        while (pos < size) {
            qsizetype end = pos;
            while (end < size && !IsLineEnd(data[end]))
                ++end;
            line.append(data + pos, end - pos);
            // This is checked before the line's end is known, so a line that never ends still
            // stops being collected once it is longer than the cap.
            if (line.size() > cap) {
                builder.AddCut(line);
                return out;
            }
            // No line end in the rest of the chunk: the partial line stays in `line` and continues
            // in the next chunk.
            if (end == size)
                break;
            if (builder.Add(line))
                return out;
            line.clear();
            pos = end + 1;
            if (data[end] == '\r') {
                if (pos == size)
                    afterCr = true;
                else if (data[pos] == '\n')
                    ++pos;
            }
        }
    }
    // A last line with no line end after it is still listed.
    if (!line.isEmpty())
        builder.Add(line);
    return out;
}

// SPDX-License-Identifier: MIT
// The bytes each network interface has carried, as the kernel counts them. Read from
// /proc/net/dev and /proc/net/route, which show the program's own network namespace (the
// interfaces in /sys/class/net are those of whoever mounted /sys). The kernel writes the tables
// at the read; they are read whole however many interfaces there are (a machine with hundreds
// of bridges still has its ppp0 last), into a buffer kept from one read to the next, so that a
// tick allocates nothing but the names.

#include "platform/platform.h"

#include <QByteArrayView>

#include <cerrno>
#include <charconv>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// Grows to the largest table read and stays: one allocation for the program's life.
using TableBuffer = std::vector<char>;

// Reads the table from its start to its end: the kernel writes it anew for each read.
QByteArrayView ReadTableFrom(int fd, TableBuffer& buffer)
{
    if (buffer.empty())
        buffer.resize(16 * 1024);
    size_t filled = 0;
    for (;;) {
        if (filled == buffer.size())
            buffer.resize(buffer.size() * 2);
        const ssize_t got = ::pread(fd, buffer.data() + filled, buffer.size() - filled, off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    return QByteArrayView(buffer.data(), static_cast<qsizetype>(filled));
}

QByteArrayView ReadTable(const char* path, TableBuffer& buffer)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const QByteArrayView table = ReadTableFrom(fd, buffer);
    ::close(fd);
    return table;
}

// The device table is read every second while a connection is timed: it stays open, which
// spares the walk down /proc/self/net (a look at the process, its namespace) each time, and
// the open file keeps showing the namespace it was opened in, the program's own.
QByteArrayView ReadDeviceTable(TableBuffer& buffer)
{
    static int fd = -1;
    if (fd < 0)
        fd = ::open("/proc/net/dev", O_RDONLY | O_CLOEXEC);
    return fd < 0 ? QByteArrayView() : ReadTableFrom(fd, buffer);
}

// Calls `line` for each whole line after the first `skip` ones.
template <typename Visit> void ForEachLine(QByteArrayView table, int skip, Visit line)
{
    while (!table.isEmpty()) {
        const qsizetype end = table.indexOf('\n');
        if (end < 0)
            return; // a last line without its end: not a whole one
        if (skip > 0)
            --skip;
        else
            line(table.first(end));
        table = table.sliced(end + 1);
    }
}

QByteArrayView TrimmedStart(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    return text;
}

// The next field separated by blanks; `text` moves past it.
QByteArrayView NextField(QByteArrayView& text)
{
    text = TrimmedStart(text);
    qsizetype end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    const QByteArrayView field = text.first(end);
    text = text.sliced(end);
    return field;
}

bool ParseNumber(QByteArrayView field, quint64& value, int base = 10)
{
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value, base);
    return error == std::errc() && stop == end && !field.isEmpty();
}

// "  ppp0: 1234 10 0 0 0 0 0 0 5678 12 ...": received bytes first, sent bytes ninth.
bool ParseDeviceLine(QByteArrayView line, InterfaceBytes& out)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    const QByteArrayView name = TrimmedStart(line.first(colon));
    QByteArrayView rest = line.sliced(colon + 1);
    quint64 numbers[9] = {};
    for (quint64& number : numbers) {
        if (!ParseNumber(NextField(rest), number))
            return false;
    }
    out.name = QString::fromUtf8(name);
    out.received = numbers[0];
    out.sent = numbers[8];
    return true;
}

constexpr QByteArrayView DefaultDestination = "00000000";
constexpr QByteArrayView DefaultIpv6Destination = "00000000000000000000000000000000";
constexpr quint64 RouteUp = 0x1;

// /proc/net/route: "Iface Destination Gateway Flags ...", destination and flags in hex.
QString DefaultIpv4Route()
{
    TableBuffer buffer;
    QString found;
    ForEachLine(ReadTable("/proc/net/route", buffer), 1, [&found](QByteArrayView line) {
        const QByteArrayView name = NextField(line);
        const QByteArrayView destination = NextField(line);
        NextField(line); // gateway
        quint64 flags = 0;
        if (found.isEmpty() && destination == DefaultDestination && ParseNumber(NextField(line), flags, 16) &&
            (flags & RouteUp) != 0)
            found = QString::fromUtf8(name);
    });
    return found;
}

// /proc/net/ipv6_route: destination, its length, source, its length, next hop, metric,
// use count, reference count, flags, then the interface.
QString DefaultIpv6Route()
{
    TableBuffer buffer;
    QString found;
    ForEachLine(ReadTable("/proc/net/ipv6_route", buffer), 0, [&found](QByteArrayView line) {
        const QByteArrayView destination = NextField(line);
        const QByteArrayView length = NextField(line);
        for (int skipped = 0; skipped < 7; ++skipped)
            NextField(line);
        const QByteArrayView name = NextField(line);
        if (found.isEmpty() && destination == DefaultIpv6Destination && length == "00" && name != "lo")
            found = QString::fromUtf8(name);
    });
    return found;
}

} // namespace

QList<InterfaceBytes> ReadInterfaceBytes()
{
    static TableBuffer buffer;
    QList<InterfaceBytes> interfaces;
    ForEachLine(ReadDeviceTable(buffer), 2, [&interfaces](QByteArrayView line) {
        InterfaceBytes bytes;
        if (ParseDeviceLine(line, bytes))
            interfaces.append(std::move(bytes));
    });
    return interfaces;
}

QString DefaultRouteInterface()
{
    const QString ipv4 = DefaultIpv4Route();
    return ipv4.isEmpty() ? DefaultIpv6Route() : ipv4;
}

} // namespace platform

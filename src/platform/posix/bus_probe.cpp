// SPDX-License-Identifier: MIT
#include "platform/posix/bus_probe.h"

#include <QList>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Closes the socket however the probe ends.
class Socket {
public:
    // The socket is non-blocking, so connect, send and recv never stall; every wait goes through
    // Conversation::Wait and its deadline. A failed socket() leaves fd at -1, which ProbeBus
    // checks before connecting.
    Socket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    const int fd;
};

// "%2f" and the like in an address's values.
QByteArray Unescaped(const QByteArray& value)
{
    return QByteArray::fromPercentEncoding(value);
}

// The socket an address entry names ("unix:path=/run/dbus/system_bus_socket",
// "unix:abstract=/tmp/dbus-x"); nothing for another transport.
std::optional<sockaddr_un> SocketAddress(const QByteArray& entry)
{
    if (!entry.startsWith("unix:"))
        return std::nullopt;
    // The text after "unix:" is a comma-separated list of key=value pairs; the first path or
    // abstract pair decides, and pairs with other keys or without '=' are skipped.
    for (const QByteArray& pair : entry.mid(5).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        const QByteArray value = Unescaped(pair.mid(equals + 1));
        if (equals < 0 || (key != "path" && key != "abstract"))
            continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must keep a terminating 0 byte, so the check refuses offset + size equal to its
        // length; with a 108-byte sun_path, a path may have up to 107 bytes and an abstract name
        // up to 106.
        const qsizetype offset = key == "abstract" ? 1 : 0; // the abstract name follows a 0 byte
        if (value.isEmpty() || offset + value.size() >= qsizetype(sizeof address.sun_path))
            return std::nullopt;
        std::memcpy(address.sun_path + offset, value.constData(), size_t(value.size()));
        return address;
    }
    return std::nullopt;
}

// Every step of one probe shares the deadline set in ProbeBus, so connecting, authenticating and
// the calls together stay within the bound, whichever step is slow.
class Conversation {
public:
    Conversation(int fd, Clock::time_point deadline) : fd(fd), deadline(deadline) {}

    bool Connect(const sockaddr_un& address)
    {
        const auto* name = reinterpret_cast<const sockaddr*>(&address);
        if (::connect(fd, name, sizeof address) == 0)
            return true;
        // A non-blocking connect that cannot finish at once reports EINPROGRESS (or EAGAIN on a
        // local socket); its result is read from SO_ERROR once the socket turns writable.
        if (errno != EINPROGRESS && errno != EAGAIN)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        return Wait(POLLOUT) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }

    bool Send(const QByteArray& bytes)
    {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            if (!Wait(POLLOUT))
                return false;
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno != EINTR && errno != EAGAIN)
                return false;
            // A short send moves `sent` forward; EINTR or EAGAIN leave it as it is and loop back
            // to Wait, so a stalled peer ends only at the deadline.
            sent += n > 0 ? n : 0;
        }
        return true;
    }

    // Reads until `enough` says the bytes so far are a whole answer.
    template <typename Enough> QByteArray Receive(Enough enough)
    {
        QByteArray bytes;
        char buffer[256];
        while (!enough(bytes)) {
            if (!Wait(POLLIN))
                return {};
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            // A closed peer (0) or a hard error gives an empty result, which no `enough` test
            // accepts: the auth reply then lacks "OK " and no answer types are found.
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
                return {};
            if (n > 0)
                bytes.append(buffer, n);
        }
        return bytes;
    }

private:
    bool Wait(short events)
    {
        for (;;) {
            // Rounding up keeps 0.4 ms left from becoming a 0 ms poll that returns at once; an
            // interrupted poll loops and recomputes what is left.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd watched{fd, events, 0};
            const int ready = ::poll(&watched, 1, int(left.count()));
            if (ready > 0)
                return true;
            if (ready < 0 && errno != EINTR)
                return false;
        }
    }

    const int fd;
    const Clock::time_point deadline;
};

// Pads with zero bytes, for example from 13 bytes to 16 for a boundary of 8.
void Align(QByteArray& message, int boundary)
{
    while (message.size() % boundary != 0)
        message.append('\0');
}

void AppendNumber(QByteArray& message, quint32 number)
{
    char bytes[4];
    qToLittleEndian(number, bytes);
    message.append(bytes, 4);
}

// One header field: its code, its one-letter signature and a string or object path.
void AppendField(QByteArray& fields, char code, char type, const QByteArray& text)
{
    Align(fields, 8);
    // Code byte, then the signature as a variant (length 1, the type letter, 0), then the text's
    // length, the text and a 0 byte that the length leaves out.
    fields.append(code).append('\1').append(type).append('\0');
    AppendNumber(fields, quint32(text.size()));
    fields.append(text).append('\0');
}

// A method call without arguments, little-endian. The fields start at offset 16, so aligning
// them within their own array aligns them in the message.
QByteArray CallMessage(quint32 serial, const QByteArray& service, const QByteArray& path,
                       const QByteArray& interface, const QByteArray& member)
{
    QByteArray fields;
    AppendField(fields, 1, 'o', path);
    AppendField(fields, 2, 's', interface);
    AppendField(fields, 3, 's', member);
    AppendField(fields, 6, 's', service);
    // Fixed header: 'l' for little-endian, type 1 (method call), no flags, protocol version 1;
    // then body length, serial and the fields' length, 16 bytes in all.
    QByteArray message("l\1\0\1", 4);
    AppendNumber(message, 0); // no body
    AppendNumber(message, serial);
    AppendNumber(message, quint32(fields.size()));
    message.append(fields);
    Align(message, 8);
    return message;
}

// Reads 4 bytes at `at`; AnswerTypes calls it only once at least 16 bytes remain from the message
// start.
quint32 NumberAt(const QByteArray& bytes, qsizetype at, bool little)
{
    const char* data = bytes.constData() + at;
    return little ? qFromLittleEndian<quint32>(data) : qFromBigEndian<quint32>(data);
}

// The types of the whole messages in `bytes` that answer a call: 2 for a return, 3 for an
// error. The bus's own signals between them are passed over.
QByteArray AnswerTypes(const QByteArray& bytes)
{
    QByteArray types;
    qsizetype at = 0;
    while (bytes.size() - at >= 16) {
        const bool little = bytes[at] == 'l';
        const qint64 fields = NumberAt(bytes, at + 12, little);
        // The fields are padded to 8 before the body: fields of 61 bytes and an empty body make 16
        // + 64 + 0 = 80 bytes. qint64 keeps the sum of two quint32 values from wrapping.
        const qint64 length = 16 + (fields + 7) / 8 * 8 + NumberAt(bytes, at + 4, little);
        if (bytes.size() - at < length)
            break;
        // Byte 1 is the message type; other types are stepped over without being recorded.
        if (bytes[at + 1] == '\2' || bytes[at + 1] == '\3')
            types.append(bytes[at + 1]);
        at += length;
    }
    return types;
}

BusAnswer Talk(Conversation& bus, const BusService& service)
{
    const QByteArray uid = QByteArray::number(::getuid());
    // The protocol begins with one 0 byte; EXTERNAL sends the uid's decimal digits hex-encoded, so
    // uid 1000 is sent as "31303030".
    if (!bus.Send(QByteArray(1, '\0') + "AUTH EXTERNAL " + uid.toHex() + "\r\n"))
        return BusAnswer::Silent;
    const QByteArray reply = bus.Receive([](const QByteArray& bytes) { return bytes.contains("\r\n"); });
    if (!reply.startsWith("OK "))
        return BusAnswer::Silent;
    const QByteArray daemon = "org.freedesktop.DBus";
    // BEGIN and the binary messages go in one send; Hello has to be the connection's first call.
    QByteArray calls = "BEGIN\r\n" + CallMessage(1, daemon, "/org/freedesktop/DBus", daemon, "Hello");
    // Any answer will do, an error for a service that is not there included: only silence is bad.
    if (!service.name.isEmpty())
        calls +=
            CallMessage(2, service.name, service.path, "org.freedesktop.DBus.Introspectable", "Introspect");
    const qsizetype expected = service.name.isEmpty() ? 1 : 2;
    if (!bus.Send(calls))
        return BusAnswer::Silent;
    const QByteArray answers = AnswerTypes(
        bus.Receive([&](const QByteArray& bytes) { return AnswerTypes(bytes).size() >= expected; }));
    // The second answer may be an error (the service is missing) and still counts; the first
    // answer has to be a method return.
    return answers.size() >= expected && answers[0] == '\2' ? BusAnswer::Answers : BusAnswer::Silent;
}

} // namespace

BusAnswer ProbeBus(const QByteArray& address, std::chrono::milliseconds bound, const BusService& service)
{
    const Clock::time_point deadline = Clock::now() + bound;
    bool unprobed = false;
    // Entries are tried in order; the first unix socket that connects decides the result, and a
    // silent one is not passed over for later entries.
    for (const QByteArray& entry : address.split(';')) {
        if (entry.trimmed().isEmpty())
            continue;
        const std::optional<sockaddr_un> socketAddress = SocketAddress(entry.trimmed());
        if (!socketAddress) {
            unprobed = true;
            continue;
        }
        // Socket is destroyed after Talk returns, so the descriptor is closed on every path.
        Socket socket;
        Conversation bus(socket.fd, deadline);
        if (socket.fd < 0 || !bus.Connect(*socketAddress))
            continue;
        return Talk(bus, service);
    }
    return unprobed ? BusAnswer::Unprobed : BusAnswer::NoBus;
}

} // namespace platform

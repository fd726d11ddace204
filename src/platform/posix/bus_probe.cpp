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
    for (const QByteArray& pair : entry.mid(5).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        const QByteArray value = Unescaped(pair.mid(equals + 1));
        if (equals < 0 || (key != "path" && key != "abstract"))
            continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const qsizetype offset = key == "abstract" ? 1 : 0; // the abstract name follows a 0 byte
        if (value.isEmpty() || offset + value.size() >= qsizetype(sizeof address.sun_path))
            return std::nullopt;
        std::memcpy(address.sun_path + offset, value.constData(), size_t(value.size()));
        return address;
    }
    return std::nullopt;
}

class Conversation {
public:
    Conversation(int fd, Clock::time_point deadline) : fd(fd), deadline(deadline) {}

    bool Connect(const sockaddr_un& address)
    {
        const auto* name = reinterpret_cast<const sockaddr*>(&address);
        if (::connect(fd, name, sizeof address) == 0)
            return true;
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
    fields.append(code).append('\1').append(type).append('\0');
    AppendNumber(fields, quint32(text.size()));
    fields.append(text).append('\0');
}

// org.freedesktop.DBus.Hello, the first call every client makes, little-endian, serial 1. The
// fields start at offset 16, so aligning them within their own array aligns them in the message.
QByteArray HelloMessage()
{
    QByteArray fields;
    AppendField(fields, 1, 'o', "/org/freedesktop/DBus");
    AppendField(fields, 2, 's', "org.freedesktop.DBus");
    AppendField(fields, 3, 's', "Hello");
    AppendField(fields, 6, 's', "org.freedesktop.DBus");
    QByteArray message("l\1\0\1", 4);
    AppendNumber(message, 0); // no body
    AppendNumber(message, 1); // serial
    AppendNumber(message, quint32(fields.size()));
    message.append(fields);
    Align(message, 8);
    return message;
}

BusAnswer Talk(Conversation& bus)
{
    const QByteArray uid = QByteArray::number(::getuid());
    if (!bus.Send(QByteArray(1, '\0') + "AUTH EXTERNAL " + uid.toHex() + "\r\n"))
        return BusAnswer::Silent;
    const QByteArray reply = bus.Receive([](const QByteArray& bytes) { return bytes.contains("\r\n"); });
    if (!reply.startsWith("OK "))
        return BusAnswer::Silent;
    if (!bus.Send("BEGIN\r\n" + HelloMessage()))
        return BusAnswer::Silent;
    // The fixed start of the answer says what it is: 2 is a method's return.
    const QByteArray answer = bus.Receive([](const QByteArray& bytes) { return bytes.size() >= 16; });
    return answer.size() >= 16 && answer[1] == '\2' ? BusAnswer::Answers : BusAnswer::Silent;
}

} // namespace

BusAnswer ProbeBus(const QByteArray& address, std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    bool unprobed = false;
    for (const QByteArray& entry : address.split(';')) {
        if (entry.trimmed().isEmpty())
            continue;
        const std::optional<sockaddr_un> socketAddress = SocketAddress(entry.trimmed());
        if (!socketAddress) {
            unprobed = true;
            continue;
        }
        Socket socket;
        Conversation bus(socket.fd, deadline);
        if (socket.fd < 0 || !bus.Connect(*socketAddress))
            continue;
        return Talk(bus);
    }
    return unprobed ? BusAnswer::Unprobed : BusAnswer::NoBus;
}

} // namespace platform

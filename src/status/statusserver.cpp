#include "status/statusserver.h"

#include "platform/platform.h"
#include "status/statusreport.h"
#include "status/statussocket.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStatus, "orvane.status", QtWarningMsg)

namespace {

enum class Leftover { Nothing, Stale, Keep };

// Whether something still listens on the socket at `name`. The connect of a local socket
// never waits: it is taken, queued or refused at once.
bool Listening(const QByteArray& name)
{
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true; // cannot tell: leave it alone
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int error = errno;
    ::close(fd);
    return result == 0 || error != ECONNREFUSED;
}

Leftover Examine(const QByteArray& name)
{
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? Leftover::Nothing : Leftover::Keep;
    // Only a socket of ours is ever removed; anything else under the name is not ours to touch.
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
        return Leftover::Keep;
    return Listening(name) ? Leftover::Keep : Leftover::Stale;
}

void Finish(QLocalSocket* client, const QByteArray& reply)
{
    // Later bytes and the request's timer no longer matter.
    QObject::disconnect(client, &QLocalSocket::readyRead, nullptr, nullptr);
    if (auto* timer = client->findChild<QTimer*>()) {
        timer->stop();
        timer->deleteLater(); // it may be the timer whose timeout brought us here
    }
    client->write(reply);
    // Closes once the reply has gone out; a client that vanished meanwhile only ends sooner.
    client->disconnectFromServer();
}

void Refuse(QLocalSocket* client, const char* reason)
{
    qCDebug(lcStatus) << "status request refused:" << reason;
    Finish(client, QByteArray("error: ") + reason + '\n');
}

void ReadRequest(QLocalSocket* client)
{
    if (!client->canReadLine()) {
        if (client->bytesAvailable() >= StatusServer::MaxRequestBytes)
            Refuse(client, "request too long");
        return;
    }
    const QByteArray line = client->readLine(StatusServer::MaxRequestBytes + 1);
    if (!line.endsWith('\n')) {
        Refuse(client, "request too long");
        return;
    }
    const std::optional<StatusFormat> format = ParseStatusRequest(line.chopped(1));
    if (!format) {
        Refuse(client, "unknown request (ask \"status\" or \"status json\")");
        return;
    }
    Finish(client, FormatStatus(LiveStatus(), *format));
}

} // namespace

StatusServer::StatusServer(QObject* parent) : QObject(parent), server(new QLocalServer(this))
{
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &StatusServer::Accept);
}

StatusServer::~StatusServer()
{
    Close();
}

bool StatusServer::Listen(const QString& path)
{
    if (!platform::IsPrivateFolder(QFileInfo(path).absolutePath())) {
        qCWarning(lcStatus) << "no status socket: the folder of" << path << "is not private";
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    switch (Examine(name)) {
    case Leftover::Nothing:
        break;
    case Leftover::Stale:
        qCDebug(lcStatus) << "removing the socket of a copy that ended" << path;
        ::unlink(name.constData());
        break;
    case Leftover::Keep:
        qCWarning(lcStatus) << "no status socket: something else is at" << path;
        return false;
    }
    if (!server->listen(path)) {
        qCWarning(lcStatus) << "no status socket at" << path << server->errorString();
        return false;
    }
    qCDebug(lcStatus) << "answering status requests at" << path;
    return true;
}

void StatusServer::Close()
{
    if (server->isListening())
        server->close();
}

void StatusServer::Accept()
{
    while (QLocalSocket* client = server->nextPendingConnection()) {
        client->setParent(this);
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        if (clients >= MaxClients) {
            Refuse(client, "busy");
            continue;
        }
        ++clients;
        connect(client, &QObject::destroyed, this, [this] { --clients; });
        Serve(client);
    }
}

void StatusServer::Serve(QLocalSocket* client)
{
    auto* timer = new QTimer(client);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, client, [client] { Refuse(client, "no request in time"); });
    connect(client, &QLocalSocket::readyRead, client, [client] { ReadRequest(client); });
    timer->start(RequestTimeoutMs);
    // Bytes may have come with the connection itself.
    if (client->bytesAvailable() > 0)
        ReadRequest(client);
}

void StartStatusServer()
{
    if (platform::OtherCopyRunning())
        return;
    const QString path = StatusSocketPath();
    if (path.isEmpty())
        return;
    auto* server = new StatusServer(QCoreApplication::instance());
    if (!server->Listen(path)) {
        delete server;
        return;
    }
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, server, &StatusServer::Close);
}

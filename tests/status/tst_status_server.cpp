// SPDX-License-Identifier: MIT
// The running copy's status socket, with real sockets in a private runtime folder: whatever a
// client sends, or does not send, it gets one line back and the server goes on answering.

#include "core/state.h"
#include "core/statuschange.h"
#include "status/barformats.h"
#include "status/statusserver.h"
#include "status/statussocket.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A client in this thread: the server's events run while it waits.
class Client {
public:
    explicit Client(const QString& path) { socket.connectToServer(path); }

    bool Connected() const { return socket.state() == QLocalSocket::ConnectedState; }
    void Send(const QByteArray& bytes) { socket.write(bytes); }
    // Everything the server sent until it closed; marked when it never closed.
    QByteArray Reply()
    {
        const bool closed =
            QTest::qWaitFor([this] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000);
        received += socket.readAll();
        return closed ? received : "never closed: " + received;
    }

    QLocalSocket socket;
    QByteArray received;
};

QByteArray Ask(const QString& path, const QByteArray& request)
{
    Client client(path);
    client.Send(request);
    return client.Reply();
}

mode_t Mode(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode;
}

// A socket file that nobody listens on any more: what a copy that was killed leaves behind.
bool MakeDeadSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// A client on the system's own socket, for what QLocalSocket does not do: ending only its
// side, or waiting in the queue before the server takes it.
int ConnectRaw(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the server sent on `fd` until it holds `lines` lines or the server closed; the
// server's events run meanwhile.
QByteArray ReceiveRaw(int fd, int lines)
{
    QByteArray received;
    bool closed = false;
    (void)QTest::qWaitFor(
        [&] {
            char bytes[4096];
            ssize_t count;
            while ((count = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT)) > 0)
                received.append(bytes, count);
            closed = count == 0;
            return closed || received.count('\n') >= lines;
        },
        5000);
    return closed ? received + "(closed)" : received;
}

} // namespace

class tst_status_server : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void answersWithTheLiveCounters();
    void refusesBadRequestsAndGoesOn_data();
    void refusesBadRequestsAndGoesOn();
    void floodIsCutOff();
    void silentClientDoesNotHoldUpAnother();
    void socketIsOwnerOnly();
    void refusesAFolderOthersCanEnter();
    void replacesOnlyADeadSocket_data();
    void replacesOnlyADeadSocket();
    void closingRemovesTheSocket();
    void showIsAnsweredBeforeTheWindowComes();
    void followerIsSentEachChangeOnce();
    void followerThatStopsReadingIsLetGo();
    void followersAreBounded();
    void followerThatEndsItsSideIsStillSentLines();
    void outOfDescriptorsPausesAcceptingUntilTheyComeFree();

private:
    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<StatusServer> server;
    QString path;
};

void tst_status_server::init()
{
    ResetStateGlobals();
    runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime->isValid());
    QVERIFY(QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    path = StatusSocketPath();
    QCOMPARE(QFileInfo(path).absolutePath(), runtime->path());
    server = std::make_unique<StatusServer>();
}

void tst_status_server::cleanup()
{
    server.reset();
    runtime.reset();
}

void tst_status_server::answersWithTheLiveCounters()
{
    QVERIFY(server->Listen(path));
    SessionTime = 760;
    State.SessionLimit = 3600;
    State.DayTime = 4000;
    State.MonthTime = 90000;
    State.DayLimit = State.MonthLimit = -1;
    TimingOn = 1;
    StartDateText = "12-13-2026";
    StartTimeText = "20:01:05";
    const QByteArray text = Ask(path, "status\n");
    QVERIFY2(text.startsWith("Session 00:12:40 (limit 01:00:00)\nDay 01:06:40 (no limit)\n"), text);
    QVERIFY2(text.contains("\nTiming since 12-13-2026 20:01:05\n"), text);

    // One request per connection: what follows the first line is not answered.
    QCOMPARE(Ask(path, "status\nstatus json\nstatus\n"), text);

    // The counters move between two requests, and the reply follows them.
    SessionTime = 761;
    const QJsonObject json = QJsonDocument::fromJson(Ask(path, "status json\n")).object();
    QCOMPARE(json.value("session").toInt(), 761);
    QCOMPARE(json.value("running").toBool(), true);
}

void tst_status_server::refusesBadRequestsAndGoesOn_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("unknown word") << QByteArray("hello\n") << QByteArray("error: unknown request");
    QTest::newRow("empty line") << QByteArray("\n") << QByteArray("error: unknown request");
    QTest::newRow("binary") << QByteArray("\xff\x00\x01status\n", 10) << QByteArray("error: unknown request");
    QTest::newRow("a line too long") << QByteArray(300, 's') + '\n' << QByteArray("error: request too long");
    QTest::newRow("no line end, too long") << QByteArray(300, 's') << QByteArray("error: request too long");
    QTest::newRow("a line end too late") << QByteArray("status") + QByteArray(260, ' ') + '\n'
                                         << QByteArray("error: request too long");
    // Cut before its line end, a good request is a silent client.
    QTest::newRow("half a request") << QByteArray("stat") << QByteArray("error: no request in time");
}

void tst_status_server::refusesBadRequestsAndGoesOn()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, error);
    QVERIFY(server->Listen(path));
    const QByteArray reply = Ask(path, request);
    QVERIFY2(reply.startsWith(error) && reply.endsWith('\n') && reply.count('\n') == 1, reply);
    QVERIFY(Ask(path, "status\n").startsWith("Session "));
}

void tst_status_server::floodIsCutOff()
{
    QVERIFY(server->Listen(path));
    Client flood(path);
    flood.Send(QByteArray(8 << 20, 'x'));
    // Cut off with the error line, or reset with the rest of the flood unread: either way it
    // ends, and the next client is answered.
    QVERIFY(!flood.Reply().startsWith("never closed"));
    QVERIFY(Ask(path, "status\n").startsWith("Session "));
}

void tst_status_server::silentClientDoesNotHoldUpAnother()
{
    QVERIFY(server->Listen(path));
    Client silent(path);
    QVERIFY(QTest::qWaitFor([&] { return silent.Connected(); }));
    Client asking(path);
    asking.Send("status json\n");
    QVERIFY(asking.Reply().startsWith("{"));
    // Answered while the silent one is still waited for.
    QVERIFY(silent.Connected());
    QCOMPARE(silent.Reply(), QByteArray("error: no request in time\n"));
}

void tst_status_server::socketIsOwnerOnly()
{
    QVERIFY(server->Listen(path));
    const mode_t mode = Mode(path);
    QVERIFY(S_ISSOCK(mode));
    QCOMPARE(mode & 077, mode_t(0));
    QCOMPARE(Mode(runtime->path()) & 0777, mode_t(0700));
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_uid, ::geteuid());
}

void tst_status_server::refusesAFolderOthersCanEnter()
{
    QVERIFY(QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
    QVERIFY(!server->Listen(path));
    QVERIFY(!QFileInfo::exists(path));
}

void tst_status_server::replacesOnlyADeadSocket_data()
{
    QTest::addColumn<QString>("leftover");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("a dead copy's socket") << "dead socket" << true;
    QTest::newRow("a socket that answers") << "live socket" << false;
    QTest::newRow("a regular file") << "file" << false;
    QTest::newRow("a link") << "link" << false;
}

void tst_status_server::replacesOnlyADeadSocket()
{
    QFETCH(QString, leftover);
    QFETCH(bool, replaced);
    QLocalServer other;
    if (leftover == "dead socket") {
        QVERIFY(MakeDeadSocket(path));
    } else if (leftover == "live socket") {
        QVERIFY(other.listen(path));
    } else if (leftover == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QFile::link(runtime->filePath("elsewhere"), path));
    }
    const mode_t before = Mode(path);

    QCOMPARE(server->Listen(path), replaced);
    if (replaced) {
        QVERIFY(Ask(path, "status\n").startsWith("Session "));
    } else {
        QCOMPARE(Mode(path), before);
        if (leftover == "live socket") {
            Client client(path);
            QVERIFY(other.waitForNewConnection(5000)); // the other server still gets its clients
        }
    }
}

void tst_status_server::closingRemovesTheSocket()
{
    QVERIFY(server->Listen(path));
    QVERIFY(QFileInfo::exists(path));
    server->Close();
    QVERIFY(!QFileInfo::exists(path));
    Client late(path);
    QVERIFY(QTest::qWaitFor([&] { return late.socket.state() == QLocalSocket::UnconnectedState; }));
    QCOMPARE(late.socket.error(), QLocalSocket::ServerNotFoundError);
}

// A second start from the desktop asks the copy to show its window: it is answered at once,
// and the window comes afterwards, in the event loop.
void tst_status_server::showIsAnsweredBeforeTheWindowComes()
{
    int shown = 0;
    OnShowRequest([&shown] { ++shown; });
    QVERIFY(server->Listen(path));
    QCOMPARE(Ask(path, "show\n"), QByteArray("shown\n"));
    QTRY_COMPARE(shown, 1);
    QVERIFY(Ask(path, "show json\n").startsWith("error:"));
    QCOMPARE(shown, 1);
    OnShowRequest({});
}

namespace {

// The lines a follower has been sent so far, once at least `count` are there.
QList<QByteArray> LinesOf(Client& client, int count)
{
    // The caller checks how many came.
    (void)QTest::qWaitFor(
        [&] {
            client.received += client.socket.readAll();
            return client.received.count('\n') >= count;
        },
        5000);
    return client.received.split('\n').mid(0, client.received.count('\n'));
}

// Timing, a second before the session's limit: the next second shows as critical.
void OneSecondBeforeTheSessionLimit()
{
    SessionTime = 5;
    State.SessionLimit = 6;
    State.DayLimit = State.MonthLimit = -1;
    State.TipTimer = 1;
    TimingOn = 1;
}

} // namespace

void tst_status_server::followerIsSentEachChangeOnce()
{
    QVERIFY(server->Listen(path));
    OneSecondBeforeTheSessionLimit();
    Client follower(path);
    follower.Send("follow waybar\n");
    // The first line comes at once, not at the next tick.
    QList<QByteArray> lines = LinesOf(follower, 1);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0] + '\n', FormatWaybar(LiveStatus()));
    QVERIFY2(lines[0].contains("\"class\":[\"timing\",\"session\",\"time\"]"), lines[0]);

    // A change that does not show sends nothing; the next one that shows is sent, once
    // however often it is told of.
    NoteStatusChanged();
    QTest::qWait(200);
    QCOMPARE(LinesOf(follower, 1).size(), 1);
    SessionTime = 6;
    NoteStatusChanged();
    NoteStatusChanged();
    lines = LinesOf(follower, 2);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[1].contains("\"class\":[\"critical\",\"session\",\"time\"]"), lines[1]);
    QTest::qWait(200);
    QCOMPARE(LinesOf(follower, 2).size(), 2);

    // One-shot requests are answered as ever while someone follows.
    QVERIFY(Ask(path, "status\n").startsWith("Session 00:00:06"));

    // The copy ending lets its followers go.
    server->Close();
    QVERIFY(QTest::qWaitFor([&] { return !follower.Connected(); }, 5000));
}

void tst_status_server::followerThatStopsReadingIsLetGo()
{
    QVERIFY(server->Listen(path));
    TimingOn = 1;
    const int fd = ConnectRaw(path);
    QVERIFY(fd >= 0);
    const char request[] = "follow waybar\n";
    QCOMPARE(::write(fd, request, sizeof(request) - 1), qsizetype(sizeof(request) - 1));
    QVERIFY(QTest::qWaitFor([this] { return server->Followers() == 1; }, 5000));

    // Each tick a new line; the follower never reads, and the kernel's buffer fills first.
    int ticks = 0;
    for (; ticks < 100000 && server->Followers() == 1; ++ticks) {
        ++SessionTime;
        server->Push();
        QCoreApplication::processEvents();
    }
    QCOMPARE(server->Followers(), 0);
    QVERIFY2(ticks > 10, "let go before it fell behind");
    // Its place is free and the copy still answers.
    QVERIFY(Ask(path, "status\n").startsWith("Session "));
    ::close(fd);
}

void tst_status_server::followersAreBounded()
{
    QVERIFY(server->Listen(path));
    std::vector<std::unique_ptr<Client>> followers;
    for (int i = 0; i < StatusServer::MaxFollowers; ++i) {
        followers.push_back(std::make_unique<Client>(path));
        followers.back()->Send("follow text\n");
    }
    QVERIFY(QTest::qWaitFor([this] { return server->Followers() == StatusServer::MaxFollowers; }, 5000));
    QCOMPARE(Ask(path, "follow text\n"), QByteArray("error: too many followers\n"));
    // One gone makes room for another.
    followers.front().reset();
    QVERIFY(QTest::qWaitFor([this] { return server->Followers() == StatusServer::MaxFollowers - 1; }, 5000));
    Client next(path);
    next.Send("follow text\n");
    QVERIFY(!LinesOf(next, 1).isEmpty());
    QCOMPARE(server->Followers(), StatusServer::MaxFollowers);
}

// A bar's helper that ends its side once it has asked (socat does) still reads each change,
// and is let go once it has really gone.
void tst_status_server::followerThatEndsItsSideIsStillSentLines()
{
    QVERIFY(server->Listen(path));
    OneSecondBeforeTheSessionLimit();
    const int fd = ConnectRaw(path);
    QVERIFY(fd >= 0);
    const char request[] = "follow waybar\n";
    QCOMPARE(::write(fd, request, sizeof(request) - 1), qsizetype(sizeof(request) - 1));
    QCOMPARE(::shutdown(fd, SHUT_WR), 0);
    QCOMPARE(ReceiveRaw(fd, 1), FormatFollowLine(LiveStatus(), StatusFormat::Waybar));
    // The end of its side is waiting to be read: the loop sees it before the change comes.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();

    SessionTime = 6;
    NoteStatusChanged();
    const QByteArray second = ReceiveRaw(fd, 1);
    QCOMPARE(second, FormatFollowLine(LiveStatus(), StatusFormat::Waybar));
    QVERIFY2(second.contains("critical"), second);
    QCOMPARE(server->Followers(), 1);

    ::close(fd);
    SessionTime = 7;
    NoteStatusChanged();
    QVERIFY(QTest::qWaitFor([this] { return server->Followers() == 0; }, 5000));
}

// Out of descriptors, the queued connections are not taken again and again: the server
// stops looking for a while, and takes them all once descriptors are free.
void tst_status_server::outOfDescriptorsPausesAcceptingUntilTheyComeFree()
{
    QVERIFY(server->Listen(path));
    QVERIFY(server->Accepting());
    TimingOn = 1;
    std::vector<int> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(ConnectRaw(path));
        QVERIFY(waiting.back() >= 0);
        QCOMPARE(::write(waiting.back(), "status\n", 7), qsizetype(7));
    }

    // Every descriptor this process may have is taken, under a lowered limit.
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(null >= 0);
    rlimit low = before;
    low.rlim_cur = std::min<rlim_t>(before.rlim_cur, rlim_t(null) + 64);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> taken{null};
    for (int fd; (fd = ::fcntl(null, F_DUPFD_CLOEXEC, 0)) >= 0;)
        taken.push_back(fd);
    const int error = errno;
    const auto giveBack = [&] {
        for (const int fd : taken)
            ::close(fd);
        taken.clear();
        ::setrlimit(RLIMIT_NOFILE, &before);
    };
    if (error != EMFILE)
        giveBack();
    QCOMPARE(error, EMFILE);

    const bool paused = QTest::qWaitFor([this] { return !server->Accepting(); }, 5000);
    giveBack();
    QVERIFY2(paused, "it went on looking for connections it could not take");

    for (const int fd : waiting) {
        const QByteArray reply = ReceiveRaw(fd, 1);
        QVERIFY2(reply.startsWith("Session "), reply);
        ::close(fd);
    }
    QVERIFY(QTest::qWaitFor([this] { return server->Accepting(); }, 5000));
    QVERIFY(Ask(path, "status\n").startsWith("Session "));
}

QTEST_GUILESS_MAIN(tst_status_server)
#include "tst_status_server.moc"

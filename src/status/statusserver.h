// SPDX-License-Identifier: MIT
#pragma once

// The running copy's answer to `orvane --status`: a local socket that takes one request line
// and gives one reply, then closes; or, asked to follow, stays open and is sent a line each
// time what it shows changes. Everything happens in the event loop and nothing waits, so a
// slow, silent or hostile client never holds up the tick.

#include "status/statusprotocol.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

// On the system's own local sockets rather than Qt's: Qt's come with its network library,
// which loads Kerberos and the proxy library into a program that never goes near either.
class StatusServer : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxRequestBytes = 256;
    static constexpr int RequestTimeoutMs = 2000;
    static constexpr int MaxClients = 16;
    // Followers hold their place among the clients; some is left for one-shot requests.
    static constexpr int MaxFollowers = 8;
    // A follower with more than this still unsent has stopped reading and is let go.
    static constexpr qint64 MaxUnsentBytes = 16 * 1024;
    // Out of descriptors, the waiting connection would wake the loop at once, again and
    // again: the server stops looking for this long and tries again.
    static constexpr int AcceptPauseMs = 250;

    explicit StatusServer(QObject* parent = nullptr);
    ~StatusServer() override;

    // Listens at `path`, in a private folder of this user. A socket left there by a copy that
    // died is replaced; one that still answers is left alone and false returned.
    bool Listen(const QString& path);
    // Stops listening and removes the socket; clients being answered are still answered,
    // followers are let go so that they see the copy end.
    void Close();
    // Sends each follower the status when it reads differently from the last line it got.
    void Push();
    int Followers() const;
    // False while it waits for descriptors to come free, or when it does not listen.
    bool Accepting() const;

    struct Client;

private:
    void Accept();
    void Readable(Client* client);
    void ReadRequest(Client* client);
    void Follow(Client* client, StatusFormat format);
    void Finish(Client* client, const QByteArray& reply);
    void Refuse(Client* client, const char* reason);
    // Sends what the kernel takes now; false when the client is gone or must be let go.
    bool Flush(Client* client);
    void Drop(Client* client);
    void PushSoon();

    int listening = -1;
    QByteArray socketName;
    std::unique_ptr<QSocketNotifier> acceptReady;
    QTimer* acceptAgain = nullptr;
    std::vector<std::unique_ptr<Client>> clients;
    bool pushPending = false;
};

// What a "show" request runs, once its reply is sent: the program's window brought to the
// front, for a second start from the desktop's menu. Nothing runs before it is set.
void OnShowRequest(std::function<void()> showWindow);
// Called once the program runs: only the copy that holds the single-copy lock answers.
// The server ends, and its socket goes, when the program quits.
void StartStatusServer();

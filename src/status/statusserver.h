// SPDX-License-Identifier: MIT
#pragma once

// The running copy's answer to `orvane --status`: a local socket that takes one request line
// and gives one reply, then closes; or, asked to follow, stays open and is sent a line each
// time what it shows changes. Everything happens in the event loop and nothing waits, so a
// slow, silent or hostile client never holds up the tick.

#include "status/statusprotocol.h"

#include <QByteArray>
#include <QObject>

#include <vector>

class QLocalServer;
class QLocalSocket;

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
    int Followers() const { return int(followers.size()); }

private:
    struct Follower {
        QLocalSocket* socket = nullptr;
        StatusFormat format = StatusFormat::Text;
        QByteArray last;
    };

    void Accept();
    void Serve(QLocalSocket* client);
    void ReadRequest(QLocalSocket* client);
    void Follow(QLocalSocket* client, StatusFormat format);
    void Forget(QLocalSocket* client);
    void PushSoon();

    QLocalServer* server;
    int clients = 0;
    std::vector<Follower> followers;
    bool pushPending = false;
};

// Called once the program runs: only the copy that holds the single-copy lock answers.
// The server ends, and its socket goes, when the program quits.
void StartStatusServer();

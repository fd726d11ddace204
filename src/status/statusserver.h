#pragma once

// The running copy's answer to `orvane --status`: a local socket that takes one request line
// and gives one reply, then closes. Everything happens in the event loop and nothing waits,
// so a slow, silent or hostile client never holds up the tick.

#include <QObject>

class QLocalServer;
class QLocalSocket;

class StatusServer : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxRequestBytes = 256;
    static constexpr int RequestTimeoutMs = 2000;
    static constexpr int MaxClients = 16;

    explicit StatusServer(QObject* parent = nullptr);
    ~StatusServer() override;

    // Listens at `path`, in a private folder of this user. A socket left there by a copy that
    // died is replaced; one that still answers is left alone and false returned.
    bool Listen(const QString& path);
    // Stops listening and removes the socket; clients being answered are still answered.
    void Close();

private:
    void Accept();
    void Serve(QLocalSocket* client);

    QLocalServer* server;
    int clients = 0;
};

// Called once the program runs: only the copy that holds the single-copy lock answers.
// The server ends, and its socket goes, when the program quits.
void StartStatusServer();

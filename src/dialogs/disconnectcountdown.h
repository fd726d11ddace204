// SPDX-License-Identifier: MIT
#pragma once

// The disconnect at a limit, for a user who chose it ([Plan] AtLimit=disconnect): a limit
// reached starts a countdown of 60 s, shown in a notification that offers Cancel (updated
// every 10 s, replacing itself) and by a Cancel button on the open limit warnings; at its end
// NetworkManager takes the counted link down. One countdown at a time: a limit reached while
// one runs, or while its disconnect is under way, starts nothing, so one countdown ends in one
// deactivation at most. With the default setting a limit only warns, as it always did.

#include <QObject>
#include <QPointer>
#include <QTimer>

class DisconnectCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int Seconds = 60;

    // The one countdown of the program, made at the first use.
    static DisconnectCountdown& Instance();

    // A counter reached its limit, and its warning is out.
    void LimitReached();
    // The user keeps the connection: the countdown stops and nothing is taken down.
    void Cancel();
    // The connection ended on its own: there is nothing left to take down.
    void ConnectionEnded();
    // The countdown timer's handler, once a second; tests call it after moving the clock.
    void Tick();

    bool Running() const { return running; }
    int SecondsLeft() const;

signals:
    void RunningChanged(bool running);
    // As the countdown starts and at each of its seconds, for what shows it.
    void SecondsLeftChanged(int seconds);

private:
    DisconnectCountdown();
    void Stop();
    void Announce(int seconds);
    void Disconnect();

    QTimer timer;
    qint64 endsAtMs = 0;
    int announced = 0; // the figure the notification shows
    bool running = false;
    bool disconnecting = false;
};

// Stops a countdown without a disconnect, and forgets one under way, for tests.
void ResetDisconnectCountdown();

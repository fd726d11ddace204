// SPDX-License-Identifier: MIT
#include "dialogs/disconnectcountdown.h"

#include "data/linkinterfaces.h"
#include "platform/platform.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QLoggingCategory>

// The category defaults to warnings, so the qCInfo lines below stay silent unless info level is
// enabled for it; the qCWarning lines show by default.
Q_LOGGING_CATEGORY(lcDisconnect, "orvane.disconnect", QtWarningMsg)

namespace {

// The notification changes in steps this size, so that it is replaced, not piled up.
constexpr int AnnounceStep = 10;

// Tests only: a shorter countdown, so that the real program can be watched to its end.
int CountdownSeconds()
{
    // The variable is taken only when it parses and lies in 1..Seconds. For example, 5 gives a 5 s
    // countdown, while unset, 0 or 90 gives the full 60.
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ORVANE_TEST_DISCONNECT_SECONDS", &ok);
    return ok && seconds > 0 && seconds <= DisconnectCountdown::Seconds ? seconds
                                                                        : DisconnectCountdown::Seconds;
}

// The one countdown lives in this QPointer. Deleting the object, by ResetDisconnectCountdown or
// with the application, turns it null, so Instance makes a fresh one and the notification's Cancel
// finds nothing.
QPointer<DisconnectCountdown>& Slot()
{
    static QPointer<DisconnectCountdown> countdown;
    return countdown;
}

} // namespace

DisconnectCountdown& DisconnectCountdown::Instance()
{
    QPointer<DisconnectCountdown>& countdown = Slot();
    if (!countdown) {
        countdown = new DisconnectCountdown;
        // Parented to the application object, so it is deleted with it and the slot goes null.
        countdown->setParent(QCoreApplication::instance());
    }
    return *countdown;
}

DisconnectCountdown::DisconnectCountdown()
{
    // The timer only prompts a recount: the seconds left come from endsAtMs against the tick
    // clock, so a late timeout never stretches the countdown.
    timer.setInterval(1000);
    connect(&timer, &QTimer::timeout, this, &DisconnectCountdown::Tick);
}

int DisconnectCountdown::SecondsLeft() const
{
    if (!running)
        return 0;
    const qint64 left = endsAtMs - platform::TickCountMs();
    // Rounds up to whole seconds: 59 001 ms left gives (59001+999)/1000 = 60, and 1 ms gives 1, so
    // 0 means the end is reached.
    return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

void DisconnectCountdown::LimitReached()
{
    // The setting is read at the moment of the limit, so a change in the options takes effect at
    // the next limit.
    if (Options.atLimit != LimitAction::Disconnect || running || disconnecting)
        return;
    const int seconds = CountdownSeconds();
    qCInfo(lcDisconnect) << "a limit is reached: disconnecting in" << seconds << "s unless cancelled";
    endsAtMs = platform::TickCountMs() + qint64(seconds) * 1000;
    running = true;
    // Cleared so that Announce records the starting figure; Tick then compares its ten-second
    // steps against it.
    announced = 0;
    timer.start();
    Announce(seconds);
    // Emitted after the state is set, so a listener that asks Running() or SecondsLeft() sees the
    // new countdown.
    emit RunningChanged(true);
    emit SecondsLeftChanged(seconds);
}

void DisconnectCountdown::Cancel()
{
    if (!running)
        return;
    qCInfo(lcDisconnect) << "the disconnect was cancelled with" << SecondsLeft() << "s to go";
    Stop();
    platform::CloseActionNotification();
}

void DisconnectCountdown::ConnectionEnded()
{
    if (!running)
        return;
    qCInfo(lcDisconnect) << "the connection ended before the disconnect";
    Stop();
    platform::CloseActionNotification();
}

// Leaves the notification and `disconnecting` alone; each caller closes the notification itself.
void DisconnectCountdown::Stop()
{
    running = false;
    timer.stop();
    emit RunningChanged(false);
}

void DisconnectCountdown::Tick()
{
    if (!running)
        return;
    const int seconds = SecondsLeft();
    // Stopped before Disconnect, so Running() is already false while the link is taken down.
    if (seconds <= 0) {
        Stop();
        platform::CloseActionNotification();
        Disconnect();
        return;
    }
    emit SecondsLeftChanged(seconds);
    // 60, then 50 when 50 s are left, 40 when 40 are...
    const int step = (seconds + AnnounceStep - 1) / AnnounceStep * AnnounceStep;
    // With 60 announced, the values 59..51 round up to 60 and change nothing; 50 rounds to 50 and
    // replaces the notification. A skipped second, say 45 after 51, still yields 50.
    if (step < announced)
        Announce(step);
}

void DisconnectCountdown::Announce(int seconds)
{
    announced = seconds;
    platform::NotifyWithAction(
        tr("Orvane: disconnecting in %1 s").arg(seconds),
        tr("A limit is reached. Orvane will disconnect this connection in %1 s.").arg(seconds), tr("Cancel"),
        [] {
            // Looked up through Slot rather than captured, so a click after the countdown is
            // deleted does nothing, and Cancel ignores a click after it ended.
            if (QPointer<DisconnectCountdown>& countdown = Slot())
                countdown->Cancel();
        });
}

// The link is the one counted at this moment: a modem's ppp0 is made anew at each dial. With
// none there, nothing is taken down: any other interface would be a link Orvane does not time.
void DisconnectCountdown::Disconnect()
{
    // The interfaces are read afresh at the end of the countdown, not when the limit was reached.
    const QString link = LinkToDisconnect(platform::ReadInterfaceBytes());
    if (link.isEmpty()) {
        const QString why =
            Options.detection == Detection::SerialPort
                ? tr("No dial-up link (ppp) is up now. Orvane takes down only the link it times, so "
                     "nothing was disconnected.")
                : tr("The interface Orvane times is not there now, so nothing was disconnected.");
        qCWarning(lcDisconnect).noquote() << "not disconnecting:" << why;
        platform::Notify(tr("Orvane could not disconnect"), why);
        return;
    }
    qCInfo(lcDisconnect) << "taking down the connection on" << link;
    // Set before the asynchronous request so that LimitReached starts nothing until its answer
    // comes. The guard pointer lets the answer arrive after the object is gone; an empty failure
    // text means success.
    disconnecting = true;
    QPointer<DisconnectCountdown> self(this);
    platform::DisconnectLink(link, [self, link](const QString& failure) {
        if (self)
            self->disconnecting = false;
        if (failure.isEmpty()) {
            qCInfo(lcDisconnect) << "disconnected" << link;
            return;
        }
        qCWarning(lcDisconnect).noquote() << "could not disconnect:" << failure;
        platform::Notify(tr("Orvane could not disconnect"), failure);
    });
}

void ResetDisconnectCountdown()
{
    // Deleting nulls the slot's QPointer; with no countdown made, this deletes null and does
    // nothing.
    delete Slot().data();
}

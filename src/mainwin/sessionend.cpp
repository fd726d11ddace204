// SPDX-License-Identifier: MIT
#include "mainwin/sessionend.h"

#include "core/state.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/mainwinlog.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal handler may only write to a pipe; the event loop reads the other end.
int SignalPipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int signalNumber)
{
    const int saved = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[1], &byte, 1);
    errno = saved;
}

bool OpenSignalPipe()
{
    if (SignalPipe[0] >= 0)
        return true;
    return ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

// The number of the last signal that arrived.
int DrainSignalPipe()
{
    char buffer[64];
    int last = SIGTERM;
    ssize_t count = 0;
    while ((count = ::read(SignalPipe[0], buffer, sizeof buffer)) > 0)
        last = static_cast<unsigned char>(buffer[count - 1]);
    return last;
}

// Before the record is read there is nothing of this run to keep, and saving would only
// write a record that was never loaded: the program ends as the signal asks.
[[noreturn]] void EndUnsaved(int signalNumber)
{
    qCInfo(lcMainWin) << "termination signal before the record was read";
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);
}

void CatchSignal(int signalNumber)
{
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

void WatchForSessionEnd(frmOrvane* window)
{
    const QPointer<frmOrvane> target(window);
    auto endSession = [target] {
        if (target)
            target->QueryUnload(QuitReason::SessionEnding);
    };

    if (OpenSignalPipe()) {
        auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, window);
        QObject::connect(notifier, &QSocketNotifier::activated, window, [endSession] {
            const int signalNumber = DrainSignalPipe();
            if (!RecordRead)
                EndUnsaved(signalNumber);
            qCInfo(lcMainWin) << "termination signal";
            endSession();
        });
        CatchSignal(SIGTERM);
        CatchSignal(SIGHUP);
        CatchSignal(SIGINT);
    } else {
        qCWarning(lcMainWin) << "no pipe for the termination signals; they end the program unsaved";
    }

    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QObject::connect(app, &QGuiApplication::commitDataRequest, window,
                     [endSession](QSessionManager&) { endSession(); });
    // The application can also be made to leave its event loop from outside; the record
    // is saved then too (the quit handler does nothing a second time).
    QObject::connect(app, &QCoreApplication::aboutToQuit, window, endSession);
}

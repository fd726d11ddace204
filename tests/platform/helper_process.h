// SPDX-License-Identifier: MIT
#pragma once

// Runs platform_helper as a separate process and talks to it line by line.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <signal.h>

class HelperProcess {
public:
    explicit HelperProcess(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~HelperProcess() { Stop(); }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // `program` is the helper built beside the tests, or a copy of it put elsewhere.
    bool Start(const QString& mode, const QString& program = QStringLiteral(ORVANE_PLATFORM_HELPER))
    {
        process.start(program, {mode});
        return process.waitForStarted(WaitMs);
    }

    // The next line the helper writes, without its line end; empty when none came.
    QByteArray ReadLine()
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(WaitMs))
                return {};
        }
        return process.readLine().trimmed();
    }

    void Send(const QByteArray& line)
    {
        process.write(line + '\n');
        process.waitForBytesWritten(WaitMs);
    }

    // Ends standard input, so the helper leaves normally; true when it did.
    bool Finish()
    {
        process.closeWriteChannel();
        return process.waitForFinished(WaitMs) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // Dies without any clean-up, as a crashed program would.
    bool Crash()
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        return process.waitForFinished(WaitMs);
    }

    qint64 Pid() const { return process.processId(); }

    void Stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        if (!process.waitForFinished(WaitMs)) {
            process.kill();
            process.waitForFinished(WaitMs);
        }
    }

private:
    static constexpr int WaitMs = 30000;
    QProcess process;
};

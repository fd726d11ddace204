// SPDX-License-Identifier: MIT
// What a status bar that runs `orvane --status` every second pays for each answer: the whole
// command (a new process, Qt Core, the connect, the reply), against a running copy and with
// none, the start of the binary alone, and the running copy's own share (one request and
// reply on its socket).
//
//   build-status/bench/status/bench_status --benchmark_repetitions=5
//
// The running copy is the real program, started with /C on the offscreen platform in a
// temporary data folder and runtime folder.

#include "core/record_bytes.h"
#include "core/state.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A record set up today: the program starts without a question.
QByteArray TodaysRecord()
{
    StateRecord record;
    record.BlackBox = record.EraseMonthly = QStringLiteral("ON");
    const QDate today = QDate::currentDate();
    record.MonthNumber = static_cast<qint16>(today.month());
    record.DayDate = DateText(today);
    record.DayTime = 600;
    record.MonthTime = 7200;
    record.OnTop = record.AskOnConnect = QStringLiteral("OFF");
    record.ComPort = QStringLiteral("COM1");
    record.SessionLimit = 3600;
    record.DayLimit = record.MonthLimit = -1;
    record.TipTimer = 1;
    return WriteRecord(record);
}

// Runs the program with these arguments, its output read to the end; the exit status.
int Run(std::initializer_list<const char*> arguments, std::string* output = nullptr)
{
    std::vector<char*> argv{const_cast<char*>(ORVANE_BINARY)};
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ORVANE_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0) {
        if (output)
            output->append(buffer, size_t(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Folders {
public:
    Folders()
    {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile record(home.filePath(QStringLiteral("ORV.DAT")));
        if (record.open(QIODevice::WriteOnly))
            record.write(TodaysRecord());
        ::setenv("ORVANE_HOME", QFile::encodeName(home.path()).constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    std::string SocketPath() const
    {
        return (runtime.path() + QStringLiteral("/orvane-%1.status").arg(::getuid())).toStdString();
    }

private:
    QTemporaryDir home;
    QTemporaryDir runtime;
};

// The real program, timing with /C, for as long as the benchmark runs.
class RunningCopy {
public:
    explicit RunningCopy(const Folders& folders)
    {
        char* argv[] = {const_cast<char*>(ORVANE_BINARY), const_cast<char*>("/C"), nullptr};
        if (posix_spawn(&pid, ORVANE_BINARY, nullptr, nullptr, argv, environ) != 0)
            pid = 0;
        const std::string path = folders.SocketPath();
        for (int i = 0; i < 200 && ::access(path.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~RunningCopy()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

private:
    pid_t pid = 0;
};

void Command(benchmark::State& state, std::initializer_list<const char*> arguments, bool live)
{
    Folders folders;
    std::unique_ptr<RunningCopy> copy;
    if (live)
        copy = std::make_unique<RunningCopy>(folders);
    std::string output;
    if (Run(arguments, &output) != 0 || (output.rfind(live ? "Session" : "Orvane is not", 0) != 0 &&
                                         output.find(live ? "\"live\"" : "\"saved\"") == std::string::npos)) {
        state.SkipWithError(("unexpected answer: " + output).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Run(arguments));
}

void BM_StatusCommandLive(benchmark::State& state)
{
    Command(state, {"--status"}, true);
}

void BM_StatusCommandLiveJson(benchmark::State& state)
{
    Command(state, {"--status", "--json"}, true);
}

void BM_StatusCommandSaved(benchmark::State& state)
{
    Command(state, {"--status"}, false);
}

// The floor under every figure above: starting the program's binary at all, which answers
// --version before any Qt object exists.
void BM_VersionCommand(benchmark::State& state)
{
    std::string output;
    if (Run({"--version"}, &output) != 0 || output.rfind("Orvane", 0) != 0) {
        state.SkipWithError(("unexpected answer: " + output).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Run({"--version"}));
}

// One request and its reply on the running copy's socket, without the command's process.
void BM_StatusRoundTrip(benchmark::State& state)
{
    Folders folders;
    RunningCopy copy(folders);
    const std::string path = folders.SocketPath();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    std::string reply;
    for (auto _ : state) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            state.SkipWithError("no running copy answers");
            break;
        }
        const char request[] = "status\n";
        if (::write(fd, request, sizeof(request) - 1) != ssize_t(sizeof(request) - 1))
            state.SkipWithError("request not sent");
        reply.clear();
        char buffer[1024];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof(buffer))) > 0)
            reply.append(buffer, size_t(got));
        ::close(fd);
        if (reply.rfind("Session", 0) != 0) {
            state.SkipWithError(("unexpected reply: " + reply).c_str());
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_StatusCommandLive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusCommandLiveJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusCommandSaved)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VersionCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatusRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();

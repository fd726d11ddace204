// SPDX-License-Identifier: MIT
// What one second of a timed connection costs the machine: the accounting tick alone, the
// tick with the real main window and tray icon doing their share, the tick while it
// follows a port that another process holds, the tick that also counts data and the read of
// the kernel's byte counters it makes, the save of the record, and the counter text. Real
// platform, real files, real clock.
//
//   build-bench/bench/core/bench_core --benchmark_repetitions=5
//
// The window benchmarks run on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise; bench/core/on_x.py runs them on a real X display with a tray.

#include "core/detection.h"
#include "core/record.h"
#include "core/state.h"
#include "core/tick.h"
#include "core/timetext.h"
#include "data/datacounts.h"
#include "display/digits.h"
#include "mainwin/frmOrvane.h"
#include "mainwin/title.h"
#include "platform/platform.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

QTimer* TickTimer;
QTimer* MonitorTimer;

void LoadedRecord()
{
    ResetStateGlobals();
    ResetDigitRows();
    ResetTitleGlobals();
    tmrTimer = TickTimer;
    tmrComMonitor = MonitorTimer;
    InTray = 1;
    State.BlackBox = State.EraseMonthly = QStringLiteral("ON");
    // Today, so that no turn of the calendar (and no question) comes in the way.
    const QDate today = platform::Now().date();
    State.MonthNumber = static_cast<qint16>(today.month());
    State.DayDate = DateText(today);
    State.MonthTime = 7200;
    State.DayTime = 600;
    State.AskOnConnect = QStringLiteral("OFF");
    State.ComPort = QStringLiteral("COM1");
    State.SessionLimit = State.DayLimit = State.MonthLimit = -1;
    State.TipTimer = 1;
    MonthBase = State.MonthTime;
    DayBase = State.DayTime;
}

// Each iteration stands for the next second: the marks move one second back, so every
// tick has new counts to show, as the program's ticks do.
void OneSecondLater()
{
    --SessionStart;
    --DayStart;
    --MonthStart;
}

// The counting alone, with no window to tell (/C, no detection). Every 160th tick saves
// the record; the mean includes that share.
void BM_TickCountingOnly(benchmark::State& state)
{
    LoadedRecord();
    ConnectOverride = 1;
    HandOverToTick();
    for (auto _ : state) {
        OneSecondLater();
        AccountingTick();
    }
    if (InConnection != 1)
        state.SkipWithError("the connection was not timed");
}
BENCHMARK(BM_TickCountingOnly);

// The same tick counting data too: the kernel's counters of every interface read and those
// of the counted one (loopback, which every machine has) added to the three data counters.
void BM_TickCountingData(benchmark::State& state)
{
    LoadedRecord();
    ConnectOverride = 1;
    DataSettings data;
    data.count = true;
    data.interfaceName = QStringLiteral("lo");
    ApplyDataSettings(data);
    HandOverToTick();
    for (auto _ : state) {
        OneSecondLater();
        AccountingTick();
    }
    if (InConnection != 1 || !DataCounting())
        state.SkipWithError("the connection's data was not counted");
    ApplyDataSettings({});
}
BENCHMARK(BM_TickCountingData);

// The read alone: /proc/net/dev taken whole and parsed.
void BM_ReadInterfaceBytes(benchmark::State& state)
{
    qsizetype interfaces = 0;
    for (auto _ : state)
        interfaces = platform::ReadInterfaceBytes().size();
    state.SetLabel(std::to_string(interfaces) + " interfaces");
}
BENCHMARK(BM_ReadInterfaceBytes);

// What the kernel's side of that read costs: the table written out and copied, not parsed.
// The gap to BM_ReadInterfaceBytes is Orvane's own share, which grows with the table too.
void BM_ReadDeviceTableOnly(benchmark::State& state)
{
    const int fd = ::open("/proc/net/dev", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("/proc/net/dev cannot be opened");
        return;
    }
    std::vector<char> buffer(1 << 20);
    size_t size = 0;
    for (auto _ : state) {
        size = 0;
        ssize_t got = 0;
        while ((got = ::pread(fd, buffer.data() + size, buffer.size() - size, off_t(size))) > 0)
            size += size_t(got);
        benchmark::DoNotOptimize(buffer.data());
    }
    ::close(fd);
    state.SetLabel(std::to_string(size) + " bytes");
}
BENCHMARK(BM_ReadDeviceTableOnly);

// The program as it runs: the main window started with /C from a set-up record, its
// tray icon added, its own timers stopped so that only the benchmark ticks.
std::unique_ptr<frmOrvane> Window;

frmOrvane* TimedWindow()
{
    if (Window)
        return Window.get();
    LoadedRecord();
    SaveState();
    Window = std::make_unique<frmOrvane>();
    if (Window->Form_Load({QStringLiteral("/C")}) != LoadResult::Running)
        return nullptr;
    QCoreApplication::processEvents(); // the first look at the port starts the timing
    DisableTimer(tmrTimer);
    DisableTimer(tmrComMonitor);
    return Window.get();
}

// One tick and the events it leaves behind (repaints, the window system's requests), with
// the main window hidden in the tray (0) or shown (1); the second argument 1 counts data too
// (loopback), with its strip and the tip's second line.
void BM_TickWithWindow(benchmark::State& state)
{
    frmOrvane* window = TimedWindow();
    if (window == nullptr || InConnection != 1) {
        state.SkipWithError("the program did not start timing");
        return;
    }
    const bool data = state.range(1) == 1;
    DataSettings counting;
    counting.count = data;
    counting.interfaceName = QStringLiteral("lo");
    ApplyDataSettings(data ? counting : DataSettings{});
    const bool shown = state.range(0) == 1;
    if (shown) {
        InTray = 0;
        window->show();
    } else {
        window->hide();
        InTray = 1;
    }
    RefreshTitle();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        OneSecondLater();
        AccountingTick();
        QCoreApplication::processEvents();
    }
    state.SetLabel(QGuiApplication::platformName().toStdString() + (shown ? ", shown" : ", hidden") +
                   (data ? ", data" : ""));
    ApplyDataSettings({});
}
BENCHMARK(BM_TickWithWindow)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A pseudo-terminal named as COM1 (ORVANE_COM1); this process keeps its other end, so
// nobody holds the port until someone opens the device.
class PortAsCom1 {
public:
    PortAsCom1()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        device = QString::fromLocal8Bit(ptsname(master));
        qputenv("ORVANE_COM1", device.toLocal8Bit());
    }
    ~PortAsCom1()
    {
        if (master >= 0)
            ::close(master);
    }
    PortAsCom1(const PortAsCom1&) = delete;
    PortAsCom1& operator=(const PortAsCom1&) = delete;

    // The device's name; empty when no pseudo-terminal could be had.
    QString device;

private:
    int master = -1;
};

// COM1 held open by another process, as a modem's port is while it is connected: each
// tick runs the real port probe.
class HeldPort {
public:
    HeldPort()
    {
        if (port.device.isEmpty())
            return;
        holder.setStandardInputFile(port.device);
        holder.start(QStringLiteral("sleep"), {QStringLiteral("3600")});
        holder.waitForStarted();
    }
    ~HeldPort()
    {
        holder.kill();
        holder.waitForFinished();
    }
    bool Held() const { return holder.state() == QProcess::Running; }

private:
    PortAsCom1 port;
    QProcess holder;
};

// One run of the port monitor while nothing holds COM1: what the program pays every ten
// seconds while it waits.
void BM_MonitorPortWhileFree(benchmark::State& state)
{
    const PortAsCom1 port;
    if (port.device.isEmpty()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    LoadedRecord();
    ConnectOverride = 0;
    MonitorPort(); // the first look, which searches every process
    for (auto _ : state)
        MonitorPort();
    if (Connected != 0 || InConnection != 0)
        state.SkipWithError("the port was found busy");
}
BENCHMARK(BM_MonitorPortWhileFree)->Unit(benchmark::kMicrosecond);

void BM_AccountingTickFollowingHeldPort(benchmark::State& state)
{
    HeldPort port;
    LoadedRecord();
    ConnectOverride = 0;
    Connected = UseCommMonitoring = 1;
    tmrTimer->start(TickIntervalMs);
    if (!port.Held()) {
        state.SkipWithError("could not hold a pseudo-terminal");
        return;
    }
    for (auto _ : state)
        AccountingTick();
    if (UseCommMonitoring != 1 || InConnection != 1)
        state.SkipWithError("the probe did not find the port busy");
}
BENCHMARK(BM_AccountingTickFollowingHeldPort)->Unit(benchmark::kMicrosecond);

// Written beside the old record, synced, renamed over it, folder synced.
void BM_SaveState(benchmark::State& state)
{
    LoadedRecord();
    for (auto _ : state)
        SaveState();
}
BENCHMARK(BM_SaveState)->Unit(benchmark::kMicrosecond);

void BM_FormatHms(benchmark::State& state)
{
    qint32 seconds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatHms(seconds));
        seconds = (seconds + 7919) % 360000;
    }
}
BENCHMARK(BM_FormatHms);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("ORVANE_HOME"))
        qputenv("ORVANE_HOME", home.path().toLocal8Bit());
    // A single-copy lock of its own, beside any copy of the program the user runs.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer tick;
    QTimer monitor;
    TickTimer = &tick;
    MonitorTimer = &monitor;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::AddCustomContext("data folder", qEnvironmentVariable("ORVANE_HOME").toStdString());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window.reset();
    return EXIT_SUCCESS;
}

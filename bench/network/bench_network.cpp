// SPDX-License-Identifier: MIT
// What the network sources cost at each look: one IsInterfaceConnected (an interface that is
// there, and a name that is not) and one IsMeteredConnected, as the monitor (every 10 s) and
// the tick (every second) make them, with the real platform.
//
//   build-bench/bench/network/bench_network --benchmark_repetitions=5
//
// The metered test answers from whatever the system bus offers: with NetworkManager (or a
// mock of it on DBUS_SYSTEM_BUS_ADDRESS) the backend's kept properties, without it the
// failed load's quick "no". The first call, which loads the backend, is timed once apart.

#include "platform/platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_IsInterfaceConnected(benchmark::State& state)
{
    const QStringList names = platform::NetworkInterfaceNames();
    if (names.isEmpty()) {
        state.SkipWithError("no network interface but loopback");
        return;
    }
    const QString name = names.first();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::IsInterfaceConnected(name));
    state.SetLabel(name.toStdString());
}
BENCHMARK(BM_IsInterfaceConnected)->Unit(benchmark::kMicrosecond);

void BM_IsInterfaceConnectedUnknownName(benchmark::State& state)
{
    const QString name = QStringLiteral("orvane-none0");
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::IsInterfaceConnected(name));
}
BENCHMARK(BM_IsInterfaceConnectedUnknownName)->Unit(benchmark::kMicrosecond);

void BM_IsMeteredConnected(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::IsMeteredConnected());
    state.SetLabel(platform::MeteredInfoAvailable() ? "backend loaded" : "no backend");
}
BENCHMARK(BM_IsMeteredConnected)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The system bus connection that the metered backend opens needs an application.
    QCoreApplication app(argc, argv);
    QElapsedTimer firstCall;
    firstCall.start();
    const qint16 metered = platform::IsMeteredConnected();
    std::printf("first IsMeteredConnected (loads the backend): %.3f ms, answer %d, %s\n",
                firstCall.nsecsElapsed() / 1e6, metered,
                platform::MeteredInfoAvailable() ? "backend loaded" : "no backend");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

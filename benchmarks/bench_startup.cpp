// SPDX-License-Identifier: MIT
// Start-up: from process start to the first frame of the login page, offscreen, and the peak
// resident memory of that process, beside the smallest Qt Quick window started the same way.
// `--small`: one turn.
#include "benchmarks/smallrun.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {
struct Launch
{
    double seconds = 0;
    double peakMiB = 0;
};

/// Starts `program`, waits for its "frame" line and its exit.
Launch Run(const char *program)
{
    int output[2];
    if (pipe(output) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char *argv[] = {const_cast<char *>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, &actions, nullptr, argv, environ) != 0)
        std::abort();
    close(output[1]);
    std::string line;
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto frame = std::chrono::steady_clock::now();
    close(output[0]);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (line != "frame" || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not show a frame (exit status %d)\n", program, status);
        std::exit(1);
    }
    return {std::chrono::duration<double>(frame - start).count(), usage.ru_maxrss / 1024.0};
}

struct Pair
{
    Launch minimal;
    Launch app;
};

std::vector<Pair> Pairs;

// The two programs run in turns, so both see the same load on a shared machine; the order
// within a turn alternates so neither always starts on a warm page cache.
void BM_Startup(benchmark::State &state)
{
    for (auto _ : state) {
        Pair pair;
        if (Pairs.size() % 2 == 0) {
            pair.minimal = Run(STARTUP_PROBE_MINIMAL);
            pair.app = Run(STARTUP_PROBE_APP);
        } else {
            pair.app = Run(STARTUP_PROBE_APP);
            pair.minimal = Run(STARTUP_PROBE_MINIMAL);
        }
        state.SetIterationTime(pair.app.seconds);
        Pairs.push_back(pair);
    }
    state.counters["peak_MiB"] = Pairs.back().app.peakMiB;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Value>
double MedianOf(Value value)
{
    std::vector<double> values;
    for (const Pair &pair : Pairs)
        values.push_back(value(pair));
    return Median(values);
}
} // namespace

int main(int argc, char **argv)
{
    const bool small = BenchSupport::TakeSmallSwitch(argc, argv);
    // Offscreen, with settings of its own: the app stores its default address on first start.
    QTemporaryDir config;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", config.path().toLocal8Bit().constData(), 1);
    benchmark::Initialize(&argc, argv);
    // Timed: the login page's first frame; the minimal window runs beside it.
    benchmark::RegisterBenchmark("BM_Startup/login_page", &BM_Startup)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(small ? 1 : 21);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double appTime = MedianOf([](const Pair &p) { return p.app.seconds; }) * 1000;
    const double minimalTime = MedianOf([](const Pair &p) { return p.minimal.seconds; }) * 1000;
    const double appPeak = MedianOf([](const Pair &p) { return p.app.peakMiB; });
    const double minimalPeak = MedianOf([](const Pair &p) { return p.minimal.peakMiB; });
    const double pairRatio = MedianOf([](const Pair &p) { return p.app.seconds / p.minimal.seconds; });
    std::printf("\nmedians of %zu turns  first frame   peak memory\n", Pairs.size());
    std::printf("minimal window      %8.1f ms  %8.1f MiB\n", minimalTime, minimalPeak);
    std::printf("login page          %8.1f ms  %8.1f MiB\n", appTime, appPeak);
    std::printf("login / minimal     %8.2fx    %8.2fx\n", appTime / minimalTime, appPeak / minimalPeak);
    std::printf("per turn, median    %8.2fx\n", pairRatio);
    return 0;
}

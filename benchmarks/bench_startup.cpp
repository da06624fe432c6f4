// SPDX-License-Identifier: MIT
// Start-up: from process start to the first frame of the login page, offscreen, and the peak
// resident memory of that process, beside the smallest Qt Quick window started the same way.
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
#include <map>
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

std::map<std::string, std::vector<Launch>> Launches;

void BM_Startup(benchmark::State &state, const char *name, const char *program)
{
    for (auto _ : state) {
        const Launch launch = Run(program);
        state.SetIterationTime(launch.seconds);
        Launches[name].push_back(launch);
    }
    state.counters["peak_MiB"] = Launches[name].back().peakMiB;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MedianOf(const std::string &name, double Launch::*field)
{
    std::vector<double> values;
    for (const Launch &launch : Launches[name])
        values.push_back(launch.*field);
    return Median(values);
}
} // namespace

BENCHMARK_CAPTURE(BM_Startup, minimal_window, "minimal window", STARTUP_PROBE_MINIMAL)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK_CAPTURE(BM_Startup, login_page, "login page", STARTUP_PROBE_APP)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char **argv)
{
    // Offscreen, with settings of its own: the app stores its default address on first start.
    QTemporaryDir config;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", config.path().toLocal8Bit().constData(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double appTime = MedianOf("login page", &Launch::seconds) * 1000;
    const double minimalTime = MedianOf("minimal window", &Launch::seconds) * 1000;
    const double appPeak = MedianOf("login page", &Launch::peakMiB);
    const double minimalPeak = MedianOf("minimal window", &Launch::peakMiB);
    std::printf("\nmedians            first frame   peak memory\n");
    std::printf("minimal window     %8.1f ms  %8.1f MiB\n", minimalTime, minimalPeak);
    std::printf("login page         %8.1f ms  %8.1f MiB\n", appTime, appPeak);
    std::printf("login / minimal    %8.2fx    %8.2fx\n", appTime / minimalTime, appPeak / minimalPeak);
    return 0;
}

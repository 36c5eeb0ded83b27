// The launch of the client on the default bundle, from the application's start to the director's
// first frame. Each launch runs in a fresh child process, as a player's launch starts a fresh
// one: the engine, the script host and the caches start empty every time.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "BuildSettings.h"
#include "bench/support/BenchClient.h"

namespace {

// In the child: launches, draws the first frame and writes the nanoseconds it took.
[[noreturn]] void launchOnce(int resultPipe) {
    const auto start = std::chrono::steady_clock::now();
    std::int64_t nanoseconds = -1;
    {
        BenchClient client(build_settings::kDefaultBundlePath);
        client.runFrames(1);
        if (client.framesDrawn() >= 1) {
            nanoseconds =
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        // The client's stop and the child's exit are not the launch.
        const ssize_t written = write(resultPipe, &nanoseconds, sizeof nanoseconds);
        (void)written;
    }
    _exit(0);
}

void LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        int ends[2];
        if (pipe(ends) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            launchOnce(ends[1]);
        }
        close(ends[1]);
        std::int64_t nanoseconds = -1;
        const ssize_t got = read(ends[0], &nanoseconds, sizeof nanoseconds);
        close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (child < 0 || got != sizeof nanoseconds || nanoseconds < 0) {
            state.SkipWithError("the client did not reach its first frame");
            break;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) / 1e9);
    }
}
BENCHMARK(LaunchToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

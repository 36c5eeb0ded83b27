// The frame of a busy game screen: 1,000 plain nodes, 50 rich-text chat lines and a list of 200
// cells (the bench bundle's scene), drawn by the director as the display link would draw it.
#include <benchmark/benchmark.h>

#include "bench/support/BenchClient.h"
#include "runtime/foundation/Log.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // One client a process, as on a device: the benchmark's runs share it.
    BenchClient client(GAMECLIENT_BENCH_BUNDLE_DIR);
    client.runFrames(60);
    benchmark::RegisterBenchmark("SceneFrame", [&client](benchmark::State& state) {
        if (!foundation::Log::contains("bench: scene of 1000 plain nodes")) {
            state.SkipWithError("the bench scene did not build");
            return;
        }
        for (auto _ : state) {
            client.runFrames(1);
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

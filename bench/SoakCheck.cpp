// A long run on the bench scene: 100,000 frames back to back (about 28 minutes of play at 60
// frames a second), with the resident memory after 1,000 frames and at the end. The check fails
// when the run grew by more than 2 MB after its first 1,000 frames.
#include <cstdio>

#include "bench/support/BenchClient.h"
#include "runtime/foundation/Log.h"

int main() {
    constexpr unsigned kWarmFrames = 1000;
    constexpr unsigned kFrames = 100000;
    constexpr long kAllowedGrowthKilobytes = 2 * 1024;
    BenchClient client(GAMECLIENT_BENCH_BUNDLE_DIR);
    client.runFrames(kWarmFrames);
    if (!foundation::Log::contains("bench: scene of 1000 plain nodes")) {
        std::fprintf(stderr, "soak: the bench scene did not build\n");
        return 1;
    }
    const long warm = residentKilobytes();
    std::printf("soak: resident memory after %u frames: %ld KB\n", kWarmFrames, warm);
    std::fflush(stdout);
    client.runFrames(kFrames - kWarmFrames);
    const long end = residentKilobytes();
    const long growth = end - warm;
    std::printf("soak: resident memory after %u frames: %ld KB (%+ld KB)\n", client.framesDrawn(), end,
                growth);
    if (client.framesDrawn() < kFrames || growth > kAllowedGrowthKilobytes) {
        std::printf("soak: FAILED: more than %ld KB of growth, or the run stopped early\n",
                    kAllowedGrowthKilobytes);
        return 1;
    }
    std::printf("soak: within %ld KB\n", kAllowedGrowthKilobytes);
    return 0;
}

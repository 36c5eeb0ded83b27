// The scripts' message frame on 64 KiB messages, beside a plain copy of the same bytes: what the
// codec costs above moving the bytes at all.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "extensions/src/TVWork/TVWorkFrame.h"

namespace {

constexpr std::size_t kFrameBytes = 64 * 1024;
constexpr char kTypeName[] = "Chat.Broadcast";

std::string content() {
    // sizeof counts the terminator, so the name takes 15 - 1 = 14 bytes. Taking those and the
    // header off 65,536 leaves the content that, together with both, makes up a 64 KiB frame.
    std::string bytes(kFrameBytes - TVWorkFrame::kHeaderSize - (sizeof kTypeName - 1), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 131 and 251 share no factor, so the bytes run through the values 0 to 250 once each
        // before the pattern repeats: i = 1 gives 131, i = 2 gives 262 % 251 = 11.
        bytes[i] = static_cast<char>(i * 131 % 251);
    }
    return bytes;
}

void EncodeFrame(benchmark::State& state) {
    const std::string message = content();
    for (auto _ : state) {
        auto frame = TVWorkFrame::encode(kTypeName, message);
        benchmark::DoNotOptimize(frame);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(EncodeFrame);

void DecodeFrame(benchmark::State& state) {
    // Encoded once, outside the timed loop, so the figure holds the decoding alone.
    const std::string frame = *TVWorkFrame::encode(kTypeName, content());
    for (auto _ : state) {
        TVWorkMessage message = TVWorkFrame::decode(frame);
        benchmark::DoNotOptimize(message);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(DecodeFrame);

void MemcpySameBytes(benchmark::State& state) {
    const std::string source = content();
    std::vector<char> target(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(MemcpySameBytes);

}  // namespace

BENCHMARK_MAIN();

// A voice message of 60 seconds, recorded at 8 kHz, converted to AMR-NB for the voice server.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "extensions/src/VoiceConverter/VoiceConverter.h"
#include "extensions/src/VoiceConverter/WaveFileHeader.h"

namespace {

constexpr std::uint32_t kSeconds = 60;
constexpr std::uint32_t kFramesPerSecond = 50;  // 20 ms frames of 160 samples

// A spoken-like signal: two tones that drift, so the encoder has something to code.
void writeVoice(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto header = WaveFileHeader::forFrames(kSeconds * kFramesPerSecond);
    file.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    const std::uint32_t samples = kSeconds * 8000;
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = i / 8000.0;
        const double value =
            6000 * std::sin(2 * M_PI * (220 + 40 * std::sin(t)) * t) + 3000 * std::sin(2 * M_PI * 710 * t);
        const auto sample = static_cast<std::int16_t>(value);
        const char bytes[2] = {static_cast<char>(sample & 0xFF), static_cast<char>((sample >> 8) & 0xFF)};
        file.write(bytes, 2);
    }
}

void WavToAmr60Seconds(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "gameclient-amr-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    const std::string wav = (folder / "voice.wav").string();
    const std::string amr = (folder / "voice.amr").string();
    writeVoice(wav);
    for (auto _ : state) {
        if (!VoiceConverter::wavToAmr(wav, amr)) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    std::error_code ignored;
    state.counters["amr_bytes"] = static_cast<double>(std::filesystem::file_size(amr, ignored));
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(WavToAmr60Seconds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

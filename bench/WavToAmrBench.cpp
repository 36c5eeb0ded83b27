// A voice message of 60 seconds, recorded at 8 kHz, converted to AMR-NB for the voice server,
// beside the reference encoder: the same WAV encoded by opencore-amrnb straight to a file with
// plain buffered stdio. The program ends with the conversion's time over the reference's, the
// figure that says what reading, checking and replacing the file cost above encoding at all; the
// replacement of the file alone is measured too, as the codec's time hides it.
#include <benchmark/benchmark.h>
#include <opencore-amrnb/interf_enc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "extensions/src/VoiceConverter/VoiceConverter.h"
#include "extensions/src/VoiceConverter/WaveFileHeader.h"
#include "runtime/foundation/FileReplacement.h"

namespace {

constexpr std::uint32_t kSeconds = 60;
constexpr std::uint32_t kFramesPerSecond = 50;  // 20 ms frames of 160 samples
constexpr int kSamplesPerFrame = 160;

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

// The recording both benchmarks read, in a folder of its own for the program's run.
class Recording {
public:
    Recording() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gameclient-amr-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        writeVoice(wav());
    }
    ~Recording() {
        std::error_code ignored;
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    bool ready() const { return !folder_.empty(); }
    std::string wav() const { return (folder_ / "voice.wav").string(); }
    std::string output(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

Recording& recording() {
    static Recording shared;
    return shared;
}

using Encoder = bool (*)(const std::string& wavPath, const std::string& amrPath);

// Encodes the minute's recording into the named output again and again; the output's path, or
// empty when the benchmark could not run.
std::string encodeRepeatedly(benchmark::State& state, Encoder encode, const char* outputName) {
    if (!recording().ready()) {
        state.SkipWithError("no temporary folder");
        return {};
    }
    const std::string wav = recording().wav();
    const std::string amr = recording().output(outputName);
    for (auto _ : state) {
        if (!encode(wav, amr)) {
            state.SkipWithError("the encoding failed");
            return {};
        }
    }
    std::error_code ignored;
    state.counters["amr_bytes"] = static_cast<double>(std::filesystem::file_size(amr, ignored));
    return amr;
}

void WavToAmr60Seconds(benchmark::State& state) {
    encodeRepeatedly(state, &VoiceConverter::wavToAmr, "voice.amr");
}
BENCHMARK(WavToAmr60Seconds)->Unit(benchmark::kMillisecond);

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
struct EncoderCloser {
    void operator()(void* state) const { Encoder_Interface_exit(state); }
};

// The codec with nothing around it: the samples read past the header, each frame encoded at
// 12.2 kbit/s and put to the file by fwrite, no check beyond the reads.
bool encodeWithStdio(const std::string& wavPath, const std::string& amrPath) {
    const std::unique_ptr<std::FILE, FileCloser> wav(std::fopen(wavPath.c_str(), "rb"));
    const std::unique_ptr<std::FILE, FileCloser> amr(std::fopen(amrPath.c_str(), "wb"));
    const std::unique_ptr<void, EncoderCloser> encoder(Encoder_Interface_init(0));
    if (!wav || !amr || !encoder || std::fseek(wav.get(), WaveFileHeader::kSize, SEEK_SET) != 0) {
        return false;
    }
    std::fwrite("#!AMR\n", 1, 6, amr.get());
    short samples[kSamplesPerFrame];
    unsigned char frame[32];
    while (std::fread(samples, sizeof samples[0], kSamplesPerFrame, wav.get()) == kSamplesPerFrame) {
        const int size = Encoder_Interface_Encode(encoder.get(), MR122, samples, frame, 0);
        std::fwrite(frame, 1, static_cast<std::size_t>(size), amr.get());
    }
    return true;
}

void ReferenceEncoder60Seconds(benchmark::State& state) {
    const std::string amr = encodeRepeatedly(state, &encodeWithStdio, "reference.amr");
    // The conversion must write what the codec makes, byte for byte (when it ran before).
    const std::string converted = recording().output("voice.amr");
    std::error_code ignored;
    if (!amr.empty() && std::filesystem::exists(converted, ignored)) {
        state.counters["same_as_conversion"] = contentsOf(amr) == contentsOf(converted);
    }
}
BENCHMARK(ReferenceEncoder60Seconds)->Unit(benchmark::kMillisecond);

// The conversion's own file work without the codec: the AMR file of a minute replaced frame by
// frame, as the conversion appends it, and committed (synced, renamed, its folder synced).
void ReplaceAmrFile60Seconds(benchmark::State& state) {
    if (!recording().ready()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string amr = recording().output("replaced.amr");
    const std::string frame(32, '\x3C');
    for (auto _ : state) {
        foundation::FileReplacement replacement(amr);
        for (std::uint32_t i = 0; i < kSeconds * kFramesPerSecond; ++i) {
            replacement.append(frame);
        }
        if (!replacement.commit()) {
            state.SkipWithError("the replacement failed");
            break;
        }
    }
}
BENCHMARK(ReplaceAmrFile60Seconds)->Unit(benchmark::kMicrosecond);

// Shows the runs as the flags ask and keeps each benchmark's time per conversion (the median of
// repetitions when there are any) for the ratio printed at the end.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            Times& times = timesByName_[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times.median = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                times.runs.push_back(run.GetAdjustedRealTime());
            }
        }
        display_->ReportRuns(runs);
    }

    void Finalize() override {
        display_->Finalize();
        const double conversion = timeOf("WavToAmr60Seconds");
        const double reference = timeOf("ReferenceEncoder60Seconds");
        if (conversion > 0 && reference > 0) {
            // Beside a table for reading; apart from JSON or CSV, which a program reads.
            std::FILE* out = dynamic_cast<benchmark::ConsoleReporter*>(display_) != nullptr ? stdout : stderr;
            std::fprintf(out, "WAV to AMR over the reference encoder: %.2f (%.2f ms / %.2f ms)\n",
                         conversion / reference, conversion, reference);
        }
    }

private:
    struct Times {
        double median = 0;
        std::vector<double> runs;
    };

    double timeOf(const std::string& name) const {
        const auto found = timesByName_.find(name);
        if (found == timesByName_.end()) {
            return 0;
        }
        if (found->second.median > 0 || found->second.runs.empty()) {
            return found->second.median;
        }
        double sum = 0;
        for (double time : found->second.runs) {
            sum += time;
        }
        return sum / static_cast<double>(found->second.runs.size());
    }

    benchmark::BenchmarkReporter* display_;
    std::map<std::string, Times> timesByName_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    RatioReporter reporter(display.get());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

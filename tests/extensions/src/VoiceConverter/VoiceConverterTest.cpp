#include "extensions/src/VoiceConverter/VoiceConverter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "runtime/foundation/Log.h"
#include "tests/support/disk/SmallDisk.h"

namespace {

// Low byte first: 8000 is 0x1F40 and becomes 40 1F.
std::string le16(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Writes the low half before the high half, so 16040 (0x3EA8) becomes A8 3E 00 00.
std::string le32(std::uint32_t value) {
    return le16(static_cast<int>(value & 0xFFFF)) + le16(static_cast<int>(value >> 16));
}

// Goes from the highest byte down to the lowest, shifting as it goes. The unsigned cast stops a
// byte of 0x80 or more from spreading its sign over the upper bits. Four bytes must exist from
// offset on.
std::uint32_t readLe32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Joins the bytes as unsigned values first and reinterprets the sign last, so FF FF gives -1.
std::int16_t readSample(const std::string& bytes, std::size_t offset) {
    const auto low = static_cast<unsigned char>(bytes[offset]);
    const auto high = static_cast<unsigned char>(bytes[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

// A RIFF chunk, padded to an even size as the format requires.
std::string chunk(const std::string& id, const std::string& body) {
    return id + le32(static_cast<std::uint32_t>(body.size())) + body +
           (body.size() % 2 ? std::string(1, '\0') : "");
}

// Writes a size that need not match the body and adds no padding, for chunks that promise more
// than the file holds.
std::string chunkClaiming(const std::string& id, std::uint32_t claimedSize, const std::string& body) {
    return id + le32(claimedSize) + body;
}

// Returns the 16-byte body of a format chunk. The defaults give a block of 1 * 16 / 8 = 2 bytes
// and 16000 bytes a second; stereo at 44100 Hz gives 4 and 176400.
std::string pcmFormat(int channels = 1, std::uint32_t sampleRate = 8000, int bits = 16) {
    const int blockAlign = channels * bits / 8;
    return le16(1) + le16(channels) + le32(sampleRate) + le32(sampleRate * blockAlign) + le16(blockAlign) +
           le16(bits);
}

// The size field counts "WAVE" and the chunks but not the eight bytes in front of them.
std::string riff(const std::string& chunks) {
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// A 440 Hz tone at 8000 Hz as 16-bit little-endian samples.
std::string tone(int sampleCount) {
    // The peak is 8000, well inside the 16-bit range, which makes the RMS level about 5657.
    std::string samples;
    for (int i = 0; i < sampleCount; ++i) {
        samples += le16(
            static_cast<int>(std::lround(8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 8000.0))));
    }
    return samples;
}

// As the device's recorder writes it: a 16-byte format chunk and a filler chunk before the data.
std::string recordedWav(int sampleCount) {
    // The filler puts the first sample at byte 4098, so a reader that assumed a fixed 44-byte
    // header would encode filler as sound.
    return riff(chunk("fmt ", pcmFormat()) + chunk("FLLR", std::string(4046, '\0')) +
                chunk("data", tone(sampleCount)));
}

// The size includes the header byte and must be at least 1, since the first byte is overwritten.
std::string amrFrame(unsigned char header, std::size_t size) {
    std::string frame(size, '\x55');
    frame[0] = static_cast<char>(header);
    return frame;
}

// Bits 3 to 6 of the header hold the frame type: 0x3C is type 7, 12.2 kbit/s, with 31 bytes of
// speech after the header.
std::string speechFrames(int count) {
    std::string frames;
    for (int i = 0; i < count; ++i) {
        frames += amrFrame(0x3C, 32);
    }
    return frames;
}

class VoiceConverterTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run in parallel out of each other's folders.
    // The folder is emptied first because an aborted run may have left files under the same name.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("voice_converter_" + std::to_string(::getpid()) + "_" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        foundation::Log::setOutput(nullptr);
        foundation::Log::clear();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        foundation::Log::setOutput(stdout);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // the converter opens it. Writing to an existing name replaces its content.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    // A file that can't be opened gives nullopt, which keeps it apart from an empty file.
    std::optional<std::string> read(const std::string& fullPath) const {
        std::ifstream file(fullPath, std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::filesystem::path folder_;
};

TEST_F(VoiceConverterTest, RoundTripsARecordedTone) {
    const std::string wav = write("12.wav", recordedWav(8000));
    ASSERT_TRUE(VoiceConverter::wavToAmr(wav, path("12wavToAmr.amr")));

    // One second is 50 frames of 12.2 kbit/s speech after the magic.
    const std::string amr = read(path("12wavToAmr.amr")).value();
    ASSERT_EQ(amr.size(), 6u + 50 * 32);
    EXPECT_EQ(amr.substr(0, 6), "#!AMR\n");
    for (std::size_t frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(static_cast<unsigned char>(amr[6 + frame * 32]), 0x3C) << "frame " << frame;
    }

    ASSERT_TRUE(VoiceConverter::amrToWav(path("12wavToAmr.amr"), path("chatVoiceFile.wav")));
    const std::string decoded = read(path("chatVoiceFile.wav")).value();
    // The header takes 12 bytes for RIFF, 28 for a format chunk with a 20-byte body and 8 for the
    // data chunk's head. Behind it come 50 frames of 320 bytes.
    ASSERT_EQ(decoded.size(), 48u + 16000);
    const std::string expectedHeader = "RIFF" + le32(16040) + "WAVE" + "fmt " + le32(20) + le16(1) + le16(1) +
                                       le32(8000) + le32(16000) + le16(2) + le16(16) + le32(0) + "data" +
                                       le32(16000);
    EXPECT_EQ(decoded.substr(0, 48), expectedHeader);

    // The codec must have carried the tone, not silence or noise: 880 zero crossings a second.
    int zeroCrossings = 0;
    double energy = 0;
    // Starts 4000 samples in, so just the second half-second is measured and about 440 crossings
    // are due. The bound keeps the sample after the current one inside the file.
    for (std::size_t i = 48 + 8000; i + 2 < decoded.size(); i += 2) {
        const std::int16_t sample = readSample(decoded, i);
        const std::int16_t next = readSample(decoded, i + 2);
        zeroCrossings += (sample < 0) != (next < 0);
        energy += static_cast<double>(sample) * sample;
    }
    EXPECT_NEAR(zeroCrossings, 440, 20);
    // The threshold is far below the tone's 5657 to leave room for codec loss, yet silence or a
    // faint signal fails it.
    EXPECT_GT(std::sqrt(energy / 4000), 2000.0);

    // Our own WAV files (20-byte format chunk) convert back as well.
    ASSERT_TRUE(VoiceConverter::wavToAmr(path("chatVoiceFile.wav"), path("again.amr")));
    EXPECT_EQ(read(path("again.amr"))->size(), 6u + 50 * 32);
}

TEST_F(VoiceConverterTest, EncodesTheWholeFramesOfTheDataChunk) {
    const std::string formatWithExtension = pcmFormat() + le16(0);
    struct Case {
        const char* name;
        std::string wav;
        std::size_t frames;
    };
    const std::vector<Case> cases = {
        {"170 samples drop the last 10", riff(chunk("fmt ", pcmFormat()) + chunk("data", tone(170))), 1},
        {"20-byte format chunk", riff(chunk("fmt ", pcmFormat() + le32(0)) + chunk("data", tone(320))), 2},
        {"18-byte format chunk", riff(chunk("fmt ", formatWithExtension) + chunk("data", tone(320))), 2},
        {"odd-sized chunk before the data",
         riff(chunk("fmt ", pcmFormat()) + chunk("LIST", "abcde") + chunk("data", tone(480))), 3},
        {"chunk before the format",
         riff(chunk("JUNK", "xyz") + chunk("fmt ", pcmFormat()) + chunk("data", tone(160))), 1},
        {"chunk after the data is not audio",
         riff(chunk("fmt ", pcmFormat()) + chunk("data", tone(320)) + chunk("LIST", std::string(960, 'L'))),
         2},
        {"odd data size", riff(chunk("fmt ", pcmFormat()) + chunk("data", tone(320) + "x")), 2},
        {"data cut short", riff(chunk("fmt ", pcmFormat()) + chunkClaiming("data", 16000, tone(4010))), 25},
        {"streamed: sizes 0",
         "RIFF" + le32(0) + "WAVE" + chunk("fmt ", pcmFormat()) + chunkClaiming("data", 0, tone(490)), 3},
        {"streamed: sizes 0xFFFFFFFF",
         "RIFF" + le32(UINT32_MAX) + "WAVE" + chunk("fmt ", pcmFormat()) +
             chunkClaiming("data", UINT32_MAX, tone(320)),
         2},
    };
    for (const Case& c : cases) {
        const std::string amrPath = path(std::string(c.name) + ".amr");
        EXPECT_TRUE(VoiceConverter::wavToAmr(write("in.wav", c.wav), amrPath)) << c.name;
        EXPECT_EQ(read(amrPath).value_or("").size(), 6 + 32 * c.frames) << c.name;
    }
}

TEST_F(VoiceConverterTest, RefusesMalformedWavFilesAndLeavesNoAmrFile) {
    const std::string fmt = chunk("fmt ", pcmFormat());
    struct Case {
        const char* name;
        std::optional<std::string> wav;
        std::string amrName = "out.amr";
    };
    const std::vector<Case> cases = {
        {"missing file", std::nullopt},
        {"empty file", ""},
        {"truncated RIFF header", "RIFF" + le16(40)},
        {"wrong magic", "RIFX" + le32(36) + "WAVE" + fmt + chunk("data", tone(320))},
        {"not a wave file", "RIFF" + le32(36) + "AVI " + fmt + chunk("data", tone(320))},
        {"no data chunk", riff(fmt)},
        {"chunk larger than the file", riff(fmt + chunkClaiming("LIST", 100000, "abc"))},
        {"data before the format", riff(chunk("data", tone(320)) + fmt)},
        {"short format chunk", riff(chunk("fmt ", pcmFormat().substr(0, 10)) + chunk("data", tone(320)))},
        {"44100 Hz stereo", riff(chunk("fmt ", pcmFormat(2, 44100, 16)) + chunk("data", tone(640)))},
        {"8-bit samples", riff(chunk("fmt ", pcmFormat(1, 8000, 8)) + chunk("data", tone(320)))},
        {"shorter than one frame", riff(fmt + chunk("data", tone(100)))},
        {"cut short inside its first frame", riff(fmt + chunkClaiming("data", 16000, tone(100)))},
        {"output folder missing", riff(fmt + chunk("data", tone(320))), "no/such/folder/out.amr"},
    };
    for (const Case& c : cases) {
        const std::string wavPath = c.wav ? write("in.wav", *c.wav) : path("missing.wav");
        foundation::Log::clear();
        EXPECT_FALSE(VoiceConverter::wavToAmr(wavPath, path(c.amrName))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path(c.amrName))) << c.name;
        EXPECT_FALSE(foundation::Log::lines().empty()) << c.name;
        std::filesystem::remove(wavPath);
    }
}

TEST_F(VoiceConverterTest, DecodesEveryFrameBySizeOfItsOwnType) {
    struct Case {
        const char* name;
        std::string amr;
        std::uint32_t frames;
    };
    const std::vector<Case> cases = {
        {"50 frames at 12.2 kbit/s", "#!AMR\n" + speechFrames(50), 50},
        {"4.75 kbit/s, silence descriptor, no data, 12.2 kbit/s",
         "#!AMR\n" + amrFrame(0x04, 13) + amrFrame(0x44, 6) + amrFrame(0x7C, 1) + amrFrame(0x3C, 32), 4},
        // A frame cut short ends the message; the whole frames before it are kept.
        {"last frame cut short", "#!AMR\n" + speechFrames(3) + amrFrame(0x3C, 10), 3},
        // Bytes of reserved types start no frame; the frames around them are read.
        {"bytes of reserved types before the first frame",
         "#!AMR\n" + std::string(5, '\x4C') + speechFrames(2), 2},
        {"a frame-sized run of reserved bytes",
         "#!AMR\n" + speechFrames(2) + amrFrame(0x4C, 32) + speechFrames(2), 4},
        {"a reserved byte last", "#!AMR\n" + speechFrames(3) + "\x74", 3},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(VoiceConverter::amrToWav(write("in.amr", c.amr), path("out.wav"))) << c.name;
        const std::string wav = read(path("out.wav")).value();
        const std::uint32_t dataSize = c.frames * 320;
        EXPECT_EQ(wav.size(), 48 + dataSize) << c.name;
        EXPECT_EQ(readLe32(wav, 4), 40 + dataSize) << c.name;
        EXPECT_EQ(readLe32(wav, 44), dataSize) << c.name;
        EXPECT_TRUE(foundation::Log::contains("convertResult = " + std::to_string(c.frames))) << c.name;
    }
}

// One damaged byte in a message of real speech: every frame after it is still heard, exactly as
// in the undamaged message, and the damage is logged once.
TEST_F(VoiceConverterTest, AStrayByteBetweenFramesLosesNoFrame) {
    ASSERT_TRUE(VoiceConverter::wavToAmr(write("voice.wav", recordedWav(20 * 160)), path("clean.amr")));
    const std::string clean = read(path("clean.amr")).value();
    ASSERT_EQ(clean.size(), 6u + 20 * 32);
    ASSERT_TRUE(VoiceConverter::amrToWav(path("clean.amr"), path("clean.wav")));
    const std::string cleanWav = read(path("clean.wav")).value();
    ASSERT_EQ(cleanWav.size(), 48u + 20 * 320);

    struct Case {
        const char* name;
        std::string stray;
    };
    const Case cases[] = {
        {"type 9", "\x48"},
        {"type 14 with every other bit set", "\xF7"},
        {"three damaged bytes", "\x4C\x55\x6D"},
    };
    for (const Case& c : cases) {
        std::string damaged = clean;
        damaged.insert(6 + 10 * 32, c.stray);
        foundation::Log::clear();
        ASSERT_TRUE(VoiceConverter::amrToWav(write("damaged.amr", damaged), path("damaged.wav"))) << c.name;
        EXPECT_TRUE(read(path("damaged.wav")) == cleanWav) << c.name << ": not the clean message's samples";
        EXPECT_TRUE(foundation::Log::contains("convertResult = 20")) << c.name;
        int skipLines = 0;
        for (const std::string& line : foundation::Log::lines()) {
            skipLines += line.find(std::to_string(c.stray.size()) +
                                   " bytes of reserved frame types skipped, "
                                   "the first before frame 10") != std::string::npos;
        }
        EXPECT_EQ(skipLines, 1) << c.name;
    }
}

TEST_F(VoiceConverterTest, RefusesMalformedAmrFilesAndLeavesNoWavFile) {
    struct Case {
        const char* name;
        std::optional<std::string> amr;
        std::string wavName = "out.wav";
    };
    const std::vector<Case> cases = {
        {"missing file", std::nullopt},
        {"empty file", ""},
        {"truncated magic", "#!AM"},
        {"wide-band file", "#!AMR-WB\n" + speechFrames(3)},
        {"no magic", speechFrames(3)},
        {"magic alone", "#!AMR\n"},
        {"first frame cut short", "#!AMR\n" + amrFrame(0x3C, 10)},
        {"only bytes of reserved types", "#!AMR\n" + std::string(40, '\x4C')},
        {"output folder missing", "#!AMR\n" + speechFrames(3), "no/such/folder/out.wav"},
    };
    for (const Case& c : cases) {
        const std::string amrPath = c.amr ? write("in.amr", *c.amr) : path("missing.amr");
        foundation::Log::clear();
        EXPECT_FALSE(VoiceConverter::amrToWav(amrPath, path(c.wavName))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path(c.wavName))) << c.name;
        EXPECT_TRUE(foundation::Log::contains("convertResult = 0")) << c.name;
        EXPECT_GE(foundation::Log::lines().size(), 2u) << c.name;
        std::filesystem::remove(amrPath);
    }
}

TEST_F(VoiceConverterTest, AConversionOnAFullDiskLeavesNoOutput) {
    const std::string amrPath = write("in.amr", "#!AMR\n" + speechFrames(400));
    testsupport::SmallDisk disk(48 * 1024);
    if (disk.path().empty()) {
        GTEST_SKIP() << "no small disk: neither a tmpfs nor a file size limit could be set up";
    }
    const std::string wavPath = disk.path() + "/chatVoiceFile.wav";
    EXPECT_FALSE(VoiceConverter::amrToWav(amrPath, wavPath)) << disk.how();
    EXPECT_TRUE(std::filesystem::is_empty(disk.path())) << "neither the message nor a part of it";
}

}  // namespace

/*
 * Walks a RIFF/WAVE file chunk by chunk and hands out its samples in frames of 160.
 * skipToPCMAudioData has to succeed first: it leaves the file at the first sample and sets how
 * many data bytes remain. readPCMFrame then draws on that count until no whole frame is left, and
 * records whether the file ran out before the declared size. Before the first step the count is 0,
 * so readPCMFrame returns false at once.
 */
#include "extensions/src/VoiceConverter/WaveFileReader.h"

#include <cstring>

#include "runtime/foundation/Log.h"

namespace {

constexpr int kPcmFormat = 1;
constexpr std::uint32_t kPcmFormatSize = 16;
constexpr std::uint32_t kBytesPerMonoFrame = WaveFileReader::kSamplesPerFrame * 2;

// WAV numbers are stored low byte first, whatever the byte order of the device: the bytes 0x40
// 0x1F give 0x1F40, which is 8000.
std::uint16_t littleEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t littleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

struct ChunkHeader {
    char id[4];
    std::uint32_t size;

    // The array of five takes a literal of exactly four characters and its terminator, so the
    // format chunk has to be written "fmt " with its blank.
    bool is(const char (&fourCharacters)[5]) const { return std::memcmp(id, fourCharacters, 4) == 0; }
};

// False when fewer than eight bytes are left, which is how the chunk walk notices the end of the
// file.
bool readChunkHeader(std::FILE* file, ChunkHeader& chunk) {
    unsigned char bytes[8];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        return false;
    }
    std::memcpy(chunk.id, bytes, 4);
    chunk.size = littleEndian32(bytes + 4);
    return true;
}

// RIFF chunks start on even offsets: an odd-sized chunk is followed by one pad byte.
bool skipChunkBody(std::FILE* file, std::uint32_t size) {
    // A size of 5 moves 6 bytes on, a size of 4 moves 4.
    const long paddedSize = static_cast<long>(size) + static_cast<long>(size & 1U);
    return std::fseek(file, paddedSize, SEEK_CUR) == 0;
}

}  // namespace

bool WaveFileReader::skipToPCMAudioData(int channels, int bitsPerSample) {
    // Voice messages are only ever recorded as mono 16-bit; other layouts would be misread.
    if (channels != 1 || bitsPerSample != 16) {
        foundation::Log::format("WAV layout of %d channels, %d bits is not supported", channels,
                                bitsPerSample);
        return false;
    }
    // Bytes 4 to 7 hold the RIFF size, which isn't checked.
    unsigned char riff[12];
    if (std::fread(riff, 1, sizeof riff, file_) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        foundation::Log::line("WAV file has no RIFF/WAVE header");
        return false;
    }

    bool formatSeen = false;
    ChunkHeader chunk{};
    while (readChunkHeader(file_, chunk)) {
        if (chunk.is("data")) {
            if (!formatSeen) {
                foundation::Log::line("WAV file has its data before its format chunk");
                return false;
            }
            // A recorder writing to a stream can't go back to fill the size in: it leaves 0 or
            // 0xFFFFFFFF, and the samples run to the end of the file.
            dataSizeKnown_ = chunk.size != 0 && chunk.size != UINT32_MAX;
            dataBytesLeft_ = dataSizeKnown_ ? chunk.size : UINT32_MAX;
            return true;
        }
        if (chunk.is("fmt ")) {
            unsigned char format[kPcmFormatSize];
            // The size test comes first, so the subtraction further down can't wrap below zero.
            if (chunk.size < kPcmFormatSize || std::fread(format, 1, sizeof format, file_) != sizeof format) {
                foundation::Log::line("WAV file has a short format chunk");
                return false;
            }
            const int formatTag = littleEndian16(format);
            const int formatChannels = littleEndian16(format + 2);
            const auto sampleRate = littleEndian32(format + 4);
            const int formatBits = littleEndian16(format + 14);
            if (formatTag != kPcmFormat || formatChannels != channels || sampleRate != kSampleRate ||
                formatBits != bitsPerSample) {
                foundation::Log::format(
                    "WAV format %d, %d channels, %u Hz, %d bits is not 8000 Hz mono 16-bit PCM", formatTag,
                    formatChannels, static_cast<unsigned>(sampleRate), formatBits);
                return false;
            }
            formatSeen = true;
            // Steps over whatever follows the 16 bytes just read: 4 bytes for a 20-byte chunk,
            // none for a 16-byte one. As 16 is even, the rest is odd exactly when the chunk is,
            // and the padding still comes out right.
            if (!skipChunkBody(file_, chunk.size - kPcmFormatSize)) {
                break;
            }
            continue;
        }
        if (!skipChunkBody(file_, chunk.size)) {
            break;
        }
    }
    foundation::Log::line("WAV file ends before its data chunk");
    return false;
}

// With 800 data bytes two calls fill 320 bytes each; the third reads the last 160, leaves samples
// untouched and returns false, as does every later call.
bool WaveFileReader::readPCMFrame(std::int16_t* samples) {
    const std::uint32_t wanted = dataBytesLeft_ < kBytesPerMonoFrame ? dataBytesLeft_ : kBytesPerMonoFrame;
    unsigned char bytes[kBytesPerMonoFrame];
    const std::size_t got = std::fread(bytes, 1, wanted, file_);
    dataBytesLeft_ -= static_cast<std::uint32_t>(got);
    if (got < wanted) {
        // Only a declared size can be missed: when the size was left open, running into the end of
        // the file is the normal end of the message.
        endedEarly_ = dataSizeKnown_;
        dataBytesLeft_ = 0;
        return false;
    }
    if (wanted < kBytesPerMonoFrame) {
        return false;
    }
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        samples[i] = static_cast<std::int16_t>(littleEndian16(bytes + 2 * i));
    }
    return true;
}

/*
 * Builds the 48-byte WAV header for a given number of decoded frames by appending little-endian
 * fields in file order. The fields must add up to exactly kSize bytes.
 */
#include "extensions/src/VoiceConverter/WaveFileHeader.h"

#include <cstring>

namespace {

// Advances a bare pointer with no bounds check, so the caller's buffer must hold everything
// written.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(unsigned char* out) : out_(out) {}
    // The array type admits only four-character literals; their terminating zero is not copied.
    void tag(const char (&fourCharacters)[5]) {
        std::memcpy(out_, fourCharacters, 4);
        out_ += 4;
    }
    void u16(std::uint16_t value) {
        *out_++ = static_cast<unsigned char>(value & 0xFF);
        *out_++ = static_cast<unsigned char>(value >> 8);
    }
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            *out_++ = static_cast<unsigned char>((value >> shift) & 0xFF);
        }
    }

private:
    unsigned char* out_;
};

}  // namespace

std::array<unsigned char, WaveFileHeader::kSize> WaveFileHeader::forFrames(std::uint32_t frameCount) {
    // Two frames give 640 data bytes and a RIFF size of 680. Counts above kLargestFrameCount would
    // wrap, so callers must stop there.
    const std::uint32_t dataSize = frameCount * kBytesPerFrame;
    std::array<unsigned char, kSize> header{};
    LittleEndianWriter writer(header.data());
    writer.tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 48 header bytes less 8 make 40.
    writer.u32(40 + dataSize);
    writer.tag("WAVE");
    writer.tag("fmt ");
    writer.u32(20);
    writer.u16(1);  // linear PCM
    writer.u16(1);  // mono
    writer.u32(8000);
    // Bytes per second: 8000 samples of 2 bytes, the block size that follows.
    writer.u32(16000);
    writer.u16(2);
    writer.u16(16);
    writer.u32(0);
    writer.tag("data");
    writer.u32(dataSize);
    return header;
}

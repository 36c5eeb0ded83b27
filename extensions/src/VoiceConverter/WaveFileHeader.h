#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The header of the 8000 Hz, 16-bit, mono WAV files that decoded voice messages are written as,
// in the layout the game's player reads: a 20-byte format chunk (16 bytes of PCM format and
// four zero bytes) and then the data chunk.
class WaveFileHeader {
public:
    static constexpr std::size_t kSize = 48;
    static constexpr std::uint32_t kBytesPerFrame = 320;
    // Frames whose samples still fit the RIFF size field.
    static constexpr std::uint32_t kLargestFrameCount = (UINT32_MAX - 40) / kBytesPerFrame;

    static std::array<unsigned char, kSize> forFrames(std::uint32_t frameCount);
};

#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

// One frame of an AMR-NB storage file ("#!AMR\n" then frames, 20 ms each): a header byte whose
// bits 3 to 6 give the frame type, then the frame's speech bits.
class AmrFrame {
public:
    static constexpr std::string_view kFileMagic{"#!AMR\n", 6};
    // The largest frame, 12.2 kbit/s speech, header included.
    static constexpr std::size_t kLargestSize = 32;
    static constexpr int kSamplesPerFrame = 160;

    enum class ReadResult { Frame, End, Truncated, ReservedType };

    static int frameTypeOf(unsigned char header) { return (header >> 3) & 0x0F; }
    // Size in bytes, header included, of a frame of this type; 0 for the reserved types 9 to 14.
    static std::size_t sizeOfType(int frameType);

    // Reads the next frame into frame (kLargestSize bytes, cleared first so that the decoder
    // never sees a previous frame's bits). Each frame is sized from its own header, so files
    // that mix rates, silence descriptors and no-data frames read as written. ReservedType: the
    // byte read (frame[0]) has a reserved type and starts no frame; the next byte may.
    static ReadResult read(std::FILE* file, unsigned char* frame);
};

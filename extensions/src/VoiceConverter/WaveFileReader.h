#pragma once

#include <cstdint>
#include <cstdio>

// Reads the samples of a recorded voice message: a RIFF/WAVE file of 8000 Hz linear PCM, as the
// device's recorder writes it (16-byte format chunk, sometimes a filler chunk before the data)
// or as our own decoder writes it (20-byte format chunk).
class WaveFileReader {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kSamplesPerFrame = 160;

    explicit WaveFileReader(std::FILE* file) : file_(file) {}

    // Checks the RIFF header and the format (PCM at 8000 Hz in the layout asked for) and stands
    // at the first sample. Chunks are stepped over by their size, odd sizes padded to a whole
    // word, until the data chunk; false, with a log line, for anything else.
    bool skipToPCMAudioData(int channels, int bitsPerSample);

    // Reads one 20 ms frame of 160 mono samples. False once the data chunk, or the file when it
    // ends first, has no whole frame left: a last partial frame is dropped.
    bool readPCMFrame(std::int16_t* samples);

    // True when the file ended before the size its data chunk declared: a cut-off recording,
    // whose whole frames are still its message.
    bool endedEarly() const { return endedEarly_; }

private:
    std::FILE* file_;
    std::uint32_t dataBytesLeft_ = 0;
    bool dataSizeKnown_ = true;
    bool endedEarly_ = false;
};

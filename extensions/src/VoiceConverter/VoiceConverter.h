#pragma once

#include <string>

// Converts voice messages between the WAV files the device records and plays and the AMR-NB
// files that travel to and from the voice server.
class VoiceConverter {
public:
    // A recorded 8000 Hz, 16-bit, mono WAV file to AMR-NB at 12.2 kbit/s; true when at least
    // one frame was written.
    static bool wavToAmr(const std::string& wavPath, const std::string& amrSavePath);
    // An AMR-NB file to an 8000 Hz, 16-bit, mono WAV file; true when at least one frame was
    // written. On false no output file is left behind.
    static bool amrToWav(const std::string& amrPath, const std::string& wavSavePath);
};

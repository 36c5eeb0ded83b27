#pragma once

// The file conversions behind voice messages, on the opencore AMR-NB codec. Each returns the
// number of 20 ms frames written; 0 means the conversion failed, and then no output file is
// left behind, so that a failure can never pass for a short message.

// A recorded WAV file (8000 Hz PCM of the layout given) to an AMR-NB file at 12.2 kbit/s.
int EncodeWAVEFileToAMRFile(const char* wavPath, const char* amrPath, int channels, int bitsPerSample);

// An AMR-NB file to an 8000 Hz, 16-bit, mono WAV file.
int DecodeAMRFileToWAVEFile(const char* amrPath, const char* wavPath);

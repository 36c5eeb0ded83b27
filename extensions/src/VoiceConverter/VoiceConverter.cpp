/*
 * Checks the paths and then hands the work to the file converters, turning their frame counts into
 * success or failure. An unusable path is refused before any file is opened.
 */
#include "extensions/src/VoiceConverter/VoiceConverter.h"

#include "extensions/src/VoiceConverter/AmrFileCodec.h"
#include "runtime/foundation/Log.h"

namespace {

// The file functions take C paths; a path with a zero byte inside would name another file.
bool isUsablePath(const std::string& path) {
    // std::string can hold zero bytes but c_str() readers stop at the first: "a.wav", a zero byte
    // and "x" would open "a.wav".
    return !path.empty() && path.find('\0') == std::string::npos;
}

}  // namespace

bool VoiceConverter::wavToAmr(const std::string& wavPath, const std::string& amrSavePath) {
    if (!isUsablePath(wavPath) || !isUsablePath(amrSavePath)) {
        foundation::Log::line("wavToAmr: unusable path");
        return false;
    }
    // The layout of 1 channel and 16 bits is the one WaveFileReader accepts and the recorder
    // settings ask for; the three must change together.
    return EncodeWAVEFileToAMRFile(wavPath.c_str(), amrSavePath.c_str(), 1, 16) > 0;
}

bool VoiceConverter::amrToWav(const std::string& amrPath, const std::string& wavSavePath) {
    if (!isUsablePath(amrPath) || !isUsablePath(wavSavePath)) {
        foundation::Log::line("amrToWav: unusable path");
        return false;
    }
    const int frameCount = DecodeAMRFileToWAVEFile(amrPath.c_str(), wavSavePath.c_str());
    foundation::Log::format("convertResult = %d", frameCount);
    return frameCount != 0;
}

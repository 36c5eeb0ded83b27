/*
 * Supplies the voice folder, file paths and recording format shared by the recorder and the
 * playback code.
 */
#include "extensions/src/VoiceRecorder/VoiceRecorderBaseVC.h"

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"

std::string VoiceRecorderBaseVC::getCacheDirectory() {
    // The trailing slash is needed because getPathByFileName appends the name directly.
    const std::string path = foundation::Home::documentsPath() + "/playerVoice/";
    // Checked on each call, so a deleted folder is made again. A failure is only logged and the
    // path is still returned.
    if (!foundation::FileManager::isDirectory(path) && !foundation::FileManager::createDirectory(path)) {
        foundation::Log::format("VoiceRecorderBaseVC: cannot create %s", path.c_str());
    }
    return path;
}

std::string VoiceRecorderBaseVC::getPathByFileName(const std::string& name, const std::string& type) {
    return getCacheDirectory() + name + "." + type;
}

// These values must match what WaveFileReader accepts, or wavToAmr will reject the recordings.
services::AVAudioRecorderSettings VoiceRecorderBaseVC::getAudioRecorderSettingDict() {
    services::AVAudioRecorderSettings settings;
    settings.sampleRate = 8000.0;
    settings.linearPCM = true;
    settings.bitDepth = 16;
    settings.channels = 1;
    return settings;
}

bool VoiceRecorderBaseVC::deleteFileAtPath(const std::string& path) {
    return foundation::FileManager::removeItem(path);
}

bool VoiceRecorderBaseVC::fileExistsAtPath(const std::string& path) {
    return foundation::FileManager::fileExists(path);
}

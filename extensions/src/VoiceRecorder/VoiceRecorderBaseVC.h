#pragma once

#include <string>

#include "runtime/services/AVAudioRecorder.h"

class VoiceRecorderBaseVCDelegate {
public:
    virtual ~VoiceRecorderBaseVCDelegate() = default;
    virtual void VoiceRecorderBaseVCRecordFinish(const std::string& filePath,
                                                 const std::string& fileName) = 0;
};

// What every voice recorder controller shares: the voice folder, the file of a recording and the
// recorder settings. Its view is never shown; it serves as a controller object.
class VoiceRecorderBaseVC {
public:
    VoiceRecorderBaseVC() = default;
    virtual ~VoiceRecorderBaseVC() = default;

    int maxRecordTime = 60;
    std::string recordFileName;
    std::string recordFilePath;
    VoiceRecorderBaseVCDelegate* vrbDelegate = nullptr;

    // The documents folder + "/playerVoice/", created with its parents when missing.
    static std::string getCacheDirectory();
    // The voice folder + name, with type as its extension.
    static std::string getPathByFileName(const std::string& name, const std::string& type);
    // Linear PCM, 8000 Hz, 16-bit, mono: what the AMR encoder takes.
    static services::AVAudioRecorderSettings getAudioRecorderSettingDict();
    static bool deleteFileAtPath(const std::string& path);
    static bool fileExistsAtPath(const std::string& path);
};

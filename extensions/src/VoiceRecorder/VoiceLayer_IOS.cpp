/*
 * Holds the process-wide voice layer, created on first use, and logs the durations it passes on.
 */
#include "extensions/src/VoiceRecorder/VoiceLayer_IOS.h"

#include "runtime/foundation/Log.h"

namespace {

VoiceLayer_IOS* s_sharedLayer = nullptr;

}  // namespace

VoiceLayer_IOS* VoiceLayer_IOS::sharedLayer() {
    if (s_sharedLayer == nullptr) {
        s_sharedLayer = new VoiceLayer_IOS();
    }
    return s_sharedLayer;
}

// Drops the reference that came with creation and clears the pointer, so the next sharedLayer()
// starts with fresh state. Pointers obtained earlier must not be used afterwards unless they were
// retained.
void VoiceLayer_IOS::purgeForTesting() {
    if (s_sharedLayer != nullptr) {
        s_sharedLayer->release();
        s_sharedLayer = nullptr;
    }
}

int VoiceLayer_IOS::getVoiceDuration(const char* path) const {
    const int seconds = button_.getVoiceDuration(path);
    foundation::Log::format("cocos2d VoiceLayer_IOS getVioceDuration totalTime = %d", seconds);
    return seconds;
}

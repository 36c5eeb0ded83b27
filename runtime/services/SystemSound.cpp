/*
 * Keeps the played sound ids in one process-wide record whose mutex guards playing, reading and
 * clearing.
 */
#include "runtime/services/SystemSound.h"

#include <mutex>
#include <string>

#include "runtime/foundation/RecentRecord.h"
#include "runtime/foundation/Trace.h"

namespace services {

namespace {

struct PlayedSounds {
    std::mutex mutex;
    std::vector<unsigned> ids;
};

// Never deleted, so a sound played while statics are destroyed at exit still finds a live mutex.
PlayedSounds& playedSoundsRecord() {
    static PlayedSounds* record = new PlayedSounds();
    return *record;
}

}  // namespace

void AudioServicesPlaySystemSound(unsigned soundId) {
    PlayedSounds& record = playedSoundsRecord();
    {
        // The lock ends with this block, so the trace is written without holding it.
        std::lock_guard<std::mutex> lock(record.mutex);
        foundation::rememberRecent(record.ids, soundId);
    }
    foundation::Trace::record("SystemSound.play:" + std::to_string(soundId));
}

std::vector<unsigned> SystemSound::playedSounds() {
    PlayedSounds& record = playedSoundsRecord();
    std::lock_guard<std::mutex> lock(record.mutex);
    // The copy is made before the lock is released.
    return record.ids;
}

void SystemSound::resetForTesting() {
    PlayedSounds& record = playedSoundsRecord();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.ids.clear();
}

}  // namespace services

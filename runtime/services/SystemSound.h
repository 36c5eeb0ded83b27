#pragma once

#include <vector>

namespace services {

// The system sound that makes the device vibrate.
inline constexpr unsigned kSystemSoundID_Vibrate = 4095;

// AudioToolbox's system sound player. Nothing sounds here; the played ids are kept, in order,
// and each is a trace line ("SystemSound.play:4095").
void AudioServicesPlaySystemSound(unsigned soundId);

class SystemSound {
public:
    static std::vector<unsigned> playedSounds();
    static void resetForTesting();
};

}  // namespace services

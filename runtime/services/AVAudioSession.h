#pragma once

#include <string>

namespace services {

inline constexpr const char* AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";

// The application's shared audio session: its category and whether it is active.
class AVAudioSession {
public:
    static AVAudioSession& sharedInstance();

    bool setCategory(const std::string& category);
    bool setActive(bool active);
    const std::string& category() const { return category_; }
    bool isActive() const { return active_; }

    static void resetForTesting();

private:
    std::string category_;
    bool active_ = false;
};

}  // namespace services

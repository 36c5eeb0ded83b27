/*
 * Keeps one session for the whole process; its setters store what they are given and report
 * success, so category and activity are independent.
 */
#include "runtime/services/AVAudioSession.h"

namespace services {

AVAudioSession& AVAudioSession::sharedInstance() {
    static AVAudioSession session;
    return session;
}

bool AVAudioSession::setCategory(const std::string& category) {
    category_ = category;
    return true;
}

bool AVAudioSession::setActive(bool active) {
    active_ = active;
    return true;
}

void AVAudioSession::resetForTesting() {
    sharedInstance() = AVAudioSession();
}

}  // namespace services

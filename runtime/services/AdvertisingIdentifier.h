#pragma once

#include <string>

namespace services {

// AdSupport's identifier manager. The device answers one advertising identifier, an upper-case
// UUID, for the whole run: it is made on first use. The platform SDK caches what it reads in the
// keychain, so the identifier the game sends stays the same across runs of one home.
class ASIdentifierManager {
public:
    static ASIdentifierManager& sharedManager();

    std::string advertisingIdentifierUUIDString();
    bool isAdvertisingTrackingEnabled() const { return trackingEnabled_; }

    void setAdvertisingIdentifierForTesting(std::string identifier) { identifier_ = std::move(identifier); }
    void setAdvertisingTrackingEnabledForTesting(bool enabled) { trackingEnabled_ = enabled; }
    // Forgets the identifier: the next read makes a new one.
    void resetForTesting();

private:
    ASIdentifierManager() = default;

    std::string identifier_;
    bool trackingEnabled_ = true;
};

}  // namespace services

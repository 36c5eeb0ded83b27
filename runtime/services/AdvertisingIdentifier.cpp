/*
 * Hands out one identifier per process, made on the first read unless a test has set one.
 */
#include "runtime/services/AdvertisingIdentifier.h"

#include "runtime/foundation/Uuid.h"

namespace services {

ASIdentifierManager& ASIdentifierManager::sharedManager() {
    static ASIdentifierManager* manager = new ASIdentifierManager();
    return *manager;
}

std::string ASIdentifierManager::advertisingIdentifierUUIDString() {
    // Empty means not made yet, so setting an empty identifier also makes this read generate one.
    if (identifier_.empty()) {
        identifier_ = foundation::Uuid::generateUpper();
    }
    return identifier_;
}

void ASIdentifierManager::resetForTesting() {
    *this = ASIdentifierManager();
}

}  // namespace services

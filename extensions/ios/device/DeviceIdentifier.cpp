#include "extensions/ios/device/DeviceIdentifier.h"

#include <optional>

#include "runtime/foundation/KeychainItem.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/Uuid.h"

namespace {

constexpr const char* kDeviceIdentifierItem = "deviceIdentifier";

// The identifier generated in this process when the keychain would not keep it.
std::optional<std::string>& unsavedIdentifier() {
    static std::optional<std::string> identifier;
    return identifier;
}

}  // namespace

std::string getuuid() {
    return foundation::Uuid::generateUpper();
}

std::string uniqueDeviceIdentifier() {
    foundation::KeychainItem item(kDeviceIdentifierItem);
    std::string identifier = item.objectForKey(foundation::kSecAttrAccount);
    if (!identifier.empty()) {
        return identifier;
    }
    // An identifier handed out earlier in this process is stored once the keychain takes it.
    identifier = unsavedIdentifier() ? *unsavedIdentifier() : getuuid();
    if (!item.setObjectForKey(identifier, foundation::kSecAttrAccount) ||
        item.objectForKey(foundation::kSecAttrAccount) != identifier) {
        if (!unsavedIdentifier()) {
            foundation::Log::line(
                "uniqueDeviceIdentifier: the keychain did not keep the new identifier; it lasts until "
                "the application ends");
            unsavedIdentifier() = identifier;
        }
        return identifier;
    }
    unsavedIdentifier().reset();
    foundation::Log::line("set uniqueIdentifier.");
    return identifier;
}

void resetDeviceIdentifierForTesting() {
    unsavedIdentifier().reset();
}

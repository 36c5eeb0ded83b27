#pragma once

#include <optional>
#include <string>

#include "runtime/foundation/Value.h"

// One archived object per key in the device keychain, so that it survives reinstalling the
// application. The archive is a property list: the integrated layer reads the same item with the
// same serializer.
class ZarnKeyChain {
public:
    // The item's attributes: generic password, service = account = key, after first unlock.
    static foundation::Dictionary getKeychainQuery(const std::string& key);
    // Deletes the item, then adds one holding the archived object; failures are not reported (a
    // later load finds nothing and the caller makes the value again).
    static void save(const std::string& key, const foundation::Value& object);
    // Nothing when there is no item; nothing and the line "Unarchive of <key> failed: <reason>"
    // when its data is not an archive.
    static std::optional<foundation::Value> load(const std::string& key);
    static void remove(const std::string& key);
};

/*
 * Keeps values in the shared keychain as property lists, with the caller's key serving as both
 * service and account. save and load must agree on the serializer and on that pair, or stored
 * items can't be found or read back.
 */
#include "platform_sdk/Class/Public/ZarnKeyChain.h"

#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/KeychainItem.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"

foundation::Dictionary ZarnKeyChain::getKeychainQuery(const std::string& key) {
    return foundation::Dictionary{
        {"class", "genp"},
        {foundation::kSecAttrService, key},
        {foundation::kSecAttrAccount, key},
        {"pdmn", "ck"},  // kSecAttrAccessibleAfterFirstUnlock
    };
}

void ZarnKeyChain::save(const std::string& key, const foundation::Value& object) {
    foundation::Keychain& keychain = foundation::Keychain::shared();
    // The old item goes first, so when the write fails the key is left without the previous value.
    keychain.remove(key, key);
    keychain.write(key, key, foundation::PropertyList::write(object));
}

std::optional<foundation::Value> ZarnKeyChain::load(const std::string& key) {
    const auto data = foundation::Keychain::shared().read(key, key);
    if (!data) {
        return std::nullopt;
    }
    auto object = foundation::PropertyList::parse(*data);
    // Unreadable data is logged but left in the keychain.
    if (!object) {
        foundation::Log::format("Unarchive of %s failed: %s", key.c_str(), "not a keyed archive");
        return std::nullopt;
    }
    return object;
}

void ZarnKeyChain::remove(const std::string& key) {
    foundation::Keychain::shared().remove(key, key);
}

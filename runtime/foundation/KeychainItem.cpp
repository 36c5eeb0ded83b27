/*
 * Wraps one keychain item as a local copy of its attributes, loaded in the constructor or filled
 * with defaults when none is stored. Reads use the copy alone, while changes go through the shared
 * Keychain first and reach the copy only on success.
 */
#include "runtime/foundation/KeychainItem.h"

#include "runtime/foundation/Keychain.h"

namespace foundation {

KeychainItem::KeychainItem(std::string identifier, std::string accessGroup)
    : identifier_(std::move(identifier)), accessGroup_(std::move(accessGroup)) {
    if (std::optional<Dictionary> stored = Keychain::shared().itemWithIdentifier(identifier_, accessGroup_)) {
        attributes_ = std::move(*stored);
    } else {
        setDefaults();
    }
}

// Changes only the local copy; a new item is not stored until an attribute is set.
void KeychainItem::setDefaults() {
    attributes_ = Dictionary{{kSecAttrAccount, Value("")},
                             {kSecAttrLabel, Value("")},
                             {kSecAttrDescription, Value("")},
                             {kSecValueData, Value("")}};
}

std::string KeychainItem::objectForKey(const std::string& attribute) const {
    return attributes_[attribute].stringValue();
}

bool KeychainItem::setObjectForKey(const std::string& value, const std::string& attribute) {
    // The contains test separates an absent attribute from an empty one: on a fresh item, setting
    // "labl" to "" returns at once, but setting "svce" to "" writes the item.
    if (attributes_.contains(attribute) && attributes_[attribute].stringValue() == value) {
        return true;
    }
    // The full set is sent, since the keychain replaces the item as a whole.
    Dictionary changed = attributes_;
    changed.set(attribute, value);
    if (!Keychain::shared().writeItemWithIdentifier(identifier_, accessGroup_, changed)) {
        return false;
    }
    attributes_ = std::move(changed);
    return true;
}

bool KeychainItem::resetKeychainItem() {
    // Also true when the item was never stored, so resetting a fresh wrapper succeeds.
    const bool removed = Keychain::shared().removeItemWithIdentifier(identifier_, accessGroup_);
    if (removed) {
        setDefaults();
    }
    return removed;
}

}  // namespace foundation

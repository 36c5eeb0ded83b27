#pragma once

#include <string>

#include "runtime/foundation/Value.h"

namespace foundation {

// The Security framework's attribute keys, by the short names the keychain stores them under.
inline constexpr const char* kSecAttrAccount = "acct";
inline constexpr const char* kSecAttrService = "svce";
inline constexpr const char* kSecAttrGeneric = "gena";
inline constexpr const char* kSecAttrAccessGroup = "agrp";
inline constexpr const char* kSecAttrLabel = "labl";
inline constexpr const char* kSecAttrDescription = "desc";
inline constexpr const char* kSecValueData = "v_Data";

// The KeychainItemWrapper of Apple's sample code: one generic-password item named by an
// identifier, read once when the wrapper is made; a fresh item's attributes read as "".
class KeychainItem {
public:
    KeychainItem(std::string identifier, std::string accessGroup = {});

    // The attribute's text; "" when the item has none.
    std::string objectForKey(const std::string& attribute) const;
    // Stores the attribute and writes the item to the keychain when the value changed. False
    // when the keychain refused the write; the wrapper then still reads the old value, so a
    // caller never mistakes an unsaved value for a saved one.
    bool setObjectForKey(const std::string& value, const std::string& attribute);
    // Deletes the item and puts the fresh defaults back.
    bool resetKeychainItem();

private:
    void setDefaults();

    std::string identifier_;
    std::string accessGroup_;
    Dictionary attributes_;
};

}  // namespace foundation

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/foundation/Value.h"

// The account logged in to the platform for this process, and the device's saved accounts:
// "users" in the user defaults, newest first, each record the AES hex of
// "oldUid|name|password" under the saved-account key and IV of the settings. Every change of the
// saved accounts is on disk when the call returns.
class QUser {
public:
    static QUser& shareInstance();

    QNullableText uid;
    QNullableText oldUid;
    QNullableText name;
    QNullableText password;
    QNullableText phone;
    QNullableText timestamp;
    QNullableText sign;

    // Stores the account as the newest record, replacing the record of the same name. When the
    // record can't be encrypted (no saved-account key) nothing changes.
    static void saveUser(const QNullableText& oldUid, const std::string& userName,
                         const std::string& password);
    // Replaces the password of that name's record in place; nothing when no record has the name.
    static void updateLoginUser(const std::string& userName, const std::string& password);
    static void deleteLoginUser(const std::string& userName) {}
    // Moves the legacy "userList" in first, then the stored record texts; nothing when none.
    static std::optional<foundation::Array> getUserList();
    // The records as {"userid","username","password"}, newest first; records that don't decrypt
    // into their three fields are left out.
    static foundation::Array getNewUserList();

    static void resetForTesting();

private:
    QUser() = default;
};

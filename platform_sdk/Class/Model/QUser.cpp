/*
 * Holds the process-wide account object and keeps the device's saved accounts as encrypted records
 * in the user defaults. Saving and updating pack old uid, name and password into one barred text,
 * encrypt it and write the whole array back; reading splits the decrypted text again. Reading or
 * updating the list first brings in an older 3DES list, which goes through the ordinary save path.
 * The helpers depend on the keys in QelPlatformSettings, so those must be set before accounts are
 * saved or read.
 */
#include "platform_sdk/Class/Model/QUser.h"

#include "platform_sdk/Class/Model/QAESHelper.h"
#include "platform_sdk/Class/Model/QDESBase64.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/UserDefaults.h"

namespace {

constexpr const char* savedAccountsKey = "users";
constexpr const char* legacyAccountsKey = "userList";

struct AccountRecord {
    std::string oldUid;
    std::string name;
    std::string password;
};

// AES-128 takes a 16-byte key and CBC a 16-byte IV; any other length counts as not set, so the
// cipher is never called with it.
bool savedAccountKeyIsSet() {
    const auto& settings = QelPlatformSettings::current();
    return settings.savedAccountKey.size() == 16 && settings.savedAccountIv.size() == 16;
}

std::optional<std::string> encryptRecord(const std::string& text) {
    if (!savedAccountKeyIsSet()) {
        foundation::Log::line("QUser: no saved-account key is set; the account is not saved");
        return std::nullopt;
    }
    const auto& settings = QelPlatformSettings::current();
    return QAESHelper::AES128Encrypt(text, settings.savedAccountKey, settings.savedAccountIv);
}

// Old uids are numbers and names are letters, digits and "_", so the first two bars end them and
// a password keeps any bar it has.
std::optional<AccountRecord> decryptRecord(const foundation::Value& record) {
    if (!record.isString() || !savedAccountKeyIsSet()) {
        return std::nullopt;
    }
    const auto& settings = QelPlatformSettings::current();
    const auto text =
        QAESHelper::AES128Decrypt(record.stringValue(), settings.savedAccountKey, settings.savedAccountIv);
    if (!text) {
        return std::nullopt;
    }
    const std::size_t first = text->find('|');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t second = text->find('|', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    // For "12|amy|a|b" the bars are at 2 and 6, giving old uid "12", name "amy" (3 characters from
    // 3) and password "a|b".
    return AccountRecord{text->substr(0, first), text->substr(first + 1, second - first - 1),
                         text->substr(second + 1)};
}

foundation::Array storedRecords() {
    const foundation::Value stored = foundation::UserDefaults::standard().objectForKey(savedAccountsKey);
    return stored.array();
}

// The saved accounts are written through at once: a login, a registration or a password change
// the player was told of must still be there after a restart.
void storeRecords(foundation::Array records) {
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    defaults.setObject(foundation::Value(std::move(records)), savedAccountsKey);
    defaults.synchronize();
}

// Runs at the start of every getUserList call; once the old key is removed, later calls return at
// the null check.
void migrateLegacyList() {
    foundation::UserDefaults& defaults = foundation::UserDefaults::standard();
    const foundation::Value legacy = defaults.objectForKey(legacyAccountsKey);
    if (legacy.isNull()) {
        return;
    }
    const auto& settings = QelPlatformSettings::current();
    // Only the first entry of the old list is carried over.
    const foundation::Value& first = legacy[std::size_t{0}];
    const auto decrypt = [&](const char* field) {
        return QDESBase64::TripleDES(first[field].stringValue(), QDESBase64::Decrypt,
                                     settings.legacyAccountKey, settings.legacyAccountIv);
    };
    const auto oldUid = decrypt("userid");
    const auto name = decrypt("username");
    const auto password = decrypt("password");
    // The old uid is not required: when it fails to decrypt, saveUser writes it as "(null)".
    if (name && password && !name->empty() && !password->empty()) {
        QUser::saveUser(oldUid, *name, *password);
    }
    defaults.removeObject(legacyAccountsKey);
    defaults.synchronize();
}

}  // namespace

QUser& QUser::shareInstance() {
    static QUser user;
    return user;
}

void QUser::resetForTesting() {
    // Assigns over the one instance, so references to it stay valid; the saved accounts are not
    // touched.
    shareInstance() = QUser();
}

void QUser::saveUser(const QNullableText& oldUid, const std::string& userName, const std::string& password) {
    // Encrypting comes before the list is read, so a failure leaves the stored records as they
    // were.
    const auto record = encryptRecord(describe(oldUid) + "|" + userName + "|" + password);
    if (!record) {
        return;
    }
    foundation::Array records = storedRecords();
    for (auto it = records.begin(); it != records.end(); ++it) {
        const auto account = decryptRecord(*it);
        if (account && account->name == userName) {
            // Erasing invalidates the iterator, so the loop must stop here.
            records.erase(it);
            break;
        }
    }
    records.insert(records.begin(), foundation::Value(*record));
    storeRecords(std::move(records));
}

void QUser::updateLoginUser(const std::string& userName, const std::string& password) {
    const auto list = getUserList();
    if (!list || list->empty()) {
        return;
    }
    foundation::Array records = *list;
    // Works by reference on a copy of the list; nothing is stored until the changed record has
    // been encrypted.
    for (foundation::Value& stored : records) {
        const auto account = decryptRecord(stored);
        if (!account || account->name != userName) {
            continue;
        }
        const auto record = encryptRecord(account->oldUid + "|" + userName + "|" + password);
        if (!record) {
            return;
        }
        stored = foundation::Value(*record);
        storeRecords(std::move(records));
        // The array has been moved from, so the loop must not go on.
        return;
    }
}

std::optional<foundation::Array> QUser::getUserList() {
    // Must come before the read below, so a migrated account is in the answer. The migration saves
    // through storedRecords, not this method, which avoids endless recursion.
    migrateLegacyList();
    const foundation::Value stored = foundation::UserDefaults::standard().objectForKey(savedAccountsKey);
    if (!stored.isArray()) {
        return std::nullopt;
    }
    return stored.array();
}

foundation::Array QUser::getNewUserList() {
    foundation::Array accounts;
    const auto records = getUserList();
    if (!records) {
        return accounts;
    }
    for (const foundation::Value& record : *records) {
        // A record that can't be read is skipped here but stays in the user defaults.
        if (const auto account = decryptRecord(record)) {
            accounts.push_back(foundation::Dictionary{
                {"userid", account->oldUid}, {"username", account->name}, {"password", account->password}});
        }
    }
    return accounts;
}

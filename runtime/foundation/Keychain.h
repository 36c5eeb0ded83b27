#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/foundation/UnreadableStoreFile.h"
#include "runtime/foundation/Value.h"

namespace foundation {

// The device keychain's generic-password items, kept in one file at Home::keychainPath()
// (mode 0600, folder 0700) so that they survive deleting and reinstalling the application.
// An item is a set of text attributes under the Security framework's short names ("svce",
// "acct", "gena", "agrp", "v_Data"). Values are secrets: nothing here logs them.
class Keychain {
public:
    static Keychain& shared();

    // SecItemCopyMatching on service and account: the item's data, nothing when there is none.
    std::optional<std::string> read(const std::string& service, const std::string& account);
    // SecItemAdd or SecItemUpdate of the item's data. False, with nothing changed, when the
    // store could not be written.
    bool write(const std::string& service, const std::string& account, const std::string& data);
    // SecItemDelete; true when no such item is left.
    bool remove(const std::string& service, const std::string& account);

    // The item a keychain-item wrapper names by its identifier (the generic attribute) and,
    // when not empty, its access group.
    std::optional<Dictionary> itemWithIdentifier(const std::string& identifier,
                                                 const std::string& accessGroup);
    bool writeItemWithIdentifier(const std::string& identifier, const std::string& accessGroup,
                                 const Dictionary& attributes);
    bool removeItemWithIdentifier(const std::string& identifier, const std::string& accessGroup);

    // A device whose keychain refuses every change (errSecInteractionNotAllowed and the like).
    void setFailWritesForTesting(bool fail);
    // Forgets what was read, as a new process would; the store's file is kept.
    void resetForTesting();

private:
    using Item = Dictionary;

    // Loads the store when it was not loaded yet or the keychain path has changed.
    std::vector<Item>& itemsLocked();
    // Keeps the store's file as it was beside it and writes it again with the readable items.
    void keepUnreadableItemsAsideLocked(const std::string& contents,
                                        const std::vector<std::string>& unreadableItems);
    bool persistLocked(std::vector<Item> items);
    std::vector<Item>::iterator findLocked(std::vector<Item>& items, const std::string& service,
                                           const std::string& account);
    std::vector<Item>::iterator findByIdentifierLocked(std::vector<Item>& items,
                                                       const std::string& identifier,
                                                       const std::string& accessGroup);

    std::mutex mutex_;
    std::string loadedPath_;
    bool loaded_ = false;
    std::vector<Item> items_;
    bool failWrites_ = false;
    UnreadableStoreFile unreadable_{"Keychain"};
};

}  // namespace foundation

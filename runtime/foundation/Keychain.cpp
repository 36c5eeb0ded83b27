/*
 * Keeps keychain items in memory as a copy of one JSON file, which is read on first use and again
 * when the keychain path changes. Public calls take mutex_ and get the list through itemsLocked,
 * which also sets the path that persistLocked writes to. A change is made on a copy of the list,
 * and persistLocked puts that copy in place only after the file was written, so memory and file
 * agree when a write fails. Damaged content is set aside before anything is written over it.
 */
#include "runtime/foundation/Keychain.h"

#include <algorithm>

#include "runtime/foundation/Base64.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Json.h"
#include "runtime/foundation/Log.h"

namespace foundation {

namespace {

constexpr const char* serviceAttribute = "svce";
constexpr const char* accountAttribute = "acct";
constexpr const char* genericAttribute = "gena";
constexpr const char* accessGroupAttribute = "agrp";
constexpr const char* dataAttribute = "v_Data";

// Every attribute is stored base64-encoded: item data is arbitrary bytes (an archived object),
// which JSON text cannot carry unchanged.
std::string encodeStore(const std::vector<Dictionary>& items) {
    Array encodedItems;
    for (const Dictionary& item : items) {
        Dictionary encoded;
        for (const auto& [name, value] : item) {
            // Only the values are encoded; attribute names stay plain. An item whose account is
            // "abc" becomes {"items":[{"acct":"YWJj"}]}.
            encoded.set(name, Base64::encode(value.stringValue()));
        }
        encodedItems.emplace_back(std::move(encoded));
    }
    return Json::serialize(Value(Dictionary{{"items", Value(std::move(encodedItems))}}));
}

// Each entry of the stored array ends up in exactly one of the two lists.
struct DecodedStore {
    std::vector<Dictionary> items;
    // Why each item that can't be read was left out; the log may show it (no attribute values).
    std::vector<std::string> unreadableItems;
};

// Nothing when the store as a whole can't be read. An item that can't be read is left out
// alone, so that one damaged item never costs the device identifiers kept beside it.
std::optional<DecodedStore> decodeStore(const std::string& text) {
    const std::optional<Value> store = Json::parse(text);
    // An empty "items" array passes this check and gives a store without items, which differs from
    // an unreadable one.
    if (!store || !store->isDictionary() || !(*store)["items"].isArray()) {
        return std::nullopt;
    }
    DecodedStore decodedStore;
    std::size_t number = 0;
    for (const Value& encoded : (*store)["items"].array()) {
        // Counted before any check, so the number in the log is the entry's position in the file,
        // starting at 1.
        ++number;
        const std::string which = "item " + std::to_string(number);
        if (!encoded.isDictionary()) {
            decodedStore.unreadableItems.push_back(which + " is no set of attributes");
            continue;
        }
        Dictionary item;
        // Doubles as the flag for a damaged item: empty means that every attribute was decoded.
        // One bad attribute drops the whole item, so no item is kept with only part of its
        // attributes; a bad "v_Data" in the second entry gives "item 2's v_Data is not base64
        // text".
        std::string unreadable;
        for (const auto& [name, value] : encoded.dictionary()) {
            std::optional<std::string> decoded =
                value.isString() ? Base64::decode(value.stringValue()) : std::nullopt;
            if (!decoded) {
                unreadable = which + "'s " + name + " is not base64 text";
                break;
            }
            item.set(name, std::move(*decoded));
        }
        if (unreadable.empty()) {
            decodedStore.items.push_back(std::move(item));
        } else {
            decodedStore.unreadableItems.push_back(std::move(unreadable));
        }
    }
    return decodedStore;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string result;
    for (const std::string& text : texts) {
        result += (result.empty() ? "" : ", ") + text;
    }
    return result;
}

}  // namespace

Keychain& Keychain::shared() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static Keychain* keychain = new Keychain();
    return *keychain;
}

// The caller must hold mutex_ for as long as it uses the returned reference, because it refers to
// items_ itself.
std::vector<Keychain::Item>& Keychain::itemsLocked() {
    const std::string path = Home::keychainPath();
    if (loaded_ && path == loadedPath_) {
        return items_;
    }
    items_.clear();
    // Set before the file is read, so a missing or unreadable file counts as loaded and is not
    // tried again at each call.
    loaded_ = true;
    loadedPath_ = path;
    unreadable_.forget();
    // No file is the normal state before the first write: an empty list, with nothing logged or
    // set aside.
    if (!FileManager::fileExists(path)) {
        return items_;
    }
    const std::optional<std::string> contents = FileManager::contentsAtPath(path);
    std::optional<DecodedStore> store = contents ? decodeStore(*contents) : std::nullopt;
    if (!store) {
        unreadable_.moveAside(path, contents ? "not a keychain store" : "reading it failed");
        return items_;
    }
    // Must come before the call below, which writes items_ back to the file. Only the items are
    // moved out, so store->unreadableItems can still be used.
    items_ = std::move(store->items);
    if (!store->unreadableItems.empty()) {
        keepUnreadableItemsAsideLocked(*contents, store->unreadableItems);
    }
    return items_;
}

void Keychain::keepUnreadableItemsAsideLocked(const std::string& contents,
                                              const std::vector<std::string>& unreadableItems) {
    // The copy has to exist before the store is written again, since that write replaces the file
    // holding the damaged items. Without a copy the method returns early, and the readable items
    // are still served from memory.
    const std::optional<std::string> aside = unreadable_.copyAside(loadedPath_, contents, 0600);
    if (!aside) {
        Log::line("Keychain: " + loadedPath_ + ": " + joined(unreadableItems) +
                  "; the store can't be kept aside, so it is not written until it can be");
        return;
    }
    Log::line("Keychain: " + loadedPath_ + ": " + joined(unreadableItems) +
              "; the store as it was is kept as " + *aside + ", the other items stay readable");
    // Written again without them, so that they are set aside once and not at every start.
    persistLocked(items_);
}

// Needs loadedPath_, so itemsLocked must have run under the same lock. The list comes by value:
// callers hand over their changed copy, and items_ keeps its old content on each path that returns
// false.
bool Keychain::persistLocked(std::vector<Item> items) {
    if (failWrites_ || !unreadable_.mayWrite()) {
        return false;
    }
    if (!FileManager::writeAtomically(loadedPath_, encodeStore(items), 0600)) {
        Log::line("Keychain: could not write the store at " + loadedPath_);
        return false;
    }
    // Only after the file was written; done earlier, a failed write would leave reads showing data
    // that is not stored.
    items_ = std::move(items);
    return true;
}

// Searches the list it is given, so the iterator belongs to that list: items_ for a read, the
// changed copy for a write or removal.
std::vector<Keychain::Item>::iterator Keychain::findLocked(std::vector<Item>& items,
                                                           const std::string& service,
                                                           const std::string& account) {
    return std::find_if(items.begin(), items.end(), [&](const Item& item) {
        return item[serviceAttribute].stringValue() == service &&
               item[accountAttribute].stringValue() == account;
    });
}

std::vector<Keychain::Item>::iterator Keychain::findByIdentifierLocked(std::vector<Item>& items,
                                                                       const std::string& identifier,
                                                                       const std::string& accessGroup) {
    return std::find_if(items.begin(), items.end(), [&](const Item& item) {
        // Items created by write() carry no generic attribute and so never match here. An empty
        // access group matches an item of any group, and the first one in store order wins.
        return item.contains(genericAttribute) && item[genericAttribute].stringValue() == identifier &&
               (accessGroup.empty() || item[accessGroupAttribute].stringValue() == accessGroup);
    });
}

std::optional<std::string> Keychain::read(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    std::vector<Item>& items = itemsLocked();
    const auto found = findLocked(items, service, account);
    if (found == items.end()) {
        return std::nullopt;
    }
    return (*found)[dataAttribute].stringValue();
}

bool Keychain::write(const std::string& service, const std::string& account, const std::string& data) {
    std::lock_guard lock(mutex_);
    // A copy, so that a failed write leaves items_ as it was.
    std::vector<Item> changed = itemsLocked();
    const auto found = findLocked(changed, service, account);
    if (found == changed.end()) {
        changed.push_back(Item{{"class", Value("genp")},
                               {serviceAttribute, Value(service)},
                               {accountAttribute, Value(account)}});
        changed.back().set(dataAttribute, data);
    } else {
        // Only the data is replaced; the item's other attributes stay.
        found->set(dataAttribute, data);
    }
    return persistLocked(std::move(changed));
}

bool Keychain::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    std::vector<Item> changed = itemsLocked();
    const auto found = findLocked(changed, service, account);
    if (found == changed.end()) {
        // Nothing to delete counts as success and writes no file, so this holds even while writes
        // are refused.
        return true;
    }
    changed.erase(found);
    return persistLocked(std::move(changed));
}

std::optional<Dictionary> Keychain::itemWithIdentifier(const std::string& identifier,
                                                       const std::string& accessGroup) {
    std::lock_guard lock(mutex_);
    std::vector<Item>& items = itemsLocked();
    const auto found = findByIdentifierLocked(items, identifier, accessGroup);
    if (found == items.end()) {
        return std::nullopt;
    }
    // Returned as a copy, so the caller may use it after the lock is released.
    return *found;
}

// Replaces a matching item as a whole, unlike write(): if the stored item has a "labl" and the
// attributes passed have none, the label is gone afterwards.
bool Keychain::writeItemWithIdentifier(const std::string& identifier, const std::string& accessGroup,
                                       const Dictionary& attributes) {
    std::lock_guard lock(mutex_);
    std::vector<Item> changed = itemsLocked();
    Item item = attributes;
    // Set after the copy, so the class and identifier win over whatever the caller's attributes
    // hold under these names. With an empty access group, a group among the attributes stays.
    item.set("class", "genp");
    item.set(genericAttribute, identifier);
    if (!accessGroup.empty()) {
        item.set(accessGroupAttribute, accessGroup);
    }
    // Every attribute is text on the device; numbers a caller passes are kept as their text.
    Item asText;
    for (const auto& [name, value] : item) {
        asText.set(name, value.stringValue());
    }
    const auto found = findByIdentifierLocked(changed, identifier, accessGroup);
    if (found == changed.end()) {
        changed.push_back(std::move(asText));
    } else {
        *found = std::move(asText);
    }
    return persistLocked(std::move(changed));
}

bool Keychain::removeItemWithIdentifier(const std::string& identifier, const std::string& accessGroup) {
    std::lock_guard lock(mutex_);
    std::vector<Item> changed = itemsLocked();
    const auto found = findByIdentifierLocked(changed, identifier, accessGroup);
    if (found == changed.end()) {
        return true;
    }
    // Removes the first match only; with an empty access group, items of other groups under the
    // same identifier stay.
    changed.erase(found);
    return persistLocked(std::move(changed));
}

void Keychain::setFailWritesForTesting(bool fail) {
    std::lock_guard lock(mutex_);
    // Looked at in persistLocked only, so reads go on working.
    failWrites_ = fail;
}

void Keychain::resetForTesting() {
    std::lock_guard lock(mutex_);
    // Makes the next itemsLocked read the file again, even at the same path.
    loaded_ = false;
    loadedPath_.clear();
    items_.clear();
    failWrites_ = false;
    unreadable_.forget();
}

}  // namespace foundation

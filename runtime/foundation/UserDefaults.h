#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "runtime/foundation/UnreadableStoreFile.h"
#include "runtime/foundation/Value.h"

namespace foundation {

// NSUserDefaults' standard defaults: the application's persistent settings. Read from
// <Library>/Preferences/<bundle identifier>.plist on first use ("gameclient.plist" when the
// bundle names no identifier) and written back there by synchronize(). Thread-safe.
class UserDefaults {
public:
    static UserDefaults& standard();

    // Null when the key is missing.
    Value objectForKey(std::string_view key);
    // Setting null removes the key, as setObject:nil does.
    void setObject(Value value, std::string_view key);
    void removeObject(std::string_view key);

    // Typed reads, lenient the way NSUserDefaults' are: a number read as text is its text, a
    // text read as a number takes its leading number; missing keys read "", 0, false.
    // stringForKey gives "" for arrays and dictionaries, as stringForKey: gives nil.
    std::string stringForKey(std::string_view key);
    std::int64_t integerForKey(std::string_view key);
    bool boolForKey(std::string_view key);
    double doubleForKey(std::string_view key);
    Dictionary dictionaryRepresentation();

    // Writes every setting to the property list; false when the file could not be written.
    bool synchronize();
    // The path synchronize() writes to.
    std::string preferencesPath();

    // Forgets the settings in memory without writing them; the next read loads the file again,
    // as a new process would.
    void resetForTesting();

private:
    // Loads the file on first use and again when the home (and so the file's path) changed.
    Dictionary& settingsLocked();

    std::mutex mutex_;
    bool loaded_ = false;
    std::string loadedPath_;
    Dictionary settings_;
    UnreadableStoreFile unreadable_{"UserDefaults"};
};

}  // namespace foundation

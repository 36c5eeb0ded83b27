#include "runtime/foundation/UserDefaults.h"

#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"

namespace foundation {

namespace {

// The identifier becomes a file name: anything that could leave the Preferences folder or
// hide the file falls back to the default name.
bool isSafeFileName(std::string_view name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        // Plain ASCII ranges keep the answer independent of the locale; "a/b" fails on the slash.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    // Lives for the whole process: singletons destroyed at exit may still call it.
    static UserDefaults* defaults = new UserDefaults();
    return *defaults;
}

std::string UserDefaults::preferencesPath() {
    std::string name = Bundle::main().bundleIdentifier();
    if (!isSafeFileName(name)) {
        name = "gameclient";
    }
    return Home::libraryPath() + "/Preferences/" + name + ".plist";
}

Dictionary& UserDefaults::settingsLocked() {
    const std::string path = preferencesPath();
    if (loaded_ && path == loadedPath_) {
        return settings_;
    }
    loaded_ = true;
    loadedPath_ = path;
    settings_ = Dictionary();
    unreadable_.forget();
    if (!FileManager::fileExists(path)) {
        return settings_;
    }
    // A file that can't be read still holds what the player saved (the saved accounts among
    // it): the next synchronize must not write over it.
    const std::optional<std::string> contents = FileManager::contentsAtPath(path);
    const std::optional<Value> stored = contents ? PropertyList::parse(*contents) : std::nullopt;
    if (!contents) {
        unreadable_.moveAside(path, "reading it failed");
    } else if (!stored) {
        unreadable_.moveAside(path, "not a property list");
    } else if (!stored->isDictionary()) {
        unreadable_.moveAside(path, "it holds no dictionary");
    } else {
        settings_ = stored->dictionary();
    }
    return settings_;
}

// Returns a copy made under the lock, so the result stays valid when another thread changes the
// settings.
Value UserDefaults::objectForKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    return settingsLocked()[key];
}

void UserDefaults::setObject(Value value, std::string_view key) {
    std::lock_guard lock(mutex_);
    if (value.isNull()) {
        settingsLocked().remove(key);
        return;
    }
    settingsLocked().set(std::string(key), std::move(value));
}

void UserDefaults::removeObject(std::string_view key) {
    std::lock_guard lock(mutex_);
    settingsLocked().remove(key);
}

// Takes no lock itself: objectForKey() does, and mutex_ cannot be locked twice by one thread.
std::string UserDefaults::stringForKey(std::string_view key) {
    return objectForKey(key).stringValue();
}

std::int64_t UserDefaults::integerForKey(std::string_view key) {
    return objectForKey(key).int64Value();
}

bool UserDefaults::boolForKey(std::string_view key) {
    return objectForKey(key).boolValue();
}

double UserDefaults::doubleForKey(std::string_view key) {
    return objectForKey(key).doubleValue();
}

Dictionary UserDefaults::dictionaryRepresentation() {
    std::lock_guard lock(mutex_);
    return settingsLocked();
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    const Dictionary& settings = settingsLocked();
    if (!unreadable_.mayWrite()) {
        return false;
    }
    if (!PropertyList::writeFile(loadedPath_, Value(settings))) {
        Log::line("UserDefaults: could not write " + loadedPath_);
        return false;
    }
    return true;
}

void UserDefaults::resetForTesting() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    loadedPath_.clear();
    settings_ = Dictionary();
    unreadable_.forget();
}

}  // namespace foundation

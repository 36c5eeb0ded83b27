/*
 * Decides where the application's files live: a home folder, standard folders below it and a
 * keychain file outside it. The folder getters go through Home::path(), which settles on a default
 * if no home was set and creates the folder. One mutex guards the shared settings; setting another
 * path later moves no files.
 */
#include "runtime/foundation/Home.h"

#include <unistd.h>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Log.h"

namespace foundation {

namespace {

struct HomeState {
    std::mutex mutex;
    std::string home;
    std::string keychainOverride;
};

// Built at the first call, so it is ready even for code running during static initialisation.
HomeState& state() {
    static HomeState homeState;
    return homeState;
}

// The size check keeps the root: "/a//" becomes "/a", but "/" stays.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string defaultHome() {
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        temporary = "/tmp";
    }
    // The process id keeps processes running side by side out of each other's folders.
    return (temporary / ("gameclient-home-" + std::to_string(::getpid()))).string();
}

// The caller must hold the mutex. The default is stored, so later calls get the same folder and
// the line is logged once for it.
std::string homeLocked(HomeState& home) {
    if (home.home.empty()) {
        home.home = defaultHome();
        Log::line("Home: no home folder was set; using " + home.home);
    }
    return home.home;
}

// Must be called without the mutex, since Home::path() locks it. The path is returned even when
// the folder could not be created.
std::string folderInHome(const std::string& relative) {
    const std::string folder = Home::path() + "/" + relative;
    if (!FileManager::createDirectory(folder)) {
        Log::line("Home: could not create " + folder);
    }
    return folder;
}

}  // namespace

void Home::setPath(std::string directory) {
    HomeState& home = state();
    std::lock_guard lock(home.mutex);
    home.home = withoutTrailingSlash(std::move(directory));
}

std::string Home::path() {
    HomeState& home = state();
    std::string path;
    {
        std::lock_guard lock(home.mutex);
        path = homeLocked(home);
    }
    // Done after the lock is released, so disk work holds up no other caller.
    FileManager::createDirectory(path);
    return path;
}

std::string Home::documentsPath() {
    return folderInHome("Documents");
}

std::string Home::libraryPath() {
    return folderInHome("Library");
}

std::string Home::cachesPath() {
    return folderInHome("Library/Caches");
}

std::string Home::temporaryPath() {
    return folderInHome("tmp");
}

std::string Home::keychainPath() {
    HomeState& home = state();
    std::lock_guard lock(home.mutex);
    if (!home.keychainOverride.empty()) {
        return home.keychainOverride;
    }
    // The suffix joins the folder's own name: "/x/home" gives "/x/home.keychain/items.json", a
    // sibling that wiping the home does not reach.
    return homeLocked(home) + ".keychain/items.json";
}

void Home::setKeychainPath(std::string path) {
    HomeState& home = state();
    std::lock_guard lock(home.mutex);
    home.keychainOverride = std::move(path);
}

void Home::removeApplicationDataForTesting() {
    const std::string home = path();
    std::error_code error;
    // Removes the entries but leaves the home folder itself. If it cannot be opened, the iterator
    // starts at its end and nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(home, error)) {
        FileManager::removeItem(entry.path().string());
    }
}

}  // namespace foundation

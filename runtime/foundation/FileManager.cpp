/*
 * Answers questions about paths, makes folders, reads whole files and removes trees directly,
 * while writing goes through FileReplacement and the move aside through FileSystemCalls, where a
 * test can make a step fail. The methods keep no state of their own. moveAside and copyAside share
 * one search for a free name, so a damaged file saved earlier isn't overwritten by the next one.
 */
#include "runtime/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "runtime/foundation/FileReplacement.h"
#include "runtime/foundation/FileSystemCalls.h"
#include "runtime/foundation/Log.h"

namespace foundation {

namespace fs = std::filesystem;

namespace {

std::string errorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// For "a.plist" this tries "a.plist.unreadable", then "a.plist.unreadable-2", "-3" and on.
// symlink_status looks at the name itself, so a link whose target is gone still counts as taken.
std::string unusedAsideName(const std::string& path) {
    const std::string base = path + ".unreadable";
    std::string name = base;
    std::error_code error;
    for (int number = 2; fs::exists(fs::symlink_status(name, error)); ++number) {
        name = base + "-" + std::to_string(number);
    }
    return name;
}

}  // namespace

bool FileManager::fileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

bool FileManager::isDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool FileManager::createDirectory(const std::string& path, mode_t mode) {
    if (path.empty()) {
        return false;
    }
    if (isDirectory(path)) {
        return true;
    }
    const fs::path folder(path);
    // Parents are made first, by recursion: for "a/b/c" the calls go down to "a" and the folders
    // appear on the way back. A root is its own parent, which ends the descent.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (!createDirectory(folder.parent_path().string(), mode)) {
            return false;
        }
    }
    if (::mkdir(path.c_str(), mode) == 0) {
        // mkdir honours the umask; the mode asked for is the one meant.
        ::chmod(path.c_str(), mode);
        return true;
    }
    // EEXIST is success only if a folder is there, perhaps made meanwhile by another process; a
    // plain file of that name is a failure.
    return errno == EEXIST && isDirectory(path);
}

std::optional<std::string> FileManager::contentsAtPath(const std::string& path) {
    // On Linux fopen opens a folder for reading and only the read fails, so folders are turned
    // away first.
    if (path.empty() || isDirectory(path)) {
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[65536];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        contents.append(buffer, read);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose. An empty file gives an empty string, not nothing.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return contents;
}

bool FileManager::writeAtomically(const std::string& path, std::string_view contents, mode_t mode) {
    FileReplacement replacement(path, mode);
    return replacement.append(contents) && replacement.commit();
}

std::optional<std::string> FileManager::moveAside(const std::string& path, std::string_view store,
                                                  std::string_view reason) {
    const std::string aside = unusedAsideName(path);
    if (FileSystemCalls::current().rename(path.c_str(), aside.c_str()) != 0) {
        Log::line(std::string(store) + ": " + path + " can't be read (" + std::string(reason) +
                  ") nor moved aside to " + aside + " (" + errorText(errno) + "); the store starts empty");
        return std::nullopt;
    }
    Log::line(std::string(store) + ": " + path + " can't be read (" + std::string(reason) + "); kept as " +
              aside + "; the store starts empty");
    return aside;
}

std::optional<std::string> FileManager::copyAside(const std::string& path, std::string_view contents,
                                                  mode_t mode) {
    const std::string aside = unusedAsideName(path);
    // The copy appears under its aside name only when complete.
    if (!writeAtomically(aside, contents, mode)) {
        return std::nullopt;
    }
    return aside;
}

bool FileManager::removeItem(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    // A path that never existed also answers true. A link is removed itself, not what it points
    // to.
    return !error && !fs::exists(fs::symlink_status(path, error));
}

}  // namespace foundation

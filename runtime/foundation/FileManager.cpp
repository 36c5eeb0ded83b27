/*
 * Wraps std::filesystem, stdio and POSIX calls so that failures come back as plain results. It
 * holds no state and takes no locks. Writing goes through createDirectory() first, then fills a
 * temporary file and renames it over the target.
 */
#include "runtime/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace foundation {

namespace fs = std::filesystem;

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
    // The parent of "/" is "/" itself, which ends the recursion. For "a/b/c" with only "a"
    // present, "a/b" is made first, then "a/b/c".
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
    // The folder may have appeared since the check above: another process made it, or the path was
    // "a/b/" and the parent call already created "a/b".
    return errno == EEXIST && isDirectory(path);
}

std::optional<std::string> FileManager::contentsAtPath(const std::string& path) {
    // Opening a folder for reading can succeed and fail only at the first read, so folders are
    // turned away here.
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
    // be asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return contents;
}

bool FileManager::writeAtomically(const std::string& path, std::string_view contents, mode_t mode) {
    if (path.empty()) {
        return false;
    }
    const fs::path target(path);
    if (target.has_parent_path() && !createDirectory(target.parent_path().string())) {
        return false;
    }
    // Placed beside the target because rename cannot replace a file across file systems. mkstemp
    // writes the chosen name over the X's, so this string names the real file from then on.
    std::string temporary = path + ".XXXXXX";
    // mkstemp creates the file 0600, so a secret never sits readable before the chmod.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    bool written = true;
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // A write may take only part of the data, so the loop goes on from where it stopped; an
        // interrupted call is simply repeated.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            written = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data is flushed to disk before the rename makes it visible under the target's name.
    written = written && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close() comes first in the expression so that the descriptor is released even after a failed
    // write.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool FileManager::removeItem(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    fs::remove_all(path, error);
    // symlink_status looks at a link itself, so a dangling link left behind still counts as
    // something there.
    return !error && !fs::exists(fs::symlink_status(path, error));
}

}  // namespace foundation

#include "runtime/foundation/ReplacementTemporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "runtime/foundation/Log.h"

namespace foundation {

namespace {

constexpr std::string_view kTemplateSuffix = ".XXXXXX";

bool isTemplateCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file at path is the one open as fd.
bool namesOpenFile(const std::string& path, int fd) {
    struct stat named {};
    struct stat open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && sameFile(named, open);
}

// Removes the temporary at path when no writer holds it. The lock taken here keeps a writer that
// has just made this file from starting on it until it is gone, and the writer then finds it
// gone.
bool removeWhenStale(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat open {};
    bool removed = false;
    if (::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        namesOpenFile(path, fd)) {
        removed = ::unlink(path.c_str()) == 0;
        if (!removed) {
            Log::line("FileManager: can't remove " + path + ", left by a save that never finished (" +
                      std::error_code(errno, std::generic_category()).message() + ")");
        }
    }
    ::close(fd);
    return removed;
}

}  // namespace

std::string ReplacementTemporaries::templateFor(const std::string& path) {
    return path + std::string(kTemplateSuffix);
}

bool ReplacementTemporaries::isTemporaryOf(std::string_view name, std::string_view fileName) {
    if (fileName.empty() || name.size() != fileName.size() + kTemplateSuffix.size() ||
        name.substr(0, fileName.size()) != fileName || name[fileName.size()] != '.') {
        return false;
    }
    for (const char c : name.substr(fileName.size() + 1)) {
        if (!isTemplateCharacter(c)) {
            return false;
        }
    }
    return true;
}

ReplacementTemporaries::HoldResult ReplacementTemporaries::hold(int fd, const std::string& temporaryPath) {
    int locked = -1;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        return {Hold::Unlocked};
    }
    if (!namesOpenFile(temporaryPath, fd)) {
        return {Hold::Lost};
    }
    // The lock lasts while any descriptor of this open file does.
    return {Hold::Held, ::fcntl(fd, F_DUPFD_CLOEXEC, 0)};
}

int ReplacementTemporaries::removeStale(const std::string& path) {
    const std::filesystem::path target(path);
    const std::string fileName = target.filename().string();
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    int removed = 0;
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!isTemporaryOf(name, fileName)) {
            continue;
        }
        const std::string temporary = entries->path().string();
        if (removeWhenStale(temporary)) {
            ++removed;
            Log::line("FileManager: removed " + temporary + ", left by a save of " + path +
                      " that never finished");
        }
    }
    return removed;
}

}  // namespace foundation

/*
 * Forwards each call to the operating system, unless a test has installed a substitute, which
 * current() then returns. FileReplacement asks current() anew in each method that needs it, so a
 * substitute installed midway serves the methods called after that.
 */
#include "runtime/foundation/FileSystemCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace foundation {

namespace {

// Not owned. Atomic, so that one thread may install while another reads.
std::atomic<FileSystemCalls*> installedCalls{nullptr};

}  // namespace

int FileSystemCalls::makeTemporary(char* pathTemplate) {
    return ::mkstemp(pathTemplate);
}

ssize_t FileSystemCalls::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

ssize_t FileSystemCalls::writeAt(int fd, const void* data, std::size_t size, off_t offset) {
    return ::pwrite(fd, data, size, offset);
}

int FileSystemCalls::changeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int FileSystemCalls::sync(int fd) {
    return ::fsync(fd);
}

int FileSystemCalls::close(int fd) {
    return ::close(fd);
}

int FileSystemCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSystemCalls::syncFolder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    // EINVAL is turned into success here; other errors, and a folder that can't be opened, answer
    // -1.
    int result = ::fsync(fd);
    // Some file systems can't sync a folder at all; their renames are as safe as they get.
    if (result != 0 && errno == EINVAL) {
        result = 0;
    }
    // close may overwrite errno, which the caller reports as the reason.
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return result;
}

FileSystemCalls& FileSystemCalls::current() {
    static FileSystemCalls systemCalls;
    FileSystemCalls* installed = installedCalls.load();
    return installed != nullptr ? *installed : systemCalls;
}

void FileSystemCalls::installForTesting(FileSystemCalls* calls) {
    installedCalls.store(calls);
}

}  // namespace foundation

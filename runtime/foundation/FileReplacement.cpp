/*
 * Builds a file's new contents in a held temporary beside the target and renames it into place.
 * The constructor prepares the temporary, append and overwrite fill it, and commit must come last.
 * Steps that go wrong set failed_, which makes the later calls answer false. Clean-up is shared by
 * fail and the destructor, so fd_, temporary_ and lockFd_ are reset as soon as this object no
 * longer owns what they name.
 */
#include "runtime/foundation/FileReplacement.h"

#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/FileSystemCalls.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/ReplacementTemporaries.h"

namespace foundation {

namespace {

std::string errorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

FileReplacement::FileReplacement(std::string path, mode_t mode) : path_(std::move(path)), mode_(mode) {
    if (path_.empty()) {
        failed_ = true;
        Log::line("FileManager: a file without a path can't be written");
        return;
    }
    const std::filesystem::path target(path_);
    // A bare name such as "save.dat" has no parent path; its temporary goes into the working
    // directory.
    folder_ = target.has_parent_path() ? target.parent_path().string() : ".";
    if (!FileManager::createDirectory(folder_)) {
        fail("making its folder", errno);
        return;
    }
    ReplacementTemporaries::removeStale(path_);
    makeTemporary();
}

FileReplacement::~FileReplacement() {
    discardTemporary();
}

bool FileReplacement::makeTemporary() {
    FileSystemCalls& calls = FileSystemCalls::current();
    // Another writer's clean-up may remove a temporary made here before it is locked; that takes
    // another writer of the file starting at that very moment, so a few tries are plenty.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A fresh template for each attempt, because mkstemp writes the name it made over the
        // XXXXXX in this buffer.
        temporary_ = ReplacementTemporaries::templateFor(path_);
        // mkstemp creates the file 0600, so a secret never sits readable before the chmod.
        fd_ = calls.makeTemporary(temporary_.data());
        if (fd_ < 0) {
            // Cleared before fail, which would otherwise unlink a name that was never created
            // here.
            temporary_.clear();
            return fail("creating a temporary file", errno);
        }
        const ReplacementTemporaries::HoldResult held = ReplacementTemporaries::hold(fd_, temporary_);
        if (held.hold != ReplacementTemporaries::Hold::Lost) {
            lockFd_ = held.lockDescriptor;
            return true;
        }
        // The name is no longer this file's: it is not removed here.
        temporary_.clear();
        calls.close(fd_);
        fd_ = -1;
    }
    return fail("creating a temporary file", ENOENT);
}

bool FileReplacement::append(std::string_view bytes) {
    if (failed_) {
        return false;
    }
    // 2048 frames of 32 bytes fill the 65536 exactly and are still only gathered; the next frame
    // writes them out and starts the buffer again with its own 32 bytes. A piece of 65536 bytes or
    // more that doesn't fit is written directly, after what was gathered, so the order holds.
    if (gathered_.size() + bytes.size() <= kGatheredBytes) {
        gathered_.append(bytes);
        return true;
    }
    if (!writeGathered()) {
        return false;
    }
    if (bytes.size() >= kGatheredBytes) {
        return writeAll(bytes);
    }
    gathered_.assign(bytes);
    return true;
}

bool FileReplacement::writeGathered() {
    if (failed_ || gathered_.empty()) {
        return !failed_;
    }
    const bool written = writeAll(gathered_);
    gathered_.clear();
    return written;
}

bool FileReplacement::writeAll(std::string_view bytes) {
    FileSystemCalls& calls = FileSystemCalls::current();
    // A write may take only part: if 40000 of 65536 bytes go out, the loop continues with the
    // other 25536. After fail the loop must return at once, because fail clears gathered_, which
    // bytes may be a view of.
    while (!failed_ && !bytes.empty()) {
        const ssize_t written = calls.write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that makes no progress would otherwise be retried for ever.
            return fail("write", written == 0 ? EIO : errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return !failed_;
}

bool FileReplacement::overwrite(std::uint64_t offset, std::string_view bytes) {
    // Gathered bytes have to reach the file first, or writing them later would cover the patch.
    // writeAt leaves the file position alone, so later appends still go to the end.
    if (!writeGathered()) {
        return false;
    }
    FileSystemCalls& calls = FileSystemCalls::current();
    while (!failed_ && !bytes.empty()) {
        const ssize_t written = calls.writeAt(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return fail("write", written == 0 ? EIO : errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
    return !failed_;
}

bool FileReplacement::commit() {
    // A repeated commit does no work and answers true only if the first one fully succeeded.
    if (failed_ || committed_) {
        return !failed_ && committed_;
    }
    if (!writeGathered()) {
        return false;
    }
    FileSystemCalls& calls = FileSystemCalls::current();
    if (calls.changeMode(fd_, mode_) != 0) {
        return fail("chmod", errno);
    }
    // The contents are synced before the rename; otherwise a power loss could leave the final name
    // on a file whose data never reached the disk.
    if (calls.sync(fd_) != 0) {
        return fail("fsync", errno);
    }
    const int fd = fd_;
    // Forgotten before the close, so that a failing close isn't followed by a second one in
    // discardTemporary, when the number may already belong to another file.
    fd_ = -1;
    if (calls.close(fd) != 0) {
        return fail("close", errno);
    }
    if (calls.rename(temporary_.c_str(), path_.c_str()) != 0) {
        return fail("rename", errno);
    }
    // The temporary's name is gone after the rename; clearing it keeps the destructor from
    // unlinking it.
    temporary_.clear();
    letGoOfTemporary();
    committed_ = true;
    if (calls.syncFolder(folder_.c_str()) != 0) {
        // Not through fail, whose log line says the old file was left as it was; here it has
        // already been replaced.
        failed_ = true;
        Log::line("FileManager: " + path_ + " was replaced, but its folder can't be synced (" +
                  errorText(errno) + "): the new contents may not survive a power loss");
        return false;
    }
    return true;
}

// error is passed by value because the clean-up may change errno before the log line is made. The
// constant false lets callers return the call directly.
bool FileReplacement::fail(const char* step, int error) {
    failed_ = true;
    discardTemporary();
    Log::line("FileManager: can't replace " + path_ + " (" + step + ": " + errorText(error) +
              "); it is left as it was");
    return false;
}

// Can run twice, from fail and then from the destructor, and finds nothing to do after a
// successful commit. The lock descriptor is closed last, once the name is unlinked.
void FileReplacement::discardTemporary() {
    if (fd_ >= 0) {
        FileSystemCalls::current().close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    letGoOfTemporary();
    gathered_.clear();
}

void FileReplacement::letGoOfTemporary() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

}  // namespace foundation

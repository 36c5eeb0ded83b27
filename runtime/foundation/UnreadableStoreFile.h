#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// What a store does with its file when it can't read all of it: the file is kept aside (moved,
// or copied when the store goes on with the part it could read), and while that has not
// worked the store must not write over it: the next write tries to keep it aside again and is
// refused when that fails too, so that what the player saved is never replaced in silence.
class UnreadableStoreFile {
public:
    // store names the store in the log lines.
    explicit UnreadableStoreFile(std::string store);

    // The file at path can't be read at all: it is moved aside (FileManager::moveAside).
    void moveAside(const std::string& path, std::string_view reason);
    // Part of the file at path can't be read: what it held is copied aside with mode, the file
    // itself stays. Answers the name of the copy, nothing when it could not be made.
    std::optional<std::string> copyAside(const std::string& path, std::string contents, mode_t mode);

    // Before the store writes its file: true when nothing unreadable is left there to lose.
    bool mayWrite();
    // The store reads another file, or reads its file again as a new process would.
    void forget();

private:
    bool keepAside();

    std::string store_;
    std::string path_;
    std::string reason_;
    // What a copy keeps; nothing when the file is moved.
    std::optional<std::string> contents_;
    mode_t mode_ = 0600;
};

}  // namespace foundation

#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <optional>

#include "runtime/foundation/FileSystemCalls.h"

namespace testsupport {

// A process that ends (as on a power loss or a kill) right after its nth rename, on whichever
// thread makes it: install it in a forked child, and the parent finds what such an end leaves.
class EndsAfterRenames : public foundation::FileSystemCalls {
public:
    explicit EndsAfterRenames(int renames) : left_(renames) {}
    int rename(const char* from, const char* to) override {
        const int result = FileSystemCalls::rename(from, to);
        if (--left_ == 0) {
            ::_exit(0);
        }
        return result;
    }

private:
    std::atomic<int> left_;
};

// Runs the work in a forked child that ends right after its nth rename (or, stuck, after 20 s).
// True when the work ran to its end first, false when a rename ended it; nullopt when the child
// could not be made or ended otherwise.
inline std::optional<bool> runEndingAfterRenames(int renames, const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == -1) {
        return std::nullopt;
    }
    if (child == 0) {
        ::alarm(20);
        EndsAfterRenames ending(renames);
        foundation::FileSystemCalls::installForTesting(&ending);
        work();
        ::_exit(1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 1;
}

}  // namespace testsupport

#pragma once

#include <unistd.h>

#include <atomic>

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

}  // namespace testsupport

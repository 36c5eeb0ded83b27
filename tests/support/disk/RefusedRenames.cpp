#include "tests/support/disk/RefusedRenames.h"

#include <cerrno>
#include <utility>

namespace testsupport {

RefusedRenames::RefusedRenames(std::string path) : path_(std::move(path)) {
    foundation::FileSystemCalls::installForTesting(this);
}

RefusedRenames::~RefusedRenames() {
    foundation::FileSystemCalls::installForTesting(nullptr);
}

int RefusedRenames::rename(const char* from, const char* to) {
    if (path_ == to) {
        errno = EBUSY;
        return -1;
    }
    return foundation::FileSystemCalls::rename(from, to);
}

}  // namespace testsupport

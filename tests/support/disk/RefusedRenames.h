#pragma once

#include <string>

#include "runtime/foundation/FileSystemCalls.h"

namespace testsupport {

// While it lives, the file calls refuse (EBUSY) every rename onto one path, as a name held by
// another process would; everything else goes to the disk.
class RefusedRenames : public foundation::FileSystemCalls {
public:
    explicit RefusedRenames(std::string path);
    ~RefusedRenames() override;
    RefusedRenames(const RefusedRenames&) = delete;
    RefusedRenames& operator=(const RefusedRenames&) = delete;

    int rename(const char* from, const char* to) override;

private:
    std::string path_;
};

}  // namespace testsupport

#pragma once

#include <sys/resource.h>
#include <cstddef>
#include <string>

namespace testsupport {

// A folder where no file may grow beyond a few kilobytes, for what a full disk does to a
// write. A tmpfs of that size when the process may mount one (root); else a limit on the size
// of any file the process writes (RLIMIT_FSIZE, with SIGXFSZ ignored, so that write() fails with
// EFBIG instead of the process being killed). Either way a write past the room fails part way.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when neither way could be set up (the test then skips).
    const std::string& path() const { return path_; }
    const std::string& how() const { return how_; }

private:
    std::string root_;
    std::string path_;
    std::string how_;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit savedLimit_{};
    void (*savedHandler_)(int) = nullptr;
};

}  // namespace testsupport

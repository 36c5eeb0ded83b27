#include "tests/support/disk/SmallDisk.h"

#include <sys/mount.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testsupport {

SmallDisk::SmallDisk(std::size_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "small-disk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    root_ = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
    if (::mount("tmpfs", root_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        mounted_ = true;
        path_ = root_;
        how_ = "a tmpfs of " + std::to_string(bytes) + " bytes";
        return;
    }
    if (::getrlimit(RLIMIT_FSIZE, &savedLimit_) != 0) {
        return;
    }
    rlimit limit = savedLimit_;
    limit.rlim_cur = bytes;
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::signal(SIGXFSZ, savedHandler_);
        return;
    }
    limited_ = true;
    path_ = root_;
    how_ = "a file size limit of " + std::to_string(bytes) + " bytes";
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        ::umount2(root_.c_str(), MNT_DETACH);
    }
    if (limited_) {
        ::setrlimit(RLIMIT_FSIZE, &savedLimit_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

}  // namespace testsupport

#pragma once

#include <string>

namespace foundation::testing {

// A fresh application home (and the keychain store beside it) for one test, with the
// process-wide stores pointed at it and forgotten; everything is removed afterwards.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& path() const { return path_; }
    // A folder beside the home, for bundles and other files of the test.
    const std::string& scratchPath() const { return scratch_; }

private:
    std::string root_;
    std::string path_;
    std::string scratch_;
};

}  // namespace foundation::testing

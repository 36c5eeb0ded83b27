/*
 * Creates a unique temporary folder for a test, points the application home into it, and resets
 * the process-wide stores on the way in and out so that nothing passes from one test to the next.
 */
#include "tests/runtime/foundation/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/UserDefaults.h"

namespace foundation::testing {

namespace {

void forgetProcessState() {
    UserDefaults::standard().resetForTesting();
    Keychain::shared().resetForTesting();
    Home::setKeychainPath("");
    Bundle::main().setMainBundlePath("");
}

}  // namespace

TemporaryHome::TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "foundation-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the real folder name is in pattern only after
    // this call.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
    path_ = root_ + "/home";
    scratch_ = root_ + "/scratch";
    std::filesystem::create_directories(scratch_);
    Home::setPath(path_);
    forgetProcessState();
}

TemporaryHome::~TemporaryHome() {
    forgetProcessState();
    // The overload with an error code does not throw on a file system error, which matters inside
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

}  // namespace foundation::testing

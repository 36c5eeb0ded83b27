/*
 * Launches the game client inside the bench process on a manual clock and a temporary home. The
 * constructor sets the process-wide log, clock, bundle, home and application delegate before it
 * launches the session; the destructor ends the session first, then takes back the delegate and
 * the clock. In between, runFrames moves the clock and reads the director's frame count to see how
 * far it got.
 */
#include "bench/support/BenchClient.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "CCDirector.h"
#include "ios/GameClientMain.h"
#include "runtime/device/DeviceSession.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIApplicationDelegate.h"

namespace {

unsigned directorFrames() {
    return cocos2d::CCDirector::sharedDirector()->getTotalFrames();
}

}  // namespace

BenchClient::BenchClient(const std::string& bundlePath) {
    // A local static is initialised once, so a second client in the process skips the
    // installation; the comma expression gives the call a value to store.
    static const bool installed = (installGameClient(), true);
    (void)installed;
    std::string pattern = (std::filesystem::temp_directory_path() / "gameclient-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
        root_ = pattern;
    }
    foundation::Log::setOutput(nullptr);
    foundation::Clock::install(&clock_);
    foundation::Bundle::main().setMainBundlePath(bundlePath);
    foundation::Home::setPath((root_ / "home").string());
    uikit::UIApplication& application = uikit::UIApplication::sharedApplication();
    application.setDelegate(
        foundation::ClassRegistry<uikit::UIApplicationDelegate>::shared().create("AppController"));
    session_ = std::make_unique<uikit::DeviceSession>(directorFrames);
    session_->launch();
}

BenchClient::~BenchClient() {
    session_->stop();
    session_.reset();
    uikit::UIApplication::sharedApplication().setDelegate(nullptr);
    // The installed clock is a member of this object, so it is taken out before the members are
    // destroyed.
    foundation::Clock::install(nullptr);
    std::error_code ignored;
    // The keychain store beside the home goes with it.
    std::filesystem::remove_all(root_, ignored);
}

void BenchClient::runFrames(unsigned count) {
    // The count is relative to the frames already drawn: after 1 frame, runFrames(60) aims at 61.
    const unsigned target = framesDrawn() + count;
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // A director that stopped animating draws nothing more, however far the clock moves.
    while (framesDrawn() < target && director->isAnimating()) {
        foundation::RunLoop::main().advanceBy(director->getAnimationInterval());
    }
}

unsigned BenchClient::framesDrawn() const {
    return directorFrames();
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

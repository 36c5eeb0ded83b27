/*
 * Gives each test its own temporary directory, a manual clock and fixed settings, and puts the
 * shared singletons back before and after it. SetUp points the runtime at the directory first and
 * resets the singletons after that; TearDown resets them while clock and directory still exist,
 * and only then detaches the clock and deletes the files. The waiting helpers run the main loop,
 * because replies arrive from another thread but are handled there.
 */
#include "tests/platform_sdk/PlatformFixture.h"

#include <cstdlib>
#include <fstream>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/Pasteboard.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/CTTelephonyNetworkInfo.h"
#include "runtime/services/HostReachability.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/UPPayPlugin.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"
#include "tests/support/MainLoopWaits.h"

void PlatformFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "platform-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's writable buffer.
    // If it fails, the assertion leaves SetUp with root_ still empty, and GoogleTest skips the
    // test body but still calls TearDown.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ / "Game.app");
    std::filesystem::create_directories(root_ / "home");
    // Clock and paths are installed before resetDevice, so whatever the resets read or write by
    // path belongs to this test and not to an earlier one.
    foundation::Clock::install(&clock_);
    foundation::Home::setPath((root_ / "home").string());
    foundation::Home::setKeychainPath((root_ / "keychain" / "items.json").string());
    foundation::Bundle::main().setMainBundlePath((root_ / "Game.app").string());
    foundation::Log::setOutput(nullptr);
    resetDevice();
    QelPlatformSettings::install(testSettings());
}

void PlatformFixture::TearDown() {
    resetDevice();
    QelPlatformSettings::install(QelPlatformSettings::buildDefaults());
    // The runtime was given the address of clock_, a member of the fixture, so it must be detached
    // before the fixture is destroyed.
    foundation::Clock::install(nullptr);
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing, so a directory that can't be
    // deleted does not fail the test.
    std::filesystem::remove_all(root_, ignored);
}

void PlatformFixture::installApiRoot(const std::string& apiRootUrl) {
    // Starts from the test settings and not from those installed, so earlier changes to other
    // fields are lost.
    QelPlatformSettings settings = testSettings();
    settings.apiRootUrl = apiRootUrl;
    QelPlatformSettings::install(settings);
}

QelPlatformSettings PlatformFixture::testSettings() {
    QelPlatformSettings settings;
    // A loopback address keeps requests on this machine until a test installs its fake server's
    // root.
    settings.apiRootUrl = "http://127.0.0.1:9/api.php";
    settings.userAgentDomain = "qeltest";
    settings.reachabilityProbeHost = "probe.test";
    // Key and IV have 16 characters each here; the legacy pair below has 24 and 8.
    settings.savedAccountKey = "test-account-key";
    settings.savedAccountIv = "test-account-iv!";
    settings.legacyAccountKey = "0123456789abcdefghijklmn";
    settings.legacyAccountIv = "12345678";
    return settings;
}

void PlatformFixture::writeBundleFile(const std::string& relativePath, std::string_view contents) const {
    const std::filesystem::path path = root_ / "Game.app" / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode and an explicit size write the bytes as given, with no newline translation and
    // with embedded NULs kept.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

bool PlatformFixture::runMainLoopUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return main_loop_waits::runMainLoopUntil(condition, timeoutSeconds);
}

bool PlatformFixture::waitForPlatformReplies() {
    // Both counts must be zero at the same check: the manager's registered requests and the
    // client's transfers are tracked separately, and either may still be open when the other is
    // done.
    const bool answered = runMainLoopUntil([] {
        return HttpManager::getInstance().registeredRequestCount() == 0 &&
               foundation::HttpClient::shared().pendingCount() == 0;
    });
    // Replies may have posted further work to the main loop, so it is drained before returning.
    // This also happens after a time-out, and the result still tells of the wait alone.
    drainMainLoop();
    return answered;
}

void PlatformFixture::drainMainLoop() {
    main_loop_waits::drainMainLoop();
}

void PlatformFixture::resetDevice() {
    QelPlatform::resetForTesting();
    // Requests and transfers are cancelled before the run loop is reset, so anything they post
    // while being cancelled is dropped with the rest.
    HttpManager::getInstance().cancelAllRequests();
    foundation::HttpClient::shared().cancelAll();
    foundation::RunLoop::main().resetForTesting();
    QGameData::resetForTesting();
    QUser::resetForTesting();
    // Drops a source installed by a test, which may capture that test's locals by reference and
    // must not be called in the next one.
    PublicKit::setRandomSourceForTesting(nullptr);
    uikit::UIAlertView::resetForTesting();
    uikit::MBProgressHUD::resetForTesting();
    uikit::UIApplication::sharedApplication().resetForTesting();
    uikit::UIScreen::mainScreen().resetForTesting();
    uikit::UIDevice::currentDevice().resetForTesting();
    services::ASIdentifierManager::sharedManager().resetForTesting();
    services::CTTelephonyNetworkInfo::shared().resetForTesting();
    services::HostReachability::shared().resetForTesting();
    services::WXApi::resetForTesting();
    services::AlipaySDK::defaultService().resetForTesting();
    services::Tenpay::resetForTesting();
    services::UPPayPlugin::resetForTesting();
    foundation::NotificationCenter::defaultCenter().resetForTesting();
    foundation::UserDefaults::standard().resetForTesting();
    // Switched off first, so that the keychain reset does not run with write failures left on by
    // the last test.
    foundation::Keychain::shared().setFailWritesForTesting(false);
    foundation::Keychain::shared().resetForTesting();
    foundation::Pasteboard::general().resetForTesting();
    // Trace and log are cleared last, to drop entries made by the resets above as well.
    foundation::Trace::clear();
    foundation::Log::clear();
}

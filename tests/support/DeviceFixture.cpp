/*
 * Builds a fresh simulated device for each test, with temporary bundle and home folders, a test
 * clock and cleared singletons. SetUp makes the folders, points the foundation layer at them and
 * then resets the device; TearDown resets it again before the clock and the folders go.
 * resetDevice works from the users towards what they use: the shell, the store, the engine, then
 * the device services. That order matters, because objects of one layer may still hold script
 * functions, sprites or textures that belong to a later one.
 */
#include "tests/support/DeviceFixture.h"

#include <cstdlib>
#include <fstream>

#include "CCAnimationCache.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCLuaEngine.h"
#include "CCLuaObjcBridge.h"
#include "CCNotificationCenter.h"
#include "CCScriptSupport.h"
#include "CCStore.h"
#include "CCUserDefault.h"
#include "GraphicsReset.h"
#include "SKPaymentQueue.h"
#include "SKProductsRequest.h"
#include "SimpleAudioEngine.h"
#include "ZipUtils.h"
#include "extensions/ios/channel/SDKAbstract.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "extensions/ios/device/DeviceIdentifier.h"
#include "extensions/src/VoiceRecorder/VoiceLayer_IOS.h"
#include "extensions/src/native_calls/ObjcCalls.h"
#include "extensions/src/upload/HeadManager.h"
#include "extensions/src/upload/VoiceManager.h"
#include "ios/IosWebView.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/ClassRegistry.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Keychain.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/Pasteboard.h"
#include "runtime/foundation/PropertyList.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/foundation/Trace.h"
#include "runtime/foundation/UserDefaults.h"
#include "runtime/services/AVAudioPlayer.h"
#include "runtime/services/AVAudioRecorder.h"
#include "runtime/services/AVAudioSession.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/AlipaySDK.h"
#include "runtime/services/CMMotionManager.h"
#include "runtime/services/NetworkInterfaces.h"
#include "runtime/services/Reachability.h"
#include "runtime/services/SystemSound.h"
#include "runtime/services/Tenpay.h"
#include "runtime/services/TimeZone.h"
#include "runtime/services/UPPayPlugin.h"
#include "runtime/services/Uname.h"
#include "runtime/services/WXApi.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIApplicationDelegate.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIImagePickerController.h"
#include "runtime/uikit/UIKeyboard.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIViewAnimation.h"

void DeviceFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gameclient-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards. Each test gets a folder of its own, even when several run at once.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "no temporary folder for the test device";
    root_ = pattern;
    bundlePath_ = root_ / "Duskmere.app";
    homePath_ = root_ / "home";
    std::filesystem::create_directories(bundlePath_);
    std::filesystem::create_directories(homePath_);

    // The clock and the paths go in before the reset, so whatever resetDevice touches already
    // finds the test's clock and folders.
    foundation::Clock::install(&clock_);
    foundation::Home::setPath(homePath_.string());
    foundation::Home::setKeychainPath("");
    foundation::Bundle::main().setMainBundlePath(bundlePath_.string());
    resetDevice();
}

void DeviceFixture::TearDown() {
    resetDevice();
    // The installed clock is a member of this fixture and dies with it, so the pointer to it is
    // withdrawn first.
    foundation::Clock::install(nullptr);
    std::error_code ignored;
    // With an error code passed in, a folder that cannot be removed neither throws nor fails the
    // test.
    std::filesystem::remove_all(root_, ignored);
}

void DeviceFixture::writeBundleFile(const std::string& relativePath, std::string_view contents) const {
    const std::filesystem::path path = bundlePath_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, and truncation lets a test replace a file it wrote
    // earlier.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    ASSERT_TRUE(file.good()) << "could not write " << path;
}

void DeviceFixture::writeInfoPlist(const foundation::Value& dictionary) const {
    ASSERT_TRUE(foundation::PropertyList::writeFile((bundlePath_ / "Info.plist").string(), dictionary));
    // The path has not changed; it is handed over again once the file is on disk, so that the
    // bundle can take up the new dictionary.
    foundation::Bundle::main().setMainBundlePath(bundlePath_.string());
}

// Besides SetUp and TearDown, a test may call this midway to start over. The clock and the folder
// paths stay installed, so a test that also wants a fresh install removes the saved application
// data first.
void DeviceFixture::resetDevice() {
    // The shell first: adapters and the web view may still hold script functions.
    IosWebView::removeWebView();
    // The avatar and voice managers hold sprites, a worker and handler ids.
    delete HeadManager::existingManager();
    VoiceManager::purgeManager();
    VoiceLayer_IOS::purgeForTesting();
    SDKGameManager::purgeSharedManager();
    ObjcCalls::resetForTesting();
    resetDeviceIdentifierForTesting();
    foundation::ClassRegistry<SDKAbstract>::shared().clearForTesting();
    foundation::ClassRegistry<uikit::UIApplicationDelegate>::shared().clearForTesting();
    cocos2d::LuaObjcBridgeRegistry::shared().clearForTesting();
    // The store holds transactions and a script listener, so it goes while the Lua engine lives.
    cocos2d::extra::CCStore::purgeSharedStore();
    // A hand-over set by one test must not be called for purchases in the next.
    cocos2d::extra::CCStore::setCompletedPurchaseHandOver(nullptr);
    services::SKPaymentQueue::defaultQueue().resetForTesting();
    services::SKProductsRequest::resetForTesting();

    // The engine: scenes and scheduled entries hold objects that tell the script engine when
    // they die, so the director goes before the script engine.
    cocos2d::CCDirector::sharedDirector()->resetForTesting();
    cocos2d::CCNotificationCenter::sharedNotificationCenter()->resetForTesting();
    cocos2d::CCScriptEngineManager::purgeSharedManager();
    cocos2d::CCLuaEngine::purgeDefaultEngineForTesting();
    cocos2d::CCFileUtils::sharedFileUtils()->purgeForTesting();
    cocos2d::CCUserDefault::resetForTesting();
    cocos2d::CCEGLView::sharedOpenGLView()->resetForTesting();
    cocos2d::ZipUtils::resetForTesting();
    // Animations hold sprite frames, which hold textures: they go before the graphics caches.
    cocos2d::CCAnimationCache::purgeSharedAnimationCache();
    cocos2d::resetGraphicsForTesting();
    CocosDenshion::SimpleAudioEngine::end();

    // The device.
    uikit::UIApplication::sharedApplication().resetForTesting();
    uikit::UIScreen::mainScreen().resetForTesting();
    uikit::UIDevice::currentDevice().resetForTesting();
    uikit::UIImagePickerController::resetForTesting();
    uikit::UIKeyboard::reset();
    uikit::UIViewAnimation::resetForTesting();
    services::AVAudioPlayer::resetForTesting();
    services::AVAudioRecorder::resetForTesting();
    services::AVAudioSession::resetForTesting();
    services::SystemSound::resetForTesting();
    services::AlipaySDK::defaultService().resetForTesting();
    services::Tenpay::resetForTesting();
    services::UPPayPlugin::resetForTesting();
    services::WXApi::resetForTesting();
    services::CMMotionManager::resetForTesting();
    services::ASIdentifierManager::sharedManager().resetForTesting();
    // An empty value here, and in the three calls below, withdraws the answer a test planted, so
    // the next test does not inherit it.
    services::Reachability::setStatusForTesting(std::nullopt);
    services::NetworkInterfaces::setListingForTesting(nullptr);
    services::Uname::setMachineForTesting(std::nullopt);
    services::TimeZone::setDefaultForTesting(std::nullopt);
    foundation::UserDefaults::standard().resetForTesting();
    // Writes are allowed again before the keychain is cleared, so that a test which made them fail
    // cannot disturb the clearing.
    foundation::Keychain::shared().setFailWritesForTesting(false);
    foundation::Keychain::shared().resetForTesting();
    foundation::NotificationCenter::defaultCenter().resetForTesting();
    foundation::Pasteboard::general().resetForTesting();
    // Comes after the views and services, so that work they queued, even while being reset, does
    // not run in the next test.
    foundation::RunLoop::main().resetForTesting();
    // The trace and the log go last because the steps above may write to them. Some tests expect
    // an empty trace without clearing it themselves, such as the one for a shutdown without a
    // launch.
    foundation::Trace::clear();
    foundation::Log::clear();
}

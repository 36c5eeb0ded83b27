/*
 * Brings the process-wide singletons of the channel layer and the platform SDK to a known state
 * around each test. SetUp clears them, points their settings at the fixture's two loopback servers
 * and then describes the device; TearDown clears them again and puts the default settings back.
 * The waiting helpers run the main loop, where the network replies arrive, until a condition or a
 * time limit is met.
 */
#include "tests/integrated_sdk/ChannelLayerFixture.h"

#include "integrated_sdk/Factories/QePlatformSDKFactory.h"
#include "integrated_sdk/Model/QeIntegratedSDKConfiguration.h"
#include "integrated_sdk/Products/QeQelPlaySDK.h"
#include "integrated_sdk/QeIntegratedSDK.h"
#include "integrated_sdk/Util/QeIntegratedSDKSettings.h"
#include "integrated_sdk/View/QeIntegratedSDKAnnouncementViewController.h"
#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/Uname.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"
#include "tests/support/MainLoopWaits.h"

void ChannelLayerFixture::SetUp() {
    DeviceFixture::SetUp();
    // Clears before installing anything, so nothing an earlier test left in a singleton mixes with
    // the settings below.
    resetChannelLayer();

    QeIntegratedSDKSettings settings;
    settings.appKey = appKey;
    settings.platformApiBaseUrl = signedApi.baseUrl();
    settings.payCheckUrl = signedApi.payCheckUrl();
    // The same salts that signedApi was built with; with others the server would mark each call's
    // signature as invalid.
    settings.orderSignSalt = orderSalt;
    settings.requestSignSalt = requestSalt;
    settings.orderRequestTimeoutSeconds = 5.0;
    QeIntegratedSDKSettings::install(settings);

    QelPlatformSettings platformSettings;
    platformSettings.apiRootUrl = platformApi.apiRootUrl();
    platformSettings.userAgentDomain = "qeltest";
    platformSettings.reachabilityProbeHost = "probe.test";
    QelPlatformSettings::install(platformSettings);

    writeInfoPlist(foundation::Dictionary{{"CFBundleShortVersionString", "2.1.0"},
                                          {"CFBundleVersion", "210"},
                                          {"PlatformClassName", "PlatformQelPlay"}});
    // The device defaults for the tests; one that needs another system version sets it after this
    // point.
    uikit::UIDevice::currentDevice().setSystemVersionForTesting("9.3.1");
    uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 568, 320));
    uikit::UIScreen::mainScreen().setScale(2);
    services::Uname::setMachineForTesting("iPhone6,1");
    services::ASIdentifierManager::sharedManager().setAdvertisingIdentifierForTesting(advertisingId);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
}

void ChannelLayerFixture::TearDown() {
    resetChannelLayer();
    // The window belongs to this fixture, so the application must not go on naming it as its key
    // window.
    uikit::UIApplication::sharedApplication().setKeyWindow(nullptr);
    // The installed settings hold the URLs of servers that end with the fixture; the defaults
    // replace them.
    QeIntegratedSDKSettings::install(QeIntegratedSDKSettings::buildDefaults());
    QelPlatformSettings::install(QelPlatformSettings::buildDefaults());
    DeviceFixture::TearDown();
}

void ChannelLayerFixture::resetChannelLayer() {
    // Transfers are cancelled first, so that no late reply is delivered to an object that the
    // lines below have reset.
    HttpManager::getInstance().cancelAllRequests();
    foundation::HttpClient::shared().cancelAll();
    QeIntegratedSDKAnnouncementViewController::resetForTesting();
    QeIntegratedSDK::resetForTesting();
    QeQelPlaySDK::resetForTesting();
    // Null takes out an adapter that a test has put in, such as a recording one.
    QePlatformSDKFactory::setSdkInstanceForTesting(nullptr);
    QeIntegratedSDKConfiguration::resetForTesting();
    QelPlatform::resetForTesting();
    QGameData::resetForTesting();
    QUser::resetForTesting();
    PublicKit::setRandomSourceForTesting(nullptr);
    uikit::UIAlertView::resetForTesting();
    uikit::MBProgressHUD::resetForTesting();
}

bool ChannelLayerFixture::runMainLoopUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    return main_loop_waits::runMainLoopUntil(condition, timeoutSeconds);
}

bool ChannelLayerFixture::runUntilNetworkIdle() {
    const bool idle = runMainLoopUntil([] {
        // Both counts have to be zero: the client's own transfers and the requests registered with
        // HttpManager are tracked apart.
        return foundation::HttpClient::shared().pendingCount() == 0 &&
               HttpManager::getInstance().registeredRequestCount() == 0;
    });
    // Runs even after a time-out, so work already queued on the main loop is done before the
    // caller looks at results; the returned value still tells that the wait failed.
    drainMainLoop();
    return idle;
}

void ChannelLayerFixture::drainMainLoop() {
    main_loop_waits::drainMainLoop();
}

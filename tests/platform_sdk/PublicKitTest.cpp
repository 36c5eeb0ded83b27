/*
 * Checks the PublicKit helpers against the simulated device: hashing, carrier and network codes,
 * random text, colours, the device identifier, and alerts and overlays. Tests set the state of a
 * runtime singleton, call the helper and compare its result or what the UI doubles recorded. The
 * fixture restores the singletons between tests, but inside one test state carries over from step
 * to step, so the order of statements matters in the longer ones. Time moves only when a test
 * advances it.
 */
#include "platform_sdk/Class/Public/PublicKit.h"

#include <gtest/gtest.h>

#include "platform_sdk/Class/Public/ZarnKeyChain.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/services/AdvertisingIdentifier.h"
#include "runtime/services/CTTelephonyNetworkInfo.h"
#include "runtime/services/HostReachability.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

using PublicKitTest = PlatformFixture;

TEST_F(PublicKitTest, Md5IsLowercaseHexUpToTheFirstNul) {
    EXPECT_EQ(PublicKit::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PublicKit::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The length 7 keeps the NUL and "def" in the string; without it the constructor would stop at
    // the NUL and the case would merely repeat "abc". The equal hash shows that the bytes after
    // the NUL are ignored.
    EXPECT_EQ(PublicKit::md5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(PublicKitTest, CarrierCodeFromCountryAndNetwork) {
    struct Case {
        const char* name;
        std::optional<services::CTCarrier> carrier;
        const char* code;
    };
    // Under country 460 the network part picks the code, and an unlisted one such as 11 falls to
    // "4". The 310 row reuses network 00, which gives "1" under 460, to show that the country is
    // checked too.
    const Case cases[] = {
        {"mobile 00", services::CTCarrier{"460", "00"}, "1"},
        {"mobile 07", services::CTCarrier{"460", "07"}, "1"},
        {"unicom 06", services::CTCarrier{"460", "06"}, "2"},
        {"telecom 05", services::CTCarrier{"460", "05"}, "3"},
        {"460 11", services::CTCarrier{"460", "11"}, "4"},
        {"other country", services::CTCarrier{"310", "00"}, "4"},
        {"no SIM", std::nullopt, "4"},
    };
    for (const auto& c : cases) {
        services::CTTelephonyNetworkInfo::shared().setCarrierForTesting(c.carrier);
        EXPECT_EQ(PublicKit::carrierCode(), c.code) << c.name;
    }
}

TEST_F(PublicKitTest, NetworkCodeFromReachabilityRadioAndFlags) {
    struct Case {
        const char* name;
        services::NetworkLink link;
        const char* radio;
        bool transient;
        bool connectionRequired;
        const char* code;
    };
    // The link decides first: WiFi is "3" and no link "4". On a cellular link a known radio
    // technology decides next, and LTE shares "4" with no link. The flags count only when the
    // radio is empty: not transient gives "4", connection required "1", and otherwise "2".
    const Case cases[] = {
        {"wifi", services::NetworkLink::WiFi, "", true, false, "3"},
        {"none", services::NetworkLink::None, "", true, false, "4"},
        {"lte", services::NetworkLink::Cellular, services::CTRadioAccessTechnologyLTE, true, false, "4"},
        {"edge", services::NetworkLink::Cellular, services::CTRadioAccessTechnologyEdge, true, false, "1"},
        {"gprs", services::NetworkLink::Cellular, services::CTRadioAccessTechnologyGPRS, true, false, "1"},
        {"wcdma", services::NetworkLink::Cellular, services::CTRadioAccessTechnologyWCDMA, true, false, "2"},
        {"no radio, not transient", services::NetworkLink::Cellular, "", false, false, "4"},
        {"no radio, connection required", services::NetworkLink::Cellular, "", true, true, "1"},
        {"no radio, otherwise", services::NetworkLink::Cellular, "", true, false, "2"},
    };
    auto& reachability = services::HostReachability::shared();
    for (const auto& c : cases) {
        // Each round sets all four inputs, so no row depends on what the row before left behind.
        reachability.setLinkForTesting(c.link);
        reachability.setTransientConnectionForTesting(c.transient);
        reachability.setConnectionRequiredForTesting(c.connectionRequired);
        services::CTTelephonyNetworkInfo::shared().setRadioAccessTechnologyForTesting(c.radio);
        EXPECT_EQ(PublicKit::currentReachableStatus(), c.code) << c.name;
    }
    // The host comes from the fixture's test settings, and back() is the latest probe.
    EXPECT_EQ(reachability.probedHosts().back(), "probe.test") << "the configured probe host";
    reachability.setLinkForTesting(services::NetworkLink::WiFi);
    // The link is WiFi in both checks, so only the flag can explain the different answers.
    reachability.setConnectionRequiredForTesting(true);
    EXPECT_FALSE(PublicKit::connectedToNetwork()) << "a connection must first be made";
    reachability.setConnectionRequiredForTesting(false);
    EXPECT_TRUE(PublicKit::connectedToNetwork());
}

TEST_F(PublicKitTest, RandomNumbersStayInTheirRangeAndAnEmptyRangeGivesItsStart) {
    for (int i = 0; i < 500; ++i) {
        // Both ends are included, so 35 is a valid result. ASSERT ends the test at the first value
        // outside the range.
        const int value = PublicKit::getRandomNumber(0, 35);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 35);
    }
    // With both ends included, 5 to 4 holds 4 - 5 + 1 = 0 values, and 5 to -100 holds a negative
    // number; both give the start.
    EXPECT_EQ(PublicKit::getRandomNumber(5, 4), 5) << "b = a - 1 once divided by zero";
    EXPECT_EQ(PublicKit::getRandomNumber(5, -100), 5);
    EXPECT_EQ(PublicKit::randomNumber(0), "");
    EXPECT_EQ(PublicKit::randomNumber(-3), "");
    int next = 0;
    // Replaces chance with a counter that wraps after `to`. The twelve draws give 0 to 11, which
    // shows how values become characters: 0 to 9 are digits, 10 is 'a' and 11 is 'b'.
    PublicKit::setRandomSourceForTesting([&next](int from, int to) { return next++ % (to + 1); });
    EXPECT_EQ(PublicKit::randomNumber(12), "0123456789ab");
}

TEST_F(PublicKitTest, ColourComponentsFromPackedHex) {
    // The bytes are red, green and blue from the top: ff is 255 / 255 = 1.0, 80 is 128 / 255 and
    // 00 is 0. Alpha is passed separately and not packed.
    const uikit::UIColor colour = PublicKit::colorWithHexValue(0xff8000, 0.5);
    EXPECT_DOUBLE_EQ(colour.red, 1.0);
    EXPECT_DOUBLE_EQ(colour.green, 128 / 255.0);
    EXPECT_DOUBLE_EQ(colour.blue, 0.0);
    EXPECT_DOUBLE_EQ(colour.alpha, 0.5);
}

TEST_F(PublicKitTest, DeviceIdentifierIsCachedInTheKeychainFromIos6On) {
    auto& advertising = services::ASIdentifierManager::sharedManager();
    advertising.setAdvertisingIdentifierForTesting("11111111-2222-3333-4444-555555555555");
    // This first call stores the identifier, which is why the changed one set next is not
    // returned.
    EXPECT_EQ(PublicKit::deviceUniqueIdentifier(), "11111111-2222-3333-4444-555555555555");
    advertising.setAdvertisingIdentifierForTesting("99999999-2222-3333-4444-555555555555");
    EXPECT_EQ(PublicKit::deviceUniqueIdentifier(), "11111111-2222-3333-4444-555555555555")
        << "a reset advertising identifier does not change the device's";
    EXPECT_EQ(PublicKit::utmaFromIdfa(), PublicKit::md5("11111111-2222-3333-4444-555555555555"));

    // The cached item has to go first, or the later check that nothing was stored on 5.1.1 would
    // find the value saved above.
    ZarnKeyChain::remove(PublicKit::deviceIdentifierItem);
    uikit::UIDevice::currentDevice().setSystemVersionForTesting("5.1.1");
    EXPECT_EQ(PublicKit::deviceUniqueIdentifier(), "0");
    // "0" stands for no identifier and is passed through as it is, not hashed.
    EXPECT_EQ(PublicKit::utmaFromIdfa(), "0");
    EXPECT_EQ(ZarnKeyChain::load(PublicKit::deviceIdentifierItem), std::nullopt) << "nothing stored below 6";
    // As text "10.3" sorts before "6", because '1' is less than '6'; a text comparison would take
    // this system for an old one.
    uikit::UIDevice::currentDevice().setSystemVersionForTesting("10.3");
    EXPECT_FALSE(PublicKit::systemVersionBelow(6)) << "versions compare by number, not as text";
}

TEST_F(PublicKitTest, AlertsAndOverlaysAreRecorded) {
    // The message comes first and the title second, as the two checks below confirm.
    PublicKit::showSimpleAlertWithMessage("密码错误", "提示");
    ASSERT_EQ(uikit::UIAlertView::shownAlerts().size(), 1u);
    const auto& alert = uikit::UIAlertView::shownAlerts()[0];
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "密码错误");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
    EXPECT_FALSE(alert->hasDelegate());

    auto window = std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 568));
    // showToast is given no view and the toast is then looked up on this window, so the window
    // must be the key one before the call.
    window->makeKeyAndVisible();
    PublicKit::showToast("请先登录");
    const auto toast = uikit::MBProgressHUD::HUDForView(window);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->labelText(), "请先登录");
    EXPECT_EQ(toast->mode(), uikit::MBProgressHUDMode::Text);
    EXPECT_EQ(toast->margin(), 10);
    // Moving the clock does not run timers by itself, so runDue follows. At 0.9 s the toast is
    // still up; the further 0.2 s makes 1.1 s, clearly past its end at 1.0 s.
    clock().advance(0.9);
    foundation::RunLoop::main().runDue();
    EXPECT_TRUE(toast->isShown());
    foundation::RunLoop::main().advanceBy(0.2);
    EXPECT_FALSE(toast->isShown()) << "gone after 1.0 s";

    auto screen = std::make_shared<uikit::UIView>(uikit::CGRectMake(0, 0, 320, 568));
    PublicKit::showBelowViewResponceLoadingView(screen, "加载中");
    // This overlay must let touches reach the view below it while loading goes on.
    EXPECT_TRUE(uikit::MBProgressHUD::HUDForView(screen)->passesTouchesThrough());
    // The text changes at once, but the overlay stays for the delay. Advancing by exactly 1.5 s is
    // enough to remove it.
    PublicKit::hideLoadingView(screen, 1.5, "完成");
    EXPECT_EQ(uikit::MBProgressHUD::HUDForView(screen)->labelText(), "完成");
    foundation::RunLoop::main().advanceBy(1.5);
    EXPECT_EQ(uikit::MBProgressHUD::HUDForView(screen), nullptr);
    // Undoes makeKeyAndVisible before the local window goes out of scope.
    uikit::UIApplication::sharedApplication().setKeyWindow(nullptr);
}

}  // namespace

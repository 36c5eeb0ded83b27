/*
 * Runs a Lua call through the bridge and follows it to the account page: script, SDKGameManager,
 * channel adapter, platform facade, then a container presented on the window's root controller.
 * The fixture wires up each of these links before the test runs. Because the platform, game data,
 * user and overlays are process-wide, they are reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "extensions/ios/channel/SDKAbstract.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountScreenFactory.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountViewController.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/ScriptGlobals.h"

namespace {

// The publisher's channel adapter as far as the account centre goes: the channel's account
// centre is the platform's.
class PlatformChannelAdapter : public SDKAbstract {
public:
    void enterChannelAccountCenter() override { QelPlatform::sharedInstance().showAccountCenter(); }
};

class AccountCentreScriptRoadTest : public DeviceFixture {
protected:
    // The reset comes before the wiring, since resetting the platform later could discard the
    // screen factory. The window is made key with its root controller in place, as the page is
    // later looked for on that root.
    void SetUp() override {
        DeviceFixture::SetUp();
        resetPlatform();
        SDKGameManager::registerBridgeMethods();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QelPlatform::sharedInstance().setScreenFactory(std::make_shared<QeAccountScreenFactory>());
        SDKGameManager::sharedManager()->setCrtSDKObject(std::make_shared<PlatformChannelAdapter>());
    }
    void TearDown() override {
        // The application object is shared and outlives the fixture, so this test's window is
        // taken out of it before the next test runs.
        uikit::UIApplication::sharedApplication().setKeyWindow(nullptr);
        resetPlatform();
        DeviceFixture::TearDown();
    }
    static void resetPlatform() {
        QelPlatform::resetForTesting();
        QGameData::resetForTesting();
        QUser::resetForTesting();
        uikit::MBProgressHUD::resetForTesting();
    }

    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::UIScreen::mainScreen().bounds());
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
};

TEST_F(AccountCentreScriptRoadTest, AScriptOpensTheAccountPageInTheSdkContainer) {
    QUser::shareInstance().name = std::string("player1");
    // The script runs synchronously and leaves the bridge's success flag in the global ok, which
    // is read back below.
    ASSERT_TRUE(script_globals::run(
        "ok, result = CCLuaObjcBridge.callStaticMethod(\"SDKGameManager\", \"showAccountCenter\", nil)"));
    EXPECT_EQ(script_globals::read("ok"), foundation::Value(true));

    // The cast yields null both when nothing was presented and when the presented controller has
    // another type, so the ASSERT covers either failure.
    const auto container =
        std::dynamic_pointer_cast<QeNavigationViewController>(root->presentedViewController());
    ASSERT_NE(container, nullptr);
    const auto page = std::dynamic_pointer_cast<QeAccountViewController>(container->topViewController());
    ASSERT_NE(page, nullptr);
    // Asking for the view makes sure it is loaded before the label is read.
    page->view();  // shown by the container
    EXPECT_EQ(page->nameLabel()->text(), "player1，欢迎您");
}

}  // namespace

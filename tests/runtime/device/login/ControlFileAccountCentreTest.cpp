/*
 * Drives the platform SDK's account screens end to end, from SDK start-up and a typed login to the
 * floating button's menu and a pushed page. Control lines go into the device session and are
 * handled when it is polled, while the fixture's waits and clock steps let server replies and
 * delayed work finish. The order matters: the floating button is built from the init reply, and
 * the test expects it to be shown after the login, so a tap on it sent earlier would have nothing
 * to hit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountMainViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountScreenFactory.h"
#include "platform_sdk/Class/View/AccountCenter/QeChangePasswordViewController.h"
#include "platform_sdk/Class/View/Common/QeAssistiveTouch.h"
#include "platform_sdk/Class/View/Common/QeAssistiveTouchParentView.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Login/QeLoginScreenFactory.h"
#include "platform_sdk/Class/View/Pay/QePaymentScreenFactory.h"
#include "runtime/device/DeviceSession.h"
#include "tests/platform_sdk/Class/View/Login/LoginDialogFixture.h"

namespace {

// The account centre as a player reaches it in the simulator: the SDK's screens as the client
// installs them, the floating button from the fake server's init reply, every input a touch.
class ControlFileAccountCentreTest : public LoginDialogFixture {
protected:
    void SetUp() override {
        LoginDialogFixture::SetUp();
        // The factories are nested, login around payment around account. This has to be in place
        // before a test initialises the SDK or opens a screen.
        QelPlatform::sharedInstance().setScreenFactory(std::make_shared<QeLoginScreenFactory>(
            std::make_shared<QePaymentScreenFactory>(std::make_shared<QeAccountScreenFactory>())));
    }
    // Queues the whole list first and then polls once, so one call plays a complete gesture script
    // in order. Replies from the server are not waited for here; the caller does that.
    void run(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            session.addControlLine(line);
        }
        session.poll();
    }
    uikit::DeviceSession session{[] { return 0u; }};
};

TEST_F(ControlFileAccountCentreTest, TheFloatingMenuOpensTheAccountCentreAndItsRowsPushTheirScreens) {
    QelPlatformInitInfo info;
    info.fromId = std::string("1001");
    info.gameId = "2002";
    info.assistiveTouchLocation = 1;
    QelPlatform::sharedInstance().initSDKWithInitInfo(info);
    // The menu entries come with the init reply, so the container is fetched after it has arrived.
    waitForReplies();
    const auto floating = std::dynamic_pointer_cast<QeAssistiveTouchParentView>(
        QelPlatform::sharedInstance().assistiveTouchContainer());
    ASSERT_NE(floating, nullptr);
    const auto& entries = floating->assistiveTouch()->buttons();
    ASSERT_EQ(entries.size(), 2u) << "the shown entries of the server's menu";
    const auto icon = entries[0]->imageForState(uikit::UIControlState::Normal);
    ASSERT_NE(icon, nullptr) << "the entry's icon from the server";
    EXPECT_EQ(icon->size(), (uikit::CGSize{40, 40}));

    openLogin();
    // Account field, password field, then the login button; the keyboard is dismissed before the
    // button is tapped.
    run({"tap 163 183", "type demo_user", "tap 184 233", "type secret1", "key dismiss", "tap 228 330"});
    waitForReplies();
    advance(1.0);
    // An assertion, because the taps below need a visible button.
    ASSERT_FALSE(floating->containerView()->isHidden()) << "shown after the login";

    run({"tap 20 20", "tap 64 20"});  // the button opens its menu; its first entry
    const auto container =
        std::dynamic_pointer_cast<QeNavigationViewController>(root->presentedViewController());
    ASSERT_NE(container, nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<QeAccountMainViewController>(container->topViewController()),
              nullptr);
    // The floating button steps aside while the account centre is presented.
    EXPECT_TRUE(floating->containerView()->isHidden());

    run({"tap 160 181"});  // the account page's first row
    // The row pushes onto the same navigation container, so its top controller changes while the
    // container found above stays presented.
    EXPECT_NE(std::dynamic_pointer_cast<QeChangePasswordViewController>(container->topViewController()),
              nullptr);
}

}  // namespace

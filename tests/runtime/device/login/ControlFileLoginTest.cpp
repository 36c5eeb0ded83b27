#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/View/Login/QeLoginViewController.h"
#include "runtime/device/DeviceSession.h"
#include "runtime/foundation/Log.h"
#include "runtime/uikit/UITextField.h"
#include "tests/platform_sdk/Class/View/Login/LoginDialogFixture.h"

namespace {

// The login road a game developer takes in the simulator: every input arrives as the device
// delivers it, through touches at screen points and the keyboard.
class ControlFileLoginTest : public LoginDialogFixture {
protected:
    void run(std::initializer_list<const char*> lines) {
        for (const char* line : lines) {
            session.addControlLine(line);
        }
        session.poll();
    }
    uikit::DeviceSession session{[] { return 0u; }};
};

TEST_F(ControlFileLoginTest, ATypedAccountLogsInThroughTheLoginScreen) {
    openLogin();
    const auto login = dialog<QeLoginViewController>();
    ASSERT_NE(login, nullptr);
    run({
        "tap 163 183",  // the account field
        "type demo_user",
        "tap 184 233",  // the password field
        "type secret1x", "key backspace", "key dismiss",
        "tap 228 330",  // the login button (tag 3)
    });
    EXPECT_EQ(uikit::UITextField::firstResponder(), nullptr);
    waitForReplies();
    EXPECT_EQ(valuesOfType(0), std::vector<std::string>{"demo_user|secret1"});
    advance(1.0);
    ASSERT_EQ(delegate->logins.size(), 1u);
    EXPECT_EQ(delegate->logins[0].userId, "1001");
    EXPECT_EQ(QUser::shareInstance().uid, "u100");
    EXPECT_TRUE(root->childViewControllers().empty()) << "the login screen has closed";
}

TEST_F(ControlFileLoginTest, AnEmptyAccountIsAnsweredByAnAlertTheFilePresses) {
    openLogin();
    run({"tap 228 330", "screen"});
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_TRUE(lastAlert()->isVisible());
    EXPECT_TRUE(foundation::Log::contains("screen: alert title="));
    run({"alert 0"});
    EXPECT_FALSE(lastAlert()->isVisible());
    EXPECT_TRUE(valuesOfType(0).empty()) << "nothing is sent";
}

}  // namespace

/*
 * Puts a form screen on show in a prepared session and gives tests the means to type, wait and
 * read back results. SetUp points the SDK at the fake server and fills the shared game and user
 * objects; push() then makes the container and shows the screen, so container is null until a test
 * has pushed. Input goes through type() and a button, waitForReplies() lets the answers in, and
 * the static helpers read alerts, overlays and the saved account. A further push() puts a fresh
 * container in place of the old one, over the same centre.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/API/HttpManager.h"
#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/QelPlatformSettings.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/HttpClient.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform/FakePlatformApiServer.h"

// An account-centre form screen pushed over the account centre in the SDK's container, with a
// signed-in player whose account is saved, against the fake platform server.
class AccountFormFixture : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        installApiRoot(server.apiRootUrl());
        uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
        for (const char* image : {"qel_input_middle", "qel_ok_btn_off", "qel_ok_btn_on",
                                  "qel_captcha_btn_off", "qel_captcha_btn_on"}) {
            writeBundleFile(std::string("Qel_Image.bundle/") + image, "image");
        }
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QGameData::shareInstance().fromId = "1001";
        QGameData::shareInstance().gameId = "2002";
        QUser& user = QUser::shareInstance();
        user.uid = "u100";
        user.oldUid = "1001";
        user.name = "player1";
        user.password = "oldpass1";
        // The saved list is kept apart from the shared user above: savedPasswordOf() reads this
        // one, so a test can tell whether a change reached both.
        QUser::saveUser(user.oldUid, "player1", "oldpass1");
    }
    void TearDown() override {
        container.reset();
        root.reset();
        window.reset();
        PlatformFixture::TearDown();
    }

    // What the account page does: the screen goes on top of the centre, then shows.
    void push(const std::shared_ptr<uikit::UIViewController>& screen) {
        container = std::make_shared<QeNavigationViewController>(centre);
        root->presentViewController(container, false);
        container->pushViewController(screen, true);
        // Asked for first, so that the view is built before the appearance callbacks called by
        // hand below.
        screen->view();
        screen->viewWillAppear(true);
        screen->viewDidAppear(true);
    }
    void waitForReplies() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(waitForPlatformReplies());
    }
    static void advance(double seconds) { foundation::RunLoop::main().advanceBy(seconds); }
    // Key by key through the field's delegate, as the keyboard types.
    static void type(uikit::UITextField& field, const std::string& text) {
        for (char key : text) {
            // One char at a time, so text must be ASCII: a multi-byte character would arrive in
            // pieces. A key the delegate refuses is dropped without a failure here.
            field.typeText(std::string(1, key));
        }
    }
    std::vector<std::string> valuesOfType(int type) const {
        std::vector<std::string> values;
        for (const auto& call : server.callsOfType(type)) {
            // A call without a value still takes a place, so the list keeps one entry per call.
            values.push_back(call.value.value_or("<none>"));
        }
        return values;
    }
    static std::size_t alertCount() { return uikit::UIAlertView::shownAlerts().size(); }
    static std::shared_ptr<uikit::UIAlertView> lastAlert() {
        const auto& alerts = uikit::UIAlertView::shownAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    static std::shared_ptr<uikit::MBProgressHUD> overlayOn(const std::shared_ptr<uikit::UIView>& view) {
        return uikit::MBProgressHUD::HUDForView(view);
    }
    static std::string savedPasswordOf(const std::string& name) {
        for (const auto& account : QUser::getNewUserList()) {
            if (account["username"].stringValue() == name) {
                return account["password"].stringValue();
            }
        }
        return "<none>";
    }

    // The same two ids that SetUp gives to fromId and gameId; change them together.
    testsupport::FakePlatformApiServer server{"1001", "2002"};
    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<uikit::UIViewController> centre = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<QeNavigationViewController> container;
};

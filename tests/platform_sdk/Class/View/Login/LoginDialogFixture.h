#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Class/View/Login/QeLoginScreenFactory.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformDoubles.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform/FakePlatformApiServer.h"

// The facade with the real login dialogs against the fake platform server: a 320 x 480 phone
// on iOS 7, a root controller on the key window, the game as a recording delegate.
class LoginDialogFixture : public PlatformFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The one dialog under the root controller, as the class asked for (null otherwise).
    template <typename Dialog>
    std::shared_ptr<Dialog> dialog() const {
        if (root->childViewControllers().size() != 1) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<Dialog>(root->childViewControllers().front());
    }
    // Opens the login dialog as the game does.
    void openLogin();
    // Waits for the server to have answered every encrypted request and report sent so far.
    void waitForReplies();
    // The plain values of the encrypted requests of the type the server received.
    std::vector<std::string> valuesOfType(int type) const;
    // The latest alert, or null.
    static std::shared_ptr<uikit::UIAlertView> lastAlert();
    static std::size_t alertCount() { return uikit::UIAlertView::shownAlerts().size(); }
    void advance(double seconds);
    static void tap(const std::shared_ptr<uikit::UIView>& dialogView, int tag);

    testsupport::FakePlatformApiServer server{"1001", "2002"};
    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 480));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<PlatformDelegateDouble> delegate = std::make_shared<PlatformDelegateDouble>();
    std::vector<std::string> posted;
};

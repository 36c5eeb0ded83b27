/*
 * Builds each payment and account screen under three system versions and checks whether it hides
 * the navigation bar's back item, which edges it extends under the bars and where its view lands
 * in the container. Two tables drive the test, one of screens and one of versions, and the nested
 * loops run their full product. The expected edges depend on both tables together, while the back
 * item flag depends on the screen alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/Class/View/AccountCenter/QeAccountMainViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeBindingPhoneViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeChangePasswordViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QePrizePackViewController.h"
#include "platform_sdk/Class/View/AccountCenter/QeWebViewController.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "platform_sdk/Class/View/Pay/QePaymentAmountViewController.h"
#include "platform_sdk/Class/View/Pay/QePaymentInfoViewController.h"
#include "platform_sdk/Class/View/Pay/QePaymentWayViewController.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIScreen.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

class ContainerScreensBarTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The container frame expected in the test follows from this size: a bar 44 points high
        // leaves 480 - 44 = 436 points for the screen.
        uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 480));
    }
};

// The screens the SDK's container shows lay out from the bar's lower edge down, so those that
// stand in the container turn extended layout off where the system has it; the pages the account
// centre holds as children leave both settings alone.
TEST_F(ContainerScreensBarTest, ScreensHideTheSystemBackItemAndStayBelowTheBarAsTheirLayoutsAssume) {
    struct Case {
        const char* name;
        // A factory rather than an instance, so that each version in the outer loop gets a screen
        // built and loaded under it.
        std::function<std::shared_ptr<uikit::UIViewController>()> make;
        bool hidesBackButton;
        bool staysBelowTheBar;
    };
    const Case cases[] = {
        {"amount", [] { return std::make_shared<QePaymentAmountViewController>(std::nullopt); }, false, true},
        {"payment way", [] { return std::make_shared<QePaymentWayViewController>(std::nullopt); }, true,
         true},
        {"card form", [] { return std::make_shared<QePaymentInfoViewController>(0, std::nullopt); }, true,
         true},
        {"account centre", [] { return std::make_shared<QeAccountMainViewController>(); }, true, true},
        {"change password", [] { return std::make_shared<QeChangePasswordViewController>(); }, true, true},
        {"phone binding", [] { return std::make_shared<QeBindingPhoneViewController>(true); }, true, true},
        {"account page", [] { return std::make_shared<QeAccountViewController>(); }, false, false},
        {"gift packs", [] { return std::make_shared<QePrizePackViewController>(); }, false, false},
        {"web page", [] { return std::make_shared<QeWebViewController>(); }, false, false},
    };
    struct System {
        const char* version;
        bool hasExtendedLayout;
    };
    const System systems[] = {{"6.1", false}, {"7.0", true}, {"9.3.1", true}};
    for (const System& system : systems) {
        // Set before the screens are made, so that a version read in a constructor or while the
        // view loads is this one.
        uikit::UIDevice::currentDevice().setSystemVersionForTesting(system.version);
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + " on " + system.version;
            const auto screen = c.make();
            // Loading the view first lets settings made at load time count in the checks below.
            screen->view();
            EXPECT_EQ(screen->navigationItem().hidesBackButton, c.hidesBackButton) << name;
            // Both conditions are needed to cut the edges: "amount" expects none on 7.0 but all on
            // 6.1, and "account page" expects all on either.
            const unsigned edges =
                c.staysBelowTheBar && system.hasExtendedLayout ? uikit::UIRectEdgeNone : uikit::UIRectEdgeAll;
            EXPECT_EQ(screen->edgesForExtendedLayout(), edges) << name;
            if (c.staysBelowTheBar) {
                const auto container = std::make_shared<QeNavigationViewController>(screen);
                container->view();
                // The frame is the same on each version, whether the edges or the older system
                // keep the view under the bar.
                EXPECT_EQ(screen->view()->frame(), uikit::CGRectMake(0, 44, 320, 436)) << name;
            }
        }
    }
}

}  // namespace

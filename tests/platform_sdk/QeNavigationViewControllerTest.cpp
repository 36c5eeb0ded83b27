/*
 * Presents the navigation container over a root controller and closes it by its button, a direct
 * call, a notification or a dismissed alert. What the game hears depends on the exact class name
 * of the top screen: the payment screens lead to a purchase-close notification, other screens to a
 * delegate callback. Closing only starts a dismissal, so the tests drain the main loop before they
 * check the outcome. The setup also initialises the platform, because closing shows the floating
 * button again.
 */
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"

#include <gtest/gtest.h>

#include "platform_sdk/Class/Public/QelPlatform.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIAlertView.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "runtime/uikit/UIScreen.h"
#include "runtime/uikit/UIWindow.h"
#include "tests/platform_sdk/PlatformDoubles.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

class QeNavigationViewControllerTest : public PlatformFixture {
protected:
    // The order matters. The screen size is set before a container exists because the close
    // button's position is derived from it, and the factory is installed before the platform is
    // initialised because the floating container comes from that factory.
    void SetUp() override {
        PlatformFixture::SetUp();
        uikit::UIScreen::mainScreen().setBoundsForTesting(uikit::CGRectMake(0, 0, 320, 568));
        for (const char* image :
             {"qel_top_bg", "qel_back_off", "qel_back_on", "qel_close_off", "qel_close_on"}) {
            writeBundleFile(std::string("Qel_Image.bundle/") + image, "png");
        }
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        QelPlatform::sharedInstance().setScreenFactory(factory);
        QelPlatform::sharedInstance().setDelegate(delegate);
        QelPlatformInitInfo info;
        info.gameId = "2002";
        QelPlatform::sharedInstance().initSDKWithInitInfo(info);  // makes the floating container
        // The callback writes to a member of this test object, so the observer is registered under
        // this and must be removed before the object goes away.
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, "qelPurchaseViewClose", nullptr,
            [this](const foundation::Notification&) { ++purchaseCloses; });
    }

    // The observer and the key window are released while the members they refer to still exist,
    // and only then does the base fixture clean up.
    void TearDown() override {
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        uikit::UIApplication::sharedApplication().setKeyWindow(nullptr);
        PlatformFixture::TearDown();
    }

    // Draining the loop finishes the presentation, so callers start with a container that is fully
    // on screen. The returned pointer also keeps it alive after it has been dismissed, which lets
    // tests examine a closed container.
    std::shared_ptr<QeNavigationViewController> present(const char* screenName) {
        auto container =
            std::make_shared<QeNavigationViewController>(std::make_shared<ScreenDouble>(screenName));
        root->presentViewController(container, true);
        drainMainLoop();
        return container;
    }

    // Uses at() so that a missing floating container raises an exception instead of reading past
    // the end of the vector.
    int floatingShows() const { return factory->containers.at(0)->shows; }

    std::shared_ptr<uikit::UIWindow> window =
        std::make_shared<uikit::UIWindow>(uikit::CGRectMake(0, 0, 320, 568));
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::shared_ptr<ScreenFactoryDouble> factory = std::make_shared<ScreenFactoryDouble>();
    std::shared_ptr<PlatformDelegateDouble> delegate = std::make_shared<PlatformDelegateDouble>();
    int purchaseCloses = 0;
};

TEST_F(QeNavigationViewControllerTest, ClosingTellsTheGameByTheTopScreen) {
    struct Case {
        const char* name;
        const char* topScreen;
        bool withDelegate;
        int purchaseCloses;
        int closedCallbacks;
    };
    // The match is on the whole class name: with Ex appended, a payment screen's name is treated
    // like any other screen. Without a delegate even the amount screen posts no purchase
    // notification, so both counts stay 0.
    const Case cases[] = {
        {"amount screen", "QePaymentAmountViewController", true, 1, 0},
        {"payment way", "QePaymentWayViewController", true, 1, 0},
        {"account centre", "QeAccountViewController", true, 0, 1},
        {"a subclass name is not exact", "QePaymentWayViewControllerEx", true, 0, 1},
        {"no delegate", "QePaymentAmountViewController", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Both counters start again for each case, whereas the number of shows keeps growing and
        // is therefore compared with its value before the case.
        purchaseCloses = 0;
        delegate->closedViews = 0;
        const int showsBefore = floatingShows();
        QelPlatform::sharedInstance().setDelegate(c.withDelegate
                                                      ? std::weak_ptr<QelPlatformDelegate>(delegate)
                                                      : std::weak_ptr<QelPlatformDelegate>());
        const auto container = present(c.topScreen);
        container->closeButton()->sendTouchUpInside();
        // The tap alone does not remove the container. It stays presented until the main loop has
        // run, and the notification and callback counts are checked only after that.
        EXPECT_EQ(root->presentedViewController(), container)
            << "still on screen during the dismissal: " << c.name;
        drainMainLoop();
        EXPECT_EQ(root->presentedViewController(), nullptr) << c.name;
        // The floating button comes back exactly once per close, also when no delegate is set.
        EXPECT_EQ(floatingShows(), showsBefore + 1) << c.name;
        EXPECT_EQ(purchaseCloses, c.purchaseCloses) << c.name;
        EXPECT_EQ(delegate->closedViews, c.closedCallbacks) << c.name;
    }
}

TEST_F(QeNavigationViewControllerTest, AfterAPushOnlyTheTopScreenCounts) {
    const auto container = present("QeAccountViewController");
    // The container was opened with the account screen, which would lead to a delegate callback.
    // The payment screen pushed on top changes the outcome to a purchase notification.
    container->pushViewController(std::make_shared<ScreenDouble>("QePaymentWayViewController"), true);
    container->closeView();
    drainMainLoop();
    EXPECT_EQ(purchaseCloses, 1);
    EXPECT_EQ(delegate->closedViews, 0);
}

TEST_F(QeNavigationViewControllerTest, TheCloseNotificationClosesItOnceAndOnlyOnce) {
    const auto container = present("QeAccountViewController");
    // Three requests to close arrive before the loop runs: a notification, a tap and another
    // notification. They must add up to one dismissal and one callback.
    foundation::NotificationCenter::defaultCenter().postNotification("QelPlatformSDKViewWillClosed");
    container->closeButton()->sendTouchUpInside();  // during the dismissal animation
    foundation::NotificationCenter::defaultCenter().postNotification("QelPlatformSDKViewWillClosed");
    drainMainLoop();
    EXPECT_EQ(delegate->closedViews, 1);
    // The closing state remains set after the dismissal has finished, and the container held by
    // this test still receives notifications.
    EXPECT_TRUE(container->isClosing());

    // A dismissed container that is still alive ignores later notifications.
    foundation::NotificationCenter::defaultCenter().postNotification("QelPlatformSDKViewWillClosed");
    drainMainLoop();
    EXPECT_EQ(delegate->closedViews, 1);
}

TEST_F(QeNavigationViewControllerTest, BarButtonsAndOrientation) {
    const auto container = present("QeAccountViewController");
    const auto bar = container->navigationBar();
    ASSERT_NE(bar->backgroundImage(), nullptr);
    EXPECT_EQ(bar->backgroundImage()->name(), "Qel_Image.bundle/qel_top_bg");
    EXPECT_EQ(bar->backgroundImage()->size(), uikit::CGSizeMake(320, 45));
    EXPECT_EQ(bar->titleColor(), uikit::UIColor::whiteColor());
    EXPECT_EQ(bar->titleFont(), uikit::UIFont::systemFontOfSize(17));
    EXPECT_EQ(container->view()->backgroundColor(), uikit::UIColor::whiteColor());

    const auto back = container->backButton();
    EXPECT_EQ(back->frame(), uikit::CGRectMake(0, 2, 60, 40));
    EXPECT_TRUE(back->isHidden());
    EXPECT_EQ(back->imageForState(uikit::UIControlState::Normal)->name(), "Qel_Image.bundle/qel_back_off");
    EXPECT_EQ(back->imageForState(uikit::UIControlState::Highlighted)->name(),
              "Qel_Image.bundle/qel_back_on");
    // The button is 60 wide, so a right inset of 20 leaves 40 by 40 for the image at the left
    // edge. The close button mirrors this with a left inset.
    EXPECT_EQ(back->imageEdgeInsets(), (uikit::UIEdgeInsets{0, 0, 0, 20}));
    const auto close = container->closeButton();
    EXPECT_EQ(close->frame(), uikit::CGRectMake(260, 2, 60, 40)) << "the smaller side less 60";
    EXPECT_FALSE(close->isHidden());
    EXPECT_EQ(close->imageForState(uikit::UIControlState::Normal)->name(), "Qel_Image.bundle/qel_close_off");
    EXPECT_EQ(close->imageEdgeInsets(), (uikit::UIEdgeInsets{0, 20, 0, 0}));
    EXPECT_EQ(back->superview(), bar.get());

    container->pushViewController(std::make_shared<ScreenDouble>("QePaymentWayViewController"), true);
    // The back button starts hidden, and pushing a screen is followed by an explicit call to show
    // it.
    container->setBackButtonHidden(false);
    back->sendTouchUpInside();
    EXPECT_EQ(container->topViewController()->className(), "QeAccountViewController") << "back pops";

    EXPECT_EQ(container->supportedInterfaceOrientations(), uikit::UIInterfaceOrientationMaskPortrait);
    EXPECT_TRUE(container->shouldAutorotate());
    EXPECT_TRUE(container->shouldAutorotateToInterfaceOrientation(uikit::UIInterfaceOrientationPortrait));
    EXPECT_FALSE(
        container->shouldAutorotateToInterfaceOrientation(uikit::UIInterfaceOrientationLandscapeLeft));
    // The lookup takes a class name as text and must report an unknown one as false instead of
    // failing.
    EXPECT_TRUE(QeNavigationViewController::getClassFromName("QePaymentInfoViewController"));
    EXPECT_FALSE(QeNavigationViewController::getClassFromName("NoSuchController"));
}

TEST_F(QeNavigationViewControllerTest, AnAlertDismissedOverTheContainerClosesIt) {
    const auto container = present("QePaymentWayViewController");
    QelPlatform::sharedInstance().tenpayDidFinish(0, foundation::Dictionary{});
    // Dismissing the payment alert leads to the close notification, which the container observes.
    // The payment screen is on top, so the purchase notification follows, while the payment result
    // itself has gone to the delegate separately.
    uikit::UIAlertView::shownAlerts().back()->dismissWithClickedButtonIndex(0);
    drainMainLoop();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(purchaseCloses, 1);
    ASSERT_EQ(delegate->payments.size(), 1u);
    EXPECT_EQ(delegate->payments[0].rechargeType, 2);
}

TEST_F(QeNavigationViewControllerTest, DestroyingTheContainerRemovesItsObserver) {
    const auto observersBefore = foundation::NotificationCenter::defaultCenter().observerCountForTesting();
    {
        auto container = std::make_shared<QeNavigationViewController>(
            std::make_shared<ScreenDouble>("QeAccountViewController"));
        // Asking for the view makes sure it is loaded before the observers are counted, so a
        // registration made during loading is included.
        container->view();
        EXPECT_EQ(foundation::NotificationCenter::defaultCenter().observerCountForTesting(),
                  observersBefore + 1);
    }
    // Leaving the block drops the only pointer this test holds. If the observer kept the container
    // alive, the count would still be one higher here.
    EXPECT_EQ(foundation::NotificationCenter::defaultCenter().observerCountForTesting(), observersBefore);
    // Posting after the destruction checks that no callback reaches the destroyed container.
    foundation::NotificationCenter::defaultCenter().postNotification("QelPlatformSDKViewWillClosed");
    EXPECT_EQ(delegate->closedViews, 0);
}

}  // namespace

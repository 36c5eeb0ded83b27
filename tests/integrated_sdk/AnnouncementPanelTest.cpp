/*
 * Shows the announcement panel in the fixture's 568 × 320 window, reads its view tree, texts,
 * images and rotation back, and then presses its buttons. The test class counts close
 * notifications in closedViews through an observer that lives from SetUp to TearDown. The layout
 * test relies on the fixture's iOS 9.3.1, while the rotation test switches the system version
 * before it shows a panel. The closing test keeps only weak pointers, so that it sees when a panel
 * lets go of itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/View/QeIntegratedSDKAnnouncementViewController.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIInterfaceOrientation.h"
#include "tests/integrated_sdk/ChannelLayerFixture.h"

namespace {

using Panel = QeIntegratedSDKAnnouncementViewController;

class AnnouncementPanelTest : public ChannelLayerFixture {
protected:
    void SetUp() override {
        ChannelLayerFixture::SetUp();
        // Registered under this, so one removeObserver(this) takes it away again; the lambda
        // writes a member and must not outlive the test object.
        foundation::NotificationCenter::defaultCenter().addObserver(
            this, kQelIntegratedSDKCloseViewResultNotification, nullptr,
            [this](const foundation::Notification&) { ++closedViews; });
    }
    void TearDown() override {
        foundation::NotificationCenter::defaultCenter().removeObserver(this);
        ChannelLayerFixture::TearDown();
    }
    int closedViews = 0;
};

// Compares exactly, without a tolerance. That works because the expected numbers are whole or
// halves, such as 40.5, which binary floating point holds without rounding.
bool sameFrame(uikit::CGRect a, uikit::CGRect b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// A missing image reads "none", so a failed lookup shows up as a name mismatch and not as a null
// dereference.
std::string imageName(const std::shared_ptr<uikit::UIImage>& image) {
    return image ? image->name() : "none";
}

TEST_F(AnnouncementPanelTest, LaysOutTheTitleAndTextInALandscapeWindow) {
    // The files have to be in place before the panel is shown and looks for its images. Their
    // content is just the text "png": the checks below read names, caps and insets, not pixels.
    for (const char* name : {"post_title", "close_btn_n", "close_btn_p", "line", "post_bg", "post_contant_bg",
                             "ok_btn_n", "ok_btn_p"}) {
        writeBundleFile(std::string("QelImages.bundle/") + name + ".png", "png");
    }
    const auto panel = Panel::showInWindow(*window, "维护公告", "今晚维护");
    struct Case {
        const char* name;
        std::shared_ptr<uikit::UIView> view;
        uikit::UIView* superview;
        uikit::CGRect frame;
    };
    // Each frame is in its superview's coordinates. The panel is centred: (568 - 308) / 2 = 130
    // and (320 - 239) / 2 = 40.5. The OK button is centred in the body in the same way: (308 - 80)
    // / 2 = 114.
    const Case cases[] = {
        {"root", panel->view(), window.get(), uikit::CGRectMake(0, 0, 568, 320)},
        {"panel", panel->panelView(), panel->view().get(), uikit::CGRectMake(130, 40.5, 308, 239)},
        {"title bar", panel->titleBar(), panel->panelView().get(), uikit::CGRectMake(0, 0, 308, 32)},
        {"heading", panel->heading(), panel->titleBar().get(), uikit::CGRectMake(10, 8, 288, 22)},
        {"close button", panel->closeButton(), panel->titleBar().get(), uikit::CGRectMake(238, 5, 60, 30)},
        {"separator", panel->separator(), panel->panelView().get(), uikit::CGRectMake(0, 32, 308, 2)},
        {"body", panel->body(), panel->panelView().get(), uikit::CGRectMake(0, 32, 308, 210)},
        {"title label", panel->titleLabel(), panel->body().get(), uikit::CGRectMake(5, 3, 298, 22)},
        {"text background", panel->textBackground(), panel->body().get(),
         uikit::CGRectMake(14, 27, 280, 130)},
        {"text view", panel->textView(), panel->textBackground().get(), uikit::CGRectMake(5, 2, 270, 126)},
        {"OK button", panel->okButton(), panel->body().get(), uikit::CGRectMake(114, 165, 80, 28)},
    };
    for (const Case& c : cases) {
        // Stops the test at a view that was not made, since the next lines dereference it.
        ASSERT_TRUE(c.view) << c.name;
        EXPECT_EQ(c.view->superview(), c.superview) << c.name;
        EXPECT_TRUE(sameFrame(c.view->frame(), c.frame)) << c.name;
    }
    EXPECT_EQ(window->subviews().back(), panel->view()) << "laid over everything in the window";
    const auto& panelViews = panel->panelView()->subviews();
    // The separator and the body both start at y = 32, and the last subview is drawn on top, so
    // the order of adding decides whether the line is visible.
    EXPECT_EQ(panelViews.back(), panel->separator()) << "the line shows over the body's top edge";
    // The body ends at 32 + 210 = 242, three points below the panel's height of 239; clipping cuts
    // that strip off.
    EXPECT_TRUE(panel->panelView()->clipsToBounds());
    // 63 is 1 + 2 + 4 + 8 + 16 + 32: width, height and the four margins are all flexible, so the
    // root view follows a window that changes size.
    EXPECT_EQ(panel->view()->autoresizingMask(), 63u);

    // Laid straight into the window, the panel gets no appearance call: its texts show anyway.
    EXPECT_EQ(panel->heading()->text(), "公  告");
    EXPECT_EQ(panel->titleLabel()->text(), "维护公告");
    EXPECT_EQ(panel->textView()->text(), "今晚维护");
    EXPECT_FALSE(panel->textView()->isEditable()) << "the player reads it, never edits it";

    // The images, with the caps that keep their corners as drawn.
    EXPECT_EQ(imageName(panel->titleBar()->image()), "QelImages.bundle/post_title.png");
    EXPECT_EQ(panel->titleBar()->image()->leftCapWidth(), 15);
    EXPECT_EQ(imageName(panel->separator()->image()), "QelImages.bundle/line.png");
    EXPECT_EQ(panel->separator()->image()->capInsets(), (uikit::UIEdgeInsets{1, 117, 1, 117}));
    // Image views take no touch by default, which would hide the buttons in them from a finger.
    for (const auto& imageView : {panel->titleBar(), panel->body(), panel->textBackground()}) {
        EXPECT_TRUE(imageView->isUserInteractionEnabled()) << imageName(imageView->image());
    }
    // The left inset of 30 leaves the image the right-hand 30 × 30 of the 60 × 30 button, while
    // the whole button still takes the touch.
    EXPECT_EQ(panel->closeButton()->imageEdgeInsets(), (uikit::UIEdgeInsets{0, 30, 0, 0}));
    EXPECT_EQ(imageName(panel->closeButton()->imageForState(uikit::UIControlState::Highlighted)),
              "QelImages.bundle/close_btn_p.png");
    EXPECT_EQ(imageName(panel->okButton()->backgroundImageForState(uikit::UIControlState::Normal)),
              "QelImages.bundle/ok_btn_n.png");
    EXPECT_EQ(imageName(panel->okButton()->backgroundImageForState(uikit::UIControlState::Highlighted)),
              "QelImages.bundle/ok_btn_p.png");
    EXPECT_EQ(panel->view()->transformAngle(), 0) << "iOS 9 turns the window itself";
}

TEST_F(AnnouncementPanelTest, BeforeIOS8ThePanelTurnsToTheStatusBar) {
    struct Case {
        int orientation;
        double angle;
    };
    // Upside down is half a turn and the two landscape directions are quarter turns with opposite
    // signs. An unknown orientation is treated like portrait and leaves the panel unturned.
    const Case cases[] = {
        {uikit::UIInterfaceOrientationPortrait, 0},
        {uikit::UIInterfaceOrientationPortraitUpsideDown, std::numbers::pi},
        {uikit::UIInterfaceOrientationLandscapeLeft, std::numbers::pi / 2},
        {uikit::UIInterfaceOrientationLandscapeRight, -std::numbers::pi / 2},
        {uikit::UIInterfaceOrientationUnknown, 0},
    };
    // Replaces the 9.3.1 that SetUp installed, and has to come before the first panel is shown.
    uikit::UIDevice::currentDevice().setSystemVersionForTesting("7.1");
    for (const Case& c : cases) {
        uikit::UIApplication::sharedApplication().setStatusBarOrientation(c.orientation);
        const auto panel = Panel::showInWindow(*window, "t", "c");
        EXPECT_EQ(panel->view()->transformAngle(), c.angle) << "orientation " << c.orientation;
        // The frame must fill the window at every angle, quarter turns included, where width and
        // height could easily end up swapped.
        EXPECT_TRUE(sameFrame(panel->view()->frame(), window->bounds())) << "orientation " << c.orientation;
        // Closed here because a shown panel keeps itself alive; otherwise the panels of earlier
        // orientations would pile up in the window.
        panel->closeAnnounceView();
    }
}

TEST_F(AnnouncementPanelTest, EitherButtonClosesItsOwnPanelOnce) {
    // The returned shared pointer ends with this statement, so from here on only the panel's own
    // hold keeps it alive.
    std::weak_ptr<Panel> first = Panel::showInWindow(*window, "", "");
    std::weak_ptr<Panel> second = Panel::showInWindow(*window, "b", "");
    ASSERT_FALSE(first.expired()) << "a shown panel keeps itself";
    EXPECT_EQ(first.lock()->titleLabel()->text(), "");
    EXPECT_EQ(first.lock()->textView()->text(), "");

    // lock() gives a temporary that also ends with its statement, so expired() on the next line
    // shows whether the press released the panel.
    second.lock()->okButton()->sendTouchUpInside();
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(closedViews, 1);
    ASSERT_FALSE(first.expired());
    // With the second panel gone, the first one is on top again, which shows that the press
    // removed only its own panel's view.
    EXPECT_EQ(window->subviews().back(), first.lock()->view());

    // The test holds the button itself, so it outlives its panel and can be pressed once more
    // after the panel is gone.
    const auto closeButton = first.lock()->closeButton();
    closeButton->sendTouchUpInside();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(closedViews, 2);
    closeButton->sendTouchUpInside();
    EXPECT_EQ(closedViews, 2) << "a closed panel's button does nothing";
}

}  // namespace

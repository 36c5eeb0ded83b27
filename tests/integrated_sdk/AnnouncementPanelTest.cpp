/*
 * These tests lay announcement panels into a 568 × 320 window, compare the frame of each part with
 * fixed numbers, and tap the buttons to see how a panel ends. A panel owns itself while it is
 * shown, so the tests hold weak pointers and read its lifetime from them. A notification observer
 * counts the closings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "integrated_sdk/Model/QeIntegratedSDKNotifications.h"
#include "integrated_sdk/View/QeIntegratedSDKAnnouncementViewController.h"
#include "runtime/foundation/NotificationCenter.h"
#include "tests/integrated_sdk/ChannelLayerFixture.h"

namespace {

using Panel = QeIntegratedSDKAnnouncementViewController;

class AnnouncementPanelTest : public ChannelLayerFixture {
protected:
    void SetUp() override {
        ChannelLayerFixture::SetUp();
        // The observer is registered under this fixture's address and must be removed in TearDown,
        // since its lambda writes to a counter that dies with the fixture.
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

// Exact comparison works here because the expected values are whole numbers or halves, which
// floating point holds without rounding.
bool sameFrame(uikit::CGRect a, uikit::CGRect b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// The panel is centred in the window: (568 - 308) / 2 = 130 and (320 - 239) / 2 = 40.5. The inner
// parts are centred across its width in the same way, for example the OK button at (308 - 80) / 2
// = 114 and the text background at (308 - 280) / 2 = 14.
TEST_F(AnnouncementPanelTest, FramesInALandscapeWindow) {
    const auto panel = Panel::showInWindow(*window, "维护公告", "今晚维护");
    struct Case {
        const char* name;
        std::shared_ptr<uikit::UIView> view;
        uikit::CGRect frame;
    };
    const Case cases[] = {
        {"root", panel->view(), uikit::CGRectMake(0, 0, 568, 320)},
        {"panel", panel->panelView(), uikit::CGRectMake(130, 40.5, 308, 239)},
        {"title bar", panel->titleBar(), uikit::CGRectMake(0, 0, 308, 32)},
        {"close button", panel->closeButton(), uikit::CGRectMake(238, 5, 60, 30)},
        {"separator", panel->separator(), uikit::CGRectMake(0, 32, 308, 2)},
        {"body", panel->body(), uikit::CGRectMake(0, 32, 308, 210)},
        {"title label", panel->titleLabel(), uikit::CGRectMake(5, 3, 298, 22)},
        {"text background", panel->textBackground(), uikit::CGRectMake(14, 27, 280, 130)},
        {"text view", panel->textView(), uikit::CGRectMake(5, 2, 270, 126)},
        {"OK button", panel->okButton(), uikit::CGRectMake(114, 165, 80, 28)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.view) << c.name;
        EXPECT_TRUE(sameFrame(c.view->frame(), c.frame)) << c.name;
    }
    EXPECT_EQ(panel->closeButton()->imageEdgeInsets(), (uikit::UIEdgeInsets{0, 30, 0, 0}));
    EXPECT_EQ(window->subviews().back(), panel->view()) << "laid over everything in the window";
    // Laid straight into the window, the panel gets no appearance call: its texts show anyway.
    EXPECT_EQ(panel->shownTitle(), "维护公告");
    EXPECT_EQ(panel->shownContent(), "今晚维护");
}

TEST_F(AnnouncementPanelTest, EitherButtonClosesItsOwnPanelOnce) {
    // A shared pointer kept here would hold the panel alive and hide whether closing really lets
    // it go.
    std::weak_ptr<Panel> first = Panel::showInWindow(*window, "", "");
    std::weak_ptr<Panel> second = Panel::showInWindow(*window, "b", "");
    ASSERT_FALSE(first.expired()) << "a shown panel keeps itself";
    EXPECT_EQ(first.lock()->shownTitle(), "");

    // The pointer made by lock() lasts until the end of this statement, so the panel survives its
    // own button handler and is gone on the next line.
    second.lock()->okButton()->sendTouchUpInside();
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(closedViews, 1);
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(window->subviews().back(), first.lock()->view());

    // The button is held on its own so that it outlives the panel and can be tapped once more
    // after the closing.
    const auto closeButton = first.lock()->closeButton();
    closeButton->sendTouchUpInside();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(closedViews, 2);
    closeButton->sendTouchUpInside();
    EXPECT_EQ(closedViews, 2) << "a closed panel's button does nothing";
}

}  // namespace

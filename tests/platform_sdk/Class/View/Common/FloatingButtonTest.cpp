/*
 * Drives the floating button the way a device would, with taps, drags, gyroscope readings,
 * notifications and rotation, and checks where it sits, what it shows and which touches it takes.
 * Time moves only when a test advances the main run loop, so timers and fades can be checked at
 * exact moments. Tables that need a fresh button reset the platform inside the loop, install the
 * factory again and initialise once more; the other tables carry the button's state from one row
 * to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QGameData.h"
#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/QelPlatform.h"
#include "platform_sdk/Class/View/Login/QLoginCompletion.h"
#include "platform_sdk/Class/View/Common/QeNavigationViewController.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/NotificationCenter.h"
#include "runtime/foundation/RunLoop.h"
#include "runtime/services/CMMotionManager.h"
#include "runtime/uikit/MBProgressHUD.h"
#include "runtime/uikit/UIApplication.h"
#include "runtime/uikit/UIDevice.h"
#include "runtime/uikit/UIViewAnimation.h"
#include "tests/platform_sdk/Class/View/Common/FloatingButtonFixture.h"

namespace {

using uikit::CGPoint;
using uikit::CGPointMake;
using uikit::CGRect;
using uikit::CGRectMake;

// Positions come from centres less half the size, so they are compared to a rounding step.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-9;
}

::testing::AssertionResult samePoint(CGPoint actual, CGPoint expected) {
    if (near(actual.x, expected.x) && near(actual.y, expected.y)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of ("
                                         << expected.x << ", " << expected.y << ")";
}

::testing::AssertionResult sameRect(CGRect actual, CGRect expected) {
    if (near(actual.origin.x, expected.origin.x) && near(actual.origin.y, expected.origin.y) &&
        near(actual.size.width, expected.size.width) && near(actual.size.height, expected.size.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.origin.x << ", " << actual.origin.y << ", " << actual.size.width << " x "
           << actual.size.height << ") instead of (" << expected.origin.x << ", " << expected.origin.y << ", "
           << expected.size.width << " x " << expected.size.height << ")";
}

class FloatingButtonTest : public FloatingButtonFixture {
protected:
    void advance(double seconds) { foundation::RunLoop::main().advanceBy(seconds); }
    // Five entries are listed, but one is not to be shown, so the menu ends up with four buttons.
    // The initialiser runs before SetUp, which works because item() is static and needs no
    // platform.
    const std::vector<QMenuItem> fourEntries = {item("账户"), item("礼包"), item("攻略"), item("隐藏", false),
                                                item("客服")};
};

TEST_F(FloatingButtonTest, StartsHiddenOverTheWholeScreenAtItsStartPosition) {
    struct Case {
        int position;
        CGPoint centre;
    };
    // Positions 1 to 3 run down the left edge and 4 to 6 down the right. The icon is 40 wide, so
    // its centre is 320 - 20 = 300 on the right and 20 + 0.2 on the left. 7 and 0 are not known
    // positions and land where 3 does.
    const Case cases[] = {
        {1, {20.2, 20.2}}, {2, {20.2, 240}}, {3, {20.2, 460}}, {4, {300, 20.2}},
        {5, {300, 240}},   {6, {300, 460}},  {7, {20.2, 460}}, {0, {20.2, 460}},
    };
    initialisePlatform(5);
    EXPECT_TRUE(parent->isHidden());
    EXPECT_EQ(parent->frame(), CGRectMake(0, 0, 320, 480));
    EXPECT_EQ(parent->superview(), root->view().get());
    EXPECT_EQ(parent->position(), 5);
    EXPECT_EQ(touch()->frame().size, (uikit::CGSize{40, 40}));
    EXPECT_EQ(iconName(), "Qel_Image.bundle/q_icon_normal");
    for (const Case& c : cases) {
        parent->setPosition(c.position);
        // The position is reported as it was given, even for 7 and 0, whose place falls back to
        // the bottom left.
        EXPECT_EQ(parent->position(), c.position);
        EXPECT_TRUE(samePoint(touch()->center(), c.centre)) << "position " << c.position;
    }
}

TEST_F(FloatingButtonTest, ADragFollowsTheFingerAndSnapsToTheNearerEdge) {
    struct Case {
        const char* name;
        CGPoint end;
        CGPoint snapped;
    };
    // The middle of the 320-point screen is 160: a centre at 160 still goes left and 161 goes
    // right. Vertically the centre is held between 20 and 460, half the icon's height from each
    // end. After a drag the left edge is 20.1, not the 20.2 of a start position.
    const Case cases[] = {
        {"the middle line counts as left", {160, 300}, {20.1, 300}},
        {"right of the middle", {161, 300}, {300, 300}},
        {"above the top margin", {100, 5}, {20.1, 20}},
        {"off the top", {250, -30}, {300, 20}},
        {"below the bottom margin", {250, 470}, {300, 460}},
    };
    initialisePlatform(1);
    parent->showFloatParent();
    for (const Case& c : cases) {
        const auto pan = touch()->panGestureRecognizer();
        // The finger goes down on the button's centre, so there is no offset and the centre must
        // equal the finger's position during the drag. Each case starts where the previous one
        // snapped to.
        pan->fingerDown(touch()->center());
        pan->fingerMoved(CGPointMake(120, 200));
        pan->fingerMoved(c.end);
        EXPECT_TRUE(samePoint(touch()->center(), c.end)) << c.name;
        EXPECT_EQ(touch()->buttonState(), QeAssistiveTouch::Dragging) << c.name;
        // Earlier cases have left animations in the record, so the count is taken just before the
        // finger lifts to show that the lift adds exactly one.
        const std::size_t animationsBefore = uikit::UIViewAnimation::recordedAnimations().size();
        pan->fingerUp(c.end);

        EXPECT_TRUE(samePoint(touch()->center(), c.snapped)) << c.name;
        EXPECT_EQ(touch()->buttonState(), QeAssistiveTouch::Idle) << c.name;
        const auto& animations = uikit::UIViewAnimation::recordedAnimations();
        ASSERT_EQ(animations.size(), animationsBefore + 1) << c.name;
        EXPECT_EQ(animations.back().duration, 0.2) << c.name;
        ASSERT_EQ(animations.back().changes.size(), 1u) << c.name;
        EXPECT_EQ(animations.back().changes[0].view, touch().get()) << c.name;
        // The animation records a frame, so its origin is the snapped centre less half of 40: a
        // centre of (300, 300) gives (280, 280).
        EXPECT_TRUE(
            samePoint(animations.back().changes[0].toFrame.origin, {c.snapped.x - 20, c.snapped.y - 20}))
            << c.name;
    }
}

TEST_F(FloatingButtonTest, TheMenuBarOpensBesideTheIconOnEitherEdge) {
    struct Case {
        const char* name;
        int position;
        CGRect openView;
        CGRect openBar;
        double openIconX;
        int leftCap;
        int topCap;
        uikit::UIImageOrientation orientation;
        CGRect closedView;
        CGRect closedBar;
    };
    // The open bar is 169 wide, which is 5 for the margin plus 4 entries of 41, and with the
    // 40-point icon the view is 209. On the left the bar starts after the icon at x 40. On the
    // right the view grows inwards to 320 - 209 = 111, the icon moves to 169 at its far end, and
    // the bar image is turned upside down.
    const Case cases[] = {
        {"left edge",
         2,
         {{0.2, 220}, {209, 40}},
         {{40, 0}, {169, 40}},
         0,
         20,
         5,
         uikit::UIImageOrientation::Up,
         {{0.2, 220}, {40, 40}},
         {{40, 0}, {0.01, 40}}},
        {"right edge",
         5,
         {{111, 220}, {209, 40}},
         {{0, 0}, {169, 40}},
         169,
         20,
         10,
         uikit::UIImageOrientation::Down,
         {{280, 220}, {40, 40}},
         {{0, 0}, {0.01, 40}}},
    };
    for (const Case& c : cases) {
        // A fresh button is needed for each edge, and the reset also drops the factory, so it is
        // installed again before initialising.
        QelPlatform::resetForTesting();
        QelPlatform::sharedInstance().setScreenFactory(factory);
        initialisePlatform(c.position);
        addMenu(fourEntries);
        const auto& buttons = touch()->buttons();
        ASSERT_EQ(buttons.size(), 4u) << c.name;
        for (std::size_t n = 0; n < buttons.size(); ++n) {
            // Entries are 39 wide with a 2-point gap, so they start at 5, 46, 87 and 128, and the
            // last one ends at 167 inside the 169-point bar.
            EXPECT_EQ(buttons[n]->frame(), CGRectMake(5 + 41.0 * n, 3, 39, 34)) << c.name << " entry " << n;
            EXPECT_EQ(buttons[n]->tag(), static_cast<int>(n)) << c.name;
            EXPECT_EQ(buttons[n]->imageEdgeInsets(), (uikit::UIEdgeInsets{0, 7, 0, 7})) << c.name;
            EXPECT_EQ(buttons[n]->superview(), touch()->menuView().get()) << c.name;
        }

        touch()->tapGestureRecognizer()->tapForTesting();
        EXPECT_TRUE(touch()->isShowMenu()) << c.name;
        EXPECT_EQ(iconName(), "Qel_Image.bundle/q_icon_open") << c.name;
        EXPECT_TRUE(sameRect(touch()->frame(), c.openView)) << c.name;
        EXPECT_TRUE(sameRect(touch()->menuView()->frame(), c.openBar)) << c.name;
        EXPECT_EQ(touch()->floatImageView()->frame().origin.x, c.openIconX) << c.name;
        const auto bar = touch()->menuView()->image();
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_EQ(bar->name(), "Qel_Image.bundle/qel_assitive_touch_menu") << c.name;
        EXPECT_EQ(bar->leftCapWidth(), c.leftCap) << c.name;
        EXPECT_EQ(bar->topCapHeight(), c.topCap) << c.name;
        EXPECT_EQ(bar->imageOrientation(), c.orientation) << c.name;

        touch()->tapGestureRecognizer()->tapForTesting();
        EXPECT_FALSE(touch()->isShowMenu()) << c.name;
        EXPECT_TRUE(sameRect(touch()->frame(), c.closedView)) << c.name;
        // Closing shrinks the bar to a width of 0.01 rather than 0; its image is removed as well.
        EXPECT_TRUE(sameRect(touch()->menuView()->frame(), c.closedBar)) << c.name;
        EXPECT_EQ(touch()->floatImageView()->frame().origin.x, 0) << c.name;
        EXPECT_EQ(touch()->menuView()->image(), nullptr) << c.name;
        // Opening and closing taps are both counted under the same name.
        EXPECT_EQ(hitCount("浮标点击"), 2) << c.name;
        // Clears the counted taps so that the second edge starts from 0 and also reaches 2.
        QGameData::resetForTesting();
    }
}

TEST_F(FloatingButtonTest, ADragClosesAnOpenMenuOnceAndNeverShrinksTheButton) {
    initialisePlatform(1);
    addMenu(fourEntries);
    touch()->tapGestureRecognizer()->tapForTesting();
    // The path starts at the centre of the open view, which is 209 wide, not at the icon. The
    // finger ends at x 200, right of the middle, so the button lands at 320 - 40 = 280 with its
    // top at 250 - 20 = 230.
    drag({touch()->center(), {200, 200}, {200, 250}});
    EXPECT_FALSE(touch()->isShowMenu());
    EXPECT_TRUE(sameRect(touch()->frame(), CGRectMake(280, 230, 40, 40)));
    // With the menu already closed, a second drag must not take the bar's width off again: the
    // frame stays 40 x 40.
    drag({touch()->center(), {100, 250}});
    EXPECT_TRUE(sameRect(touch()->frame(), CGRectMake(0.1, 230, 40, 40)));
    EXPECT_EQ(iconName(), "Qel_Image.bundle/q_icon_normal");
}

TEST_F(FloatingButtonTest, TheIconTurnsIdleFiveSecondsAfterItWasLastUsed) {
    struct Step {
        const char* name;
        double advance;
        bool tap;
        const char* icon;
    };
    // The rows run on one clock. The third tap opens the menu 1 s into a count; that count runs
    // out during the next 4.5 s but leaves the open icon alone. The close after it starts a new
    // count, which turns the icon 5 s later.
    const Step steps[] = {
        {"shown", 0, false, "q_icon_normal"},
        {"just before 5 s", 4.9, false, "q_icon_normal"},
        {"5 s after showing", 0.1, false, "q_icon_clear"},
        {"a tap opens the menu", 1, true, "q_icon_open"},
        {"a tap that closes starts counting", 1, true, "q_icon_normal"},
        {"a tap opens it while counting", 1, true, "q_icon_open"},
        {"the count ends while the menu is open", 4.5, false, "q_icon_open"},
        {"a close counts from five again", 0.5, true, "q_icon_normal"},
        {"still counting", 4.9, false, "q_icon_normal"},
        {"5 s after closing", 0.1, false, "q_icon_clear"},
    };
    initialisePlatform(3);
    parent->showFloatParent();
    EXPECT_FALSE(parent->isHidden());
    for (const Step& step : steps) {
        // Time moves first and the tap comes after it, so a row's tap happens at the end of its
        // interval.
        advance(step.advance);
        if (step.tap) {
            touch()->tapGestureRecognizer()->tapForTesting();
        }
        EXPECT_EQ(iconName(), std::string("Qel_Image.bundle/") + step.icon) << step.name;
    }
    // Once the icon has turned idle the count has stopped; nothing keeps ticking.
    EXPECT_FALSE(touch()->isCounting());
}

TEST_F(FloatingButtonTest, ACloseWhileCountingPutsTheCountBackAtFive) {
    initialisePlatform(3);
    parent->showFloatParent();
    advance(1);
    // This tap opens the menu at 1 s and the next closes it at 3 s, both within the first five
    // seconds, so the count from showing is still running when it is put back.
    touch()->tapGestureRecognizer()->tapForTesting();
    advance(2);
    touch()->tapGestureRecognizer()->tapForTesting();
    EXPECT_EQ(touch()->secondsOfClearButton(), 5);
    // The running timer keeps its beat: five more ticks to 0, the sixth turns the icon.
    advance(5);
    EXPECT_EQ(iconName(), "Qel_Image.bundle/q_icon_normal");
    advance(1);
    EXPECT_EQ(iconName(), "Qel_Image.bundle/q_icon_clear");
}

TEST_F(FloatingButtonTest, AnEntryOpensTheAccountCentreAtItsPlaceInTheMenu) {
    // The menu index is the entry's place in the full menu, including entries that are not shown.
    // In the last case the hidden forum is 0 and the account 1, so the second visible button opens
    // index 2.
    struct Case {
        const char* name;
        std::vector<QMenuItem> menu;
        std::size_t button;
        unsigned menuIndex;
        const char* hitName;
    };
    const Case cases[] = {
        {"account", {item("账户"), item("礼包")}, 0, 0, "账户(浮标)点击"},
        {"gift packs", {item("账户"), item("礼包")}, 1, 1, "礼包(浮标)点击"},
        {"guides", {item("攻略")}, 0, 0, "攻略(浮标)点击"},
        {"forum", {item("论坛")}, 0, 0, "论坛(浮标)点击"},
        {"service", {item("客服")}, 0, 0, "客服(浮标)点击"},
        {"another title", {item("活动")}, 0, 0, "浮标点击"},
        {"after an entry that is not shown",
         {item("论坛", false), item("账户"), item("客服")},
         1,
         2,
         "客服(浮标)点击"},
    };
    // Someone has to be signed in, or a tap on an entry would only ask for a login. The loop
    // resets the platform and the game data but not the user, so setting it once is enough.
    QUser::shareInstance().uid = std::string("10001");
    for (const Case& c : cases) {
        QelPlatform::resetForTesting();
        QGameData::resetForTesting();
        // The factory is shared by all cases, so its list is emptied to hold only this case's
        // opening.
        factory->openedMenuIndices.clear();
        QelPlatform::sharedInstance().setScreenFactory(factory);
        initialisePlatform(1);
        addMenu(c.menu);
        parent->showFloatParent();
        // The entries are reached through the open menu, and this tap is itself counted under the
        // button's general name.
        touch()->tapGestureRecognizer()->tapForTesting();
        touch()->buttons().at(c.button)->sendTouchUpInside();

        EXPECT_FALSE(touch()->isShowMenu()) << c.name;
        EXPECT_TRUE(parent->isHidden()) << c.name;
        EXPECT_EQ(factory->openedMenuIndices, std::vector<unsigned>{c.menuIndex}) << c.name;
        const auto container =
            std::dynamic_pointer_cast<QeNavigationViewController>(root->presentedViewController());
        ASSERT_NE(container, nullptr) << c.name;
        // The list of account centres is not cleared between cases, so the newest one is at its
        // end.
        EXPECT_EQ(container->topViewController(), factory->accountCentres.back()) << c.name;
        // An unrecognised title is counted under the general name, which the tap that opened the
        // menu has already used, hence 2. The std::string makes this a comparison of text and not
        // of pointers.
        EXPECT_EQ(hitCount(c.hitName), c.name == std::string("another title") ? 2 : 1) << c.name;
        // The root must be free again before the next case, which expects its own container to be
        // presented there.
        root->dismissViewControllerAnimated(false);
        drainMainLoop();
    }
}

TEST_F(FloatingButtonTest, AnEntryWithNobodySignedInOnlyAsksForALogin) {
    initialisePlatform(1);
    addMenu(fourEntries);
    parent->showFloatParent();
    touch()->tapGestureRecognizer()->tapForTesting();
    // A null and an empty uid both count as nobody signed in. As the menu stays open after the
    // first refusal, the second round can tap the same entry without opening it again.
    for (const QNullableText& uid : {QNullableText(), QNullableText(std::string())}) {
        QUser::shareInstance().uid = uid;
        touch()->buttons().at(0)->sendTouchUpInside();
        EXPECT_TRUE(touch()->isShowMenu());
        EXPECT_FALSE(parent->isHidden());
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_TRUE(factory->openedMenuIndices.empty());
        ASSERT_FALSE(uikit::MBProgressHUD::shownHUDs().empty());
        // The newest overlay is at the back, so the second round looks at its own message and not
        // the first one's.
        EXPECT_EQ(uikit::MBProgressHUD::shownHUDs().back()->labelText(), "请先登录");
    }
}

TEST_F(FloatingButtonTest, OnlyTouchesOnTheButtonStayWithTheContainer) {
    struct Case {
        const char* name;
        CGPoint point;
        bool hidden;
        double containerAlpha;
        bool interaction;
        double buttonAlpha;
        bool taken;
    };
    // The button sits at (0, 100) to (40, 140).
    const Case cases[] = {
        {"on the icon", {20, 120}, false, 1, true, 1, true},
        {"on the far edges", {40, 140}, false, 1, true, 1, true},
        {"on the near edges", {0, 100}, false, 1, true, 1, true},
        {"just outside", {40.1, 120}, false, 1, true, 1, false},
        {"over the game", {200, 300}, false, 1, true, 1, false},
        {"container hidden", {20, 120}, true, 1, true, 1, false},
        {"container all but transparent", {20, 120}, false, 0.01, true, 1, false},
        {"container without interaction", {20, 120}, false, 1, false, 1, false},
        {"button faded out by a twist", {20, 120}, false, 1, true, 0, false},
    };
    initialisePlatform(1);
    // Places the button directly, so the points in the table do not depend on a start position.
    touch()->setFrame(CGRectMake(0, 100, 40, 40));
    for (const Case& c : cases) {
        parent->setHidden(c.hidden);
        parent->setAlpha(c.containerAlpha);
        parent->setUserInteractionEnabled(c.interaction);
        touch()->setAlpha(c.buttonAlpha);
        EXPECT_EQ(parent->hitTest(c.point) != nullptr, c.taken) << c.name;
    }
    // The last cases left the container without interaction or the button transparent, so
    // everything is put back before checking which view takes the touch.
    parent->setHidden(false);
    parent->setAlpha(1);
    parent->setUserInteractionEnabled(true);
    touch()->setAlpha(1);
    EXPECT_EQ(parent->hitTest(CGPointMake(20, 120)), touch()->floatImageView());
    // From the window down, as the device routes a finger: the game's view gets the rest.
    EXPECT_EQ(window->hitTest(CGPointMake(20, 120)), touch()->floatImageView());
    EXPECT_EQ(window->hitTest(CGPointMake(200, 300)), root->view());
}

TEST_F(FloatingButtonTest, RedDotsFollowTheMarkNotifications) {
    auto& center = foundation::NotificationCenter::defaultCenter();
    initialisePlatform(1);
    // The icon's dot shows from the start, before any notification. Its radius of 3 is half of its
    // 6-point side, which makes it a circle.
    EXPECT_FALSE(touch()->markView()->isHidden());
    EXPECT_EQ(touch()->markView()->frame(), CGRectMake(30, 0, 6, 6));
    EXPECT_EQ(touch()->markView()->layer().cornerRadius, 3);

    // A gift pack entry that is not shown neither sets the session's flag nor creates a dot on an
    // entry.
    addMenu({item("礼包", false)});
    EXPECT_FALSE(QGameData::shareInstance().hasPrizePack);
    EXPECT_EQ(touch()->buttonMarkView(), nullptr);
    EXPECT_TRUE(touch()->buttons().empty());

    // Hidden before the gift entry exists, so that the new entry's dot has to take over a state it
    // was never notified of.
    center.postNotification(QLoginCompletion::willHideMarkNotification);
    EXPECT_TRUE(touch()->markView()->isHidden());
    addMenu({item("账户"), item("礼包")});
    EXPECT_TRUE(QGameData::shareInstance().hasPrizePack);
    const auto entryDot = touch()->buttonMarkView();
    ASSERT_NE(entryDot, nullptr);
    EXPECT_EQ(entryDot->superview(), touch()->buttons().at(1).get());
    // The dot sits in the entry's top right corner: the entry is 39 wide and the dot 5, which
    // gives x 34.
    EXPECT_EQ(entryDot->frame(), CGRectMake(34, 0, 5, 5));
    EXPECT_EQ(entryDot->layer().cornerRadius, 2.5);
    EXPECT_TRUE(entryDot->isHidden()) << "a dot added after a hide stays hidden with the icon's";

    center.postNotification(QLoginCompletion::willShowMarkNotification);
    EXPECT_FALSE(touch()->markView()->isHidden());
    EXPECT_FALSE(entryDot->isHidden());
    // The setter must switch both dots, just as the notifications do.
    parent->setShowsMark(false);
    EXPECT_TRUE(touch()->markView()->isHidden());
    EXPECT_TRUE(entryDot->isHidden());
}

TEST_F(FloatingButtonTest, ATwistFadesTheButtonAndIsIgnoredWhileTheFadeRuns) {
    struct Step {
        const char* name;
        double rate;
        double advance;
        double alpha;
        bool containerHidden;
        std::size_t fades;
        bool fading;
    };
    // The gyroscope is read every 0.2 s from the button's creation on.
    const Step steps[] = {
        {"a slow turn", 2.5, 0.3, 1, false, 0, false},
        {"a twist fades it out", 3.5, 0.2, 0, true, 1, true},
        {"twisting on during the fade", 3.5, 0.6, 0, true, 1, true},
        {"still", 0, 0.6, 0, true, 1, false},
        {"a twist brings it back", 3.1, 0.2, 1, false, 2, true},
        {"exactly the threshold does nothing", 3.0, 1.4, 1, false, 2, false},
    };
    initialisePlatform(1);
    parent->showFloatParent();
    for (const Step& step : steps) {
        // The rate is set before time advances, so the readings within this row see it.
        services::CMMotionManager::setRotationRateForTesting({step.rate, 0, 0});
        advance(step.advance);
        // The alpha is the fade's target as soon as the fade starts; whether it is still running
        // is checked separately below.
        EXPECT_EQ(touch()->alpha(), step.alpha) << step.name;
        EXPECT_EQ(parent->isHidden(), step.containerHidden) << step.name;
        // Counted afresh from the whole record for each row, so the expected number is a running
        // total. The filter leaves out other animations, such as the 0.2 s snap to an edge.
        std::size_t fades = 0;
        for (const auto& animation : uikit::UIViewAnimation::recordedAnimations()) {
            if (animation.duration == 1.2 && animation.changes.size() == 1 &&
                animation.changes[0].property == uikit::UIViewAnimationChange::Property::Alpha) {
                ++fades;
            }
        }
        EXPECT_EQ(fades, step.fades) << step.name;
        EXPECT_EQ(uikit::UIViewAnimation::isAnimating(*touch()), step.fading) << step.name;
    }
}

TEST_F(FloatingButtonTest, WithoutAGyroscopeTheButtonSaysSoAndNeverFades) {
    // Set before the platform is initialised, because the button starts its motion readings when
    // it is created. The rate of 5 would be a twist if it were ever read.
    services::CMMotionManager::setGyroAvailableForTesting(false);
    services::CMMotionManager::setRotationRateForTesting({5, 0, 0});
    initialisePlatform(1);
    advance(1);
    EXPECT_EQ(touch()->alpha(), 1);
    EXPECT_FALSE(touch()->motionManager().isGyroActive());
    EXPECT_EQ(touch()->motionManager().accelerometerUpdateInterval(), 0.1);
    const auto lines = foundation::Log::lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Gyro is unavailable"), lines.end());
}

TEST_F(FloatingButtonTest, BeforeIOS8TheContainerTurnsWithTheStatusBar) {
    struct Case {
        const char* name;
        const char* systemVersion;
        int orientation;
        CGRect frame;
    };
    // Orientations 3 and 4 swap the container's width and height on iOS 7, while 2 keeps them.
    // From iOS 8 on the frame is left alone even in landscape.
    const Case cases[] = {
        {"landscape on iOS 7", "7.1", 3, {{0, 0}, {480, 320}}},
        {"other landscape", "7.1", 4, {{0, 0}, {480, 320}}},
        {"upside down", "7.1", 2, {{0, 0}, {320, 480}}},
        {"iOS 8 leaves it", "8.0", 3, {{0, 0}, {320, 480}}},
    };
    initialisePlatform(1);
    auto& application = uikit::UIApplication::sharedApplication();
    for (const Case& c : cases) {
        // Each case starts again from the portrait frame and orientation 1, so that setting its
        // own orientation is a real change and its result does not come from the case before.
        parent->setFrame(CGRectMake(0, 0, 320, 480));
        application.setStatusBarOrientation(1);
        // The container was created once, before the loop, so the version has to be read when the
        // status bar turns and not remembered from creation.
        uikit::UIDevice::currentDevice().setSystemVersionForTesting(c.systemVersion);
        application.setStatusBarOrientation(c.orientation);
        EXPECT_EQ(parent->frame(), c.frame) << c.name;
    }
}

}  // namespace

/*
 * Checks which touches a menu and a button claim, how a pressed button scales, and what the
 * factories do with null or empty input. The first two tests run the same table of touch
 * rectangles and call ccTouchBegan directly on the object, so the dispatcher plays no part in the
 * outcome. In each pass the object is built, added to the scene, touched at (240, 160) and removed
 * again, which keeps one case from affecting the next.
 */
#include <gtest/gtest.h>

#include "CCControlButton.h"
#include "CCMenuItem.h"
#include "CCScene.h"
#include "CCTouch.h"
#include "extensions/src/LQUI/LQButton.h"
#include "extensions/src/LQUI/LQMenu.h"
#include "tests/extensions/src/LQUI/ListFixture.h"

using cocos2d::ccp;
using cocos2d::CCRect;

namespace {

class LQMenuButtonTest : public ListFixture {};

struct Case {
    const char* name;
    bool restrict;
    CCRect rect;
    bool claimed;
};

// The menu's item and the button both sit over (240, 160); the touch is there.
const Case kCases[] = {
    {"default rectangle", false, CCRect(), true},
    {"rectangle around the touch", true, CCRect(200, 150, 100, 50), true},
    {"rectangle elsewhere", true, CCRect(0, 0, 100, 100), false},
};

TEST_F(LQMenuButtonTest, MenuTakesTouchesOnlyInsideItsRectangle) {
    for (const Case& c : kCases) {
        cocos2d::CCMenuItem* item = cocos2d::CCMenuItem::create();
        item->setContentSize(cocos2d::CCSize(100, 40));
        LQMenu* menu = LQMenu::createWithItem(item);
        menu->setPosition(ccp(240, 160));
        item->setPosition(ccp(0, 0));
        scene->addChild(menu);
        // The first case skips the call, so it tests the rectangle the menu starts with and not an
        // empty one passed in.
        if (c.restrict) {
            menu->setTouchRect(c.rect);
        }
        cocos2d::CCTouch* touch = finger(1, ccp(240, 160));
        EXPECT_EQ(menu->ccTouchBegan(touch, nullptr), c.claimed) << c.name;
        // The flag must follow the answer given for this touch: true for (200, 150, 100, 50),
        // which spans x 200 to 300 and y 150 to 200, false for (0, 0, 100, 100).
        EXPECT_EQ(menu->isTouchSwallowEnabled(), c.claimed) << c.name;
        EXPECT_EQ(item->isSelected(), c.claimed) << c.name;
        menu->removeFromParentAndCleanup(true);
    }
}

TEST_F(LQMenuButtonTest, ButtonTakesTouchesOnlyInsideItsRectangle) {
    for (const Case& c : kCases) {
        LQButton* button = LQButton::create("OK", "Arial", 20);
        button->setPosition(ccp(240, 160));
        scene->addChild(button);
        if (c.restrict) {
            button->setTouchRect(c.rect);
        }
        cocos2d::CCTouch* touch = finger(1, ccp(240, 160));
        EXPECT_EQ(button->ccTouchBegan(touch, nullptr), c.claimed) << c.name;
        EXPECT_EQ(button->isTouchSwallowEnabled(), c.claimed) << c.name;
        EXPECT_EQ(button->isHighlighted(), c.claimed) << c.name;
        // Refused, it stays enabled for the next touch.
        EXPECT_TRUE(button->isEnabled()) << c.name;
        button->removeFromParentAndCleanup(true);
    }
}

TEST_F(LQMenuButtonTest, ClosedScaleActionKeepsThePressedButtonAtItsSize) {
    for (bool closed : {false, true}) {
        LQButton* button = LQButton::create("OK", "Arial", 20);
        button->setPosition(ccp(240, 160));
        scene->addChild(button);
        if (closed) {
            button->closeScaleAction();
        }
        cocos2d::CCTouch* touch = finger(1, ccp(240, 160));
        ASSERT_TRUE(button->ccTouchBegan(touch, nullptr));
        runFor(0.1);
        // runFor(0.1) plays six frames of 1/60 s, by which time a normal button has grown to 1.1
        // and a closed one is still at 1.
        EXPECT_FLOAT_EQ(button->getScale(), closed ? 1.0f : 1.1f) << (closed ? "closed" : "zooming");
        button->ccTouchEnded(touch, nullptr);
        button->removeFromParentAndCleanup(true);
    }
}

TEST_F(LQMenuButtonTest, FactoriesRefuseWhatTheyCannotShow) {
    // The cast picks the sprite overload, since a bare nullptr does not say which pointer type is
    // meant.
    EXPECT_EQ(LQButton::create(static_cast<cocos2d::CCScale9Sprite*>(nullptr)), nullptr);
    EXPECT_EQ(LQButton::create(nullptr, nullptr), nullptr);
    EXPECT_NE(LQButton::create("", nullptr, 20), nullptr);
    LQMenu* empty = LQMenu::createWithItem(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

}  // namespace

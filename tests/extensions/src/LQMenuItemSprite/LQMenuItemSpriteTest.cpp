/*
 * Presses, releases and disables menu items and checks the scale they end at, then does a short
 * run through the Lua binding. No main loop runs here: time passes only when a test updates the
 * action manager, so an end scale may be read only after enough updates. Items come from one
 * helper that keeps them alive and running until teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCActionManager.h"
#include "CCDirector.h"
#include "CCNode.h"
#include "extensions/luabinding/LQMenuItemSprite_luabinding.h"
#include "extensions/src/LQMenuItemSprite/LQMenuItemSprite.h"
#include "tests/extensions/luabinding/ModuleFixture.h"

namespace {

class LQMenuItemSpriteTest : public ModuleFixture {
protected:
    // Actions go first, while their targets still exist; then each item leaves the running state
    // and gives up the reference taken at creation. All of this comes before the base fixture
    // tears down.
    void TearDown() override {
        actions()->removeAllActions();
        for (LQMenuItemSprite* item : items_) {
            item->onExit();
            item->release();
        }
        ModuleFixture::TearDown();
    }
    static cocos2d::CCActionManager* actions() {
        return cocos2d::CCDirector::sharedDirector()->getActionManager();
    }
    // A running item (so its actions run) with the effect on, at the given scale.
    LQMenuItemSprite* item(float scaleX, float scaleY) {
        LQMenuItemSprite* created =
            LQMenuItemSprite::create(cocos2d::CCNode::create(), cocos2d::CCNode::create(), nullptr);
        // Balanced by the release in TearDown, so the item outlives any autorelease pool drain
        // during the test.
        created->retain();
        items_.push_back(created);
        created->setScaleX(scaleX);
        created->setScaleY(scaleY);
        created->setScaleEnalbed(true);
        created->onEnter();
        return created;
    }
    // The press action's whole duration, in frames.
    static void settle() {
        // An interval action counts its first update as time zero, so 13 updates move it on by 12
        // / 60 = 0.2 s.
        for (int i = 0; i < 13; ++i) {
            actions()->update(1.0f / 60);
        }
    }

private:
    std::vector<LQMenuItemSprite*> items_;
};

void expectScale(LQMenuItemSprite* item, float x, float y, const std::string& name) {
    EXPECT_NEAR(item->getScaleX(), x, 1e-5f) << name;
    EXPECT_NEAR(item->getScaleY(), y, 1e-5f) << name;
}

TEST_F(LQMenuItemSpriteTest, PressShrinksEachAxisAndReleaseRestoresIt) {
    struct Case {
        const char* name;
        float scaleX, scaleY;
        float offset;
        bool effectOn;
        float pressedX, pressedY;
    };
    // The pressed scale is the item's own scale times the offset, per axis: 2 × 0.85 = 1.7 for x
    // and 1 × 0.85 = 0.85 for y.
    const Case cases[] = {
        {"effect off changes no scale", 1, 1, 0.85f, false, 1, 1},
        {"uniform scale", 1, 1, 0.85f, true, 0.85f, 0.85f},
        {"each axis from its own scale", 2, 1, 0.85f, true, 1.7f, 0.85f},
        {"an offset of 1 keeps the size", 1.5f, 1.5f, 1.0f, true, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        LQMenuItemSprite* pressed = item(c.scaleX, c.scaleY);
        pressed->setScaleEnalbed(c.effectOn);
        pressed->setScaleOffset(c.offset);
        pressed->selected();
        // The action is looked up before any update, since a finished one is removed from the
        // manager and would no longer be found by its tag.
        EXPECT_EQ(pressed->getActionByTag(LQMenuItemSprite::kPressActionTag) != nullptr, c.effectOn)
            << c.name;
        settle();
        expectScale(pressed, c.pressedX, c.pressedY, c.name);
        pressed->unselected();
        settle();
        expectScale(pressed, c.scaleX, c.scaleY, c.name);
    }
}

TEST_F(LQMenuItemSpriteTest, APressDuringTheReleaseKeepsTheRecordedScales) {
    LQMenuItemSprite* pressed = item(1, 1);
    pressed->selected();
    settle();
    pressed->unselected();
    // One step of 0.1 s leaves the release unfinished. The second press must keep the 1 recorded
    // by the first, so that it ends at 0.85 again and not at 0.85 of some scale on the way.
    actions()->update(0.1f);
    pressed->selected();
    EXPECT_EQ(pressed->getOriginalScaleX(), 1.0f);
    settle();
    expectScale(pressed, 0.85f, 0.85f, "pressed again");
}

TEST_F(LQMenuItemSpriteTest, DisablingReturnsToTheRecordedScaleOnlyOnceRecorded) {
    LQMenuItemSprite* neverPressed = item(1, 1);
    neverPressed->setEnabled(false);
    EXPECT_EQ(neverPressed->getActionByTag(LQMenuItemSprite::kPressActionTag), nullptr);
    neverPressed->unselected();
    EXPECT_EQ(neverPressed->getActionByTag(LQMenuItemSprite::kPressActionTag), nullptr)
        << "a release with nothing recorded must not scale the item to nothing";

    // No offset is set, so the default of 0.85 applies: the item goes from 2 to 1.7, and disabling
    // it brings it back to 2.
    LQMenuItemSprite* pressed = item(2, 2);
    pressed->selected();
    settle();
    pressed->setEnabled(false);
    settle();
    expectScale(pressed, 2, 2, "disabled while held");
}

TEST_F(LQMenuItemSpriteTest, ScriptsCreateAndConfigureTheItem) {
    ASSERT_TRUE(open(luaopen_LQMenuItemSprite_luabinding));
    // The disabled node may be left out and the selected node may be nil, but with both normal and
    // selected nil the result is nil.
    ASSERT_TRUE(run(R"(
        local item = LQMenuItemSprite:create(CCNode:create(), CCNode:create())
        itemType = tolua.type(item)
        item:setScaleOffset(0.5)
        item:setScaleEnalbed(true)
        refused = LQMenuItemSprite:create(nil, nil) == nil
        withDisabled = LQMenuItemSprite:create(CCNode:create(), nil, CCNode:create()) ~= nil
    )"));
    EXPECT_EQ(text("itemType"), "LQMenuItemSprite");
    EXPECT_TRUE(boolean("refused"));
    EXPECT_TRUE(boolean("withDisabled"));
    EXPECT_NE(
        errorOf("LQMenuItemSprite:create(CCNode:create(), nil):setScaleOffset('x')").find("'setScaleOffset'"),
        std::string::npos);
}

}  // namespace

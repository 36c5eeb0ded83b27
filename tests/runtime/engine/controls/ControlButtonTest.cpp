/*
 * Drives a CCControlButton by calling its touch methods directly and checks which control events
 * come out and which touches it claims. The fixture puts a scene on screen first, and the tests
 * add their button below it. Touches from touchAt() go straight to the button, so the tests
 * themselves play the dispatcher's part and must keep its rule that an unclaimed touch gets no
 * end. Events come back through a target object that stores them in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCControlButton.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCNode.h"
#include "CCScale9Sprite.h"
#include "CCScene.h"
#include "CCTouch.h"
#include "tests/runtime/engine/graphics/GraphicsFixture.h"

using cocos2d::CCControlButton;
using cocos2d::CCControlEvent;
using cocos2d::ccp;
using cocos2d::CCPoint;

namespace {

// Target for the button's events. It derives from CCObject because cocos2d-x control selectors are
// member functions of CCObject classes.
class EventLog : public cocos2d::CCObject {
public:
    void onEvent(cocos2d::CCObject*, CCControlEvent event) { events.push_back(event); }
    std::vector<CCControlEvent> events;
};

class ControlButtonTest : public GraphicsFixture {
protected:
    // The order matters: the view needs its frame size before the director takes it, and
    // runWithScene only queues the scene, so one mainLoop is needed to make it the running one.
    void SetUp() override {
        GraphicsFixture::SetUp();
        cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(480, 320);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
        scene = cocos2d::CCScene::create();
        cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
        cocos2d::CCDirector::sharedDirector()->mainLoop();
    }

    cocos2d::CCScene* scene = nullptr;
};

enum class Step { Press, Move, Lift, Cancel };

// One scripted touch step, with its place in the same coordinates as the button's position.
struct Action {
    Step step;
    CCPoint at;
};

TEST_F(ControlButtonTest, TouchesBecomeControlEvents) {
    using namespace cocos2d;
    // The button: "OK" at 20 points is 22 × 24, with margins 46 × 28, centred on (240, 160).
    const CCPoint inside = ccp(240, 160);
    // The button reaches 14 up from its centre, to y = 174, so y = 200 is clearly outside while x
    // stays centred.
    const CCPoint outside = ccp(240, 200);
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<CCControlEvent> expected;
    };
    // The events depend on the last state as well as the place. In "out and back in" the first
    // outside move reports the exit, the second only a drag outside, and the move back reports the
    // enter, so the final lift counts as inside.
    const std::vector<Case> cases = {
        {"tap",
         {{Step::Press, inside}, {Step::Lift, inside}},
         {CCControlEventTouchDown, CCControlEventTouchUpInside}},
        {"out and back in",
         {{Step::Press, inside},
          {Step::Move, outside},
          {Step::Move, outside},
          {Step::Move, inside},
          {Step::Lift, inside}},
         {CCControlEventTouchDown, CCControlEventTouchDragExit, CCControlEventTouchDragOutside,
          CCControlEventTouchDragEnter, CCControlEventTouchUpInside}},
        {"released outside",
         {{Step::Press, inside}, {Step::Move, outside}, {Step::Lift, outside}},
         {CCControlEventTouchDown, CCControlEventTouchDragExit, CCControlEventTouchUpOutside}},
        {"cancelled",
         {{Step::Press, inside}, {Step::Cancel, inside}},
         {CCControlEventTouchDown, CCControlEventTouchCancel}},
        {"pressed outside", {{Step::Press, outside}, {Step::Lift, outside}}, {}},
    };
    for (const Case& c : cases) {
        CCControlButton* button = CCControlButton::create("OK", "Arial", 20);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->getContentSize().width, 46) << c.name;
        EXPECT_EQ(button->getContentSize().height, 28) << c.name;
        button->setPosition(inside);
        scene->addChild(button);
        EventLog log;
        // All 32 bits are set, so the log hears every control event and an unexpected one makes
        // the comparison fail.
        button->addTargetWithActionForControlEvents(&log, cccontrol_selector(EventLog::onEvent), 0xFFFFFFFFu);
        bool claimed = false;
        for (const Action& action : c.actions) {
            CCTouch* touch = touchAt(1, action.at.x, action.at.y);
            switch (action.step) {
                case Step::Press:
                    claimed = button->ccTouchBegan(touch, nullptr);
                    break;
                case Step::Move:
                    button->ccTouchMoved(touch, nullptr);
                    break;
                case Step::Lift:
                    // A touch dispatcher sends the end of a targeted touch only to the delegate
                    // that claimed it. For "pressed outside" the press returns false, the lift is
                    // held back and the log stays empty. Moves and cancels are not guarded, so a
                    // new row using them should start with a press inside.
                    if (claimed) {
                        button->ccTouchEnded(touch, nullptr);
                    }
                    break;
                case Step::Cancel:
                    button->ccTouchCancelled(touch, nullptr);
                    break;
            }
        }
        EXPECT_EQ(log.events, c.expected) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
        // The log lives only for this round of the loop, so it is unregistered before it goes out
        // of scope and the button could call it no more.
        button->removeTargetWithActionForControlEvents(&log, nullptr, 0xFFFFFFFFu);
        button->removeFromParentAndCleanup(true);
    }
}

// One touch at the button's centre serves all three attempts, so only the state differs. The
// hidden node is the parent, not the button, which means the button has to look up its ancestors.
// The last attempt succeeds, proving that the place was never the reason for refusal.
TEST_F(ControlButtonTest, RefusesTouchesWhileDisabledOrUnderAHiddenParent) {
    cocos2d::CCNode* holder = cocos2d::CCNode::create();
    scene->addChild(holder);
    CCControlButton* button = CCControlButton::create("OK", "Arial", 20);
    button->setPosition(ccp(240, 160));
    holder->addChild(button);
    cocos2d::CCTouch* touch = touchAt(1, 240, 160);
    button->setEnabled(false);
    EXPECT_FALSE(button->ccTouchBegan(touch, nullptr));
    button->setEnabled(true);
    holder->setVisible(false);
    EXPECT_FALSE(button->ccTouchBegan(touch, nullptr));
    holder->setVisible(true);
    EXPECT_TRUE(button->ccTouchBegan(touch, nullptr));
}

TEST_F(ControlButtonTest, InitialisationNeedsALabelAndABackground) {
    // The cast gives the null a type, so the overload taking only a background is the one tested.
    EXPECT_EQ(CCControlButton::create(static_cast<cocos2d::CCScale9Sprite*>(nullptr)), nullptr);
    // A plain node is no label.
    EXPECT_EQ(CCControlButton::create(cocos2d::CCNode::create(), cocos2d::CCScale9Sprite::create()), nullptr);
    // A background on its own is enough for this overload.
    CCControlButton* button = CCControlButton::create(cocos2d::CCScale9Sprite::create());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getCurrentTitle(), "");
}

}  // namespace

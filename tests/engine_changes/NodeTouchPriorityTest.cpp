/*
 * Checks where a node's touch priority puts it, either with the dispatcher as a targeted handler
 * or in the scene's own list of touchable nodes, and what that means for the touches it gets. Each
 * test sets priority and swallowing on recording nodes, adds them to the fixture's scene and
 * compares the place found by registrationOf. Touches sent through the fixture then make the nodes
 * write into the shared calls list, which is cleared before each part that is compared. The
 * settings have to come before addChild, because they are read when a node enters or has its touch
 * turned on, not while it stays registered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCSet.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "tests/engine_changes/RecordingTouchNode.h"
#include "tests/engine_changes/TouchFixture.h"

namespace {

using cocos2d::CCTargetedTouchHandler;

class NodeTouchPriorityTest : public TouchFixture {
protected:
    // "targeted:<priority>:<swallows>", "scene" or "none"; "twice" when the node sits in both.
    std::string registrationOf(cocos2d::CCNode* node) {
        const bool inScene = std::find(scene()->touchableNodes().begin(), scene()->touchableNodes().end(),
                                       node) != scene()->touchableNodes().end();
        // A missing handler and a handler of another kind both give null here, so only a targeted
        // registration counts as one.
        auto* handler = dynamic_cast<CCTargetedTouchHandler*>(dispatcher()->findHandler(node));
        // Checked first, since the targeted answer below would otherwise hide a leftover entry in
        // the scene's list.
        if (handler != nullptr && inScene) {
            return "twice";
        }
        if (handler != nullptr) {
            // Priority -130 with swallowing on reads "targeted:-130:swallows", so one comparison
            // covers kind, priority and flag.
            return "targeted:" + std::to_string(handler->getPriority()) + ":" +
                   (handler->isSwallowsTouches() ? "swallows" : "passes");
        }
        return inScene ? "scene" : "none";
    }
    // A began that follows the scene's start or the previous began too closely is debounced, so
    // frames are drawn before each tap.
    void tapWhenReady(int id) {
        drawFramesForTheNextTouch();
        tap(id);
    }
};

TEST_F(NodeTouchPriorityTest, APriorityNodeComesBeforeTheSceneNodesAndKeepsWhatItSwallows) {
    struct Case {
        const char* name;
        int priority;
        bool swallow;
        std::string registration;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"-130, swallowing",
         -130,
         true,
         "targeted:-130:swallows",
         {"own.began:0", "own.moved:0", "own.ended:0"}},
        {"-130, passing on",
         -130,
         false,
         "targeted:-130:passes",
         {"own.began:0", "ordinary.began:0", "own.moved:0", "ordinary.moved:0", "own.ended:0",
          "ordinary.ended:0"}},
        // The targeted swallow flag plays no part on the ordinary path; the node on top swallows
        // as an ordinary node does.
        {"0 is an ordinary node", 0, false, "scene", {"own.began:0", "own.moved:0", "own.ended:0"}},
    };
    // Added once and kept for all cases. Each own node is added after it and lies on top, so this
    // one hears a touch only when own lets it through.
    RecordingTouchNode* ordinary = RecordingTouchNode::create("ordinary", calls, true);
    scene()->addChild(ordinary);
    for (const Case& c : cases) {
        RecordingTouchNode* own = RecordingTouchNode::create("own", calls, true);
        own->resetRegisterWithTouchDispatcher(c.priority, c.swallow);
        scene()->addChild(own);
        EXPECT_EQ(registrationOf(own), c.registration) << c.name;
        calls.clear();
        tapWhenReady(0);
        EXPECT_EQ(calls, c.expected) << c.name;

        scene()->removeChild(own, true);
        // The removal has to undo either kind of registration, the dispatcher's handler as well as
        // the scene's entry.
        EXPECT_EQ(registrationOf(own), "none") << c.name;
        calls.clear();
        tapWhenReady(1);
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"ordinary.began:1", "ordinary.moved:1", "ordinary.ended:1"}))
            << c.name << ": after its exit the node gets nothing";
    }
}

// The exit must go by the registration that was made and not by the current priority. With -130 at
// entry and 0 at exit, going by the priority would look in the scene's list and leave the targeted
// handler behind.
TEST_F(NodeTouchPriorityTest, ExitAndTouchOffUndoTheRegistrationThatWasMadeWhateverThePriorityBecame) {
    struct Case {
        const char* name;
        int priorityAtEntry;
        bool touchAtEntry;
        // Runs after the node has entered and before its first exit.
        std::function<void(RecordingTouchNode*)> whileRunning;
        std::string registrationBeforeExit;
    };
    const std::vector<Case> cases = {
        {"targeted, then priority 0", -130, true,
         [](RecordingTouchNode* node) { node->resetRegisterWithTouchDispatcher(0, false); },
         "targeted:-130:swallows"},
        {"ordinary, then a priority", 0, true,
         [](RecordingTouchNode* node) { node->resetRegisterWithTouchDispatcher(-50, true); }, "scene"},
        {"targeted, touch off", -130, true, [](RecordingTouchNode* node) { node->setTouchEnabled(false); },
         "none"},
        {"targeted, touch off and on, then priority 0", -130, true,
         [](RecordingTouchNode* node) {
             // Turning touch on again registers with the values then in force, still -130 and
             // swallowing. The 0 set afterwards changes nothing until the next registration.
             node->setTouchEnabled(false);
             node->setTouchEnabled(true);
             node->resetRegisterWithTouchDispatcher(0, false);
         },
         "targeted:-130:swallows"},
        {"ordinary, touch off and on with a new priority", 0, true,
         [](RecordingTouchNode* node) {
             // The node is unregistered while its priority changes, so turning touch on picks up
             // -7 and passing on.
             node->setTouchEnabled(false);
             node->resetRegisterWithTouchDispatcher(-7, false);
             node->setTouchEnabled(true);
         },
         "targeted:-7:passes"},
        {"entered with touch off, turned on", -20, false,
         [](RecordingTouchNode* node) { node->setTouchEnabled(true); }, "targeted:-20:swallows"},
        {"targeted, touch off, then priority 0, touch on", -130, true,
         [](RecordingTouchNode* node) {
             // Touch off has to remove the targeted handler before the priority becomes 0. Touch
             // on then puts the node in the scene's list instead.
             node->setTouchEnabled(false);
             node->resetRegisterWithTouchDispatcher(0, false);
             node->setTouchEnabled(true);
         },
         "scene"},
    };
    for (const Case& c : cases) {
        RecordingTouchNode* node = RecordingTouchNode::create("node", calls, true);
        // Swallowing is on at entry in every row, so "passes" in an expected text can come only
        // from the row's own step.
        node->resetRegisterWithTouchDispatcher(c.priorityAtEntry, true);
        node->setTouchEnabled(c.touchAtEntry);
        scene()->addChild(node);
        c.whileRunning(node);
        EXPECT_EQ(registrationOf(node), c.registrationBeforeExit) << c.name;

        // This reference keeps the node alive between the two round trips.
        node->retain();
        scene()->removeChild(node, true);
        EXPECT_EQ(registrationOf(node), "none") << c.name << ": nothing is left after the exit";
        calls.clear();
        tapWhenReady(0);
        EXPECT_TRUE(calls.empty()) << c.name;

        // A second round trip leaves nothing either.
        scene()->addChild(node);
        node->release();
        // The place after the second entry depends on what the row did last, so only a double
        // registration is ruled out here.
        EXPECT_NE(registrationOf(node), "twice") << c.name;
        scene()->removeChild(node, true);
        EXPECT_EQ(registrationOf(node), "none") << c.name << ": second exit";
    }
    // With their last reference gone, none of the nodes may be reached by a touch.
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    tapWhenReady(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NodeTouchPriorityTest, ARunningNodeKeepsItsRegistrationUntilItEntersAgain) {
    RecordingTouchNode* node = RecordingTouchNode::create("node", calls, true);
    node->resetRegisterWithTouchDispatcher(-130, true);
    scene()->addChild(node);
    // The new values are stored but the live handler stays at -130. Leaving and entering again
    // below is what brings -5 into force.
    node->resetRegisterWithTouchDispatcher(-5, false);
    EXPECT_EQ(registrationOf(node), "targeted:-130:swallows");
    node->retain();
    scene()->removeChild(node, false);
    scene()->addChild(node);
    node->release();
    EXPECT_EQ(registrationOf(node), "targeted:-5:passes");
}

// A modal mask re-dispatches the began it gets so that the nodes below see the touch: that inner
// dispatch comes right after the outer began restarted the count, and must not be debounced.
TEST_F(NodeTouchPriorityTest, ABeganRedispatchedFromInsideAHandlerReachesTheHandlersBelow) {
    RecordingTouchNode* below = RecordingTouchNode::create("below", calls, true);
    scene()->addChild(below);
    // Sits between mask and below, since the lower priority number is asked first: -129, then
    // -128, then the scene's nodes. It refuses the touch, so its swallow flag does not stop the
    // touch from going on.
    RecordingTouchNode* list = RecordingTouchNode::create("list", calls, false);
    list->resetRegisterWithTouchDispatcher(-128, true);
    scene()->addChild(list);
    RecordingTouchNode* mask = RecordingTouchNode::create("mask", calls, true);
    mask->resetRegisterWithTouchDispatcher(-129, true);
    scene()->addChild(mask);
    bool redispatching = false;
    mask->onBegan = [&](cocos2d::CCTouch* touch) {
        // The mask declines its own re-dispatch.
        if (redispatching) {
            return false;
        }
        // Set before the inner dispatch, because that dispatch asks the mask again before anyone
        // else. Without the flag the handler would re-dispatch without end.
        redispatching = true;
        cocos2d::CCSet single;
        single.addObject(touch);
        dispatcher()->touches(&single, nullptr, cocos2d::CCTOUCHBEGAN);
        redispatching = false;
        return true;
    };
    drawFramesForTheNextTouch();
    began({0});
    // The first line is the outer began, the second the mask declining its own re-dispatch, and
    // the last two come from the inner dispatch going on. The mask then claims and swallows the
    // outer began, so list and below are not asked a second time.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"mask.began:0", "mask.began:0", "list.began:0", "below.began:0"}));
    EXPECT_EQ(scene()->getTouchBeganTime(), 0);

    // The mask swallows the rest; its cancel, sent directly, reaches every handler holding the touch.
    calls.clear();
    moved({0});
    cocos2d::CCSet single;
    single.addObject(touchOf(0));
    // The mask entered with a priority other than 0, so its handler is a targeted one and the
    // static_cast holds.
    auto* maskHandler = static_cast<CCTargetedTouchHandler*>(dispatcher()->findHandler(mask));
    // With swallowing off the cancel passes the mask and reaches below, which claimed the touch in
    // the inner dispatch; list refused it and hears nothing. Nobody holds the touch after that, so
    // the ended adds no line.
    maskHandler->setSwallowsTouches(false);
    dispatcher()->touches(&single, nullptr, cocos2d::CCTOUCHCANCELLED);
    ended({0});
    EXPECT_EQ(calls, (std::vector<std::string>{"mask.moved:0", "mask.cancelled:0", "below.cancelled:0"}));
}

}  // namespace

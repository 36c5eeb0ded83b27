/*
 * Checks how the dispatcher orders, claims, swallows and defers. Delegates write each call they
 * get into one shared list, so comparing that list checks both who was called and in which order.
 * Targeted handlers come before standard ones, and a targeted delegate gets moves and ends only
 * for touches it claimed at began. Several tests use a hook inside began to change the dispatcher,
 * or to dispatch again, while a dispatch is running. The last test checks how layers choose their
 * kind of registration when they enter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "CCSet.h"
#include "CCTargetedTouchHandler.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/runtime/engine/core/RecordingScriptEngine.h"

namespace {

using cocos2d::CCSet;
using cocos2d::CCTouch;
using cocos2d::CCTouchDispatcher;

// A delegate that writes "<name>.<call>" for every call and claims began touches when told to.
class Delegate : public cocos2d::CCNode {
public:
    Delegate(std::string name, std::vector<std::string>& calls, bool claims = false)
        : m_name(std::move(name)), m_calls(calls), m_claims(claims) {}

    // Records first, then runs the hook, then answers with the claim. Records made by a dispatch
    // inside the hook therefore come after this one, and the dispatcher learns of the claim only
    // when the hook is done.
    bool ccTouchBegan(CCTouch* touch, cocos2d::CCEvent*) override {
        record("began", touch);
        if (onBegan) {
            onBegan();
        }
        return m_claims;
    }
    void ccTouchMoved(CCTouch* touch, cocos2d::CCEvent*) override { record("moved", touch); }
    void ccTouchEnded(CCTouch* touch, cocos2d::CCEvent*) override { record("ended", touch); }
    void ccTouchCancelled(CCTouch* touch, cocos2d::CCEvent*) override { record("cancelled", touch); }
    void ccTouchesBegan(CCSet* touches, cocos2d::CCEvent*) override { recordSet("began", touches); }
    void ccTouchesMoved(CCSet* touches, cocos2d::CCEvent*) override { recordSet("moved", touches); }
    void ccTouchesEnded(CCSet* touches, cocos2d::CCEvent*) override { recordSet("ended", touches); }

    std::function<void()> onBegan;

private:
    void record(const char* call, CCTouch* touch) {
        m_calls.push_back(m_name + "." + call + ":" + std::to_string(touch->getID()));
    }
    // The added s marks a call for a whole set, and the number is the size of the set, not an id:
    // std.begans:1 means one touch.
    void recordSet(const char* call, CCSet* touches) {
        m_calls.push_back(m_name + "." + call + "s:" + std::to_string(touches->count()));
    }
    std::string m_name;
    // All delegates of a test write to the same list, which is what makes the order between them
    // visible.
    std::vector<std::string>& m_calls;
    bool m_claims;
};

class TouchDispatcherTest : public EngineFixture {
protected:
    CCTouchDispatcher* dispatcher() { return cocos2d::CCDirector::sharedDirector()->getTouchDispatcher(); }
    // The delegate is autoreleased, so a test never deletes it, even one that was not registered.
    Delegate* make(const char* name, bool claims = false) {
        auto* delegate = new Delegate(name, calls, claims);
        delegate->autorelease();
        return delegate;
    }
    // One touch through began, moved and ended.
    void tap(int id) {
        CCTouch* touch = new CCTouch();
        touch->setTouchInfo(id, 10, 10);
        CCSet touches;
        touches.addObject(touch);
        // The set retained the touch, so after this release the set alone keeps it, until the
        // function returns.
        touch->release();
        // The same touch object goes through all three phases, so moves and ends can be matched to
        // the claim made at began. Calling touches directly needs neither dispatching switched on
        // nor any drawn frames.
        for (unsigned int phase : {cocos2d::CCTOUCHBEGAN, cocos2d::CCTOUCHMOVED, cocos2d::CCTOUCHENDED}) {
            dispatcher()->touches(&touches, nullptr, phase);
        }
    }
    std::vector<std::string> calls;
};

TEST_F(TouchDispatcherTest, TargetedHandlersByPriorityClaimAndSwallowBeforeStandardOnes) {
    struct Registration {
        const char* name;
        int priority;
        bool claims;
        bool swallows;
    };
    struct Case {
        const char* name;
        std::vector<Registration> targeted;
        std::vector<std::string> expected;
    };
    // The lower number is called first: in the first case b is registered before a, yet a with -10
    // comes ahead of b with 0. Registration order only settles ties, as the last case shows.
    const std::vector<Case> cases = {
        {"nobody claims: everybody sees the began, the standard delegate all phases",
         {{"b", 0, false, true}, {"a", -10, false, true}},
         {"a.began:0", "b.began:0", "std.begans:1", "std.moveds:1", "std.endeds:1"}},
        {"a claim without swallowing lets the touch go on",
         {{"a", -10, true, false}, {"b", 0, true, false}},
         {"a.began:0", "b.began:0", "std.begans:1", "a.moved:0", "b.moved:0", "std.moveds:1", "a.ended:0",
          "b.ended:0", "std.endeds:1"}},
        {"a swallowed claim stops at the claimer",
         {{"a", -10, true, true}, {"b", 0, true, true}},
         {"a.began:0", "a.moved:0", "a.ended:0"}},
        {"a refused touch is not swallowed",
         {{"a", -10, false, true}, {"b", 0, true, true}},
         {"a.began:0", "b.began:0", "b.moved:0", "b.ended:0"}},
        {"equal priorities in registration order",
         {{"first", 5, false, true}, {"second", 5, true, true}, {"third", 5, true, true}},
         {"first.began:0", "second.began:0", "second.moved:0", "second.ended:0"}},
    };
    for (const Case& c : cases) {
        // Handlers of the previous case would otherwise still take part in this one.
        dispatcher()->resetForTesting();
        calls.clear();
        for (const Registration& r : c.targeted) {
            dispatcher()->addTargetedDelegate(make(r.name, r.claims), r.priority, r.swallows);
        }
        dispatcher()->addStandardDelegate(make("std"), 0);
        tap(0);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(TouchDispatcherTest, RegistrationIsOnceAndRemovalOfAStrangerIsHarmless) {
    Delegate* a = make("a", true);
    dispatcher()->addTargetedDelegate(a, 0, true);
    // The first registration holds. This priority and swallow flag are ignored, and so is the
    // attempt below to add the same delegate as a standard one.
    dispatcher()->addTargetedDelegate(a, -50, false);
    dispatcher()->addStandardDelegate(a, 0);
    EXPECT_EQ(dispatcher()->targetedHandlers().size(), 1u);
    EXPECT_TRUE(dispatcher()->standardHandlers().empty());
    EXPECT_EQ(dispatcher()->findHandler(a)->getPriority(), 0);

    // Removing a delegate that was never added, a null one, or one already removed leaves the
    // handlers as they are.
    dispatcher()->removeDelegate(make("stranger"));
    dispatcher()->removeDelegate(nullptr);
    dispatcher()->removeDelegate(a);
    dispatcher()->removeDelegate(a);
    EXPECT_TRUE(dispatcher()->targetedHandlers().empty());
    tap(0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TouchDispatcherTest, ChangesMadeDuringADispatchWaitForItsEnd) {
    Delegate* remover = make("remover");
    Delegate* removed = make("removed");
    Delegate* added = make("added");
    // Runs while the dispatcher is walking its handlers, so the list itself changes only after the
    // walk. A delegate marked for removal is skipped at once all the same.
    remover->onBegan = [&] {
        dispatcher()->removeDelegate(removed);
        dispatcher()->addTargetedDelegate(added, -100, true);
        dispatcher()->removeDelegate(remover);
        dispatcher()->addTargetedDelegate(remover, 99, true);  // removed and added again: stays
    };
    dispatcher()->addTargetedDelegate(remover, 0, false);
    dispatcher()->addTargetedDelegate(removed, 1, false);
    tap(0);
    EXPECT_EQ(calls, std::vector<std::string>{"remover.began:0"}) << "the removed delegate is not called, "
                                                                     "the added one waits";
    // The added delegate comes first because its -100 sorts ahead of the remover's 0.
    ASSERT_EQ(dispatcher()->targetedHandlers().size(), 2u);
    EXPECT_EQ(dispatcher()->targetedHandlers()[0]->getDelegate(), added);
    EXPECT_EQ(dispatcher()->targetedHandlers()[1]->getDelegate(), remover);
    // A removal carried out and followed by a new registration would show 99. The 0 shows that the
    // second add only cancelled the removal and the old registration stayed.
    EXPECT_EQ(dispatcher()->targetedHandlers()[1]->getPriority(), 0);
}

TEST_F(TouchDispatcherTest, AHandlerMayRedispatchAndChangeItsSwallowingWhileItHandlesTheTouch) {
    // A scrolling list: on began it lets everything behind it see the touch first, then claims it
    // without swallowing, as lists re-dispatch to the buttons in their cells.
    Delegate* list = make("list", true);
    Delegate* button = make("button", true);
    dispatcher()->addTargetedDelegate(list, -128, true);
    dispatcher()->addTargetedDelegate(button, -127, true);
    bool inside = false;
    list->onBegan = [&] {
        // The list also receives the touch it dispatches itself, so without this guard the hook
        // would call itself without end.
        if (inside) {
            return;
        }
        inside = true;
        // The cast holds because the list was added with addTargetedDelegate.
        auto* handler = static_cast<cocos2d::CCTargetedTouchHandler*>(dispatcher()->findHandler(list));
        // This counts for the touch being handled right now: the list was registered as
        // swallowing, yet button.began:0 still follows in the expected calls.
        handler->setSwallowsTouches(false);
        CCSet single;
        CCTouch* touch = static_cast<CCTouch*>(handler->getClaimedTouches()->anyObject());
        // A touch is claimed only after began has returned true. During the list's first began its
        // claimed set is therefore empty, and a new touch with id 7 is sent instead.
        if (touch == nullptr) {
            touch = new CCTouch();
            touch->setTouchInfo(7, 0, 0);
            single.addObject(touch);
            touch->release();
        } else {
            single.addObject(touch);
        }
        dispatcher()->touches(&single, nullptr, cocos2d::CCTOUCHBEGAN);
        dispatcher()->addStandardDelegate(make("late"), 0);
        inside = false;
    };
    tap(0);
    // Touch 7 reaches list and button inside the hook, then the outer dispatch goes on to the
    // button with touch 0. Touch 7 has no moved or ended because tap sends those for touch 0 only.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"list.began:0", "list.began:7", "button.began:7", "button.began:0",
                                        "list.moved:0", "button.moved:0", "list.ended:0", "button.ended:0"}));
    EXPECT_EQ(dispatcher()->standardHandlers().size(), 1u) << "the addition waited for the outer dispatch";
}

TEST_F(TouchDispatcherTest, DispatchingSwitchedOffDeliversNothingButDirectCallsStillDispatch) {
    dispatcher()->addStandardDelegate(make("std"), 0);
    dispatcher()->setDispatchEvents(false);
    CCSet touches;
    // The touch gets no id because a standard delegate records only the size of the set.
    CCTouch* touch = new CCTouch();
    touches.addObject(touch);
    touch->release();
    // This entry heeds the dispatch switch, while touches, called below, does not.
    dispatcher()->touchesBegan(&touches, nullptr);
    EXPECT_TRUE(calls.empty());
    dispatcher()->touches(&touches, nullptr, cocos2d::CCTOUCHBEGAN);
    EXPECT_EQ(calls, std::vector<std::string>{"std.begans:1"});
}

TEST_F(TouchDispatcherTest, LayersRegisterByTheirScriptHandlerOrTheirTouchMode) {
    RecordingScriptEngine::install(calls);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    struct Case {
        const char* name;
        bool scriptHandler;
        bool multiTouches;
        cocos2d::ccTouchesMode mode;
        bool targeted;
        int priority;
        bool swallows;
    };
    // In the script cases the layer's own mode is the opposite of the script's choice, so the
    // result shows that the script wins: all at once is set, yet the layer registers one by one
    // with -5. Both all-at-once registrations get priority 0, although the layer's priority is 3.
    const std::vector<Case> cases = {
        {"script, one by one", true, false, cocos2d::kCCTouchesAllAtOnce, true, -5, true},
        {"script, multi-touch", true, true, cocos2d::kCCTouchesOneByOne, false, 0, false},
        {"no script, all at once", false, false, cocos2d::kCCTouchesAllAtOnce, false, 0, false},
        {"no script, one by one", false, false, cocos2d::kCCTouchesOneByOne, true, 3, true},
    };
    int tag = 0;
    for (const Case& c : cases) {
        cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
        layer->setTag(++tag);
        if (c.scriptHandler) {
            layer->registerScriptTouchHandler(cocos2d::ScriptHandler(tag), c.multiTouches, -5, true);
        }
        layer->setTouchMode(c.mode);
        layer->setTouchPriority(3);
        // Enabling touches on a layer outside a running scene only notes the wish. The
        // registration is made when the layer enters.
        layer->setTouchEnabled(true);
        EXPECT_EQ(dispatcher()->findHandler(layer), nullptr) << c.name << ": not running yet";
        scene->addChild(layer);
        // Called by hand, since the director is not running this scene. It enters the layer as a
        // child.
        scene->onEnter();
        cocos2d::CCTouchHandler* handler = dispatcher()->findHandler(layer);
        ASSERT_NE(handler, nullptr) << c.name;
        // The handler's type tells how the layer registered. A standard handler gives null here,
        // and then there is no swallowing to check.
        auto* targeted = dynamic_cast<cocos2d::CCTargetedTouchHandler*>(handler);
        EXPECT_EQ(targeted != nullptr, c.targeted) << c.name;
        EXPECT_EQ(handler->getPriority(), c.priority) << c.name;
        if (targeted != nullptr) {
            EXPECT_EQ(targeted->isSwallowsTouches(), c.swallows) << c.name;
        }
        scene->onExit();
        EXPECT_EQ(dispatcher()->findHandler(layer), nullptr) << c.name << ": exit unregisters";
        // The scene is entered again for the next case, so this layer must not be left in it to
        // register a second time.
        scene->removeChild(layer, true);
    }

    // The script engine records into the same list as the delegates, so earlier entries must go
    // before the comparison.
    calls.clear();
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    layer->setTag(9);
    layer->registerScriptTouchHandler(cocos2d::ScriptHandler(9));
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    scene->onEnter();
    tap(0);
    // The last number is the phase: 0 for began, 1 for moved and 2 for ended, in the order tap
    // sends them.
    EXPECT_EQ(calls, (std::vector<std::string>{"layerTouch:9:0", "layerTouch:9:1", "layerTouch:9:2"}));
    scene->onExit();
}

}  // namespace

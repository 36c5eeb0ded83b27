/*
 * Checks that native events reach the Lua functions registered for them, with the right arguments
 * and results. A test usually pushes a native object into a Lua global, registers a handler on it
 * from script, fires the event from C++, and reads back what the handler wrote to globals. Covered
 * are node events, scheduled functions, notifications, touches, menu taps and call actions.
 * Several tests end by checking that the stack is empty, since a value left behind by each event
 * would pile up.
 */
#include <string>

#include "CCCallFunc.h"
#include "CCLabelTTF.h"
#include "CCLuaEngine.h"
#include "CCMenuItemLabel.h"
#include "LuaHostFixture.h"
#include "cocos2d.h"
#include "toluafix.h"

using namespace cocos2d;

namespace {

using LuaEngineEvents = LuaHostFixture;

TEST_F(LuaEngineEvents, NodeEventsReachTheNodesHandlerByName) {
    CCNode* node = CCNode::create();
    // Sharing the node through a global lets the script register its handler on the same object
    // that the test fires events at.
    stack()->pushCCObject(node, "CCNode");
    lua_setglobal(L(), "node");
    ASSERT_TRUE(
        run("events = {}; node:registerScriptHandler(function(event) events[#events + 1] = event end)"));

    struct Case {
        int action;
        const char* name;
    };
    const Case cases[] = {
        {kNodeOnEnter, "enter"},
        {kNodeOnExit, "exit"},
        {kNodeOnEnterTransitionDidFinish, "enterTransitionFinish"},
        {kNodeOnExitTransitionDidStart, "exitTransitionStart"},
        {kNodeOnCleanup, "cleanup"},
    };
    int count = 0;
    for (const Case& c : cases) {
        engine()->executeNodeEvent(node, c.action);
        // The running count shows that each event calls the handler exactly once, which the last
        // name alone would not reveal.
        ++count;
        ASSERT_TRUE(run("last = events[#events]; count = #events")) << c.name;
        EXPECT_EQ(globalString("last"), c.name);
        EXPECT_EQ(globalNumber("count"), count) << c.name;
    }
    // A node without a handler is no error: the result is 0 and the stack stays empty.
    EXPECT_EQ(engine()->executeNodeEvent(CCNode::create(), kNodeOnEnter), 0);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaEngineEvents, ScheduledScriptFunctionsGetTheFrameTime) {
    // An interval of 0 asks for a call on each update, and false means that it doesn't start
    // paused. The entry id is kept in a global because a later chunk needs it to unschedule.
    ASSERT_TRUE(run(R"(
        ticks = {}
        local scheduler = CCDirector:sharedDirector():getScheduler()
        entry = scheduler:scheduleScriptFunc(function(dt) ticks[#ticks + 1] = dt end, 0, false)
    )"));
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->update(0.25f);  // starts the count
    scheduler->update(0.25f);
    scheduler->update(0.5f);
    ASSERT_TRUE(run("count = #ticks; last = ticks[#ticks]"));
    // Three updates give two calls, with 0.25 and 0.5, because the first one only starts the
    // timing.
    EXPECT_EQ(globalNumber("count"), 2);
    EXPECT_EQ(globalNumber("last"), 0.5);

    ASSERT_TRUE(run("CCDirector:sharedDirector():getScheduler():unscheduleScriptEntry(entry)"));
    scheduler->update(0.5f);
    ASSERT_TRUE(run("count = #ticks"));
    EXPECT_EQ(globalNumber("count"), 2);
    // The scheduler must also forget the entry, not merely stop calling it.
    EXPECT_TRUE(scheduler->scriptEntryIdsForTesting().empty());
}

TEST_F(LuaEngineEvents, EveryScriptObserverOfANameGetsIt) {
    // The nodes are retained because they are used again in a later chunk, which releases them.
    // The third observer listens to another name and must stay silent.
    ASSERT_TRUE(run(R"(
        heard = {}
        local center = CCNotificationCenter:sharedNotificationCenter()
        first, second = CCNode:create(), CCNode:create()
        first:retain(); second:retain()
        center:registerScriptObserver(first, function(name) heard[#heard + 1] = 'first:' .. name end, 'APP_ENTER_BACKGROUND')
        center:registerScriptObserver(second, function(name) heard[#heard + 1] = 'second:' .. name end, 'APP_ENTER_BACKGROUND')
        center:registerScriptObserver(second, function(name) heard[#heard + 1] = 'other:' .. name end, 'APP_ENTER_FOREGROUND')
    )"));
    CCNotificationCenter::sharedNotificationCenter()->postNotification("APP_ENTER_BACKGROUND");
    ASSERT_TRUE(run("all = table.concat(heard, ',')"));
    EXPECT_EQ(globalString("all"), "first:APP_ENTER_BACKGROUND,second:APP_ENTER_BACKGROUND");

    // Removing an observer takes both the target and the name, so the second node still hears the
    // next post and the list grows by one entry.
    ASSERT_TRUE(run(R"(
        CCNotificationCenter:sharedNotificationCenter():unregisterScriptObserver(first, 'APP_ENTER_BACKGROUND')
        CCNotificationCenter:sharedNotificationCenter():postNotification('APP_ENTER_BACKGROUND')
        all = table.concat(heard, ',')
        first:release(); second:release()
    )"));
    EXPECT_EQ(globalString("all"),
              "first:APP_ENTER_BACKGROUND,second:APP_ENTER_BACKGROUND,second:APP_ENTER_BACKGROUND");
}

// Gives touch tests a layer known to Lua as a global and one touch with id 3 at (100, 40). The
// base set-up has to run first because it provides the Lua state; the touch is made with new, so
// it is released here, before the base is torn down.
class LayerTouches : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        layer = CCLayer::create();
        stack()->pushCCObject(layer, "CCLayer");
        lua_setglobal(L(), "layer");
        touch = new CCTouch();
        touch->setTouchInfo(3, 100, 40);
    }
    void TearDown() override {
        touch->release();
        LuaHostFixture::TearDown();
    }

    CCLayer* layer = nullptr;
    CCTouch* touch = nullptr;
};

TEST_F(LayerTouches, OneByOneTouchesGiveEventNameAndGLPoint) {
    // The handler answers true for began alone, and the table below expects that boolean as 1 and
    // false as 0.
    ASSERT_TRUE(run(R"(
        seen = {}
        layer:registerScriptTouchHandler(function(event, x, y)
            seen[#seen + 1] = string.format('%s %g %g', event, x, y)
            return event == 'began'
        end)
    )"));
    // The handler gets GL coordinates, with y growing upwards, so the expected text uses the
    // converted location and not the raw 100 and 40.
    const CCPoint location = touch->getLocation();
    char expected[64];
    struct Case {
        int event;
        const char* name;
        int result;
    };
    const Case cases[] = {
        {CCTOUCHBEGAN, "began", 1},
        {CCTOUCHMOVED, "moved", 0},
        {CCTOUCHENDED, "ended", 0},
        {CCTOUCHCANCELLED, "cancelled", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine()->executeLayerTouchEvent(layer, c.event, touch), c.result) << c.name;
        ASSERT_TRUE(run("last = seen[#seen]")) << c.name;
        // Both sides format with %s %g %g, so the numbers are written alike and the strings can be
        // compared.
        std::snprintf(expected, sizeof expected, "%s %g %g", c.name, location.x, location.y);
        EXPECT_EQ(globalString("last"), expected) << c.name;
    }
}

TEST_F(LayerTouches, AllAtOnceTouchesComeAsAFlatList) {
    // The true asks for touches in one call. Each touch fills three slots, x, y and id, so two
    // touches make 6 entries, with the ids at 3 and 6.
    ASSERT_TRUE(run(R"(
        layer:registerScriptTouchHandler(function(event, points)
            got = event .. ':' .. #points .. ':' .. points[3] .. ',' .. points[6]
        end, true)
    )"));
    CCTouch* second = new CCTouch();
    second->setTouchInfo(5, 10, 20);
    CCSet* touches = CCSet::create();
    touches->addObject(touch);
    touches->addObject(second);
    // The set holds its own reference by now, so the one from new can go.
    second->release();

    engine()->executeLayerTouchesEvent(layer, CCTOUCHMOVED, touches);
    EXPECT_EQ(globalString("got"), "moved:6:3,5");
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaEngineEvents, ATappedMenuItemGivesItsTapFunctionTheTagAndTheItem) {
    CCMenuItemLabel* item = CCMenuItemLabel::create(CCLabelTTF::create("Play", "Arial", 20));
    item->setTag(7);
    stack()->pushCCObject(item, "CCMenuItemLabel");
    lua_setglobal(L(), "item");
    // The handler compares the sender with the global item, which holds only if the same native
    // object arrives as the same Lua value.
    ASSERT_TRUE(run(R"(
        taps = {}
        item:registerScriptTapHandler(function(tag, sender) taps[#taps + 1] = tag; tappedSame = sender == item end)
    )"));

    item->activate();
    ASSERT_TRUE(run("count = #taps; lastTag = taps[#taps]"));
    EXPECT_EQ(globalNumber("count"), 1);
    EXPECT_EQ(globalNumber("lastTag"), 7);
    // Turning the value into text tells a false comparison from a handler that never set it, which
    // would read as nil.
    ASSERT_TRUE(run("same = tostring(tappedSame)"));
    EXPECT_EQ(globalString("same"), "true");
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaEngineEvents, AScriptCallFunctionActionGetsItsTargetWhenItHasOne) {
    ASSERT_TRUE(
        run("calls = {}; function record(node) calls[#calls + 1] = node == nil and 'none' or 'node' end"));
    lua_getglobal(L(), "record");
    // The reference keeps the function reachable under an id, so the stack can be cleared straight
    // after.
    const ScriptHandler handler(toluafix_ref_function(L(), lua_gettop(L()), 0));
    lua_settop(L(), 0);
    ASSERT_TRUE(handler);

    CCCallFunc* action = CCCallFunc::create(handler);
    engine()->executeCallFuncActionEvent(action, CCNode::create());
    // Without a target the function receives nil, which it records as none.
    engine()->executeCallFuncActionEvent(action);
    ASSERT_TRUE(run("got = table.concat(calls, ',')"));
    EXPECT_EQ(globalString("got"), "node,none");
    EXPECT_EQ(lua_gettop(L()), 0);
}

}  // namespace

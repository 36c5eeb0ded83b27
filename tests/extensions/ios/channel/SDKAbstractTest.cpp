/*
 * Follows a Lua callback from the script through SDKGameManager to the current adapter and back
 * into Lua. The bridge turns the function into a counted id, the adapter answers through that id,
 * and a delivery may release it. The tests watch three things: how often the Lua function probe
 * ran and with what, the retain count of the id, and the height of the Lua stack. An adapter must
 * be set on the shared manager before a script asks for the login.
 */
#include <memory>

#include "CCLuaBridge.h"
#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "extensions/ios/channel/SDKAbstract.h"
#include "extensions/ios/channel/SDKGameManager.h"
#include "runtime/foundation/Trace.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/RecordingAdapter.h"
#include "tests/support/ScriptGlobals.h"

extern "C" {
#include "lua.h"
}

namespace {

using cocos2d::CCLuaBridge;
using cocos2d::CCLuaValue;
using cocos2d::CCLuaValueDict;
using cocos2d::LuaBridgeFunctionId;
using foundation::Dictionary;
using foundation::Value;

// The base adapter's own login, remembering the id it was asked to answer.
class BaseLoginAdapter : public SDKAbstract {
public:
    void showLoginScene(LuaBridgeFunctionId callback) override {
        answeredCallback = callback;
        SDKAbstract::showLoginScene(callback);
    }
    LuaBridgeFunctionId answeredCallback;
};

// Each test starts with a probe whose call count is zero and which keeps only the latest result,
// so "received" tells about the last delivery and "calls" about all of them.
class ChannelCallbackTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        SDKGameManager::registerBridgeMethods();
        state = cocos2d::CCLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
        ASSERT_TRUE(script_globals::run(
            "calls = 0; function probe(result) calls = calls + 1; received = result end"));
    }

    // Gives the global function probe a bridge id, as a table passed through the bridge would.
    LuaBridgeFunctionId retainProbe() {
        // The function is pushed, retained from the top of the stack at index -1, and popped
        // again, so the stack height is unchanged for tests that compare it. The id comes back
        // with a retain count of 1.
        lua_getglobal(state, "probe");
        const int id = CCLuaBridge::retainLuaFunction(state, -1, nullptr);
        lua_pop(state, 1);
        return LuaBridgeFunctionId(id);
    }

    lua_State* state = nullptr;
};

TEST_F(ChannelCallbackTest, DefaultLoginAnswersOnceWithTheSDKTypeAndReleasesTheFunction) {
    auto adapter = std::make_shared<BaseLoginAdapter>();
    // The script names no adapter, so the manager passes the login to whichever object was set
    // here.
    SDKGameManager::sharedManager()->setCrtSDKObject(adapter);

    ASSERT_TRUE(script_globals::run(
        R"(ok = CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = probe}))"));

    EXPECT_EQ(script_globals::read("ok"), Value(true));
    EXPECT_EQ(script_globals::read("calls"), Value(1));
    EXPECT_EQ(script_globals::read("received"), Value(Dictionary{{"sdktype", 0}}));
    ASSERT_TRUE(adapter->answeredCallback);
    // The base login has already answered by the time the script call returns, and its delivery
    // gave back the one reference the bridge took. The id kept by the adapter is now just a number
    // with no function behind it.
    EXPECT_EQ(CCLuaBridge::retainCount(adapter->answeredCallback), 0);

    // The first delivery released the id: a second finds no function and leaves the stack as it was.
    const int top = lua_gettop(state);
    adapter->ocCallLuaCallback({{"sdktype", CCLuaValue::intValue(0)}}, adapter->answeredCallback);
    EXPECT_EQ(script_globals::read("calls"), Value(1));
    EXPECT_EQ(lua_gettop(state), top);
}

TEST_F(ChannelCallbackTest, TheSameFunctionPassedTwiceKeepsOneIdRetainedTwice) {
    auto adapter = std::make_shared<RecordingAdapter>();
    SDKGameManager::sharedManager()->setCrtSDKObject(adapter);

    ASSERT_TRUE(script_globals::run(R"(
        CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = probe})
        CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {luaCallbackFunction = probe})
    )"));

    // The recording adapter notes the id without answering, so nothing is released and both
    // references can still be counted.
    const LuaBridgeFunctionId id(adapter->lastArgument.intValue());
    ASSERT_TRUE(id);
    // Both trace lines carry the same id: passing the same function again adds a reference to the
    // existing id instead of making a new one.
    EXPECT_EQ(foundation::Trace::entriesWithPrefix("Adapter."),
              (std::vector<std::string>(2, "Adapter.showLoginScene:" + std::to_string(id.id))));
    EXPECT_EQ(CCLuaBridge::retainCount(id), 2);
}

TEST_F(ChannelCallbackTest, AnIdThatNamesNoFunctionPushesNothingAndCallsNothing) {
    SDKAbstract adapter;
    const int top = lua_gettop(state);

    // Zero is the id that stands for no function, and 987654 is one that was not handed out in
    // this test; both must end without a call and with a balanced stack.
    for (const int id : {0, 987654}) {
        adapter.ocCallLuaCallback({{"sdktype", CCLuaValue::intValue(0)}}, LuaBridgeFunctionId(id));
        EXPECT_EQ(lua_gettop(state), top) << "id " << id;
    }
    EXPECT_EQ(script_globals::read("calls"), Value(0));

    // An empty table arrives as an array without "luaCallbackFunction": the login gets id 0.
    SDKGameManager::sharedManager()->setCrtSDKObject(std::make_shared<SDKAbstract>());
    ASSERT_TRUE(script_globals::run(
        R"(ok = CCLuaObjcBridge.callStaticMethod("SDKGameManager", "showLoginSDK", {}))"));
    // The login call itself still succeeds; a missing callback only means that nobody hears the
    // answer.
    EXPECT_EQ(script_globals::read("ok"), Value(true));
    EXPECT_EQ(script_globals::read("calls"), Value(0));
}

TEST_F(ChannelCallbackTest, DeliveryWithoutReleaseKeepsTheFunctionForTheNextCall) {
    SDKAbstract adapter;
    // The count starts at 1. Two deliveries with false leave it there while probe runs twice; the
    // third, with true, runs probe once more and brings the count to 0.
    const LuaBridgeFunctionId id = retainProbe();
    const CCLuaValueDict result = {{"openid", CCLuaValue::stringValue("10001")},
                                   {"sdktype", CCLuaValue::intValue(28)}};

    adapter.ocCallLuaCallbackIsReleaseLuaCallBack(result, id, false);
    adapter.ocCallLuaCallbackIsReleaseLuaCallBack(result, id, false);
    EXPECT_EQ(script_globals::read("calls"), Value(2));
    EXPECT_EQ(CCLuaBridge::retainCount(id), 1);

    adapter.ocCallLuaCallbackIsReleaseLuaCallBack(result, id, true);
    EXPECT_EQ(script_globals::read("calls"), Value(3));
    // Both entries arrive in one table with their types kept: the openid stays the text "10001"
    // and the sdktype the number 28.
    EXPECT_EQ(script_globals::read("received"), Value(Dictionary{{"openid", "10001"}, {"sdktype", 28}}));
    EXPECT_EQ(CCLuaBridge::retainCount(id), 0);
}

}  // namespace

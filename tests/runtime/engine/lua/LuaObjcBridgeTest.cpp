/*
 * Checks how Lua calls reach native methods and how values cross in both directions. The fixture
 * registers hooks on a class called Probe, and scripts call them through
 * CCLuaObjcBridge.callStaticMethod. Some hooks store the converted argument in the fixture, where
 * the tests inspect it; the call itself returns a success flag and then a value or an error code.
 * A table argument selects the method name with a colon added, while nil or a string selects the
 * bare name.
 */
#include <stdexcept>
#include <string>

#include "CCLuaBridge.h"
#include "CCLuaEngine.h"
#include "CCLuaObjcBridge.h"
#include "LuaHostFixture.h"

using namespace cocos2d;
using foundation::Value;

namespace {

class LuaObjcBridge : public LuaHostFixture {
protected:
    void SetUp() override {
        LuaHostFixture::SetUp();
        LuaObjcBridgeRegistry& registry = LuaObjcBridgeRegistry::shared();
        // The lambda captures the fixture, so the registration must not outlive it; the base
        // TearDown clears the registry.
        registry.addClassMethod("Probe", "take:", [this](const Value& argument) {
            ++calls;
            received = argument;
            return Value();
        });
        registry.addClassMethod("Probe", "ping", [this](const Value& argument) {
            ++calls;
            received = argument;
            return Value("pong");
        });
        // Reads the member when called, so a test sets answer before running its script.
        registry.addClassMethod("Probe", "answer:", [this](const Value&) { return answer; });
        registry.addClassMethod("Probe",
                                "fail:", [](const Value&) -> Value { throw std::runtime_error("native"); });
        // Known by name but without a signature, which yields -5 where an unknown name yields -3.
        registry.addMethodWithoutSignature("Probe", "opaque:");
    }

    int calls = 0;
    Value received;
    Value answer;
};

TEST_F(LuaObjcBridge, TablesBecomeOneValueByTheBridgeRules) {
    ASSERT_TRUE(run(R"(
        function onDone() end
        ok, result = CCLuaObjcBridge.callStaticMethod("Probe", "take", {
            name = "player", missing = "__nil__", level = 12, ratio = 0.5, big = 1700000000123,
            negative = -3, vip = true, banned = false, callback = onDone, again = onDone,
            [1] = "one", [2.5] = "fraction",
            list = { 10, "ten", { deep = { deeper = "yes" } } },
            empty = {},
        })
    )"));
    EXPECT_TRUE(globalBoolean("ok"));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(received.isDictionary());
    EXPECT_EQ(received["name"], Value("player"));
    // The text "__nil__" stands for null. Checking contains first proves that the key is stored,
    // which isNull alone would not show.
    EXPECT_TRUE(received.dictionary().contains("missing"));
    EXPECT_TRUE(received["missing"].isNull());
    EXPECT_TRUE(received["level"].isInteger());
    EXPECT_EQ(received["level"].int64Value(), 12);
    EXPECT_TRUE(received["ratio"].isDouble());
    EXPECT_EQ(received["ratio"].doubleValue(), 0.5);
    // Too large for 32 bits, so it shows that whole numbers keep their value as 64-bit integers.
    EXPECT_EQ(received["big"].int64Value(), 1700000000123);
    EXPECT_EQ(received["negative"].int64Value(), -3);
    EXPECT_EQ(received["vip"], Value(true));
    EXPECT_EQ(received["banned"], Value(false));
    // Text keys make the table a dictionary, so its numeric keys 1 and 2.5 are turned into the
    // text "1" and "2.5".
    EXPECT_EQ(received["1"], Value("one"));
    EXPECT_EQ(received["2.5"], Value("fraction"));

    // A function arrives as its bridge id, retained once for every place it was passed.
    ASSERT_TRUE(received["callback"].isInteger());
    const LuaBridgeFunctionId callbackId(received["callback"].intValue());
    EXPECT_EQ(received["again"], received["callback"]);
    // Both keys hold the same function, so they share one id and its count is 2.
    EXPECT_EQ(CCLuaBridge::retainCount(callbackId), 2);

    const Value& list = received["list"];
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], Value(10));
    EXPECT_EQ(list[1], Value("ten"));
    EXPECT_EQ(list[2]["deep"]["deeper"], Value("yes"));
    EXPECT_TRUE(received["empty"].isArray());
    EXPECT_EQ(received["empty"].size(), 0u);
}

TEST_F(LuaObjcBridge, ArraysKeepIndexOrderAndEmptyTablesAreEmptyArrays) {
    // The keys are written as 3, 1, 2, but together they run from 1 to 3 without a gap, so the
    // table becomes an array ordered by index: a, b, c.
    ASSERT_TRUE(
        run(R"(CCLuaObjcBridge.callStaticMethod("Probe", "take", { [3] = "c", [1] = "a", [2] = "b" }))"));
    EXPECT_EQ(received, Value(foundation::Array{Value("a"), Value("b"), Value("c")}));
    ASSERT_TRUE(run(R"(CCLuaObjcBridge.callStaticMethod("Probe", "take", {}))"));
    EXPECT_TRUE(received.isArray());
    // A hook that reads keys sees missing keys on an array.
    EXPECT_TRUE(received["luaCallbackFunction"].isNull());
}

TEST_F(LuaObjcBridge, WithoutATableTheMethodNameIsUsedAsItIs) {
    ASSERT_TRUE(run(R"(ok, result = CCLuaObjcBridge.callStaticMethod("Probe", "ping", nil))"));
    EXPECT_TRUE(globalBoolean("ok"));
    EXPECT_EQ(globalString("result"), "pong");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(received.isNull());
    // A string as third argument still selects "ping". Looking for "ping:" would give -3, since
    // that form is not registered.
    ASSERT_TRUE(run(R"(ok, result = CCLuaObjcBridge.callStaticMethod("Probe", "ping", "ignored text"))"));
    EXPECT_TRUE(globalBoolean("ok"));
}

TEST_F(LuaObjcBridge, FailuresComeBackAsErrorCodes) {
    struct Case {
        const char* name;
        const char* call;
        int code;
    };
    // The codes tell which stage failed: -1 for unusable arguments, -2 for the class, -3 for the
    // method, -4 for an exception thrown by the method and -5 for a missing signature. The "ping"
    // row gives -3 because a table argument looks for "ping:", and the registered name has no
    // colon.
    const Case cases[] = {
        {"class name not a string", R"(CCLuaObjcBridge.callStaticMethod(12, "take", {}))", -1},
        {"method name not a string", R"(CCLuaObjcBridge.callStaticMethod("Probe", {}, {}))", -1},
        {"two arguments", R"(CCLuaObjcBridge.callStaticMethod("Probe", "ping"))", -1},
        {"table with a table key", R"(CCLuaObjcBridge.callStaticMethod("Probe", "take", { [{}] = 1 }))", -1},
        {"table that contains itself", R"((function() local t = {} t.me = t
            return CCLuaObjcBridge.callStaticMethod("Probe", "take", t) end)())",
         -1},
        {"unknown class", R"(CCLuaObjcBridge.callStaticMethod("Nobody", "take", {}))", -2},
        {"unknown method", R"(CCLuaObjcBridge.callStaticMethod("Probe", "nothing", {}))", -3},
        {"one-argument form not registered", R"(CCLuaObjcBridge.callStaticMethod("Probe", "ping", {}))", -3},
        {"method threw", R"(CCLuaObjcBridge.callStaticMethod("Probe", "fail", {}))", -4},
        {"no method signature", R"(CCLuaObjcBridge.callStaticMethod("Probe", "opaque", {}))", -5},
    };
    for (const Case& c : cases) {
        // The script itself must succeed: a refused call returns false and a code rather than
        // raising a Lua error, and the assignment takes both results.
        ASSERT_TRUE(run(std::string("ok, code = ") + c.call)) << c.name;
        EXPECT_FALSE(globalBoolean("ok")) << c.name;
        EXPECT_EQ(globalNumber("code"), c.code) << c.name;
    }
    // Neither counting hook was reached. "fail" does run, but its lambda throws without touching
    // the counter.
    EXPECT_EQ(calls, 0);

    // A refused table retains none of its functions.
    ASSERT_TRUE(run(R"(function kept() end
        CCLuaObjcBridge.callStaticMethod("Nobody", "take", { f = kept })
        CCLuaObjcBridge.callStaticMethod("Probe", "take", { f = kept, [{}] = 1 }))"));
    // Passing the same function again reuses its id, so a reference left behind by either refused
    // call would push this count above 1.
    ASSERT_TRUE(run(R"(CCLuaObjcBridge.callStaticMethod("Probe", "take", { f = kept }))"));
    EXPECT_EQ(CCLuaBridge::retainCount(LuaBridgeFunctionId(received["f"].intValue())), 1);
}

TEST_F(LuaObjcBridge, ResultsBecomeScriptValues) {
    struct Case {
        const char* name;
        Value result;
        const char* check;
    };
    const Case cases[] = {
        {"nothing", Value(), "result == nil"},
        {"boolean", Value(true), "result == true"},
        {"integer", Value(28), "result == 28"},
        {"double", Value(2.25), "result == 2.25"},
        {"text", Value("idfa-text"), "result == 'idfa-text'"},
        {"array", Value(foundation::Array{Value(1), Value("two")}), "#result == 2 and result[2] == 'two'"},
        {"dictionary", Value(foundation::Dictionary{{"networkType", Value("WIFI")}, {"n", Value(3)}}),
         "result.networkType == 'WIFI' and result.n == 3"},
    };
    for (const Case& c : cases) {
        answer = c.result;
        // Compares inside Lua, so nil and table contents are judged as a script sees them.
        // Requiring ok to be true keeps an error code from passing as a result.
        ASSERT_TRUE(run(std::string("ok, result = CCLuaObjcBridge.callStaticMethod('Probe', 'answer', {}); "
                                    "checked = ok == true and (") +
                        c.check + ")"))
            << c.name;
        EXPECT_TRUE(globalBoolean("checked")) << c.name;
    }
}

}  // namespace

/*
 * Exercises the Lua stack wrapper through its ways of running code: strings, files, required
 * modules, functions on the stack and handlers. Script errors are expected to come back as return
 * codes, usually with a log entry, and not as exceptions. Many tests check that lua_gettop is 0
 * after a call, because a leftover value would shift the stack for later calls. Signed scripts are
 * built by a packing helper and need the matching key set on the stack before they are loaded.
 */
#include <string>
#include <vector>

extern "C" {
#include "lauxlib.h"
}

#include "CCLuaEngine.h"
#include "LuaHostFixture.h"
#include "ScriptPacker.h"
#include "cocos2d.h"
#include "runtime/foundation/Log.h"

using namespace cocos2d;

namespace {

// Packs script text with the given key and sign and returns the raw bytes as a string, so that
// writeFile can store them. Packed bytes may include zeros, hence the iterator pair instead of a C
// string.
std::string packed(const std::string& script, const std::string& key, const std::string& sign) {
    const packscripts::ScriptPacker packer(key, sign);
    const std::vector<unsigned char> bytes =
        packer.pack(std::vector<unsigned char>(script.begin(), script.end()));
    return std::string(bytes.begin(), bytes.end());
}

using LuaStack = LuaHostFixture;

TEST_F(LuaStack, ScriptFailuresAreLoggedAndReportedNotThrown) {
    struct Case {
        const char* name;
        const char* code;
        int expected;
        const char* logged;
    };
    const Case cases[] = {
        {"runs", "ranFine = true", 0, nullptr},
        {"syntax error", "x = = 1", 1, "[LUA ERROR]"},
        {"runtime error", "error('boom from script')", 1, "boom from script"},
        {"error with a table value", "error({})", 1, "error object is a table value"},
        {"calling nil", "local t = nil; t.field()", 1, "attempt to index"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that a message from an earlier row cannot satisfy this one.
        foundation::Log::clear();
        EXPECT_EQ(stack()->executeString(c.code), c.expected) << c.name;
        if (c.logged != nullptr) {
            EXPECT_TRUE(foundation::Log::contains(c.logged)) << c.name;
        }
        EXPECT_EQ(lua_gettop(L()), 0) << c.name;
    }
    EXPECT_TRUE(globalBoolean("ranFine"));
}

TEST_F(LuaStack, ErrorsCarryATracebackUnlessTheScriptReportsThemItself) {
    EXPECT_NE(stack()->executeString("local function inner() error('deep') end inner()"), 0);
    EXPECT_TRUE(foundation::Log::contains("stack traceback"));

    // Once a script defines this global, the error message goes to it and the host's own traceback
    // stays out of the log.
    ASSERT_TRUE(run("function __G__TRACKBACK__(message) reported = message end"));
    foundation::Log::clear();
    EXPECT_NE(stack()->executeString("error('handled by script')"), 0);
    // Searches within the message, since Lua's error function puts the chunk position in front of
    // the text.
    EXPECT_NE(globalString("reported").find("handled by script"), std::string::npos);
    EXPECT_FALSE(foundation::Log::contains("stack traceback"));
}

TEST_F(LuaStack, PrintWritesOneLogLine) {
    ASSERT_TRUE(run("print('score', 12, nil, true)"));
    EXPECT_TRUE(foundation::Log::contains("score\t12\tnil\ttrue"));
}

TEST_F(LuaStack, ScriptFilesRunByFullPathOrThroughTheSearchPaths) {
    // Counts its own runs, starting from 0 when the global is nil, so the final 2 proves that both
    // the absolute and the relative path ran it.
    const std::string path = writeFile("scripts/main.lua", "mainRan = (mainRan or 0) + 1");
    EXPECT_EQ(stack()->executeScriptFile(path.c_str()), 0);

    CCFileUtils::sharedFileUtils()->addSearchPath(folder().string().c_str());
    EXPECT_EQ(stack()->executeScriptFile("scripts/main.lua"), 0);
    EXPECT_EQ(globalNumber("mainRan"), 2);

    struct Case {
        const char* name;
        std::string file;
        const char* logged;
    };
    const Case cases[] = {
        {"missing file", "scripts/missing.lua", "cannot open script file scripts/missing.lua"},
        {"syntax error", writeFile("bad.lua", "local = 1"), "bad.lua"},
        {"runtime error", writeFile("raises.lua", "error('file failed')"), "file failed"},
    };
    for (const Case& c : cases) {
        foundation::Log::clear();
        EXPECT_NE(stack()->executeScriptFile(c.file.c_str()), 0) << c.name;
        EXPECT_TRUE(foundation::Log::contains(c.logged)) << c.name;
        EXPECT_EQ(lua_gettop(L()), 0) << c.name;
    }
}

TEST_F(LuaStack, SignedScriptsRunWithTheirKeyAndFailCleanlyWithAnother) {
    // The lengths are passed separately: 8 characters for the key and 5 for the sign.
    stack()->setXXTEAKeyAndSign("dev8key!", 8, "XXTEA", 5);
    EXPECT_EQ(stack()->xxteaKey(), "dev8key!");
    EXPECT_EQ(stack()->xxteaSign(), "XXTEA");

    const std::string signedScript =
        writeFile("signed.lua", packed("signedRan = 'yes'", "dev8key!", "XXTEA"));
    EXPECT_EQ(stack()->executeScriptFile(signedScript.c_str()), 0);
    EXPECT_EQ(globalString("signedRan"), "yes");

    // The sign matches the one set on the stack and the key does not, so the file is recognised as
    // signed and then fails at decryption, as the log check confirms.
    const std::string otherKey = writeFile("other.lua", packed("otherRan = true", "otherkey", "XXTEA"));
    EXPECT_NE(stack()->executeScriptFile(otherKey.c_str()), 0);
    EXPECT_TRUE(foundation::Log::contains("cannot decrypt"));
    EXPECT_FALSE(globalBoolean("otherRan"));

    // Without a key nothing is decrypted; plain scripts still run.
    stack()->cleanupXXTEAKeyAndSign();
    EXPECT_NE(stack()->executeScriptFile(signedScript.c_str()), 0);
    EXPECT_EQ(stack()->executeString("plainRan = true"), 0);
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaStack, SearchPathsAreAppendedInCallOrderAndRecorded) {
    writeFile("first/shared.lua", "return 'first'");
    writeFile("second/shared.lua", "return 'second'");
    writeFile("second/only.lua", "return 'only in second'");
    const std::string first = (folder() / "first").string();
    const std::string second = (folder() / "second").string();

    engine()->addSearchPath(first.c_str());
    engine()->addSearchPath(second.c_str());
    // Its entry is the tail of the first one's, and still a folder of its own.
    engine()->addSearchPath("first");
    // A repeat of an entry already present: the call is recorded, which makes four calls, but
    // package.path gains nothing and keeps three new entries.
    engine()->addSearchPath(second.c_str());

    EXPECT_EQ(stack()->searchPathCalls(), (std::vector<std::string>{first, second, "first", second}));
    ASSERT_TRUE(run("path = package.path"));
    const std::string path = globalString("path");
    const std::string tail = ";" + first + "/?.lua;" + second + "/?.lua;first/?.lua";
    // Compares the end of the path, as the entries are appended to what was there. Without the
    // min, a path shorter than the tail would wrap the unsigned start position and make substr
    // throw.
    EXPECT_EQ(path.substr(path.size() - std::min(path.size(), tail.size())), tail) << path;
    ASSERT_TRUE(run("shared = require 'shared'; only = require 'only'"));
    // Both folders hold shared.lua, and the folder added first wins.
    EXPECT_EQ(globalString("shared"), "first");
    EXPECT_EQ(globalString("only"), "only in second");
}

TEST_F(LuaStack, RequireDecryptsSignedModulesFromTheSearchPaths) {
    stack()->setXXTEAKeyAndSign("dev8key!", 8, "XXTEA", 5);
    // The dot in 'game.config' becomes a folder separator, which leads to game/config.lua under
    // the added path.
    writeFile("modules/game/config.lua", packed("return { level = 3 }", "dev8key!", "XXTEA"));
    writeFile("modules/broken.lua", "return {");
    stack()->addSearchPath((folder() / "modules").string().c_str());

    ASSERT_TRUE(run("level = require('game.config').level"));
    EXPECT_EQ(globalNumber("level"), 3);
    // This module is found but does not compile, so the log names a loading error; the last one
    // below is not found at all.
    EXPECT_FALSE(run("require 'broken'"));
    EXPECT_TRUE(foundation::Log::contains("error loading module 'broken'"));
    EXPECT_FALSE(run("require 'nowhere.to.be.found'"));
}

TEST_F(LuaStack, FunctionsReturnTheirResultAndLeaveTheStackClean) {
    struct Case {
        const char* name;
        const char* body;
        int numArgs;
        int expected;
    };
    // Results become an int: true is 1, 7.9 is cut to 7, and the pushed arguments 2 and 3 add up
    // to 5. Text, no result and an error give 0, so 0 alone does not tell a failure from false.
    const Case cases[] = {
        {"true", "return true", 0, 1},      {"false", "return false", 0, 0},
        {"number", "return 7.9", 0, 7},     {"sum of the arguments", "local a, b = ...; return a + b", 2, 5},
        {"text", "return 'yes'", 0, 0},     {"nothing", "", 0, 0},
        {"error", "error('inside')", 0, 0},
    };
    for (const Case& c : cases) {
        // Leaves the compiled chunk on the stack. The arguments go above it, as a Lua call
        // expects, and executeFunction consumes both.
        ASSERT_EQ(luaL_loadstring(L(), c.body), 0) << c.name;
        for (int i = 0; i < c.numArgs; ++i) {
            stack()->pushInt(2 + i);
        }
        EXPECT_EQ(stack()->executeFunction(c.numArgs), c.expected) << c.name;
        EXPECT_EQ(lua_gettop(L()), 0) << c.name;
    }
}

TEST_F(LuaStack, GlobalFunctionsAndHandlersThatAreMissingCallNothing) {
    // A global function that does not exist gives 0, and its name appears in the log.
    EXPECT_EQ(stack()->executeGlobalFunction("socketDisconnect"), 0);
    EXPECT_TRUE(foundation::Log::contains("socketDisconnect"));

    ASSERT_TRUE(run("function socketDisconnect() disconnected = true; return 4 end"));
    EXPECT_EQ(stack()->executeGlobalFunction("socketDisconnect"), 4);
    EXPECT_TRUE(globalBoolean("disconnected"));

    stack()->pushString("dropped");
    stack()->pushInt(1);
    // No function has this id, yet the two pushed arguments must still be removed or they would
    // stay on the stack.
    EXPECT_EQ(stack()->executeFunctionByHandler(987654, 2), 0);
    EXPECT_EQ(lua_gettop(L()), 0);
    // A false result means that nothing was pushed, so the caller has nothing to pop.
    EXPECT_FALSE(stack()->pushFunctionByHandler(0));
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaStack, LuaValuesArriveAsTables) {
    CCLuaValueDict inner;
    inner["flag"] = CCLuaValue::booleanValue(true);
    CCLuaValueArray list;
    list.push_back(CCLuaValue::intValue(1));
    list.push_back(CCLuaValue::stringValue("two"));
    list.push_back(CCLuaValue::floatValue(2.5f));
    CCLuaValueDict result;
    result["sdktype"] = CCLuaValue::intValue(0);
    // The explicit length of 10 counts the zero byte in the middle; taken as a plain C string, the
    // text would end after "player".
    result["name"] = CCLuaValue::stringValue(std::string("player\0one", 10));
    result["inner"] = CCLuaValue::dictValue(inner);
    result["list"] = CCLuaValue::arrayValue(list);

    ASSERT_TRUE(run("function receive(t) received = t end"));
    // The function has to lie below its argument. The table built from the dictionary is then the
    // single argument of the call.
    lua_getglobal(L(), "receive");
    stack()->pushCCLuaValueDict(result);
    stack()->executeFunction(1);

    ASSERT_TRUE(
        run("ok = received.sdktype == 0 and received.name == 'player\\0one' and received.inner.flag == true"
            " and #received.list == 3 and received.list[2] == 'two' and received.list[3] == 2.5"));
    EXPECT_TRUE(globalBoolean("ok"));
}

TEST_F(LuaStack, ObjectValuesKeepTheirObjectAlive) {
    CCNode* node = CCNode::create();
    // This extra reference belongs to the test and keeps the node valid for the count checks
    // below.
    node->retain();
    {
        const CCLuaValue value = CCLuaValue::ccobjectValue(node, "CCNode");
        const CCLuaValue copy = value;
        EXPECT_EQ(node->retainCount(), 4u);  // the pool, this test, two values
        EXPECT_EQ(copy.getObjectTypename(), "CCNode");
        EXPECT_EQ(copy.ccobjectValue(), node);
    }
    // Both values gave up their reference on leaving the scope, so 4 drops to 2.
    EXPECT_EQ(node->retainCount(), 2u);
    // Gives up the test's reference; the pool's goes when TearDown drains it.
    node->release();
}

}  // namespace

/*
 * Drives the probe module from Lua and checks each call from both sides: the error or result the
 * script sees, and the fields the native object recorded. The fixture opens the module in the
 * engine's state, creates the script global node and keeps the native pointer behind it, so a test
 * runs a statement as script and then reads the object directly. Results travel back through
 * script globals, which text, boolean and probe read after the chunk has run. Nothing here retains
 * the native object, so once a test drains the pool it goes on only through the script or the
 * handler count.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCLayer.h"
#include "runtime/foundation/Log.h"
#include "tests/extensions/luabinding/ModuleFixture.h"
#include "tests/extensions/luabinding/ProbeNode.h"
#include "tests/extensions/luabinding/Probe_luabinding.h"

namespace {

class LuaBindingConventions : public ModuleFixture {
protected:
    // The base goes first because open and run need the script engine it installs. A failed
    // assertion here is fatal, so the test body is not entered with a null node.
    void SetUp() override {
        ModuleFixture::SetUp();
        ASSERT_TRUE(open(luaopen_Probe_luabinding));
        ASSERT_TRUE(run("node = ProbeNode:create('probe')"));
        node = probe("node");
        ASSERT_NE(node, nullptr);
    }

    // The native object behind a script global (its tracked userdata).
    ProbeNode* probe(const char* name) const {
        lua_getglobal(L(), name);
        // The userdata is a block that holds one pointer, hence the read through void**. The
        // pointer is taken as CCObject first and only then narrowed, because a void pointer must
        // go back to the type it was stored as. Anything but userdata gives null, and so does
        // userdata whose object has died.
        void* pointer = lua_isuserdata(L(), -1) ? *static_cast<void**>(lua_touserdata(L(), -1)) : nullptr;
        lua_pop(L(), 1);
        return static_cast<ProbeNode*>(static_cast<cocos2d::CCObject*>(pointer));
    }

    // Borrowed: create hands its only reference to the autorelease pool, so this dangles once the
    // pool is drained, unless something such as a parent layer retained the object.
    ProbeNode* node = nullptr;
};

TEST_F(LuaBindingConventions, AFailedCheckRaisesTheCallsErrorWithTheExpectedTypeWord) {
    struct Case {
        const char* name;
        const char* statement;
        const char* error;
    };
    // Positions count the receiver: node:setCount(1, 2) is setCount(node, 1, 2), so the surplus 2
    // is argument #3. A class table and an instance carry the same type word, which is why a class
    // call on an instance reports 'ProbeNode' as both found and expected.
    const Case cases[] = {
        {"class call without its class", "ProbeNode.create('probe')",
         "error in function 'create'.\n     argument #1 is 'string'; 'ProbeNode' expected.\n"},
        {"class call on an instance", "node:createPlain()",
         "error in function 'createPlain'.\n     argument #1 is 'ProbeNode'; 'ProbeNode' expected.\n"},
        {"instance call on another class", "ProbeNode.setCount(CCArray:create(), 1)",
         "error in function 'setCount'.\n     argument #1 is 'CCArray'; 'ProbeNode' expected.\n"},
        {"one argument too many", "node:setCount(1, 2)",
         "error in function 'setCount'.\n     argument #3 is 'number'; '[no object]' expected.\n"},
        {"number given nil", "node:setCount(nil)",
         "error in function 'setCount'.\n     argument #2 is 'nil'; 'number' expected.\n"},
        {"number given text", "node:setScaleValue('big')",
         "error in function 'setScaleValue'.\n     argument #2 is 'string'; 'number' expected.\n"},
        {"optional number given nil", "node:setLimit(nil)",
         "error in function 'setLimit'.\n     argument #2 is 'nil'; 'number' expected.\n"},
        {"string given a table", "node:setLabel({})",
         "error in function 'setLabel'.\n     argument #2 is 'table'; 'string' expected.\n"},
        {"boolean given a number", "node:setFlag(1)",
         "error in function 'setFlag'.\n     argument #2 is 'number'; 'boolean' expected.\n"},
        {"object of another class", "node:setTarget(CCArray:create())",
         "error in function 'setTarget'.\n     argument #2 is 'CCArray'; 'CCNode' expected.\n"},
        {"value type given nil", "node:setColor(nil)",
         "error in function 'setColor'.\n     argument #2 is 'nil'; 'value' expected.\n"},
        {"value type given a point", "node:setColor(ccp(1, 2))",
         "error in function 'setColor'.\n     argument #2 is 'CCPoint'; 'ccColor3B' expected.\n"},
        {"function given a number", "node:registerTapHandler(1)",
         "error in function 'registerTapHandler'.\n     argument #2 is 'number'; '[not function]' "
         "expected.\n"},
        {"table given text", "node:setOptions('x')",
         "error in function 'setOptions'.\n     argument #2 is 'string'; 'table' expected.\n"},
        {"nil self", "ProbeNode.setCount(nil, 1)", "invalid 'self' in function 'setCount'"},
    };
    for (const Case& c : cases) {
        // No statement above would store 41 here, so a call that got past its check and wrote the
        // count, such as setCount(nil) giving 0, would show.
        node->count = 41;
        EXPECT_EQ(errorOf(c.statement), c.error) << c.name;
        EXPECT_EQ(node->count, 41) << c.name << ": the native operation ran";
    }
}

TEST_F(LuaBindingConventions, ArgumentsArriveConvertedAndNilPassesWhereTheChecksLetIt) {
    ASSERT_TRUE(run(R"(
        other = CCNode:create()
        node:setCount(0.85)
        node:setScaleValue(0.85)
        node:setLimit(3.9)
        node:setLabel(nil)
        node:setTarget(other)
        node:setColor(ccc3(1, 2, 255))
        node:setFlag()
    )"));
    // The same 0.85 ends as 0 in an int and stays 0.85 in a float; 3.9 becomes 3 as an unsigned
    // number.
    EXPECT_EQ(node->count, 0);
    EXPECT_EQ(node->scaleValue, 0.85f);
    EXPECT_EQ(node->limit, 3u);
    EXPECT_TRUE(node->nameWasNull);
    EXPECT_NE(node->target, nullptr);
    EXPECT_EQ(node->color.b, 255);
    EXPECT_TRUE(node->flag) << "an absent optional boolean takes its default";

    ASSERT_TRUE(
        run("node:setLimit() node:setTarget(nil) node:setFlag(nil) "
            "node:setOptions({1, 2, 3})"));
    // setOptions stores the length of its table in count, so {1, 2, 3} gives 3.
    EXPECT_EQ(node->count, 3);
    EXPECT_EQ(node->limit, 7u) << "an absent optional number takes its default";
    EXPECT_TRUE(node->targetWasSet);
    EXPECT_EQ(node->target, nullptr) << "a nil object reaches the native operation as null";
    // setFlag() leaves position 2 empty and takes the default, while setFlag(nil) puts a nil
    // there, which counts as a given value. An optional number differs: its check refuses the
    // explicit nil.
    EXPECT_FALSE(node->flag) << "an explicit nil boolean is false";

    ASSERT_TRUE(run("node:setCount('-2.7')"));
    EXPECT_EQ(node->count, -2) << "a number text converts, then truncates toward zero";
}

TEST_F(LuaBindingConventions, AnOverloadChainTriesTheLastRegisteredFirstAndTheFirstRaises) {
    ASSERT_TRUE(run(R"(
        short = ProbeNode:create('short')
        long = ProbeNode:create('long', 5, CCSizeMake(3, 4))
    )"));
    // With one argument after the class, create01 matches and the count and size keep their
    // defaults. With three it finds something at position 3, where it wants the end, and passes
    // the call on to create00.
    EXPECT_EQ(probe("short")->name, "short");
    EXPECT_EQ(probe("long")->count, 5);
    EXPECT_EQ(probe("long")->size.height, 4);
    // The nil is the third script argument but #4 with the class counted. Had create01 raised, the
    // complaint would have been about #3.
    EXPECT_EQ(errorOf("ProbeNode:create('long', 5, nil)"),
              "error in function 'create'.\n     argument #4 is 'nil'; 'value' expected.\n")
        << "the error is the first overload's";
}

TEST_F(LuaBindingConventions, ScriptClassesInheritTheirEngineBaseChain) {
    ASSERT_TRUE(run(R"(
        node:setTag(12)
        layer = CCLayer:create()
        layer:addChild(node)
        kind = tolua.type(layer:getChildByTag(12))
        sameUserdata = rawequal(layer:getChildByTag(12), node)
    )"));
    // In C++ ProbeNode derives straight from CCNode; CCSprite is its parent only in the script's
    // class table, so this shows that the lookup climbs through that parent.
    EXPECT_EQ(node->getTag(), 12) << "a call of CCNode reached through CCSprite";
    EXPECT_EQ(text("kind"), "ProbeNode") << "a getter declared as CCNode pushes the mapped class";
    // The getter must find the userdata that already stands for this object. A second wrapper
    // would break comparisons and table keys in scripts.
    EXPECT_TRUE(boolean("sameUserdata"));
}

TEST_F(LuaBindingConventions, ResultsFollowTheirPushRules) {
    ASSERT_TRUE(run(R"(
        node:setColor(ccc3(10, 20, 30))
        local color = node:getColor()
        color.r = 99
        copyIsOwn = node:getColor().r == 10
        plain = ProbeNode:createPlain()
        plainKind = tolua.type(plain)
        missing = node:getTarget()
        name = node:getName()
    )"));
    EXPECT_TRUE(boolean("copyIsOwn")) << "a value result is a copy of its own";
    // The script set r to 99 on its local copy; the node keeps the 10 that setColor stored.
    EXPECT_EQ(node->color.r, 10);
    EXPECT_EQ(text("plainKind"), "ProbeNode");
    EXPECT_EQ(probe("plain")->m_nLuaID, 0) << "a plain push takes no script reference";
    EXPECT_NE(node->m_nLuaID, 0);
    // A global set to nil cannot be told from one never set or from false by the readers, so the
    // script makes the comparison and stores a true result.
    ASSERT_TRUE(run("missingIsNil = missing == nil"));
    EXPECT_TRUE(boolean("missingIsNil"));
    EXPECT_EQ(text("name"), "probe");

    // A tracked object that dies leaves its userdata pointing at nothing: the next call sees an
    // invalid self instead of freed memory.
    ASSERT_TRUE(run("collectgarbage()"));
    // The pool holds the last reference, so the node dies here although the script global still
    // holds its userdata. The native pointer must not be read after this.
    drainPool();
    EXPECT_EQ(errorOf("node:setCount(1)"), "invalid 'self' in function 'setCount'");
}

TEST_F(LuaBindingConventions, HandlerIdsAreTakenKeptCalledAndReleased) {
    // The engine may already hold handlers of its own, so later counts are compared with this
    // start value instead of zero.
    const int before = liveHandlers();
    ASSERT_TRUE(run(R"(
        calls = {}
        node:registerTapHandler(function(index, what, sender)
            calls[#calls + 1] = 'first ' .. index .. ' ' .. what .. ' ' .. tostring(rawequal(sender, node))
            return 7
        end)
    )"));
    const cocos2d::ScriptHandler first = node->tapHandler();
    EXPECT_NE(first.id, 0);
    EXPECT_EQ(liveHandlers(), before + 1);
    // The handler receives 2, "tap" and the node, and its return value 7 comes back through the
    // native call.
    EXPECT_EQ(node->tap(2), 7);

    ASSERT_TRUE(run("node:registerTapHandler(function(index) calls[#calls + 1] = 'second ' .. index end)"));
    EXPECT_GT(node->tapHandler().id, first.id) << "ids are never reused";
    EXPECT_EQ(liveHandlers(), before + 1) << "the replaced id was released";
    node->tap(3);

    ASSERT_TRUE(run("node:unregisterTapHandler()"));
    EXPECT_EQ(liveHandlers(), before);
    EXPECT_EQ(node->tap(4), 0) << "a released id calls nothing";

    ASSERT_TRUE(run("all = table.concat(calls, ',')"));
    // Two entries prove that the replaced handler missed tap(3) and that tap(4), made after the
    // release, reached no function.
    EXPECT_EQ(text("all"), "first 2 tap true,second 3");
    EXPECT_EQ(lua_gettop(L()), 0) << "calls leave nothing on the stack";

    ASSERT_TRUE(run("node:registerTapHandler(function() error('tap failed') end)"));
    EXPECT_EQ(node->tap(5), 0) << "a handler that raises gives 0";
    EXPECT_TRUE(foundation::Log::contains("tap failed")) << "and its error reaches the log";
    EXPECT_EQ(lua_gettop(L()), 0);
    // Raising does not unregister a handler: its id stays taken until the slot is replaced,
    // released or destroyed.
    EXPECT_EQ(liveHandlers(), before + 1);
    ASSERT_TRUE(run("node = nil collectgarbage()"));
    drainPool();
    EXPECT_EQ(liveHandlers(), before) << "the owner's death releases its id";
}

TEST_F(LuaBindingConventions, ScriptCreatedObjectsAreDeletedOnceByTheirOwner) {
    // The counter is static and outlives a test, so each use starts it from zero.
    ProbeCounter::live = 0;
    ASSERT_TRUE(run("owned = ProbeCounter:new()"));
    // Two full collections, because Lua runs the finalizer of a dead userdata in one cycle and
    // frees its memory in a later one.
    ASSERT_TRUE(run("collectgarbage() collectgarbage()"));
    EXPECT_EQ(ProbeCounter::live, 1) << "the script owns a new object; the collector leaves it";
    ASSERT_TRUE(run("owned:delete()"));
    EXPECT_EQ(ProbeCounter::live, 0);
    EXPECT_EQ(errorOf("owned:delete()"), "invalid 'self' in function 'delete'");

    // Calling the class like a function creates an object that the collector owns, just as
    // new_local does.
    ASSERT_TRUE(run("local a = ProbeCounter:new_local() local b = ProbeCounter()"));
    EXPECT_EQ(ProbeCounter::live, 2);
    ASSERT_TRUE(run("collectgarbage() collectgarbage()"));
    EXPECT_EQ(ProbeCounter::live, 0) << "collected new_local objects are destroyed";

    // Deleting a collected object first must not let the collector free it again.
    ASSERT_TRUE(
        run("local c = ProbeCounter:new_local() c:delete() c = nil collectgarbage() collectgarbage()"));
    // The count goes to 1 at new_local and to 0 at delete; a second destruction by the collector
    // would leave -1.
    EXPECT_EQ(ProbeCounter::live, 0);

    // new_local reports its errors under the name 'new', so a script author sees that word
    // whichever form was called.
    EXPECT_EQ(errorOf("ProbeCounter:new_local(1)"),
              "error in function 'new'.\n     argument #2 is 'number'; '[no object]' expected.\n");
}

}  // namespace

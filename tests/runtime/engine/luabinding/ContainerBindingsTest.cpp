/*
 * Checks how the string, dictionary and array bindings carry values between Lua and the engine,
 * above all at the edges: embedded zero bytes, nil arguments, absent keys and indexes outside the
 * range. Each test runs one Lua chunk that stores its findings in globals, then compares those
 * from C++.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCDictionary.h"
#include "CCString.h"
#include "LuaHostFixture.h"

namespace {

using ContainerBindings = LuaHostFixture;

TEST_F(ContainerBindings, StringsKeepEveryByte) {
    // The raw literal passes the backslash through, and Lua itself turns \0 into a zero byte. The
    // text is therefore three bytes long, and a binding that measured it as a C string would
    // report 1.
    ASSERT_TRUE(run(R"(
        local text = CCString:create('a\0b')
        length = text:length()
        local copy = text:getCString()
        same = copy == 'a\0b'
        number = CCString:create('42'):intValue()
        empty = CCString:create(nil):length()
    )"));
    EXPECT_EQ(globalNumber("length"), 3);
    EXPECT_TRUE(globalBoolean("same"));
    EXPECT_EQ(globalNumber("number"), 42);
    EXPECT_EQ(globalNumber("empty"), 0);
}

TEST_F(ContainerBindings, DictionariesHoldObjectsUnderTextKeys) {
    // Of three setObject calls only the first has both an object and a key, which leaves a count
    // of 1, and removing that key brings it to 0.
    ASSERT_TRUE(run(R"(
        dictionary = CCDictionary:create()
        dictionary:setObject(CCString:create('v'), 'k')
        dictionary:setObject(nil, 'ignored')
        dictionary:setObject(CCString:create('x'), nil)
        count = dictionary:count()
        local value = dictionary:objectForKey('k')
        kind = tolua.type(value)
        text = value:getCString()
        missing = dictionary:objectForKey('absent') == nil
        dictionary:removeObjectForKey('k')
        afterRemove = dictionary:count()
    )"));
    EXPECT_EQ(globalNumber("count"), 1) << "nil objects and keys are ignored";
    EXPECT_EQ(globalString("kind"), "CCString") << "a value declared CCObject pushes its own class";
    EXPECT_EQ(globalString("text"), "v");
    EXPECT_TRUE(globalBoolean("missing"));
    EXPECT_EQ(globalNumber("afterRemove"), 0);
}

TEST_F(ContainerBindings, ArraysAnswerNilOutsideTheirRange) {
    // Adding nil leaves the array at one element, so index 5 lies beyond it and gives nil, while
    // -1 reaches the first element.
    ASSERT_TRUE(run(R"(
        local array = CCArray:create()
        array:addObject(CCString:create('first'))
        array:addObject(nil)
        count = array:count()
        first = array:objectAtIndex(0):getCString()
        beyond = array:objectAtIndex(5) == nil
        negative = array:objectAtIndex(-1):getCString()
    )"));
    EXPECT_EQ(globalNumber("count"), 1);
    EXPECT_EQ(globalString("first"), "first");
    EXPECT_TRUE(globalBoolean("beyond"));
    EXPECT_EQ(globalString("negative"), "first") << "a negative index reads as 0";
}

}  // namespace

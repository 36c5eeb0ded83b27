/*
 * Opens a small hand-made module table on a real Lua state to tell working, absent and failing
 * entries apart. Lua calls the entries as plain C functions, so they log to the global s_entered,
 * which SetUp clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sources/NativeModuleTable.h"

extern "C" {
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
}

namespace {

std::vector<std::string> s_entered;

int openFirst(lua_State* state) {
    s_entered.push_back("first");
    lua_newtable(state);
    return 1;
}

int openBroken(lua_State* state) {
    s_entered.push_back("broken");
    // luaL_error does not return but jumps out of the function, so the entry has to be called in
    // protected mode for the next module to get its turn.
    return luaL_error(state, "broken module");
}

int openLast(lua_State*) {
    s_entered.push_back("last");
    return 0;
}

class NativeModuleTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_entered.clear();
        state = luaL_newstate();
    }
    void TearDown() override { lua_close(state); }

    lua_State* state = nullptr;
};

TEST_F(NativeModuleTableTest, ModulesThatExistOpenInTableOrderAndAFailingOneDoesNotStopTheRest) {
    const NativeModule table[] = {
        {"luaopen_first", openFirst},
        {"luaopen_not_built_yet", nullptr},
        {"luaopen_broken", openBroken},
        {"luaopen_last", openLast},
    };
    const std::vector<std::string> opened = NativeModuleTable::open(state, table);

    // Three of the four rows are entered and two are reported: the null row is skipped, the broken
    // one is entered but not counted.
    EXPECT_EQ(s_entered, (std::vector<std::string>{"first", "broken", "last"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"luaopen_first", "luaopen_last"}));
    // What the entries pushed, and the error, are gone from the stack.
    EXPECT_EQ(lua_gettop(state), 0);
}

}  // namespace

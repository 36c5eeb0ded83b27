/*
 * Checks that native Lua modules can be required in a fresh engine, storing the outcome of a small
 * check in a global that the test reads back.
 */
#include <string>

#include "LuaHostFixture.h"
#include "ProtobufModule.h"

namespace {

using PreloadedModules = LuaHostFixture;

TEST_F(PreloadedModules, DebianModulesLoadThroughRequire) {
    struct Case {
        const char* module;
        const char* check;
    };
    const Case cases[] = {
        {"cjson", "m.encode({ 1, 2 }) == '[1,2]' and m.decode('{\"a\":3}').a == 3"},
        {"lfs", "type(m.currentdir()) == 'string'"},
        {"socket", "type(m.gettime()) == 'number'"},
        {"zlib", "type(m.deflate) == 'function' and type(m.inflate) == 'function'"},
    };
    for (const Case& c : cases) {
        // The require and the check share one chunk, because the local m would not survive into
        // another.
        ASSERT_TRUE(run(std::string("local m = require '") + c.module + "'; checked = " + c.check))
            << c.module;
        EXPECT_TRUE(globalBoolean("checked")) << c.module;
    }
}

TEST_F(PreloadedModules, ProtobufRuntimeOpensAnEmptyModule) {
    // Called directly, it leaves its table on the stack, which is popped before the module is
    // loaded again through require.
    EXPECT_EQ(luaopen_protobuf_c(L()), 1);
    EXPECT_TRUE(lua_istable(L(), -1));
    lua_pop(L(), 1);
    ASSERT_TRUE(run("local pbc = require 'protobuf.c'; checked = type(pbc) == 'table' and next(pbc) == nil"));
    EXPECT_TRUE(globalBoolean("checked"));
}

}  // namespace

/*
 * Creates one empty table, stores it in package.loaded when that table exists, and returns that
 * same table to the caller.
 */
#include "ProtobufModule.h"

extern "C" int luaopen_protobuf_c(lua_State* L) {
    lua_newtable(L);
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaded");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, -3);
            lua_setfield(L, -2, "protobuf.c");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return 1;
}

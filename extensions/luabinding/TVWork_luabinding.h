#pragma once

struct lua_State;

// The script module "TVWork": the class TVWork (no base, no collector) with its class calls
// encodeProto, decodeProto and getCCStringObjValue. Returns 1.
int tolua_TVWork_luabinding_open(lua_State* L);
int luaopen_TVWork_luabinding(lua_State* L);

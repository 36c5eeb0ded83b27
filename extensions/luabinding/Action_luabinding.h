#pragma once

struct lua_State;

// The script module of the custom actions: LabelAction, ShakeAction and FlipAction, each
// [CCActionInterval]. Returns 1.
int tolua_Action_luabinding_open(lua_State* L);
int luaopen_Action_luabinding(lua_State* L);

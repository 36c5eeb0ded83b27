#pragma once

struct lua_State;

// The script module of the pixel-editable sprite: LQSprite [CCSprite]. Returns 1.
int tolua_LQSprite_luabinding_open(lua_State* L);
int luaopen_LQSprite_luabinding(lua_State* L);

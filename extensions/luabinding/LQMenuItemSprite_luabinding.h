#pragma once

struct lua_State;

// The script module of the press-scale menu item: LQMenuItemSprite [CCMenuItemSprite]. Returns 1.
int tolua_LQMenuItemSprite_luabinding_open(lua_State* L);
int luaopen_LQMenuItemSprite_luabinding(lua_State* L);

#pragma once

struct lua_State;

// The script module of the scrolling list and the touch-restricted menu and button: LQMenu
// [CCMenu], LQButton [CCControlButton] and LQTableView [CCLayer], in that order. Returns 1.
int tolua_LQUI_luabinding_open(lua_State* L);
int luaopen_LQUI_luabinding(lua_State* L);

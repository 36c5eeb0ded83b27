#pragma once

struct lua_State;

// The script module of the clipping layer and the touch mask: LQVisitLayer [CCLayerColor] and
// LQMaskLayer [CCLayerColor]. Returns 1.
int tolua_LQVisitLayer_luabinding_open(lua_State* L);
int luaopen_LQVisitLayer_luabinding(lua_State* L);

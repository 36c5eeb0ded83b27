#pragma once

struct lua_State;

// The script module of the rich-text label and its kin: LQUnderLineLabel [CCLabelBMFont],
// LQMenuItemLabel [CCMenuItemLabel], LQLabelTTF [CCLayer] and CCLabelTTFEx [CCSprite], in that
// order. Returns 1.
int tolua_LQLabelTTF_luabinding_open(lua_State* L);
int luaopen_LQLabelTTF_luabinding(lua_State* L);

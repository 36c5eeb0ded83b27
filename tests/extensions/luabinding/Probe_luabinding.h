#pragma once

struct lua_State;

// The tests' own module: ProbeNode [CCSprite] and ProbeCounter [CCObject].
int luaopen_Probe_luabinding(lua_State* L);

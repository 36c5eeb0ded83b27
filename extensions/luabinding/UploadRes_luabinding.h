#pragma once

struct lua_State;

// The script module "UploadRes": the avatar manager HeadManager (base CCObject, creatable by
// script) and the voice manager VoiceManager (base CCObject). Returns 1.
int tolua_UploadRes_luabinding_open(lua_State* L);
int luaopen_UploadRes_luabinding(lua_State* L);

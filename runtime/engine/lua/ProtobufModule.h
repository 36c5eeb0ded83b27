#pragma once

extern "C" {
#include "lua.h"

// The protobuf runtime's entry ("protobuf.c", the pbc kit). The kit is not available here: this
// opens an empty module table under package.loaded["protobuf.c"], so that start-up and scripts
// that only require it go on; a script that calls into it finds no functions. Returns 1.
int luaopen_protobuf_c(lua_State* L);
}

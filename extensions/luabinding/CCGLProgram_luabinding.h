#pragma once

struct lua_State;

// The script module "CCGLProgram": the engine's shader program class (base CCObject, with a
// collector) and its calls, each forwarded to the engine operation of the same name:
//   new, new_local (also CCGLProgram()), delete;
//   initWithVertexShaderByteArray, initWithVertexShaderFilename, addAttribute, link, use,
//   updateUniforms, getUniformLocationForName;
//   setUniformLocationWith1i..4i, ...1f..4f;
//   setUniformLocationWith2iv..4iv, ...2fv..4fv, ...Matrix4fv (location, value, count), each
//   answering its value as the setter took it;
//   setUniformsForBuiltins, vertexShaderLog, fragmentShaderLog, programLog, reset, getProgram.
// Returns 1.
int tolua_CCGLProgram_luabinding_open(lua_State* L);
int luaopen_CCGLProgram_luabinding(lua_State* L);

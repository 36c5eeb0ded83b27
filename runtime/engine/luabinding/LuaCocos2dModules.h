#pragma once

#include "tolua++.h"

// The class groups of the engine's bindings. Each registers its classes, calls and type mappings
// inside the global module that tolua_Cocos2d_open has begun; the script type names are declared
// before any of them runs.
namespace cocos2d::luabinding {

void openGeometry(lua_State* L);
void openColorTypes(lua_State* L);
void openObject(lua_State* L);
void openNode(lua_State* L);
void openLayer(lua_State* L);
void openContainers(lua_State* L);
void openSprite(lua_State* L);
void openLabels(lua_State* L);
void openMenus(lua_State* L);
// The engine classes native modules name as bases, with their base chain (after openLayer).
void openScriptBaseClasses(lua_State* L);
// The calls and event constants of those controls (from openScriptBaseClasses).
void openControls(lua_State* L);
void openActions(lua_State* L);
void openAnimations(lua_State* L);
void openDirector(lua_State* L);
void openNotificationCenter(lua_State* L);
void openUserDefault(lua_State* L);
void openFileUtils(lua_State* L);
// The particle system, CocosBuilder animation manager, edit box and scroll view, and the asset
// updater with its calls.
void openEngineChanges(lua_State* L);

}  // namespace cocos2d::luabinding

#pragma once

extern "C" {
#include "lua.h"
}

// Opens the engine's own tolua++ bindings in the state: the value types and their global
// constructors (ccp, CCSizeMake, CCRectMake, ccc3, ccc4), CCObject, CCNode, CCScene, CCLayer,
// CCDirector, CCScheduler, CCNotificationCenter, CCUserDefault and CCFileUtils, with a type
// mapping for each class. Returns 1.
int tolua_Cocos2d_open(lua_State* L);

#pragma once

extern "C" {
#include "lua.h"
}

// Opens the engine's own tolua++ bindings in the state: the value types and their global
// constructors (ccp, CCSizeMake, CCRectMake, ccc3, ccc4), CCObject, CCNode, CCScene, CCLayer,
// CCSprite, CCSpriteBatchNode, CCLabelBMFont, CCLabelTTF, CCMenu and its items, CCDirector, CCScheduler,
// CCNotificationCenter, CCUserDefault, CCFileUtils, the containers CCString, CCDictionary and CCArray, the
// action bases and common actions (CCAction, CCActionInterval, CCSequence, CCMoveBy, ...), with a type
// mapping for each class; and the script classes of the engine classes native modules derive from that the
// engine does not have yet (CCControlButton, CCScale9Sprite), with their base chain. Returns 1.
int tolua_Cocos2d_open(lua_State* L);

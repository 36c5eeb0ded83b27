#pragma once

extern "C" {
#include "lua.h"
}

// Opens the engine's own tolua++ bindings in the state, each class with a type mapping:
// - the value types and their global constructors (ccp, CCSizeMake, CCRectMake, ccc3, ccc4);
// - CCObject, CCNode, CCScene, CCLayer, CCLayerColor, CCSprite, CCSpriteBatchNode, the labels
//   CCLabelBMFont and CCLabelTTF, CCMenu and its items;
// - the containers CCString, CCDictionary and CCArray;
// - the action bases and common actions (CCAction, CCActionInterval, CCSequence, CCMoveBy, ...),
//   CCAnimation and CCAnimate;
// - CCDirector, CCScheduler, CCNotificationCenter, CCUserDefault and CCFileUtils;
// - script classes, with their base chain, for the engine classes native modules derive from
//   that the engine does not have yet (CCControl, CCControlButton, CCScale9Sprite).
// Returns 1.
int tolua_Cocos2d_open(lua_State* L);

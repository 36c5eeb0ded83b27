#include "LuaCocos2d.h"

#include "CCStoreLuaCalls.h"
#include "LuaCocos2dModules.h"
#include "tolua++.h"

namespace {

// Every script type the engine's bindings name, declared before any class refers to another.
constexpr const char* kScriptTypes[] = {
    "CCObject",
    "CCNode",
    "CCScene",
    "CCLayer",
    "CCLayerColor",
    "CCDirector",
    "CCScheduler",
    "CCNotificationCenter",
    "CCUserDefault",
    "CCFileUtils",
    "CCPoint",
    "CCSize",
    "CCRect",
    "ccColor3B",
    "ccColor4B",
    // Containers native modules hand to scripts.
    "CCString",
    "CCDictionary",
    "CCArray",
    // Sprites, labels, menus and controls: the engine classes native modules derive from.
    "CCSprite",
    "CCSpriteBatchNode",
    "CCLabelBMFont",
    "CCLabelTTF",
    "CCMenu",
    "CCMenuItem",
    "CCMenuItemLabel",
    "CCMenuItemSprite",
    "CCMenuItemImage",
    "CCControl",
    "CCControlButton",
    "CCScale9Sprite",
    // Actions.
    "CCAction",
    "CCFiniteTimeAction",
    "CCActionInterval",
    "CCActionInstant",
    "CCDelayTime",
    "CCMoveBy",
    "CCMoveTo",
    "CCRotateBy",
    "CCScaleTo",
    "CCSequence",
    "CCRepeatForever",
    "CCAnimation",
    "CCAnimate",
    // The classes the system adds to the engine.
    "CCParticleSystem",
    "CCBAnimationManager",
    "CCEditBox",
    "CCScrollView",
    "AssetsManager",
    // The engine's in-app store and its shader programs.
    "CCStore",
    "CCGLProgram",
};

}  // namespace

int tolua_Cocos2d_open(lua_State* L) {
    tolua_open(L);
    for (const char* type : kScriptTypes) {
        tolua_usertype(L, type);
    }
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    cocos2d::luabinding::openGeometry(L);
    cocos2d::luabinding::openColorTypes(L);
    cocos2d::luabinding::openObject(L);
    cocos2d::luabinding::openNode(L);
    cocos2d::luabinding::openLayer(L);
    cocos2d::luabinding::openContainers(L);
    cocos2d::luabinding::openSprite(L);
    cocos2d::luabinding::openLabels(L);
    cocos2d::luabinding::openMenus(L);
    cocos2d::luabinding::openScriptBaseClasses(L);
    cocos2d::luabinding::openActions(L);
    cocos2d::luabinding::openAnimations(L);
    cocos2d::luabinding::openDirector(L);
    cocos2d::luabinding::openNotificationCenter(L);
    cocos2d::luabinding::openUserDefault(L);
    cocos2d::luabinding::openFileUtils(L);
    cocos2d::luabinding::openEngineChanges(L);
    cocos2d::luabinding::openStore(L);
    tolua_endmodule(L);
    return 1;
}

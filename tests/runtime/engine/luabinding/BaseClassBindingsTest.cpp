#include <gtest/gtest.h>

#include <string>

#include "LuaHostFixture.h"

namespace {

using BaseClassBindings = LuaHostFixture;

// tolua++ gives a class's script table its base's table as metatable when the class is registered
// with its base; instances then find the base's calls and pass its checks.
TEST_F(BaseClassBindings, EngineClassesModulesDeriveFromHaveTheirBaseChain) {
    struct Case {
        const char* scriptClass;
        const char* base;
    };
    const Case cases[] = {
        {"CCSprite", "CCNode"},
        {"CCSpriteBatchNode", "CCNode"},
        {"CCLabelBMFont", "CCSpriteBatchNode"},
        {"CCLabelTTF", "CCSprite"},
        {"CCLayerColor", "CCLayer"},
        {"CCMenu", "CCLayer"},
        {"CCMenuItem", "CCNode"},
        {"CCMenuItemLabel", "CCMenuItem"},
        {"CCMenuItemSprite", "CCMenuItem"},
        {"CCControl", "CCLayer"},
        {"CCControlButton", "CCControl"},
        {"CCScale9Sprite", "CCNode"},
        {"CCActionInterval", "CCFiniteTimeAction"},
        {"CCFiniteTimeAction", "CCAction"},
        {"CCAction", "CCObject"},
        {"CCString", "CCObject"},
        {"CCDictionary", "CCObject"},
        {"CCArray", "CCObject"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            run(std::string("derives = rawequal(getmetatable(") + c.scriptClass + "), " + c.base + ")"))
            << c.scriptClass;
        EXPECT_TRUE(globalBoolean("derives")) << c.scriptClass << " derives from " << c.base;
    }
}

}  // namespace

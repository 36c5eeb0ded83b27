#pragma once

extern "C" {
#include "lua.h"
}

#include "CCLuaStack.h"
#include "CCScriptSupport.h"

namespace cocos2d {

// The engine's Lua script engine: one Lua stack, and the engine's calls into scripts (node
// events, scheduled functions, notifications, layer touches) turned into handler calls on it.
// Destroying it (CCScriptEngineManager::removeScriptEngine or purgeSharedManager) closes the
// state.
class CCLuaEngine : public CCScriptEngineProtocol {
public:
    // The process's engine, created with its stack on first use.
    static CCLuaEngine* defaultEngine();
    // Destroys the default engine (through the script-engine manager when it holds it), so that
    // the next defaultEngine() starts a fresh state.
    static void purgeDefaultEngineForTesting();

    ~CCLuaEngine() override;

    CCLuaStack* getLuaStack() const { return m_stack; }

    void addSearchPath(const char* path);
    void addLuaLoader(lua_CFunction func);

    void removeScriptObjectByCCObject(CCObject* object) override;
    void removeScriptHandler(int handler) override;
    int reallocateScriptHandler(int handler);

    int executeString(const char* codes) override;
    int executeScriptFile(const char* filename) override;
    int executeGlobalFunction(const char* functionName) override;

    // The node's script handler gets the event name: "enter", "exit", "enterTransitionFinish",
    // "exitTransitionStart" or "cleanup".
    int executeNodeEvent(CCNode* node, int action) override;
    // The handler gets the frame's time.
    int executeSchedule(int handler, float dt, CCNode* node) override;
    // Every script observer of the name on the centre gets the name.
    int executeNotificationEvent(CCNotificationCenter* center, const char* name) override;
    // The layer's touch handler gets ("began" | "moved" | "ended" | "cancelled", x, y) in GL
    // points; the result of "began" says whether the layer claims the touch.
    int executeLayerTouchEvent(CCNode* layer, int eventType, CCTouch* touch) override;
    // The layer's touch handler gets (event name, {x1, y1, id1, x2, y2, id2, ...}).
    int executeLayerTouchesEvent(CCNode* layer, int eventType, CCSet* touches) override;
    // A script call-function action: its function gets the action's target node, if any.
    int executeCallFuncActionEvent(CCCallFunc* action, CCObject* target = nullptr) override;
    // A tapped menu item: its tap function gets the item's tag and the item.
    int executeMenuItemEvent(CCMenuItem* menuItem) override;
    int executeFunctionWithInt(int handler, int value) override;
    int executeEvent(int handler, const char* eventName, CCObject* source = nullptr,
                     const char* sourceClassName = nullptr) override;

private:
    CCLuaEngine();
    bool init();

    static CCLuaEngine* s_defaultEngine;
    CCLuaStack* m_stack = nullptr;
};

}  // namespace cocos2d

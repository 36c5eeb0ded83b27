#pragma once

namespace cocos2d {

class CCCallFunc;
class CCMenuItem;
class CCObject;
class CCNode;
class CCNotificationCenter;
class CCSet;
class CCTouch;

// A script function held by native code through the engine's function registry
// (toluafix_ref_function): a new id for every function taken, never reused, released with
// removeScriptHandler. 0 means none. Not interchangeable with the bridge's LuaBridgeFunctionId.
struct ScriptHandler {
    int id = 0;
    constexpr ScriptHandler() = default;
    constexpr explicit ScriptHandler(int handlerId) : id(handlerId) {}
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const ScriptHandler&) const = default;
};

enum ScriptNodeEvent {
    kNodeOnEnter,
    kNodeOnExit,
    kNodeOnEnterTransitionDidFinish,
    kNodeOnExitTransitionDidStart,
    kNodeOnCleanup
};
enum ScriptTouchEvent { CCTOUCHBEGAN, CCTOUCHMOVED, CCTOUCHENDED, CCTOUCHCANCELLED };

// What the engine asks of its script engine. The Lua host implements it; nodes, the scheduler,
// the notification centre and the touch dispatcher call it on the main thread.
class CCScriptEngineProtocol {
public:
    virtual ~CCScriptEngineProtocol() = default;

    // An object that was pushed to scripts is dying: forget its script reference.
    virtual void removeScriptObjectByCCObject(CCObject* object) = 0;
    virtual void removeScriptHandler(int handler) = 0;

    virtual int executeString(const char* code) = 0;
    virtual int executeScriptFile(const char* filename) = 0;
    virtual int executeGlobalFunction(const char* functionName) = 0;

    virtual int executeNodeEvent(CCNode* node, int action) = 0;
    virtual int executeSchedule(int handler, float dt, CCNode* node) = 0;
    virtual int executeNotificationEvent(CCNotificationCenter* center, const char* name) = 0;
    virtual int executeLayerTouchEvent(CCNode* layer, int eventType, CCTouch* touch) = 0;
    virtual int executeLayerTouchesEvent(CCNode* layer, int eventType, CCSet* touches) = 0;
    // A call-function action with a script function has run: call its getScriptHandler() with the
    // target, when given (the node of a CCCallFuncN), as the one argument. An engine without
    // actions for scripts calls nothing.
    virtual int executeCallFuncActionEvent(CCCallFunc* pAction, CCObject* pTarget = nullptr) { return 0; }
    // A menu item with a script tap handler was activated: call its getScriptTapHandler() with the
    // item's tag and the item. An engine without menus for scripts calls nothing.
    virtual int executeMenuItemEvent(CCMenuItem* pMenuItem) { return 0; }
    // Calls the handler with one integer (an animation's frame index) and returns its integer
    // result. An engine without such handlers calls nothing.
    virtual int executeFunctionWithInt(int handler, int value) { return 0; }
    // Calls the handler with the event text, then the source object when given (pushed as
    // sourceClassName); the asset updater's events go this way.
    virtual int executeEvent(int handler, const char* eventName, CCObject* source = nullptr,
                             const char* sourceClassName = nullptr) {
        return 0;
    }
};

// Holds the script engine the engine calls into; the application sets it at start-up.
class CCScriptEngineManager {
public:
    static CCScriptEngineManager* sharedManager();
    static void purgeSharedManager();

    CCScriptEngineProtocol* getScriptEngine() const { return m_pScriptEngine; }
    // Takes ownership; a previous engine is deleted first.
    void setScriptEngine(CCScriptEngineProtocol* engine);
    void removeScriptEngine();

private:
    CCScriptEngineManager() = default;
    ~CCScriptEngineManager();
    CCScriptEngineProtocol* m_pScriptEngine = nullptr;
};

}  // namespace cocos2d

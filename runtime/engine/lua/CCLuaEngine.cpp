/*
 * Turns engine events into calls of Lua handlers on one stack object. The event methods follow one
 * path: push the arguments in order, let executeFunctionByHandler put the function beneath them
 * and run it, then call clean and return the result. The count passed along has to equal the
 * number of values pushed, or the handler gets the wrong arguments. Node, layer, menu and action
 * events without a handler return 0 before anything is pushed. The default engine is created on
 * demand and reached through a static pointer that its destructor resets.
 */
#include "CCLuaEngine.h"

#include "CCCallFunc.h"
#include "CCMenuItem.h"

#include "cocos2d.h"

namespace cocos2d {
namespace {

// An action outside the list gives null, which executeNodeEvent takes as nothing to report.
const char* nodeEventName(int action) {
    switch (action) {
        case kNodeOnEnter:
            return "enter";
        case kNodeOnExit:
            return "exit";
        case kNodeOnEnterTransitionDidFinish:
            return "enterTransitionFinish";
        case kNodeOnExitTransitionDidStart:
            return "exitTransitionStart";
        case kNodeOnCleanup:
            return "cleanup";
        default:
            return nullptr;
    }
}

const char* touchEventName(int eventType) {
    switch (eventType) {
        case CCTOUCHBEGAN:
            return "began";
        case CCTOUCHMOVED:
            return "moved";
        case CCTOUCHENDED:
            return "ended";
        case CCTOUCHCANCELLED:
            return "cancelled";
        default:
            return nullptr;
    }
}

}  // namespace

CCLuaEngine* CCLuaEngine::s_defaultEngine = nullptr;

CCLuaEngine* CCLuaEngine::defaultEngine() {
    if (s_defaultEngine == nullptr) {
        // The pointer is set before init runs, so a call to defaultEngine during start-up finds
        // this engine instead of creating a second one.
        s_defaultEngine = new CCLuaEngine();
        s_defaultEngine->init();
    }
    return s_defaultEngine;
}

void CCLuaEngine::purgeDefaultEngineForTesting() {
    if (s_defaultEngine == nullptr) {
        return;
    }
    CCScriptEngineManager* manager = CCScriptEngineManager::sharedManager();
    // An engine held by the manager is removed through it, since deleting it here would leave the
    // manager with a dangling pointer.
    if (manager->getScriptEngine() == s_defaultEngine) {
        manager->removeScriptEngine();
    } else {
        delete s_defaultEngine;
    }
    s_defaultEngine = nullptr;
}

CCLuaEngine::CCLuaEngine() = default;

CCLuaEngine::~CCLuaEngine() {
    if (m_stack != nullptr) {
        // Gives back the reference that came with new in init.
        m_stack->release();
        m_stack = nullptr;
    }
    // An engine can also be destroyed through the manager, without purgeDefaultEngineForTesting;
    // resetting the pointer makes the next defaultEngine call build a new one instead of returning
    // a dead one.
    if (s_defaultEngine == this) {
        s_defaultEngine = nullptr;
    }
}

bool CCLuaEngine::init() {
    // Owned outright rather than autoreleased: the stack must not wait for a pool drain that a
    // start-up before the first frame never gets.
    m_stack = new CCLuaStack();
    return m_stack->init();
}

void CCLuaEngine::addSearchPath(const char* path) {
    m_stack->addSearchPath(path);
}

void CCLuaEngine::addLuaLoader(lua_CFunction func) {
    m_stack->addLuaLoader(func);
}

void CCLuaEngine::removeScriptObjectByCCObject(CCObject* object) {
    m_stack->removeScriptObjectByCCObject(object);
}

void CCLuaEngine::removeScriptHandler(int handler) {
    m_stack->removeScriptHandler(handler);
}

int CCLuaEngine::reallocateScriptHandler(int handler) {
    return m_stack->reallocateScriptHandler(handler);
}

int CCLuaEngine::executeString(const char* codes) {
    const int result = m_stack->executeString(codes);
    // clean comes after the result has been read into a native int, so emptying the stack cannot
    // lose it.
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeScriptFile(const char* filename) {
    const int result = m_stack->executeScriptFile(filename);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeGlobalFunction(const char* functionName) {
    const int result = m_stack->executeGlobalFunction(functionName);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeNodeEvent(CCNode* node, int action) {
    const char* eventName = nodeEventName(action);
    if (node == nullptr || eventName == nullptr || !node->getScriptHandler()) {
        return 0;
    }
    m_stack->pushString(eventName);
    const int result = m_stack->executeFunctionByHandler(node->getScriptHandler().id, 1);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeCallFuncActionEvent(CCCallFunc* action, CCObject* target) {
    if (action == nullptr || !action->getScriptHandler()) {
        return 0;
    }
    int argumentCount = 0;
    // Without a target the function is called with no arguments at all, not with nil.
    if (target != nullptr) {
        m_stack->pushCCObject(target, "CCNode");
        argumentCount = 1;
    }
    const int result = m_stack->executeFunctionByHandler(action->getScriptHandler().id, argumentCount);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeMenuItemEvent(CCMenuItem* menuItem) {
    if (menuItem == nullptr || !menuItem->getScriptTapHandler()) {
        return 0;
    }
    m_stack->pushInt(menuItem->getTag());
    // The tag goes first because arguments reach the function in push order: a tapped item with
    // tag 7 gives (7, item).
    m_stack->pushCCObject(menuItem, "CCMenuItem");
    const int result = m_stack->executeFunctionByHandler(menuItem->getScriptTapHandler().id, 2);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeFunctionWithInt(int handler, int value) {
    // A handler id that names no function is caught further down: executeFunctionByHandler pops
    // the pushed value and gives 0.
    m_stack->pushInt(value);
    const int result = m_stack->executeFunctionByHandler(handler, 1);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeEvent(int handler, const char* eventName, CCObject* source,
                              const char* sourceClassName) {
    // pushString would turn a null name into nil; the empty text keeps the first argument a
    // string.
    m_stack->pushString(eventName != nullptr ? eventName : "");
    int argumentCount = 1;
    if (source != nullptr) {
        m_stack->pushCCObject(source, sourceClassName != nullptr ? sourceClassName : "CCObject");
        argumentCount = 2;
    }
    const int result = m_stack->executeFunctionByHandler(handler, argumentCount);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeSchedule(int handler, float dt, CCNode* node) {
    if (handler == 0) {
        return 0;
    }
    m_stack->pushFloat(dt);
    const int result = m_stack->executeFunctionByHandler(handler, 1);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeNotificationEvent(CCNotificationCenter* center, const char* name) {
    if (center == nullptr || name == nullptr) {
        return 0;
    }
    const ScriptHandler handler = center->getObserverHandlerByName(name);
    if (!handler) {
        return 0;
    }
    m_stack->pushString(name);
    const int result = m_stack->executeFunctionByHandler(handler.id, 1);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeLayerTouchEvent(CCNode* layer, int eventType, CCTouch* touch) {
    // dynamic_cast gives null both for a null node and for one that is not a layer, so one test
    // below covers the two.
    auto* touchLayer = dynamic_cast<CCLayer*>(layer);
    const char* eventName = touchEventName(eventType);
    if (touchLayer == nullptr || touch == nullptr || eventName == nullptr ||
        !touchLayer->getScriptTouchHandler()) {
        return 0;
    }
    const CCPoint location = touch->getLocation();
    m_stack->pushString(eventName);
    m_stack->pushFloat(location.x);
    m_stack->pushFloat(location.y);
    const int result = m_stack->executeFunctionByHandler(touchLayer->getScriptTouchHandler().id, 3);
    m_stack->clean();
    return result;
}

int CCLuaEngine::executeLayerTouchesEvent(CCNode* layer, int eventType, CCSet* touches) {
    auto* touchLayer = dynamic_cast<CCLayer*>(layer);
    const char* eventName = touchEventName(eventType);
    if (touchLayer == nullptr || touches == nullptr || eventName == nullptr ||
        !touchLayer->getScriptTouchHandler()) {
        return 0;
    }
    lua_State* L = m_stack->getLuaState();
    m_stack->pushString(eventName);
    lua_newtable(L);
    // The next free array slot. It moves only when a value is stored, so a skipped object leaves
    // no gap: the first touch fills slots 1 to 3 and the second 4 to 6.
    int position = 1;
    for (CCObject* object : *touches) {
        auto* touch = dynamic_cast<CCTouch*>(object);
        if (touch == nullptr) {
            continue;
        }
        const CCPoint location = touch->getLocation();
        lua_pushnumber(L, location.x);
        lua_rawseti(L, -2, position++);
        lua_pushnumber(L, location.y);
        lua_rawseti(L, -2, position++);
        lua_pushinteger(L, touch->getID());
        lua_rawseti(L, -2, position++);
    }
    // Two arguments whatever the number of touches: the event name and the one table.
    const int result = m_stack->executeFunctionByHandler(touchLayer->getScriptTouchHandler().id, 2);
    m_stack->clean();
    return result;
}

}  // namespace cocos2d

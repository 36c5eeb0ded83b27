/*
 * Holds the single script engine manager, created on first use, which owns the current engine and
 * deletes it when it is replaced, removed or the manager is purged.
 */
#include "CCScriptSupport.h"

namespace cocos2d {

namespace {
CCScriptEngineManager* sharedScriptEngineManager = nullptr;
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager() {
    if (sharedScriptEngineManager == nullptr) {
        sharedScriptEngineManager = new CCScriptEngineManager();
    }
    return sharedScriptEngineManager;
}

void CCScriptEngineManager::purgeSharedManager() {
    CCScriptEngineManager* manager = sharedScriptEngineManager;
    // Cleared before the delete, so nothing can reach the manager while it is being destroyed.
    sharedScriptEngineManager = nullptr;
    delete manager;
}

CCScriptEngineManager::~CCScriptEngineManager() {
    removeScriptEngine();
}

void CCScriptEngineManager::setScriptEngine(CCScriptEngineProtocol* engine) {
    // Without this check, setting the current engine again would delete it and keep a dangling
    // pointer.
    if (engine == m_pScriptEngine) {
        return;
    }
    removeScriptEngine();
    m_pScriptEngine = engine;
}

void CCScriptEngineManager::removeScriptEngine() {
    // Objects released while the engine closes ask for the engine: they must find none.
    CCScriptEngineProtocol* engine = m_pScriptEngine;
    m_pScriptEngine = nullptr;
    delete engine;
}

}  // namespace cocos2d

#include "extensions/luabinding/ScriptHandlerSlot.h"

ScriptHandlerSlot::~ScriptHandlerSlot() {
    release();
}

void ScriptHandlerSlot::replace(cocos2d::ScriptHandler handler) {
    if (handler == handler_) {
        return;
    }
    release();
    handler_ = handler;
}

void ScriptHandlerSlot::release() {
    if (!handler_) {
        return;
    }
    // Without a script engine (it was shut down first) the registry is gone with its state.
    if (cocos2d::CCScriptEngineProtocol* engine =
            cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(handler_.id);
    }
    handler_ = cocos2d::ScriptHandler();
}

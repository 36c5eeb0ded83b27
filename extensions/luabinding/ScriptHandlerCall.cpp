/*
 * Gathers arguments on the Lua stack one by one, counts them, then runs the function with that
 * count. The constructor decides once whether a call is possible: a null stack_ turns every later
 * push and the call into no-ops, so callers can chain without checks.
 */
#include "extensions/luabinding/ScriptHandlerCall.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"

ScriptHandlerCall::ScriptHandlerCall(cocos2d::ScriptHandler handler) : handler_(handler) {
    if (!handler_) {
        return;
    }
    // The cast yields null both for a missing engine and for one that is not the Lua engine.
    auto* engine = dynamic_cast<cocos2d::CCLuaEngine*>(
        cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine());
    stack_ = engine ? engine->getLuaStack() : nullptr;
}

ScriptHandlerCall& ScriptHandlerCall::pushBoolean(bool value) {
    if (stack_) {
        stack_->pushBoolean(value);
        ++argumentCount_;
    }
    return *this;
}

ScriptHandlerCall& ScriptHandlerCall::pushInt(int value) {
    if (stack_) {
        stack_->pushInt(value);
        ++argumentCount_;
    }
    return *this;
}

ScriptHandlerCall& ScriptHandlerCall::pushString(const char* value) {
    if (stack_) {
        stack_->pushString(value);
        ++argumentCount_;
    }
    return *this;
}

ScriptHandlerCall& ScriptHandlerCall::pushString(std::string_view value) {
    if (stack_) {
        // An empty view may carry no characters at all; it is still an empty text, not nil.
        stack_->pushString(value.data() ? value.data() : "", static_cast<int>(value.size()));
        ++argumentCount_;
    }
    return *this;
}

ScriptHandlerCall& ScriptHandlerCall::pushCCObject(cocos2d::CCObject* object, const char* typeName) {
    if (stack_) {
        stack_->pushCCObject(object, typeName);
        ++argumentCount_;
    }
    return *this;
}

int ScriptHandlerCall::call() {
    if (!stack_) {
        return 0;
    }
    // The count must equal the values pushed: after pushInt and pushString it is 2.
    const int result = stack_->executeFunctionByHandler(handler_.id, argumentCount_);
    stack_->clean();
    // Restarts the count for the emptied stack, so the same object can take new arguments and call
    // again.
    argumentCount_ = 0;
    return result;
}

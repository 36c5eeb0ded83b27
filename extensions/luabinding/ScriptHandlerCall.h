#pragma once

#include <string_view>

#include "CCScriptSupport.h"

namespace cocos2d {
class CCLuaStack;
class CCObject;
}  // namespace cocos2d

// One call of a script function by its handler id, the way every native owner calls back:
//   ScriptHandlerCall(handler).pushInt(index).pushString(name).call();
// The arguments go onto the Lua engine's stack in order, executeFunctionByHandler runs the
// function (errors go to the log), and the stack is cleaned. A handler of 0, an id that no longer
// names a function, or no Lua engine at all calls nothing, and nothing is left on the stack.
// Main thread only: a worker posts its result to the run loop first.
class ScriptHandlerCall {
public:
    explicit ScriptHandlerCall(cocos2d::ScriptHandler handler);

    ScriptHandlerCall& pushBoolean(bool value);
    ScriptHandlerCall& pushInt(int value);
    // Null pushes nil.
    ScriptHandlerCall& pushString(const char* value);
    // With its length: zero bytes inside survive.
    ScriptHandlerCall& pushString(std::string_view value);
    // Through the engine's object push; null pushes nil.
    ScriptHandlerCall& pushCCObject(cocos2d::CCObject* object, const char* typeName);

    // Runs the function with the arguments pushed; returns its first result as an int (0 when it
    // returned none, raised, or nothing was called).
    int call();

private:
    cocos2d::CCLuaStack* stack_ = nullptr;
    cocos2d::ScriptHandler handler_;
    int argumentCount_ = 0;
};

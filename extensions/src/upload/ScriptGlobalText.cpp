/*
 * Looks up one Lua global on the running engine's stack and leaves that stack at the height it had
 * before.
 */
#include "extensions/src/upload/ScriptGlobalText.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"

extern "C" {
#include <lua.h>
}

std::optional<std::string> scriptGlobalText(const char* name) {
    auto* engine = dynamic_cast<cocos2d::CCLuaEngine*>(
        cocos2d::CCScriptEngineManager::sharedManager()->getScriptEngine());
    if (engine == nullptr || engine->getLuaStack() == nullptr) {
        return std::nullopt;
    }
    lua_State* L = engine->getLuaStack()->getLuaState();
    lua_getglobal(L, name);
    std::optional<std::string> text;
    if (lua_isstring(L, -1)) {
        size_t length = 0;
        const char* characters = lua_tolstring(L, -1, &length);
        // Copied by length before the pop: Lua may collect the string once it leaves the stack,
        // and it may contain zero bytes.
        text = std::string(characters, length);
    }
    lua_pop(L, 1);
    return text;
}

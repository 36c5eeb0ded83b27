/*
 * Joins the tests to the engine's Lua state: modules are opened and scripts run in it, and their
 * results are read back from script globals. SetUp installs the engine before a test touches the
 * state, and TearDown empties the pool before the base takes the device down. The readers leave
 * the stack as they found it, while open clears it completely.
 */
#include "tests/extensions/luabinding/ModuleFixture.h"

#include "CCLuaEngine.h"
#include "CCLuaStack.h"
#include "CCPoolManager.h"
#include "CCScriptSupport.h"

void ModuleFixture::SetUp() {
    DeviceFixture::SetUp();
    cocos2d::CCScriptEngineManager::sharedManager()->setScriptEngine(cocos2d::CCLuaEngine::defaultEngine());
}

void ModuleFixture::TearDown() {
    // Objects die while the engine that knows their script references still runs.
    drainPool();
    DeviceFixture::TearDown();
}

lua_State* ModuleFixture::L() const {
    return cocos2d::CCLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
}

bool ModuleFixture::open(lua_CFunction entry) const {
    // The protected call turns a raised error into a nonzero status; clearing the stack then drops
    // the message it left.
    lua_pushcfunction(L(), entry);
    const bool opened = lua_pcall(L(), 0, 0, 0) == 0;
    lua_settop(L(), 0);
    return opened;
}

bool ModuleFixture::run(const std::string& code) const {
    return cocos2d::CCLuaEngine::defaultEngine()->executeString(code.c_str()) == 0;
}

std::string ModuleFixture::errorOf(const std::string& statement) const {
    // The statement shares a line with the closing end, so it must not finish with a line comment.
    const std::string code = "local ok, e = pcall(function() " + statement +
                             " end)\n"
                             "raisedError = ok and '<no error>' or tostring(e)";
    if (!run(code)) {
        return "<did not compile>";
    }
    // The host puts the calling chunk's position in front ("[string \"...\"]:1: ").
    std::string error = text("raisedError");
    if (error.starts_with("[string \"")) {
        // In [string "x"]:1: text the colon after the bracket is followed by a digit, so the first
        // ": " after it ends the line number, and erasing through it leaves "text".
        const std::size_t chunkEnd = error.find("\"]:");
        const std::size_t positionEnd = chunkEnd == std::string::npos ? chunkEnd : error.find(": ", chunkEnd);
        if (positionEnd != std::string::npos) {
            error.erase(0, positionEnd + 2);
        }
    }
    return error;
}

std::string ModuleFixture::text(const char* name) const {
    lua_getglobal(L(), name);
    size_t length = 0;
    // The exact type is tested because lua_isstring would also accept numbers.
    const char* value = lua_type(L(), -1) == LUA_TSTRING ? lua_tolstring(L(), -1, &length) : nullptr;
    std::string result = value ? std::string(value, length) : std::string("<not a string>");
    lua_pop(L(), 1);
    return result;
}

double ModuleFixture::number(const char* name) const {
    lua_getglobal(L(), name);
    // A missing or non-numeric global reads as 0.
    const double value = lua_tonumber(L(), -1);
    lua_pop(L(), 1);
    return value;
}

bool ModuleFixture::boolean(const char* name) const {
    lua_getglobal(L(), name);
    // Lua counts only nil and false as false, so the number 0 reads as true.
    const bool value = lua_toboolean(L(), -1) != 0;
    lua_pop(L(), 1);
    return value;
}

int ModuleFixture::liveHandlers() const {
    lua_pushstring(L(), "toluafix_refid_function_mapping");
    lua_rawget(L(), LUA_REGISTRYINDEX);
    int count = 0;
    if (lua_istable(L(), -1)) {
        lua_pushnil(L());
        while (lua_next(L(), -2) != 0) {
            ++count;
            // Removes the value but keeps the key, which lua_next needs to find the next entry.
            lua_pop(L(), 1);
        }
    }
    lua_pop(L(), 1);
    return count;
}

void ModuleFixture::drainPool() {
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

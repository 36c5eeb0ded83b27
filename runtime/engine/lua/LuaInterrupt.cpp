#include "LuaInterrupt.h"

#include <atomic>

#include "lauxlib.h"
#include "lua.h"

namespace cocos2d {

namespace {

// Lock-free atomics, so that a signal handler on any thread may touch them.
std::atomic<lua_State*> watchedState{nullptr};
std::atomic<bool> accepting{true};
std::atomic<bool> armed{false};
std::atomic<bool> interrupted{false};
static_assert(std::atomic<lua_State*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void raiseInterrupt(lua_State* state, lua_Debug*) {
    // A hook set just as the stop path cleared the interrupt goes away without a word.
    if (!armed.load()) {
        lua_sethook(state, nullptr, 0, 0);
        return;
    }
    interrupted = true;
    luaL_error(state, LuaInterrupt::kErrorText);
}

}  // namespace

void LuaInterrupt::watch(lua_State* state) {
    watchedState = state;
}

void LuaInterrupt::unwatch(lua_State* state) {
    lua_State* expected = state;
    watchedState.compare_exchange_strong(expected, nullptr);
}

void LuaInterrupt::request() {
    if (!accepting.load()) {
        return;
    }
    armed = true;
    if (lua_State* state = watchedState.load()) {
        // Every instruction, and every call and return: no loop of the script escapes it.
        lua_sethook(state, raiseInterrupt, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
    }
}

void LuaInterrupt::clearForOrderlyStop() {
    accepting = false;
    armed = false;
    if (lua_State* state = watchedState.load()) {
        lua_sethook(state, nullptr, 0, 0);
    }
}

bool LuaInterrupt::interruptedAScript() {
    return interrupted.load();
}

void LuaInterrupt::reset() {
    clearForOrderlyStop();
    interrupted = false;
    accepting = true;
}

}  // namespace cocos2d

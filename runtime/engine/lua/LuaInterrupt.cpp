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

// A request reaches the watched state at once, but it can't reach a coroutine: each coroutine
// has a hook of its own, and a signal handler can't find the one that is running. So the watched
// state carries a sparse hook from the start, which every coroutine made from it inherits, and
// that hook turns into the dense one in whichever coroutine it finds a request standing.
constexpr int kWatchInstructions = 1000;

void raiseInterrupt(lua_State* state, lua_Debug*);

void watchSparsely(lua_State* state) {
    lua_sethook(state, raiseInterrupt, LUA_MASKCOUNT, kWatchInstructions);
}

void raiseInterrupt(lua_State* state, lua_Debug*) {
    // A hook made dense just as the stop path cleared the interrupt goes back to watching.
    if (!armed.load()) {
        if (lua_gethookcount(state) != kWatchInstructions) {
            watchSparsely(state);
        }
        return;
    }
    interrupted = true;
    // Every instruction, and every call and return: no loop of the script escapes it, not even
    // one around pcall.
    lua_sethook(state, raiseInterrupt, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
    luaL_error(state, LuaInterrupt::kErrorText);
}

}  // namespace

void LuaInterrupt::watch(lua_State* state) {
    watchSparsely(state);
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
        lua_sethook(state, raiseInterrupt, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
    }
}

void LuaInterrupt::clearForOrderlyStop() {
    accepting = false;
    armed = false;
    if (lua_State* state = watchedState.load()) {
        watchSparsely(state);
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

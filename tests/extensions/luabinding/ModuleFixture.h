#pragma once

#include <string>

#include "CCObject.h"
#include "tests/support/DeviceFixture.h"
#include "tolua++.h"

extern "C" {
#include "lua.h"
}

// A fresh device with the Lua engine as the script engine, for tests that open a native module
// into the engine's state and drive it from Lua.
class ModuleFixture : public DeviceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    lua_State* L() const;
    // Opens a module the way the start-up does; false when its entry function raised.
    bool open(lua_CFunction entry) const;

    // Runs script text; false when it did not compile or raised (the host logged why).
    bool run(const std::string& code) const;
    // The error text a statement raises, without the position of the script that called, or
    // "<no error>".
    std::string errorOf(const std::string& statement) const;

    // Globals of the state; texts whole, zero bytes included.
    std::string text(const char* name) const;
    double number(const char* name) const;
    bool boolean(const char* name) const;

    // The engine object behind a global of the script, as T; null when it is none or another class.
    template <typename T>
    T* global(const char* name) const {
        lua_getglobal(L(), name);
        auto* object = static_cast<cocos2d::CCObject*>(tolua_tousertype(L(), -1, nullptr));
        lua_pop(L(), 1);
        return dynamic_cast<T*>(object);
    }

    // Script functions the engine's registry holds under handler ids.
    int liveHandlers() const;

    // Drains the autorelease pool, as the end of a frame does.
    static void drainPool();
};

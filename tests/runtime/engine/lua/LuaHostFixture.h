#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

extern "C" {
#include "lua.h"
}

namespace cocos2d {
class CCLuaEngine;
class CCLuaStack;
}  // namespace cocos2d

// A fresh default Lua engine for every test, set as the engine's script engine, with a temporary
// folder for script files and the home, an empty bridge registry, a fresh director and log.
class LuaHostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    cocos2d::CCLuaEngine* engine() const;
    cocos2d::CCLuaStack* stack() const;
    lua_State* L() const;

    // Runs script text on the engine; false when it failed (the host logged why).
    bool run(const std::string& code) const;
    // Globals of the state.
    std::string globalString(const char* name) const;
    double globalNumber(const char* name) const;
    bool globalBoolean(const char* name) const;

    // Writes a file under the test's folder and returns its absolute path.
    std::string writeFile(const std::string& relativePath, std::string_view contents) const;
    const std::filesystem::path& folder() const { return folder_; }

    // Drains the autorelease pool, as the end of a frame does.
    static void drainPool();

private:
    std::filesystem::path folder_;
};

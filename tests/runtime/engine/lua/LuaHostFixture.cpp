/*
 * Gives Lua engine tests a known starting point and puts shared state back afterwards. SetUp makes
 * a temporary folder, resets the process-wide singletons and then installs a new default engine;
 * TearDown resets them again in an order that lets objects die before the engine goes. The
 * accessors look up the default engine at the time of the call, so they keep working after a test
 * purges it midway.
 */
#include "LuaHostFixture.h"

#include <fstream>
#include <random>

#include "CCLuaEngine.h"
#include "CCLuaObjcBridge.h"
#include "cocos2d.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"

using namespace cocos2d;

void LuaHostFixture::SetUp() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() / ("lua_host_tests_" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    foundation::Home::setPath((folder_ / "home").string());
    foundation::Log::setOutput(nullptr);
    foundation::Log::clear();

    CCLuaEngine::purgeDefaultEngineForTesting();
    LuaObjcBridgeRegistry::shared().clearForTesting();
    CCDirector::sharedDirector()->resetForTesting();
    CCNotificationCenter::sharedNotificationCenter()->resetForTesting();
    CCUserDefault::resetForTesting();
    CCFileUtils::sharedFileUtils()->purgeForTesting();
    // Comes after the purge above, which would otherwise drop the very engine installed here.
    CCScriptEngineManager::sharedManager()->setScriptEngine(CCLuaEngine::defaultEngine());
}

void LuaHostFixture::TearDown() {
    // Objects die while the engine that knows their script references still runs.
    CCDirector::sharedDirector()->resetForTesting();
    CCNotificationCenter::sharedNotificationCenter()->resetForTesting();
    drainPool();
    CCLuaEngine::purgeDefaultEngineForTesting();
    LuaObjcBridgeRegistry::shared().clearForTesting();
    CCFileUtils::sharedFileUtils()->purgeForTesting();
    CCUserDefault::resetForTesting();
    foundation::Log::setOutput(stdout);
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

CCLuaEngine* LuaHostFixture::engine() const {
    return CCLuaEngine::defaultEngine();
}

CCLuaStack* LuaHostFixture::stack() const {
    return engine()->getLuaStack();
}

lua_State* LuaHostFixture::L() const {
    return stack()->getLuaState();
}

bool LuaHostFixture::run(const std::string& code) const {
    return engine()->executeString(code.c_str()) == 0;
}

// Numbers also come back as text, because lua_tostring converts them; nil, tables and booleans
// give the placeholder. The copy is made before the pop, after which Lua may free the text.
std::string LuaHostFixture::globalString(const char* name) const {
    lua_getglobal(L(), name);
    const char* text = lua_tostring(L(), -1);
    std::string value = text != nullptr ? text : "<not a string>";
    lua_pop(L(), 1);
    return value;
}

// A missing or non-numeric global reads as 0, so an expected 0 does not prove that the script set
// it.
double LuaHostFixture::globalNumber(const char* name) const {
    lua_getglobal(L(), name);
    const double value = lua_tonumber(L(), -1);
    lua_pop(L(), 1);
    return value;
}

bool LuaHostFixture::globalBoolean(const char* name) const {
    lua_getglobal(L(), name);
    const bool value = lua_toboolean(L(), -1) != 0;
    lua_pop(L(), 1);
    return value;
}

std::string LuaHostFixture::writeFile(const std::string& relativePath, std::string_view contents) const {
    const std::filesystem::path path = folder_ / relativePath;
    // An ofstream does not create folders, so "scripts/main.lua" needs "scripts" made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(contents.data(), std::streamsize(contents.size()));
    return path.string();
}

void LuaHostFixture::drainPool() {
    CCPoolManager::sharedPoolManager()->pop();
}

/*
 * Drives the asset updater from Lua: a script creates it, sets it up, reads the settings back and
 * asks whether there is an update. Events wait for a scheduler step before they reach the script's
 * handler, so the test runs one step between its two scripts.
 */
#include <gtest/gtest.h>

#include <string>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCUserDefault.h"
#include "tests/runtime/engine/lua/LuaHostFixture.h"

namespace {

// The asset updater as scripts use it through the engine's binding.
class AssetsManagerScriptTest : public LuaHostFixture {};

TEST_F(AssetsManagerScriptTest, ScriptsMakeAManagerSetItUpAndGetItsEvents) {
    // The wanted and the installed version are equal, so checkUpdate answers false from these
    // stored values and leaves an errorNoNewVersion event waiting.
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("willbe_download-version-code", "7");
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey("current-version-code", "7");
    ASSERT_TRUE(run(R"(
        events = {}
        updater = AssetsManager:new("http://127.0.0.1:1/p.zip", "http://127.0.0.1:1/v", "/tmp/assets")
        updater:registerScriptHandler(function(event) events[#events + 1] = event end)
        updater:setConnectionTimeout(5)
        updater:setPackageUrl("http://127.0.0.1:1/q.zip")
        paths = updater:getStoragePath() .. " " .. updater:getPackageUrl() .. " " .. updater:getVersionFileUrl()
        timeout = updater:getConnectionTimeout()
        version = updater:getVersion()
        newVersion = updater:checkUpdate()
    )"));
    // The storage path comes back with a slash added, and the package address is the one set last,
    // not the one given to new.
    EXPECT_EQ(globalString("paths"), "/tmp/assets/ http://127.0.0.1:1/q.zip http://127.0.0.1:1/v");
    EXPECT_EQ(globalNumber("timeout"), 5);
    EXPECT_EQ(globalString("version"), "7");
    EXPECT_FALSE(globalBoolean("newVersion"));

    cocos2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60);
    // deleteVersion has to come before delete, which ends the object the script's variable refers
    // to.
    ASSERT_TRUE(run(R"(
        firstEvent = events[1]
        updater:deleteVersion()
        updater:delete()
        updater = nil
    )"));
    EXPECT_EQ(globalString("firstEvent"), "errorNoNewVersion");
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("current-version-code"), "");
}

}  // namespace

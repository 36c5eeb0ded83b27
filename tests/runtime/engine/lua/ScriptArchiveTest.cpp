/*
 * Packs Lua sources into zip archives, loads them through the engine's Lua stack and checks which
 * modules a script can then require. The packer writes each archive into the fixture's folder,
 * loadChunksFromZIP reads it back, and small scripts report the outcome through globals. The key,
 * the sign and the limits belong to the stack, so they are set after an engine is purged and
 * before the archive is loaded. A final stack top of 0 shows that loading left no values behind.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "CCLuaEngine.h"
#include "LuaHostFixture.h"
#include "ScriptPacker.h"
#include "runtime/foundation/Log.h"

using namespace cocos2d;

namespace {

std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

class ScriptArchive : public LuaHostFixture {
protected:
    // The framework archive as the bundle build packs it.
    std::string writeArchive(const std::string& name, const std::string& key, const std::string& sign) {
        // The button module requires the demo module, so its label comes out right only if both
        // entries load and slashes in entry paths become dots in module names.
        const std::vector<packscripts::ArchiveEntry> entries = {
            {"framework/demo.lua", bytesOf("return { greeting = 'hello from the archive' }")},
            {"framework/ui/button.lua", bytesOf("local demo = require 'framework.demo'\n"
                                                "return { label = demo.greeting .. '!' }")},
            {"config.lua", bytesOf("return 42")},
        };
        const std::string path = (folder() / name).string();
        std::string error;
        EXPECT_TRUE(packscripts::ScriptPacker(key, sign).writeArchive(path, entries, &error)) << error;
        return path;
    }
};

TEST_F(ScriptArchive, EveryEntryBecomesARequirableModule) {
    struct Case {
        const char* name;
        const char* key;
        const char* sign;
    };
    // The stack has the key and sign set in both cases, so the plain archive also shows that
    // unsigned entries still load then.
    const Case cases[] = {{"plain", "", ""}, {"signed", "dev8key!", "XXTEA"}};
    for (const Case& c : cases) {
        // A new engine for each case: modules the previous case loaded would otherwise satisfy
        // require and hide a failed load. stack() has to be asked again afterwards.
        CCLuaEngine::purgeDefaultEngineForTesting();
        stack()->setXXTEAKeyAndSign("dev8key!", 8, "XXTEA", 5);
        const std::string archive = writeArchive(std::string(c.name) + ".zip", c.key, c.sign);

        EXPECT_EQ(stack()->loadChunksFromZIP(archive.c_str()), 1) << c.name;
        EXPECT_EQ(stack()->loadedZipPaths(), std::vector<std::string>{archive}) << c.name;
        ASSERT_TRUE(run("label = require('framework.ui.button').label; answer = require 'config'")) << c.name;
        EXPECT_EQ(globalString("label"), "hello from the archive!") << c.name;
        EXPECT_EQ(globalNumber("answer"), 42) << c.name;
        EXPECT_EQ(lua_gettop(L()), 0) << c.name;
    }
}

TEST_F(ScriptArchive, ArchivesThatCannotBeReadLoadNothing) {
    EXPECT_EQ(stack()->loadChunksFromZIP((folder() / "missing.zip").string().c_str()), 0);
    EXPECT_TRUE(foundation::Log::contains("cannot open archive"));

    // The text starts with the letters a real zip starts with, so a look at the first two bytes is
    // not enough to refuse it.
    const std::string notAZip = writeFile("garbage.zip", "PK this is not an archive");
    EXPECT_EQ(stack()->loadChunksFromZIP(notAZip.c_str()), 0);

    // Signed with another key: every entry fails to decrypt and none is preloaded.
    stack()->setXXTEAKeyAndSign("dev8key!", 8, "XXTEA", 5);
    const std::string otherKey = writeArchive("other.zip", "otherkey", "XXTEA");
    // Clearing the log ties the message checked below to this load.
    foundation::Log::clear();
    EXPECT_EQ(stack()->loadChunksFromZIP(otherKey.c_str()), 0);
    EXPECT_TRUE(foundation::Log::contains("cannot decrypt framework.demo"));
    ASSERT_TRUE(run("preloaded = package.preload['framework.demo'] ~= nil"));
    EXPECT_FALSE(globalBoolean("preloaded"));
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(ScriptArchive, EntriesPastTheLimitsAreLeftOutAndTheOthersLoad) {
    // A module returning its name, padded with spaces to the size asked for.
    const auto module = [](const std::string& name, std::size_t size) {
        std::string text = "return '" + name + "'";
        // The size never cuts the source: "return 'a'" is already 10 characters, so module("a",
        // 10) gets no padding.
        text.resize(std::max(size, text.size()), ' ');
        return packscripts::ArchiveEntry{name + ".lua", bytesOf(text)};
    };
    using Limits = CCLuaStack::ArchiveLimits;
    struct Case {
        const char* name;
        Limits limits;
        std::vector<packscripts::ArchiveEntry> entries;
        const char* loaded;
    };
    // An entry that is too large is skipped and later ones still load. Running past the total ends
    // the load: after a's 800 of 1500 bytes, b does not fit, and c's 100 are left out although
    // they would.
    const Case cases[] = {
        // 17 MiB of spaces deflate to a few kilobytes.
        {"an entry past the default size",
         Limits{},
         {module("a", 10), module("big", 17 * 1024 * 1024), module("c", 10)},
         "a c"},
        {"an entry past its size",
         Limits{8192, 1000, 1 << 20},
         {module("a", 100), module("big", 2000), module("c", 100)},
         "a c"},
        {"entries past the total",
         Limits{8192, 1000, 1500},
         {module("a", 800), module("b", 800), module("c", 100)},
         "a"},
        {"entries past the count",
         Limits{2, 1000, 1 << 20},
         {module("a", 10), module("b", 10), module("c", 10)},
         "a b"},
    };
    for (const Case& c : cases) {
        CCLuaEngine::purgeDefaultEngineForTesting();
        stack()->setArchiveLimits(c.limits);
        const std::string path = (folder() / "limits.zip").string();
        std::string error;
        ASSERT_TRUE(packscripts::ScriptPacker("", "").writeArchive(path, c.entries, &error)) << error;
        foundation::Log::clear();

        // The result is 0 as soon as something was refused, even though the accepted entries stay
        // preloaded.
        EXPECT_EQ(stack()->loadChunksFromZIP(path.c_str()), 0) << c.name;
        // The names are tried in a fixed order and only when preloaded, so a refused entry leaves
        // a gap in the list, as in "a c", and not a script error.
        ASSERT_TRUE(
            run("loaded = {} for _, name in ipairs({'a', 'b', 'big', 'c'}) do"
                " if package.preload[name] then loaded[#loaded + 1] = require(name) end end"
                " loaded = table.concat(loaded, ' ')"))
            << c.name;
        EXPECT_EQ(globalString("loaded"), c.loaded) << c.name;
        EXPECT_TRUE(foundation::Log::contains("[LUA ERROR]")) << c.name << ": the refusal is logged";
        EXPECT_EQ(lua_gettop(L()), 0) << c.name;
    }
}

}  // namespace

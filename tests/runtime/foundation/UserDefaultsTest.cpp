#include <gtest/gtest.h>
#include <string>

#include "runtime/foundation/Bundle.h"
#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"
#include "runtime/foundation/PropertyList.h"
#include "runtime/foundation/UserDefaults.h"
#include "tests/runtime/foundation/TemporaryHome.h"
#include "tests/support/disk/RefusedRenames.h"

namespace foundation {
namespace {

TEST(UserDefaultsTest, SynchronizedSettingsSurviveANewProcess) {
    testing::TemporaryHome home;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject(Value("no"), "AUDIOMGR_ISBGMUSICKEY");
    // 5000000000 does not fit in 32 bits, so a file format or a read that narrows the number would
    // fail the check after the reload.
    defaults.setObject(Value(5000000000LL), "ServerTime");
    defaults.setObject(Value(true), "activated");
    defaults.setObject(Value(Array{Value(Dictionary{{"name", Value("player")}})}), "users");
    defaults.setObject(Value("temporary"), "unsaved");
    defaults.removeObject("unsaved");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(defaults.preferencesPath(), home.path() + "/Library/Preferences/gameclient.plist");
    EXPECT_TRUE(FileManager::fileExists(defaults.preferencesPath()));

    // Set after synchronize(), so this value exists in memory alone and must vanish with the reset
    // below.
    defaults.setObject(Value("lost"), "notSynchronized");
    // Plays the part of a process restart: the reads that follow have to be answered from the
    // file.
    defaults.resetForTesting();
    EXPECT_EQ(defaults.stringForKey("AUDIOMGR_ISBGMUSICKEY"), "no");
    EXPECT_EQ(defaults.integerForKey("ServerTime"), 5000000000);
    EXPECT_TRUE(defaults.boolForKey("activated"));
    EXPECT_EQ(defaults.objectForKey("users")[0]["name"].stringValue(), "player");
    EXPECT_TRUE(defaults.objectForKey("unsaved").isNull());
    EXPECT_TRUE(defaults.objectForKey("notSynchronized").isNull());
}

TEST(UserDefaultsTest, TypedReadsAreLenient) {
    testing::TemporaryHome home;
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setObject(Value(12), "number");
    defaults.setObject(Value("7 apples"), "text");
    defaults.setObject(Value(Array{}), "list");
    EXPECT_EQ(defaults.stringForKey("number"), "12");
    EXPECT_EQ(defaults.integerForKey("text"), 7);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("text"), 7.0);
    // A container has no text form, so it reads as the empty string, just like a missing key.
    EXPECT_EQ(defaults.stringForKey("list"), "");
    EXPECT_EQ(defaults.stringForKey("missing"), "");
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_FALSE(defaults.boolForKey("missing"));
    // Setting null removes the key, as setObject:nil does.
    defaults.setObject(Value(), "number");
    EXPECT_FALSE(defaults.dictionaryRepresentation().contains("number"));
}

// An identifier with a slash would move the file out of Preferences or into a subfolder, so such
// names, like an empty one, fall back to gameclient.
TEST(UserDefaultsTest, FileIsNamedAfterASafeBundleIdentifier) {
    struct Case {
        const char* identifier;
        const char* fileName;
    };
    const Case cases[] = {
        {"com.example.game", "com.example.game.plist"},
        {"../escape", "gameclient.plist"},
        {"a/b", "gameclient.plist"},
        {"", "gameclient.plist"},
    };
    for (const Case& c : cases) {
        testing::TemporaryHome home;
        const std::string bundle = home.scratchPath() + "/Game.app";
        ASSERT_TRUE(PropertyList::writeFile(bundle + "/Info.plist",
                                            Value(Dictionary{{"CFBundleIdentifier", Value(c.identifier)}})));
        // The Info.plist is already on disk here, so the identifier can be found whether the
        // bundle reads it now or on first use.
        Bundle::main().setMainBundlePath(bundle);
        EXPECT_EQ(UserDefaults::standard().preferencesPath(),
                  home.path() + "/Library/Preferences/" + c.fileName)
            << c.identifier;
    }
}

TEST(UserDefaultsTest, AnUnreadableFileIsKeptAsideAndTheSettingsStartEmpty) {
    testing::TemporaryHome home;
    const std::string path = UserDefaults::standard().preferencesPath();
    struct Case {
        const char* contents;
        const char* keptAs;
    };
    // One after the other in the same home: a second damaged file never replaces the first.
    const Case cases[] = {
        {"<plist><dict><key>users</key><array><dict><key>name</key><string>player</string></dict>"
         "</array></dict>",
         ".unreadable"},
        {"<plist><array/></plist>", ".unreadable-2"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(FileManager::writeAtomically(path, c.contents));
        UserDefaults::standard().resetForTesting();
        Log::clear();
        EXPECT_TRUE(UserDefaults::standard().objectForKey("users").isNull()) << c.keptAs;
        const std::string aside = path + c.keptAs;
        EXPECT_EQ(FileManager::contentsAtPath(aside), std::string(c.contents));
        EXPECT_TRUE(Log::contains(path + " can't be read") && Log::contains(aside)) << c.keptAs;
        UserDefaults::standard().setObject(Value(1), "fresh");
        EXPECT_TRUE(UserDefaults::standard().synchronize());
        EXPECT_EQ(FileManager::contentsAtPath(aside), std::string(c.contents));
    }
    EXPECT_EQ(FileManager::contentsAtPath(path + ".unreadable"), std::string(cases[0].contents));
    UserDefaults::standard().resetForTesting();
    EXPECT_EQ(UserDefaults::standard().integerForKey("fresh"), 1);
}

TEST(UserDefaultsTest, AnUnreadableFileThatCantBeMovedAsideIsNotWrittenOver) {
    testing::TemporaryHome home;
    const std::string path = UserDefaults::standard().preferencesPath();
    const std::string saved = "<plist><dict><key>users</key><array><string>player</string></array></dict>";
    ASSERT_TRUE(FileManager::writeAtomically(path, saved));
    UserDefaults::standard().resetForTesting();
    {
        testsupport::RefusedRenames held(path + ".unreadable");
        Log::clear();
        EXPECT_TRUE(UserDefaults::standard().objectForKey("users").isNull());
        EXPECT_TRUE(Log::contains(path + " can't be read"));
        UserDefaults::standard().setObject(Value(1), "fresh");
        EXPECT_FALSE(UserDefaults::standard().synchronize());
        EXPECT_EQ(FileManager::contentsAtPath(path), saved);
        EXPECT_TRUE(Log::contains(path + " is not written"));
    }
    // Kept aside at the first write that can keep it.
    EXPECT_TRUE(UserDefaults::standard().synchronize());
    EXPECT_EQ(FileManager::contentsAtPath(path + ".unreadable"), saved);
    UserDefaults::standard().resetForTesting();
    EXPECT_EQ(UserDefaults::standard().integerForKey("fresh"), 1);
}

TEST(UserDefaultsTest, AMissingFileStartsEmptyWithoutALogLine) {
    testing::TemporaryHome home;
    Log::clear();
    EXPECT_TRUE(UserDefaults::standard().dictionaryRepresentation().empty());
    EXPECT_FALSE(Log::contains("UserDefaults"));
}

}  // namespace
}  // namespace foundation

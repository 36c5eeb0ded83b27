/*
 * Stores settings through the shared CCUserDefault and checks them against the XML file behind it.
 * A typical test sets values, calls relaunch() to drop what is in memory, and reads again, so the
 * value it sees has passed through the file. The later tests put a damaged file, a refused rename
 * or a full disk in the way and check that the bytes already saved survive. Where a log message is
 * checked, the log is cleared just before the step that should write it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CCUserDefault.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/support/disk/RefusedRenames.h"
#include "tests/support/disk/SmallDisk.h"

namespace {

using cocos2d::CCUserDefault;

class UserDefaultTest : public EngineFixture {
protected:
    // Asks for the shared instance at every call instead of keeping a pointer, so a test goes on
    // correctly after relaunch().
    CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // A new process: nothing in memory, the file read again.
    void relaunch() { CCUserDefault::resetForTesting(); }
    // Reads the file past the store, to compare what is really on disk. A file that can't be
    // opened gives an empty string.
    static std::string fileContents() {
        std::ifstream file(CCUserDefault::getXMLFilePath());
        std::stringstream contents;
        contents << file.rdbuf();
        return contents.str();
    }
};

TEST_F(UserDefaultTest, ValuesSurviveARelaunchExactly) {
    defaults()->setStringForKey("AUDIOMGR_ISBGMUSICKEY", "no");
    // Holds markup characters and two trailing spaces, so missing escaping or trimmed white space
    // would show.
    defaults()->setStringForKey("markup", "<b>&\"x\"</b>  ");
    defaults()->setIntegerForKey("level", -42);
    defaults()->setBoolForKey("tutorialDone", true);
    defaults()->setFloatForKey("volume", 0.1f);
    // Needs 15 significant digits; a stream's default of 6 would lose the end of it.
    defaults()->setDoubleForKey("serverTime", 1700000000123.25);
    defaults()->setStringForKey("名字", "玩家");

    relaunch();
    EXPECT_EQ(defaults()->getStringForKey("AUDIOMGR_ISBGMUSICKEY"), "no");
    EXPECT_EQ(defaults()->getStringForKey("markup"), "<b>&\"x\"</b>  ");
    EXPECT_EQ(defaults()->getIntegerForKey("level"), -42);
    EXPECT_TRUE(defaults()->getBoolForKey("tutorialDone"));
    EXPECT_EQ(defaults()->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(defaults()->getDoubleForKey("serverTime"), 1700000000123.25);
    EXPECT_EQ(defaults()->getStringForKey("名字"), "玩家");
    EXPECT_NE(fileContents().find("<userDefaultRoot>"), std::string::npos);
}

TEST_F(UserDefaultTest, MissingKeysReadTheirDefaults) {
    EXPECT_EQ(defaults()->getStringForKey("AUDIOMGR_ISSOUNDKEY"), "");
    EXPECT_EQ(defaults()->getStringForKey("AUDIOMGR_ISSOUNDKEY", "yes"), "yes");
    EXPECT_EQ(defaults()->getIntegerForKey("level", 3), 3);
    EXPECT_FALSE(defaults()->getBoolForKey("tutorialDone"));
    EXPECT_FALSE(CCUserDefault::isXMLFileExist()) << "reading creates no file";
}

TEST_F(UserDefaultTest, KeysThatAreNoElementNamesAreRefusedAndTheFileStaysReadable) {
    defaults()->setStringForKey("good", "kept");
    // Keys become element names, and each of these fails in its own way: empty, a space, a leading
    // digit, markup, a namespace colon.
    for (const char* key : {"", "two words", "1st", "a<b", "x:y"}) {
        defaults()->setStringForKey(key, "dropped");
        // The default comes back only if the set was refused; a stored key would answer "dropped".
        EXPECT_EQ(defaults()->getStringForKey(key, "default"), "default") << key;
    }
    defaults()->setStringForKey(nullptr, "dropped");
    relaunch();
    EXPECT_EQ(defaults()->getStringForKey("good"), "kept");
}

TEST_F(UserDefaultTest, AnUnreadableFileIsKeptAsideAndTheSettingsStartEmpty) {
    struct Case {
        const char* name;
        const char* contents;
    };
    // The first is not well-formed, its root never closed; the second is well-formed under the
    // wrong root. Both hold an "a", so reading "none" shows that nothing was taken from them.
    const Case cases[] = {
        {"a cut-off file", "<userDefaultRoot><a>1</a>"},
        {"another root", "<settings><a>1</a></settings>"},
    };
    for (const Case& c : cases) {
        // Drops the previous case's values, so the next defaults() reads the file written below.
        relaunch();
        const std::string path = CCUserDefault::getXMLFilePath();
        const std::string aside = path + ".unreadable";
        std::filesystem::remove(aside);
        writeFile(path, c.contents);
        foundation::Log::clear();
        // This first access reads the file and moves it aside, so the file must be in place and
        // the log cleared before it.
        EXPECT_EQ(defaults()->getStringForKey("a", "none"), "none") << c.name;
        EXPECT_TRUE(foundation::Log::contains(path + " can't be read") && foundation::Log::contains(aside))
            << c.name;
        defaults()->setStringForKey("b", "2");
        relaunch();
        EXPECT_EQ(defaults()->getStringForKey("b"), "2") << c.name;
        std::ifstream kept(aside);
        std::stringstream keptContents;
        keptContents << kept.rdbuf();
        EXPECT_EQ(keptContents.str(), c.contents) << c.name;
    }
}

TEST_F(UserDefaultTest, AnUnreadableFileThatCantBeMovedAsideIsNotWrittenOver) {
    relaunch();
    const std::string path = CCUserDefault::getXMLFilePath();
    // The closing root tag is missing, so the store can't read this.
    const std::string saved = "<userDefaultRoot><current-version-code>7</current-version-code>";
    writeFile(path, saved);
    {
        testsupport::RefusedRenames held(path + ".unreadable");
        foundation::Log::clear();
        // The value stays in memory only: writing it would destroy the one copy of the old file.
        defaults()->setStringForKey("b", "2");
        EXPECT_EQ(fileContents(), saved);
        EXPECT_TRUE(foundation::Log::contains(path + " is not written"));
    }
    // Kept aside at the first save that can keep it.
    defaults()->flush();
    std::ifstream kept(path + ".unreadable");
    std::stringstream keptContents;
    keptContents << kept.rdbuf();
    EXPECT_EQ(keptContents.str(), saved);
    // Reading "b" after this shows that the flush saved the value set while writing was refused.
    relaunch();
    EXPECT_EQ(defaults()->getStringForKey("b"), "2");
}

TEST_F(UserDefaultTest, ASaveOnAFullDiskFailsAndKeepsTheFileAsItWas) {
    testsupport::SmallDisk disk(48 * 1024);
    if (disk.path().empty()) {
        GTEST_SKIP() << "no small disk: neither a tmpfs nor a file size limit could be set up";
    }
    // Moves the settings file onto the small disk: the first value fits in its 48 KB, the 100 KB
    // one below can't.
    foundation::Home::setPath(disk.path() + "/home");
    defaults()->setStringForKey("downloaded-version-code", "1.0.3");
    const std::string saved = fileContents();
    ASSERT_NE(saved.find("1.0.3"), std::string::npos);

    defaults()->setStringForKey("bigValue", std::string(100 * 1024, 'x'));
    defaults()->flush();
    // Compares inside EXPECT_TRUE, so a failure prints the size and not the whole contents.
    EXPECT_TRUE(fileContents() == saved)
        << disk.how() << ": the file now holds " << fileContents().size() << " bytes";
    relaunch();
    EXPECT_EQ(defaults()->getStringForKey("downloaded-version-code"), "1.0.3") << disk.how();
    // Points home back to the fixture's directory before the small disk goes out of scope.
    foundation::Home::setPath(homePath().string());
}

}  // namespace

/*
 * Checks how a file name becomes a path, how a file becomes bytes and where the writable folder
 * lies. The tests lay out real files in the fixture's bundle and home folders, then ask the shared
 * CCFileUtils about them, so a result depends on both the disk and the current list of search
 * paths. That list is state kept between calls, which is why the table of lookups purges it before
 * each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "tests/runtime/engine/core/EngineFixture.h"

namespace {

using cocos2d::CCFileUtils;

class FileUtilsTest : public EngineFixture {
protected:
    CCFileUtils* fileUtils() { return CCFileUtils::sharedFileUtils(); }
};

TEST_F(FileUtilsTest, FullPathIsTheFirstSearchPathHoldingTheFileOrTheNameUnchanged) {
    const std::string bundle = bundlePath().string();
    const std::string extra = (homePath() / "update").string();
    writeFile(bundlePath() / "scripts/main.lua", "-- bundle");
    writeFile(bundlePath() / "res/only-in-bundle.png", "png");
    // The same relative name as in the bundle, so the returned path tells which search path won.
    writeFile(homePath() / "update/scripts/main.lua", "-- update");
    writeFile(bundlePath() / "patch/scripts/extra.lua", "-- patch");
    const std::string absolute = writeFile(homePath() / "absolute.txt", "x").string();

    struct Case {
        const char* name;
        std::vector<std::string> searchPaths;  // empty: the default
        std::string file;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"default root", {}, "scripts/main.lua", bundle + "/scripts/main.lua"},
        {"missing file keeps its name", {}, "scripts/missing.lua", "scripts/missing.lua"},
        {"earlier search path wins", {extra}, "scripts/main.lua", extra + "/scripts/main.lua"},
        {"root is searched after the given paths",
         {extra},
         "res/only-in-bundle.png",
         bundle + "/res/only-in-bundle.png"},
        {"relative search path under the root",
         {"patch"},
         "scripts/extra.lua",
         bundle + "/patch/scripts/extra.lua"},
        {"existing absolute path as it is", {}, absolute, absolute},
        {"missing absolute path as it is", {}, absolute + ".gone", absolute + ".gone"},
    };
    for (const Case& c : cases) {
        // Drops the search paths of the case before; a case with an empty list then runs on the
        // default root alone.
        fileUtils()->purgeForTesting();
        if (!c.searchPaths.empty()) {
            fileUtils()->setSearchPaths(c.searchPaths);
        }
        EXPECT_EQ(fileUtils()->fullPathForFilename(c.file.c_str()), c.expected) << c.name;
    }
}

TEST_F(FileUtilsTest, SearchPathsEndInASlashAndKeepTheDefaultRoot) {
    fileUtils()->addSearchPath("/tmp/extra");
    // The same folder as the line before once the slash is added, so it must not become a second
    // entry: the list holds two paths, not three.
    fileUtils()->addSearchPath("/tmp/extra/");
    EXPECT_EQ(fileUtils()->getSearchPaths(),
              (std::vector<std::string>{bundlePath().string() + "/", "/tmp/extra/"}));
    // Replaces the whole list, so /tmp/extra/ is gone. The root is already among the given paths
    // and is not appended again.
    fileUtils()->setSearchPaths({"/a", bundlePath().string(), "/b"});
    EXPECT_EQ(fileUtils()->getSearchPaths(),
              (std::vector<std::string>{"/a/", bundlePath().string() + "/", "/b/"}))
        << "the root given in the list keeps its place";
}

TEST_F(FileUtilsTest, FileDataHoldsEveryByteOrNothing) {
    // The explicit length of 4 is needed: without it the string would end at the zero byte and
    // hold only "a".
    const std::string contents("a\0b\xff", 4);
    writeFile(bundlePath() / "data.bin", contents);
    writeFile(bundlePath() / "empty.bin", "");
    writeFile(bundlePath() / "folder/inside.bin", "x");

    // A start value that matches no file here, so the read has to set it: to 4 for data.bin.
    unsigned long size = 99;
    unsigned char* data = fileUtils()->getFileData("data.bin", "rb", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), contents);
    // The buffer belongs to the caller and was allocated as an array, hence delete[].
    delete[] data;

    data = fileUtils()->getFileData("empty.bin", "rb", &size);
    // A pointer with size 0 means an empty file, a null pointer means no file; callers can tell
    // the two apart only this way.
    EXPECT_NE(data, nullptr) << "an empty file was read";
    EXPECT_EQ(size, 0u);
    delete[] data;

    EXPECT_EQ(fileUtils()->getFileData("missing.bin", "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(fileUtils()->getFileData("folder", "rb", &size), nullptr) << "a folder is not a file";
    EXPECT_TRUE(fileUtils()->getFileDataVector("missing.bin").empty());
}

TEST_F(FileUtilsTest, WritablePathIsTheDocumentsFolderWithATrailingSlash) {
    // Follows the home set by the fixture. The slash at the end lets a caller append a file name
    // directly.
    const std::string writable = fileUtils()->getWritablePath();
    EXPECT_EQ(writable, (homePath() / "Documents").string() + "/");
}

}  // namespace

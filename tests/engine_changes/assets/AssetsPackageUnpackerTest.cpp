/*
 * Feeds zip archives to AssetsPackageUnpacker and checks which files stand in the storage folder
 * afterwards. The fixture writes the archive bytes to package.zip inside that folder and runs a
 * new unpacker on it, so a test can unpack several archives in turn over the same live files. Good
 * archives must create their folders and files; bad ones must fail as a whole, even when their
 * first entry is fine. The last test puts entry names straight to the name check, without an
 * archive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "AssetsPackageUnpacker.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/support/assets/ZipPackage.h"

namespace {

using cocos2d::extension::AssetsPackageUnpacker;
using testsupport::ZipPackage;
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened reads as an empty string, so a missing file fails the comparison
    // with its expected text.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AssetsPackageUnpackerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Storage lies two folders below the home, so a name that climbs one level out of it would
        // land in "outer", where the tests look for it, and still inside the home.
        storage = homePath() / "outer" / "storage";
        fs::create_directories(storage);
    }
    bool unpack(const std::string& archive) {
        const fs::path package = storage / "package.zip";
        // The temporary stream is closed at the end of this statement, so the whole archive is on
        // disk before the unpacker opens it.
        std::ofstream(package, std::ios::binary) << archive;
        return AssetsPackageUnpacker(storage.string() + "/", package.string()).unpack();
    }
    fs::path storage;
};

TEST_F(AssetsPackageUnpackerTest, EntriesLandUnderTheStorageFolderWithTheirFolders) {
    ASSERT_TRUE(unpack(ZipPackage::make({{"a/b/deep.lua", "print('deep')"}})));
    EXPECT_EQ(readFile(storage / "a" / "b" / "deep.lua"), "print('deep')");

    // No file lies in "res/empty/", so only its own folder entry can bring that folder about.
    ASSERT_TRUE(unpack(ZipPackage::make({{"res/", ""}, {"res/empty/", ""}, {"res/x.lua", "x = 1"}})));
    EXPECT_TRUE(fs::is_directory(storage / "res" / "empty"));
    EXPECT_EQ(readFile(storage / "res" / "x.lua"), "x = 1");
    EXPECT_FALSE(fs::exists(storage / AssetsPackageUnpacker::kStagingFolderName))
        << "the staging folder goes";
}

TEST_F(AssetsPackageUnpackerTest, ABadPackageFailsAndLeavesTheLiveFilesAsTheyWere) {
    std::ofstream(storage / "good.lua") << "old";
    // The good entry comes first: an unpacker that wrote straight into storage would have replaced
    // "old" before it met the bad one.
    const std::string stored =
        ZipPackage::make({{"good.lua", "new"}, {"bad.lua", "contents of the bad file"}}, false);
    struct Case {
        const char* name;
        std::string archive;
    };
    const Case cases[] = {
        {"a CRC mismatch in a later entry",
         ZipPackage::withCorruptContents(stored, "contents of the bad file")},
        {"a name climbing out of the storage folder",
         ZipPackage::make({{"good.lua", "new"}, {"../escape.lua", "x"}})},
        {"a name climbing out from inside",
         ZipPackage::make({{"good.lua", "new"}, {"a/../../inner.lua", "x"}})},
        {"an absolute name", ZipPackage::make({{"good.lua", "new"}, {"/tmp-asset-escape.lua", "x"}})},
        {"not an archive", "PK\x03\x04 these bytes are no zip archive at all"},
    };
    for (const Case& c : cases) {
        // An empty archive could be refused for being empty, and the case would then pass without
        // testing its own fault.
        ASSERT_FALSE(c.archive.empty()) << c.name << ": zip made nothing";
        EXPECT_FALSE(unpack(c.archive)) << c.name;
        EXPECT_EQ(readFile(storage / "good.lua"), "old") << c.name;
        EXPECT_FALSE(fs::exists(storage / "bad.lua")) << c.name;
        EXPECT_FALSE(fs::exists(storage.parent_path() / "escape.lua")) << c.name;
        EXPECT_FALSE(fs::exists(storage.parent_path() / "inner.lua")) << c.name;
        EXPECT_FALSE(fs::exists("/tmp-asset-escape.lua")) << c.name;
    }
}

TEST_F(AssetsPackageUnpackerTest, EntryNamesAreCheckedBeforeUse) {
    struct Case {
        const char* name;
        bool safe;
    };
    // Two dots are refused only as a whole path part: "..a/b..c" passes, while "a/../b" fails
    // although it would resolve to a place inside the folder.
    const Case cases[] = {
        {"a.lua", true},     {"a/b/c.lua", true}, {"res/", true},  {"..a/b..c", true},
        {"../a", false},     {"a/../b", false},   {"a/..", false}, {"/etc/x", false},
        {"a\\..\\b", false}, {"", false},         {"..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetsPackageUnpacker::isSafeEntryName(c.name), c.safe) << c.name;
    }
    // The explicit length keeps the NUL and the "b" behind it; built from the bare literal, the
    // string would end at "a", which is a good name.
    EXPECT_FALSE(AssetsPackageUnpacker::isSafeEntryName(std::string("a\0b", 3)));
}

}  // namespace

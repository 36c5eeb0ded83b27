/*
 * Runs AssetsPackageUnpacker on real zip archives in a real folder and judges it by what is on
 * disk afterwards. The fixture's unpack writes the archive into the storage folder as package.zip
 * and unpacks it there, so the package itself is part of the folder being examined until a test
 * removes it. Tests then compare file contents, a listing of storage and a listing of its parent.
 * Blocked moves, failed syncs, bad archives and a process that ends midway are all held to the
 * same rule: no mixture of old and new files may remain.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AssetsPackageUnpacker.h"
#include "runtime/foundation/FileSystemCalls.h"
#include "tests/runtime/engine/core/EngineFixture.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/assets/ZipPackage.h"
#include "tests/support/disk/EndsAfterRenames.h"

namespace {

using cocos2d::extension::AssetsPackageUnpacker;
using testsupport::ZipPackage;
namespace fs = std::filesystem;

// Every path under folder, relative and sorted, with "/" after folders.
std::string listing(const fs::path& folder) {
    // Directory iteration has no fixed order; the set sorts the names so that two listings can be
    // compared as plain strings.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(fs::relative(entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
    }
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : " ") + name;
    }
    return joined;
}

// What lies beside the storage folder: no staging folder may stay there.
std::string besideStorage(const fs::path& storage) {
    // The listing isn't recursive and includes the storage folder itself, so a result of exactly
    // "storage" means nothing else is left there.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(storage.parent_path())) {
        names.insert(entry.path().filename().string());
    }
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : " ") + name;
    }
    return joined;
}

// A file that can't be opened reads as an empty string, so comparing with non-empty text also
// proves that the file exists.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Storage sits one level below "outer" so that its parent holds nothing but what the unpacker puts
// there; directly under homePath(), unrelated entries could appear in besideStorage.
class AssetsPackageUnpackerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        storage = homePath() / "outer" / "storage";
        fs::create_directories(storage);
    }
    bool unpack(const std::string& archive) {
        const fs::path package = storage / "package.zip";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the package before the unpacker opens it.
        std::ofstream(package, std::ios::binary) << archive;
        return AssetsPackageUnpacker(storage.string() + "/", package.string()).unpack();
    }
    fs::path storage;
};

TEST_F(AssetsPackageUnpackerTest, EntriesLandUnderTheStorageFolderWithTheirFolders) {
    ASSERT_TRUE(unpack(ZipPackage::make({{"a/b/deep.lua", "print('deep')"}})));
    EXPECT_EQ(readFile(storage / "a" / "b" / "deep.lua"), "print('deep')");

    // Nothing lies inside res/empty/, so that folder can only come from its own entry.
    ASSERT_TRUE(unpack(ZipPackage::make({{"res/", ""}, {"res/empty/", ""}, {"res/x.lua", "x = 1"}})));
    EXPECT_TRUE(fs::is_directory(storage / "res" / "empty"));
    EXPECT_EQ(readFile(storage / "res" / "x.lua"), "x = 1");
    EXPECT_EQ(besideStorage(storage), "storage") << "the staging folder goes";
}

TEST_F(AssetsPackageUnpackerTest, NamesOfTheUpdatersOwnFoldersAreOrdinaryEntries) {
    ASSERT_TRUE(unpack(ZipPackage::make(
        {{"cocos2dx-update-staging/a.lua", "a = 1"}, {".storage.update-staging-x/b.lua", "b = 2"}})));
    EXPECT_EQ(readFile(storage / "cocos2dx-update-staging" / "a.lua"), "a = 1");
    EXPECT_EQ(readFile(storage / ".storage.update-staging-x" / "b.lua"), "b = 2");
    EXPECT_EQ(besideStorage(storage), "storage");
}

TEST_F(AssetsPackageUnpackerTest, AMoveThatFailsPutsBackEveryFileTheInstallReplaced) {
    struct Case {
        const char* name;
        // The entry that can't be moved into place because of what block() created.
        const char* blockedEntry;
        std::function<void()> block;
    };
    // In the first case a file b stands where b/c.lua needs a folder; in the second a folder b
    // stands where the package has a file. The kept.lua inside makes that folder non-empty, and
    // its loss would show in the listing.
    const Case cases[] = {
        {"a file where the package has a folder", "b/c.lua", [this] { std::ofstream(storage / "b") << "b"; }},
        {"a folder where the package has a file", "b",
         [this] {
             fs::create_directories(storage / "b");
             std::ofstream(storage / "b" / "kept.lua") << "b";
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(storage);
        fs::create_directories(storage / "scripts");
        std::ofstream(storage / "scripts" / "good.lua") << "old";
        c.block();
        // Taken before unpack() adds package.zip, so the package has to be removed again before
        // the two listings are compared.
        const std::string before = listing(storage);

        EXPECT_FALSE(unpack(ZipPackage::make(
            {{"scripts/good.lua", "new"}, {"fresh/new.lua", "fresh"}, {c.blockedEntry, "blocked"}})))
            << c.name;

        EXPECT_EQ(readFile(storage / "scripts" / "good.lua"), "old") << c.name;
        // fs::remove returns true only if the file was there, so this line both checks that the
        // package survived and clears it away for the listing.
        EXPECT_TRUE(fs::remove(storage / "package.zip")) << c.name << ": the package stays for its owner";
        EXPECT_EQ(listing(storage), before) << c.name << ": nothing of the package stays live";
        EXPECT_EQ(besideStorage(storage), "storage") << c.name;
    }
}

// A disk that can't sync a file, or a folder under one path.
class UnsyncedDisk : public foundation::FileSystemCalls {
public:
    bool filesFail = false;
    // A textual path prefix; while it is empty, no folder sync is made to fail.
    std::string foldersUnder;

    int sync(int fd) override {
        if (filesFail) {
            errno = EIO;
            return -1;
        }
        return FileSystemCalls::sync(fd);
    }
    int syncFolder(const char* folder) override {
        // rfind with position 0 matches only at the start, making this a prefix test: with
        // "/h/outer/storage", syncing "/h/outer/storage/scripts" fails while "/h/outer" goes
        // through. The empty check is needed because every path starts with an empty prefix.
        if (!foldersUnder.empty() && std::string(folder).rfind(foldersUnder, 0) == 0) {
            errno = EIO;
            return -1;
        }
        return FileSystemCalls::syncFolder(folder);
    }
};

TEST_F(AssetsPackageUnpackerTest, AnInstallThatCantBeSyncedFailsAndPutsTheOldFilesBack) {
    struct Case {
        const char* name;
        bool filesFail;
        bool liveFoldersFail;
    };
    const Case cases[] = {
        {"a new file", true, false},
        {"a live folder the new files went into", false, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(storage);
        fs::create_directories(storage / "scripts");
        std::ofstream(storage / "scripts" / "good.lua") << "old";
        const std::string package =
            ZipPackage::make({{"scripts/good.lua", "new"}, {"fresh/new.lua", "fresh"}});
        UnsyncedDisk disk;
        disk.filesFail = c.filesFail;
        disk.foldersUnder = c.liveFoldersFail ? storage.string() : "";
        bool unpacked = false;
        {
            // The inner block limits the failing disk to the unpacking. The disk is declared
            // outside it and so outlives the object that installs it.
            testsupport::ScopedFileSystemCalls installed(&disk);
            unpacked = unpack(package);
        }

        EXPECT_FALSE(unpacked) << c.name;
        EXPECT_EQ(readFile(storage / "scripts" / "good.lua"), "old") << c.name;
        EXPECT_TRUE(fs::remove(storage / "package.zip")) << c.name << ": the package stays for its owner";
        // This also shows that fresh/, which had no old version to put back, is gone.
        EXPECT_EQ(listing(storage), "scripts/ scripts/good.lua") << c.name;
        EXPECT_EQ(besideStorage(storage), "storage") << c.name;
    }
}

TEST_F(AssetsPackageUnpackerTest, AnInstallCutShortByTheEndOfItsProcessIsUndoneByTheNextManager) {
    const std::string package = ZipPackage::make(
        {{"scripts/good.lua", "new"}, {"scripts/other.lua", "new other"}, {"fresh/new.lua", "fresh"}});
    // Every round must start from the same files, whatever the previous round left behind.
    const auto setUpLiveFiles = [this] {
        fs::remove_all(storage);
        fs::create_directories(storage / "scripts");
        std::ofstream(storage / "scripts" / "good.lua") << "old";
        std::ofstream(storage / "scripts" / "other.lua") << "old other";
    };
    setUpLiveFiles();
    // An uninterrupted run supplies the two permitted end states, before and after. The package is
    // removed first, since the rounds below also list the folder without it.
    const std::string before = listing(storage);
    ASSERT_TRUE(unpack(package));
    fs::remove(storage / "package.zip");
    const std::string after = listing(storage);
    const std::string newContents = readFile(storage / "scripts" / "good.lua") +
                                    readFile(storage / "scripts" / "other.lua") +
                                    readFile(storage / "fresh" / "new.lua");

    // The process ends at every rename in turn, until one unpacking lives to finish.
    bool finished = false;
    // Each round lets the process get one rename further. The limit of 100 stops the loop if no
    // run ever completes, and the check of finished after the loop then fails.
    for (int renames = 1; !finished && renames < 100; ++renames) {
        setUpLiveFiles();
        const std::optional<bool> lived =
            testsupport::runEndingAfterRenames(renames, [&] { unpack(package); });
        // This checks only that the optional holds a result; a held false is the normal outcome of
        // a round that was cut short.
        ASSERT_TRUE(lived) << renames;
        finished = *lived;

        // Also called after the round that ran to its end, so a completed install has to come
        // through it whole.
        AssetsPackageUnpacker::finishInterruptedInstalls(storage.string() + "/");
        // The updater's record may still name it as downloaded.
        EXPECT_TRUE(readFile(storage / "package.zip") == package) << "ended after rename " << renames;
        fs::remove(storage / "package.zip");
        const std::string listed = listing(storage);
        // Only the new state contains fresh/new.lua, so the listing tells which state was reached.
        // The contents must then agree with it: "old" beside "new other" would fail in either
        // branch.
        if (listed == before) {
            EXPECT_EQ(
                readFile(storage / "scripts" / "good.lua") + readFile(storage / "scripts" / "other.lua"),
                "oldold other")
                << renames;
        } else {
            EXPECT_EQ(listed, after) << "ended after rename " << renames;
            EXPECT_EQ(readFile(storage / "scripts" / "good.lua") +
                          readFile(storage / "scripts" / "other.lua") +
                          readFile(storage / "fresh" / "new.lua"),
                      newContents)
                << renames;
        }
        EXPECT_EQ(besideStorage(storage), "storage") << renames;
    }
    EXPECT_TRUE(finished);
}

TEST_F(AssetsPackageUnpackerTest, ABadPackageFailsAndLeavesTheLiveFilesAsTheyWere) {
    std::ofstream(storage / "good.lua") << "old";
    // The intact good.lua comes ahead of the bad entry, so installing entries as they are read
    // would already have replaced the live file when the bad one is met.
    const std::string stored =
        ZipPackage::make({{"good.lua", "new"}, {"bad.lua", "contents of the bad file"}}, false);
    struct Case {
        const char* name;
        std::string archive;
    };
    // From outer/storage, "../escape.lua" would land in outer, and "a/../../inner.lua" enters a,
    // returns to storage and then climbs to outer too. That is why the checks below look in the
    // parent folder.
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
    // Storage isn't rebuilt between rounds, so the same good.lua has to survive every case; only
    // package.zip is overwritten.
    for (const Case& c : cases) {
        // An empty archive would make unpack fail for the wrong reason, and the case would pass
        // without testing anything.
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
    // What counts is a whole path part equal to "..": "..a/b..c" passes, while "a/../b" is refused
    // even though it would resolve to a place inside. Backslashes separate parts as well, and a
    // trailing slash is allowed because it names a folder.
    const Case cases[] = {
        {"a.lua", true},     {"a/b/c.lua", true}, {"res/", true},  {"..a/b..c", true},
        {"../a", false},     {"a/../b", false},   {"a/..", false}, {"/etc/x", false},
        {"a\\..\\b", false}, {"", false},         {"..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetsPackageUnpacker::isSafeEntryName(c.name), c.safe) << c.name;
    }
    // The explicit length keeps the zero byte in the name. The table's const char* names would end
    // at that byte and test plain "a" instead.
    EXPECT_FALSE(AssetsPackageUnpacker::isSafeEntryName(std::string("a\0b", 3)));
}

}  // namespace

/*
 * Checks file writes and the standard home folders on a real file system inside a temporary home.
 * Permissions are read with stat and leftovers are counted in the directory, so the results do not
 * rest on the file manager's own word.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <string>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/Home.h"
#include "tests/runtime/foundation/TemporaryHome.h"

namespace foundation {
namespace {

// The mask removes the file type bits, leaving just the permissions to compare.
mode_t permissionsOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST(FileManagerTest, AtomicWriteReplacesWholeFileWithTheAskedMode) {
    testing::TemporaryHome home;
    const std::string path = home.scratchPath() + "/a/b/file.txt";
    // The first text is the longer one, so writing over it in place without truncating would leave
    // its tail behind "second".
    ASSERT_TRUE(FileManager::writeAtomically(path, "first version, longer"));
    ASSERT_TRUE(FileManager::writeAtomically(path, "second", 0640));
    EXPECT_EQ(FileManager::contentsAtPath(path), "second");
    EXPECT_EQ(permissionsOf(path), 0640u);
    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(home.scratchPath() + "/a/b")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    // A plain file cannot be a parent folder, so the write fails. The next two reads have no
    // contents to give: one path is a folder, the other does not exist.
    EXPECT_FALSE(FileManager::writeAtomically(home.scratchPath() + "/a/b/file.txt/below", "x"));
    EXPECT_FALSE(FileManager::contentsAtPath(home.scratchPath() + "/a"));
    EXPECT_FALSE(FileManager::contentsAtPath(home.scratchPath() + "/missing"));
}

TEST(FileManagerTest, HomeFoldersAreCreatedPrivateOnDemand) {
    testing::TemporaryHome home;
    struct Case {
        std::string path;
        std::string expected;
    };
    // Asking for a path is what creates the folder, so all four exist once this array is built.
    const Case cases[] = {
        {Home::documentsPath(), home.path() + "/Documents"},
        {Home::libraryPath(), home.path() + "/Library"},
        {Home::cachesPath(), home.path() + "/Library/Caches"},
        {Home::temporaryPath(), home.path() + "/tmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.path, c.expected);
        EXPECT_TRUE(FileManager::isDirectory(c.path)) << c.path;
        EXPECT_EQ(permissionsOf(c.path), 0700u) << c.path;
    }
    ASSERT_TRUE(FileManager::writeAtomically(Home::documentsPath() + "/playerHead/1.png", "png"));
    Home::removeApplicationDataForTesting();
    // The path is spelled out here because Home::documentsPath() would create the folder again, as
    // the next line shows.
    EXPECT_FALSE(FileManager::fileExists(home.path() + "/Documents"));
    EXPECT_TRUE(FileManager::isDirectory(Home::documentsPath()));
}

}  // namespace
}  // namespace foundation

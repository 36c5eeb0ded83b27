/*
 * Drives atomic file replacement through failing, slow and competing file systems and checks that
 * the target holds either its old contents or the complete new ones. New contents go to a
 * temporary beside the target, which is renamed over it on commit. The fakes override single steps
 * of FileSystemCalls and are installed for a scope, so setup and checks mostly use the real disk.
 * Listing the folder afterwards shows whether a temporary was left behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/foundation/FileManager.h"
#include "runtime/foundation/FileReplacement.h"
#include "runtime/foundation/FileSystemCalls.h"
#include "runtime/foundation/Log.h"
#include "tests/runtime/foundation/TemporaryHome.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/disk/SmallDisk.h"

namespace foundation {
namespace {

// The names are sorted because a directory iterator gives them in no set order. Subfolders are
// listed as well as files.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A disk that fails one step of a replacement as a full or failing one does; writes may also
// take only a few bytes at a time, as the system may.
class FaultyFileSystem : public FileSystemCalls {
public:
    // One step fails at a time, picked by name. "write" covers both kinds of write, while "write
    // nothing" is a separate failure of plain writes only.
    std::string failingStep;
    int error = EIO;
    // Counts the plain writes let through first. With 3 writes of at most 100 bytes, 300 of 1000
    // bytes are taken and the fourth write fails.
    int writesBeforeFailure = 0;
    std::size_t largestWrite = 1 << 20;

    int makeTemporary(char* pathTemplate) override {
        return fails("mkstemp") ? -1 : FileSystemCalls::makeTemporary(pathTemplate);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // A write that takes no bytes yet reports no error. errno is not set here, so the caller
        // must notice the 0 itself, give up and not retry forever, and supply the EIO that the
        // table expects in the log.
        if (failingStep == "write nothing") {
            return 0;
        }
        if (failingStep == "write" && writes_++ >= writesBeforeFailure) {
            errno = error;
            return -1;
        }
        return FileSystemCalls::write(fd, data, std::min(size, largestWrite));
    }
    // Overwrites fail from the first one on; writesBeforeFailure applies only to appended data.
    ssize_t writeAt(int fd, const void* data, std::size_t size, off_t offset) override {
        if (failingStep == "write") {
            errno = error;
            return -1;
        }
        return FileSystemCalls::writeAt(fd, data, size, offset);
    }
    int changeMode(int fd, mode_t mode) override {
        return fails("chmod") ? -1 : FileSystemCalls::changeMode(fd, mode);
    }
    int sync(int fd) override { return fails("fsync") ? -1 : FileSystemCalls::sync(fd); }
    int close(int fd) override {
        // The descriptor is gone even when close reports an error, as on Linux.
        const int result = FileSystemCalls::close(fd);
        // errno is set after the real close, which could otherwise change it.
        return fails("close") ? -1 : result;
    }
    int rename(const char* from, const char* to) override {
        return fails("rename") ? -1 : FileSystemCalls::rename(from, to);
    }
    int syncFolder(const char* folder) override {
        return fails("folder sync") ? -1 : FileSystemCalls::syncFolder(folder);
    }

private:
    // Sets errno as a side effect, so a caller that gets true has only to return -1.
    bool fails(const char* step) {
        if (failingStep != step) {
            return false;
        }
        errno = error;
        return true;
    }
    // Advances only while the failing step is "write" and is never set back, so each case needs a
    // new disk object.
    int writes_ = 0;
};

TEST(FileReplacementTest, AFailedReplacementLeavesTheOldFileAsItWasAndSaysWhere) {
    struct Case {
        const char* step;
        int error;
        int writesBeforeFailure;
        std::size_t largestWrite;
        bool replaced;
    };
    const Case cases[] = {
        {"mkstemp", EACCES, 0, 1 << 20, false},
        {"write", ENOSPC, 0, 1 << 20, false},
        {"write", ENOSPC, 3, 100, false},  // the disk fills up part way
        {"write nothing", EIO, 0, 1 << 20, false},
        {"chmod", EPERM, 0, 1 << 20, false},
        {"fsync", EIO, 0, 1 << 20, false},
        {"close", EIO, 0, 1 << 20, false},
        {"rename", EXDEV, 0, 1 << 20, false},
        // Past the rename the new contents are in place, but they are not known to be safe.
        {"folder sync", EIO, 0, 1 << 20, true},
    };
    const std::string saved = "<settings>what the player saved</settings>";
    const std::string replacement(1000, 'n');
    for (const Case& c : cases) {
        testing::TemporaryHome home;
        const std::string folder = home.scratchPath() + "/Preferences";
        const std::string path = folder + "/game.plist";
        // The old file is written before the faulty disk is installed, so every case starts from a
        // good save.
        ASSERT_TRUE(FileManager::writeAtomically(path, saved));
        FaultyFileSystem disk;
        disk.failingStep = c.step;
        disk.error = c.error;
        disk.writesBeforeFailure = c.writesBeforeFailure;
        disk.largestWrite = c.largestWrite;
        Log::clear();
        bool written = false;
        {
            // The seam covers only the replacement; the contents and names below are read after it
            // is gone.
            testsupport::ScopedFileSystemCalls installed(&disk);
            written = FileManager::writeAtomically(path, replacement);
        }

        // The result is false even for the folder sync case, where the new contents are already in
        // place. A false result therefore does not prove that the old file is still there.
        EXPECT_FALSE(written) << c.step;
        EXPECT_EQ(FileManager::contentsAtPath(path), c.replaced ? replacement : saved) << c.step;
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"game.plist"}) << c.step;
        // The log has to give the reason as well as the path, so the text is made from the same
        // error number the disk reported.
        const std::string because = std::error_code(c.error, std::generic_category()).message();
        EXPECT_TRUE(Log::contains(path) && Log::contains(because)) << c.step << ": " << because;
    }
}

TEST(FileReplacementTest, WritesThatTakeAFewBytesAtATimeMakeTheWholeFile) {
    testing::TemporaryHome home;
    const std::string path = home.scratchPath() + "/voice.amr";
    std::string contents;
    for (int i = 0; i < 1000; ++i) {
        // Multiplying by 7 runs through all 256 byte values within the 1000 bytes, zero included,
        // so contents treated as a C string would come out short.
        contents += static_cast<char>(i * 7);
    }
    FaultyFileSystem disk;
    // At 7 bytes a call, 1000 bytes need at least 143 writes, each continuing where the last one
    // ended.
    disk.largestWrite = 7;
    bool written = false;
    {
        testsupport::ScopedFileSystemCalls installed(&disk);
        written = FileManager::writeAtomically(path, contents);
    }
    EXPECT_TRUE(written);
    EXPECT_EQ(FileManager::contentsAtPath(path), contents);
}

TEST(FileReplacementTest, AFullDiskLeavesTheOldFileAsItWas) {
    // The small old file fits in 48 KiB but the 200 KiB replacement cannot, so the failure comes
    // from the system here and not from a fake.
    testsupport::SmallDisk disk(48 * 1024);
    if (disk.path().empty()) {
        GTEST_SKIP() << "no small disk: neither a tmpfs nor a file size limit could be set up";
    }
    const std::string path = disk.path() + "/UserDefault.xml";
    ASSERT_TRUE(FileManager::writeAtomically(path, "<userDefaultRoot><a>1</a></userDefaultRoot>"));
    Log::clear();
    EXPECT_FALSE(FileManager::writeAtomically(path, std::string(200 * 1024, 'x'))) << disk.how();
    EXPECT_EQ(FileManager::contentsAtPath(path), "<userDefaultRoot><a>1</a></userDefaultRoot>");
    EXPECT_EQ(namesIn(disk.path()), std::vector<std::string>{"UserDefault.xml"});
    EXPECT_TRUE(Log::contains(path));
}

TEST(FileReplacementTest, PiecesAndAHeaderWrittenLastReplaceTheFileOnlyWhenCommitted) {
    testing::TemporaryHome home;
    const std::string folder = home.scratchPath() + "/playerVoice";
    const std::string path = folder + "/chatVoiceFile.wav";
    ASSERT_TRUE(FileManager::writeAtomically(path, "the last message"));
    {
        // Leaving the scope without commit() discards the temporary and leaves the target alone.
        FileReplacement abandoned(path);
        ASSERT_TRUE(abandoned.append("half of a message"));
    }
    EXPECT_EQ(FileManager::contentsAtPath(path), "the last message");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"chatVoiceFile.wav"});

    FileReplacement replacement(path);
    ASSERT_TRUE(replacement.append("SIZE????"));
    ASSERT_TRUE(replacement.append("samples"));
    // Offset 4 is just past "SIZE", so the four question marks become 0007, the length of
    // "samples". A header can thus be filled in once the size is known.
    ASSERT_TRUE(replacement.overwrite(4, "0007"));
    EXPECT_EQ(FileManager::contentsAtPath(path), "the last message");
    ASSERT_TRUE(replacement.commit());
    EXPECT_EQ(FileManager::contentsAtPath(path), "SIZE0007samples");

    FaultyFileSystem disk;
    disk.failingStep = "write";
    // Created and filled on the real disk; only the overwrite below meets the faulty one.
    FileReplacement failing(path);
    ASSERT_TRUE(failing.append("SIZE????samples"));
    {
        testsupport::ScopedFileSystemCalls installed(&disk);
        EXPECT_FALSE(failing.overwrite(4, "0007"));
    }
    // The real disk is back by now, so this append fails only because the replacement remembers
    // the earlier failure. Otherwise commit() could install a file with a wrong header.
    EXPECT_FALSE(failing.append("more")) << "nothing more is written after a failure";
    EXPECT_FALSE(failing.commit());
    EXPECT_EQ(FileManager::contentsAtPath(path), "SIZE0007samples");
    // The failed replacement is still in scope here, so its temporary went at the failure or the
    // refused commit, without waiting for the destructor.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"chatVoiceFile.wav"});
}

// Counts the writes that reach the disk.
class CountedWrites : public FileSystemCalls {
public:
    int writes = 0;
    ssize_t write(int fd, const void* data, std::size_t size) override {
        ++writes;
        return FileSystemCalls::write(fd, data, size);
    }
};

TEST(FileReplacementTest, AppendsReachTheDiskInLargePiecesAndInOrder) {
    struct Case {
        const char* name;
        std::vector<std::size_t> pieces;
        int mostWrites;
    };
    // 3,000 frames of 32 bytes make 96,000 bytes in at most 2 writes, where one write per append
    // would take 3,000. The second case mixes small pieces with ones at and above the gathered
    // size, where a large piece must not overtake small ones still waiting.
    const Case cases[] = {
        // A minute of voice: one 32-byte AMR frame an append.
        {"3,000 voice frames", std::vector<std::size_t>(3000, 32), 2},
        {"pieces on both sides of the gathered size",
         {10, FileReplacement::kGatheredBytes + 7, 10, FileReplacement::kGatheredBytes, 5,
          FileReplacement::kGatheredBytes - 20, 30},
         6},
    };
    for (const Case& c : cases) {
        testing::TemporaryHome home;
        const std::string path = home.scratchPath() + "/voice.amr";
        std::string expected;
        CountedWrites disk;
        {
            // Declared first, so the seam outlives the replacement that writes through it.
            testsupport::ScopedFileSystemCalls installed(&disk);
            FileReplacement replacement(path);
            for (const std::size_t size : c.pieces) {
                std::string piece(size, '\0');
                for (std::size_t i = 0; i < size; ++i) {
                    // Each byte depends on its position in the whole file, and the pattern repeats
                    // only every 251 bytes, so lost or swapped pieces show up in the comparison.
                    piece[i] = static_cast<char>((expected.size() + i) * 131 % 251);
                }
                ASSERT_TRUE(replacement.append(piece)) << c.name;
                expected += piece;
            }
            EXPECT_TRUE(replacement.commit()) << c.name;
        }
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary contents.
        EXPECT_TRUE(FileManager::contentsAtPath(path) == expected) << c.name;
        EXPECT_LE(disk.writes, c.mostWrites) << c.name;
    }
}

// What a replacement killed before its rename leaves, as mkstemp names it.
void leaveTemporary(const std::string& path, const std::string& contents) {
    // The file is closed again at once and no lock stays on it, which is what sets it apart from a
    // live writer's temporary.
    std::ofstream(path, std::ios::binary) << contents;
}

TEST(FileReplacementTest, TheNextWriterRemovesTheTemporariesLeftByKilledOnesAndNoOther) {
    testing::TemporaryHome home;
    const std::string folder = home.scratchPath() + "/Preferences";
    const std::string path = folder + "/game.plist";
    ASSERT_TRUE(FileManager::writeAtomically(path, "<plist>saved</plist>"));

    // A writer still at work, as another thread or process may be, holds its temporary.
    auto live = std::make_unique<FileReplacement>(path);
    ASSERT_TRUE(live->append("<plist>the live writer's</plist>"));
    // The live temporary's name is random, so it is found as the one name in the folder besides
    // the target.
    std::vector<std::string> made = namesIn(folder);
    std::erase(made, "game.plist");
    ASSERT_EQ(made.size(), 1u);
    const std::string liveTemporary = made[0];

    leaveTemporary(path + ".Ab3dE9", "<plist>half a sa");
    leaveTemporary(path + ".zzzzzz", "<plist>synced, never renamed</plist>");
    // Not this file's temporaries: other names, another file's, a folder.
    const std::vector<std::string> others = {"game.plist.unreadable", "game.plist.Ab3dE",
                                             "game.plist.Ab3dE9x",    "game.plist.Ab-dE9",
                                             "other.plist.Ab3dE9",    "game.plistxAb3dE9"};
    for (const std::string& name : others) {
        leaveTemporary(folder + "/" + name, "kept");
    }
    // This name does fit the pattern, so only its being a folder keeps it.
    std::filesystem::create_directory(path + ".Qw12Er");

    Log::clear();
    // An ordinary write does the clean-up: it removes the two abandoned files and logs their
    // paths, while the locked temporary stays.
    ASSERT_TRUE(FileManager::writeAtomically(path, "<plist>next</plist>"));
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"game.plist", "game.plist.Qw12Er", liveTemporary});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder), expected);
    EXPECT_TRUE(Log::contains(path + ".Ab3dE9") && Log::contains(path + ".zzzzzz"));

    // The live writer commits after the newer write, so its contents replace "next": the last
    // commit wins.
    EXPECT_TRUE(live->commit()) << "the live writer's temporary is still its own";
    live.reset();
    EXPECT_EQ(FileManager::contentsAtPath(path), "<plist>the live writer's</plist>");
}

// Another writer's clean-up finds a temporary between mkstemp and its lock and removes it.
class TemporaryTakenAtOnce : public FileSystemCalls {
public:
    int made = 0;
    int makeTemporary(char* pathTemplate) override {
        const int fd = FileSystemCalls::makeTemporary(pathTemplate);
        // Only the first temporary is unlinked. Its descriptor still works, so writing would
        // succeed and the loss would surface only at the rename, unless the writer checks after
        // taking the lock.
        if (fd >= 0 && made++ == 0) {
            ::unlink(pathTemplate);
        }
        return fd;
    }
};

TEST(FileReplacementTest, ATemporaryRemovedBeforeItIsLockedIsMadeAgain) {
    testing::TemporaryHome home;
    const std::string path = home.scratchPath() + "/UserDefault.xml";
    TemporaryTakenAtOnce disk;
    bool written = false;
    {
        testsupport::ScopedFileSystemCalls installed(&disk);
        written = FileManager::writeAtomically(path, "<userDefaultRoot/>");
    }
    EXPECT_TRUE(written);
    // Two were made: the one taken away and the one that became the file.
    EXPECT_EQ(disk.made, 2);
    EXPECT_EQ(FileManager::contentsAtPath(path), "<userDefaultRoot/>");
    EXPECT_EQ(namesIn(home.scratchPath()), std::vector<std::string>{"UserDefault.xml"});
}

}  // namespace
}  // namespace foundation

/*
 * Checks the crash log in two ways: by calling writeCrashLog with a ready-made name, reason and
 * stack, and by letting a child process die of a real uncaught exception. Both ways end in reading
 * errorLog/vnh_log.txt under the writable path back as raw bytes. In the last test parent and
 * child share one home folder through an environment variable, because the parent reads what the
 * child wrote.
 */
#include "extensions/ios/ExceptionHandler/NdUncaughtExceptionHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "runtime/foundation/Home.h"
#include "runtime/foundation/Log.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/disk/SmallDisk.h"

namespace {

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::filesystem::path crashLogUnder(const std::string& writablePath) {
    return std::filesystem::path(writablePath) / "errorLog" / "vnh_log.txt";
}

using NdUncaughtExceptionHandlerTest = DeviceFixture;

TEST_F(NdUncaughtExceptionHandlerTest, TheLogHoldsNameReasonAndStackAndEachCrashReplacesIt) {
    const std::string writablePath = cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath();
    ASSERT_FALSE(std::filesystem::exists(writablePath + "errorLog"));

    ASSERT_TRUE(
        NdUncaughtExceptionHandler::writeCrashLog(writablePath, "std::out_of_range", "vector index 7",
                                                  {"0 gameclient main + 12", "1 libc start", "2 _start"}));
    EXPECT_EQ(
        contentsOf(crashLogUnder(writablePath)),
        "name:std::out_of_range\n reasion:vector index 7 callStackSymbols:0 gameclient main + 12\n1 libc "
        "start\n2 _start");

    // This text is shorter than the first one, so a log that was appended to, or overwritten
    // without being cut, would still show frames of the first crash. The empty reason leaves its
    // label standing.
    ASSERT_TRUE(NdUncaughtExceptionHandler::writeCrashLog(writablePath, "std::bad_alloc", "", {"0 only"}));
    EXPECT_EQ(contentsOf(crashLogUnder(writablePath)),
              "name:std::bad_alloc\n reasion: callStackSymbols:0 only");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(writablePath + "errorLog"),
                            std::filesystem::directory_iterator()),
              1)
        << "one log file, nothing left beside it";
}

TEST_F(NdUncaughtExceptionHandlerTest, AFailedWriteLeavesAnEmptyLogAndSaysNothingWasWritten) {
    testsupport::SmallDisk disk(48 * 1024);
    if (disk.path().empty()) {
        GTEST_SKIP() << "no small disk: neither a tmpfs nor a file size limit could be set up";
    }
    const std::string writablePath = disk.path() + "/";
    // This small log fits on the disk and gives the failing write some older content to lose.
    ASSERT_TRUE(NdUncaughtExceptionHandler::writeCrashLog(writablePath, "first", "", {"0 one"}));
    // Drops the messages of the first, successful write, so the last check sees those of the
    // failing one.
    foundation::Log::clear();
    // 2000 frames of 50 characters are 100000 bytes, about twice the 49152 the disk is asked to
    // hold.
    const std::vector<std::string> deepStack(2000, "0 gameclient a frame of a very deep recursion + 12");
    EXPECT_FALSE(NdUncaughtExceptionHandler::writeCrashLog(writablePath, "second", "", deepStack))
        << disk.how();
    EXPECT_EQ(contentsOf(crashLogUnder(writablePath)), "");
    EXPECT_FALSE(foundation::Log::contains("文件写入成功"));
}

[[noreturn]] void throwLengthError(const char* reason) {
    throw std::length_error(reason);
}

// An exception leaving a noexcept function ends in std::terminate, as one that no handler
// catches does.
void crashWith(const char* reason) noexcept {
    throwLengthError(reason);
}

TEST_F(NdUncaughtExceptionHandlerTest, AnUncaughtExceptionWritesTheLogAndEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from the start in a new process; the home it writes into
    // must be the one this process reads, so the first run names it for both.
    constexpr const char* kHomeVariable = "GAMECLIENT_CRASH_TEST_HOME";
    if (const char* inherited = std::getenv(kHomeVariable)) {
        // The child ends by abort, with no tear-down: its own fresh device folder goes now.
        std::filesystem::remove_all(homePath().parent_path());
        foundation::Home::setPath(inherited);
    } else {
        // Has to be set before the child starts, since a process gets a copy of the environment at
        // its start.
        setenv(kHomeVariable, homePath().c_str(), 1);
    }
    const std::string writablePath = cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath();

    EXPECT_EXIT(
        {
            NdUncaughtExceptionHandler::setDefaultHandler();
            crashWith("name too long");
        },
        testing::KilledBySignal(SIGABRT), "");
    // Left set, the variable would make a later run of this test in the same process take the
    // child's branch.
    unsetenv(kHomeVariable);

    const std::string log = contentsOf(crashLogUnder(writablePath));
    const std::string head = "name:std::length_error\n reasion:name too long callStackSymbols:";
    // The frames differ from build to build, so the fixed head alone is compared. Stopping here on
    // a mismatch also keeps back() below from meeting an empty log.
    ASSERT_EQ(log.substr(0, head.size()), head) << log;
    EXPECT_GT(log.size(), head.size()) << "the call stack has symbols";
    EXPECT_NE(log.back(), '\n') << "no trailing line feed";
}

}  // namespace

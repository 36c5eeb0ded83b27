/*
 * Checks a ControlReader against a real pipe, opened by its /dev/fd path, with a callback that
 * collects lines while the main run loop turns. What is written, where the newlines fall and when
 * the write end is closed decide which lines arrive.
 */
#include "runtime/device/ControlReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/foundation/Clock.h"
#include "runtime/foundation/RunLoop.h"
#include "tests/support/MainLoopWaits.h"

namespace uikit {
namespace {

class ControlReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::Clock::install(nullptr);
        loop.resetForTesting();
        ASSERT_EQ(::pipe(pipeEnds), 0);
    }
    void TearDown() override {
        // A test may close the write end itself and leave -1 here, so the descriptor is not closed
        // twice.
        if (pipeEnds[1] >= 0) {
            ::close(pipeEnds[1]);
        }
        ::close(pipeEnds[0]);
        loop.resetForTesting();
    }

    void writeToPipe(const std::string& text) {
        ASSERT_EQ(::write(pipeEnds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    bool runUntilLines(std::size_t count) {
        return main_loop_waits::runMainLoopUntil([&] { return lines.size() >= count; }, 5.0);
    }

    foundation::RunLoop& loop = foundation::RunLoop::main();
    int pipeEnds[2] = {-1, -1};
    std::vector<std::string> lines;
};

TEST_F(ControlReaderTest, LinesArriveOnTheMainLoopAsTheyAreWritten) {
    auto reader = ControlReader::open("/dev/fd/" + std::to_string(pipeEnds[0]),
                                      [this](std::string line) { lines.push_back(std::move(line)); });
    ASSERT_NE(reader, nullptr);

    // Nothing written yet: the loop turns without waiting for the pipe.
    double start = foundation::Clock::current().steadySeconds();
    loop.runUntil(start + 0.05);
    EXPECT_TRUE(lines.empty());

    // The chunk stops inside a word: "back" has to be held until its newline comes.
    writeToPipe("frames 2\nback");
    ASSERT_TRUE(runUntilLines(1));
    // This completes "background"; "quit" has no newline, so closing the pipe is what ends it.
    writeToPipe("ground\nquit");
    ::close(pipeEnds[1]);
    pipeEnds[1] = -1;
    ASSERT_TRUE(runUntilLines(3));
    EXPECT_EQ(lines, (std::vector<std::string>{"frames 2", "background", "quit"}));
}

}  // namespace
}  // namespace uikit

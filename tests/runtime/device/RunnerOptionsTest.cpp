/*
 * Checks how command-line arguments become a RunnerOptions, which command lines give an error, and
 * how the default home directory is chosen. The parser hands back options and an error string
 * together, and an empty error means success. Both parser tests are tables, so a new case is one
 * more entry. The home path is tested through plain arguments and needs no changes to the
 * environment.
 */
#include "runtime/device/RunnerOptions.h"

#include <gtest/gtest.h>

namespace uikit {
namespace {

TEST(RunnerOptions, ReadsTheCommandLine) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        RunnerOptions expected;
    };
    // Starts from default options and applies the change, so a case names just the fields it sets
    // and the comparison also proves that the others kept their defaults.
    auto with = [](auto change) {
        RunnerOptions options;
        change(options);
        return options;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"every option",
         {"--bundle", "/b", "--home", "/h", "--frames", "120", "--control", "-", "--log", "/tmp/log"},
         with([](RunnerOptions& o) {
             o.bundlePath = "/b";
             o.homePath = "/h";
             o.frames = 120;
             o.controlPath = "-";
             o.logPath = "/tmp/log";
         })},
        {"seconds, with =", {"--seconds=2.5", "--bundle=/b"}, with([](RunnerOptions& o) {
             o.seconds = 2.5;
             o.bundlePath = "/b";
         })},
        {"help", {"--help"}, with([](RunnerOptions& o) { o.showHelp = true; })},
    };
    for (const Case& c : cases) {
        ParsedRunnerOptions parsed = parseRunnerOptions(c.arguments);
        // Stops the test at the first unexpected error, because comparing options after a failed
        // parse would only add noise.
        ASSERT_EQ(parsed.error, "") << c.name;
        const RunnerOptions& o = parsed.options;
        EXPECT_EQ(o.bundlePath, c.expected.bundlePath) << c.name;
        EXPECT_EQ(o.homePath, c.expected.homePath) << c.name;
        EXPECT_EQ(o.frames, c.expected.frames) << c.name;
        // Exact comparison of the seconds works here because 2.5 has an exact binary form; a value
        // such as 0.1 would depend on how it is parsed.
        EXPECT_EQ(o.seconds, c.expected.seconds) << c.name;
        EXPECT_EQ(o.controlPath, c.expected.controlPath) << c.name;
        EXPECT_EQ(o.logPath, c.expected.logPath) << c.name;
        EXPECT_EQ(o.showHelp, c.expected.showHelp) << c.name;
    }
}

TEST(RunnerOptions, RejectsABadCommandLine) {
    // In order: both limits at once, a zero count, a word for a number, a negative and an infinite
    // time, a missing value, an empty value, an unknown option and a bare word.
    const std::vector<std::vector<std::string>> commandLines = {
        {"--frames", "10", "--seconds", "1"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--seconds", "-1"},
        {"--seconds", "inf"},
        {"--bundle"},
        {"--bundle="},
        {"--speed", "2"},
        {"bundle"},
    };
    for (const auto& arguments : commandLines) {
        std::string joined;
        for (const auto& argument : arguments) {
            joined += argument + " ";
        }
        EXPECT_NE(parseRunnerOptions(arguments).error, "") << joined;
    }
}

TEST(RunnerOptions, DefaultHomeFollowsTheXdgRule) {
    EXPECT_EQ(defaultHomePath("/data", "/home/p"), "/data/gameclient");
    // A relative data directory is ignored as if it were unset, so the path falls back to the one
    // under the home directory.
    EXPECT_EQ(defaultHomePath("relative", "/home/p"), "/home/p/.local/share/gameclient");
    EXPECT_EQ(defaultHomePath(nullptr, "/home/p"), "/home/p/.local/share/gameclient");
    EXPECT_EQ(defaultHomePath(nullptr, nullptr), "");
}

}  // namespace
}  // namespace uikit

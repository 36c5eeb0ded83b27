/*
 * Runs a table of argument lists through the command line parser and compares the outcome with the
 * expected ports or with a refusal. Each row is independent of the others, and its name is printed
 * with a failure, so a broken row can be found without counting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fakeservers/FakeServersCommandLine.h"

namespace {

using testsupport::FakeServersCommandLine;

TEST(FakeServersCommandLineTest, TakesTwoDistinctPortsAndRefusesAnythingElse) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // First the platform port, then the signed one, whatever order the options came in; empty
        // when the parser must refuse.
        std::optional<std::pair<std::uint16_t, std::uint16_t>> ports;
    };
    // The rows sit on the edges of the range: 1 and 65535 pass, 0 and 65536 do not, and "80x"
    // fails although it starts with digits.
    const Case cases[] = {
        {"both ports", {"--platform-port", "18080", "--signed-api-port", "18081"}, std::pair{18080, 18081}},
        {"either order", {"--signed-api-port", "1", "--platform-port", "65535"}, std::pair{65535, 1}},
        {"nothing", {}, std::nullopt},
        {"one port missing", {"--platform-port", "18080"}, std::nullopt},
        {"value missing", {"--platform-port", "18080", "--signed-api-port"}, std::nullopt},
        {"same port twice", {"--platform-port", "18080", "--signed-api-port", "18080"}, std::nullopt},
        {"port zero", {"--platform-port", "0", "--signed-api-port", "18081"}, std::nullopt},
        {"port too large", {"--platform-port", "65536", "--signed-api-port", "18081"}, std::nullopt},
        {"not a number", {"--platform-port", "80x", "--signed-api-port", "18081"}, std::nullopt},
        {"negative", {"--platform-port", "-1", "--signed-api-port", "18081"}, std::nullopt},
        {"unknown option", {"--platform-port", "18080", "--port", "18081"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto line = FakeServersCommandLine::parse(c.arguments);
        // This must stop the test on a mismatch, because the lines below read c.ports as soon as
        // line holds a value.
        ASSERT_EQ(line.has_value(), c.ports.has_value()) << c.name;
        if (line) {
            EXPECT_EQ(line->platformPort, c.ports->first) << c.name;
            EXPECT_EQ(line->signedApiPort, c.ports->second) << c.name;
        }
    }
}

}  // namespace

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The loopback ports the fake servers listen on, as the person starting them chose.
struct FakeServersCommandLine {
    std::uint16_t platformPort = 0;
    std::uint16_t signedApiPort = 0;

    static constexpr const char* usage = "usage: fake-servers --platform-port PORT --signed-api-port PORT";

    // Nothing when an option is unknown, repeated without a value, missing, or a port is not a
    // number from 1 to 65535, or both ports are the same.
    static std::optional<FakeServersCommandLine> parse(const std::vector<std::string>& arguments);
};

}  // namespace testsupport

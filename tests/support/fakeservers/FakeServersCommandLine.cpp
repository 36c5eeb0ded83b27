/*
 * Reads flag and value pairs into the two ports, and gives no result at all if any part is wrong,
 * so a caller never sees a half-filled command line.
 */
#include "tests/support/fakeservers/FakeServersCommandLine.h"

#include <charconv>

namespace testsupport {

namespace {

std::optional<std::uint16_t> portOf(const std::string& text) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number from 1 to 65535: "80x" stops before the end, and "0" and
    // "70000" are out of range.
    if (text.empty() || error != std::errc{} || last != end || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<FakeServersCommandLine> FakeServersCommandLine::parse(
    const std::vector<std::string>& arguments) {
    FakeServersCommandLine line;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size()) {
            return std::nullopt;
        }
        const auto port = portOf(arguments[i + 1]);
        if (!port) {
            return std::nullopt;
        }
        if (arguments[i] == "--platform-port") {
            line.platformPort = *port;
        } else if (arguments[i] == "--signed-api-port") {
            line.signedApiPort = *port;
        } else {
            return std::nullopt;
        }
    }
    // portOf never yields 0, so a 0 here means that flag was not given. The ports must also
    // differ.
    if (line.platformPort == 0 || line.signedApiPort == 0 || line.platformPort == line.signedApiPort) {
        return std::nullopt;
    }
    return line;
}

}  // namespace testsupport

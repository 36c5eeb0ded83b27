#pragma once

#include <optional>

namespace services {

// NSTimeZone's default zone: the zone the device's clock faces show. The client follows the
// machine's local zone; tests fix an offset so that times of day do not depend on the machine.
class TimeZone {
public:
    // secondsFromGMTForDate: of the default zone, at a moment in seconds since 1970.
    static int defaultSecondsFromGMT(double secondsSince1970);
    // A fixed offset east of UTC, in seconds; nothing puts the machine's zone back.
    static void setDefaultForTesting(std::optional<int> secondsFromGMT);
};

}  // namespace services

/*
 * Answers the UTC offset at a given moment, from the offset a test has fixed if there is one,
 * otherwise from the machine's zone through localtime_r.
 */
#include "runtime/services/TimeZone.h"

#include <cmath>
#include <ctime>

namespace services {

namespace {

std::optional<int>& fixedOffset() {
    static std::optional<int> offset;
    return offset;
}

}  // namespace

int TimeZone::defaultSecondsFromGMT(double secondsSince1970) {
    if (fixedOffset()) {
        return *fixedOffset();
    }
    // Floor, because the cast alone truncates towards zero: -0.5 belongs to second -1, not to
    // second 0.
    const std::time_t moment = static_cast<std::time_t>(std::floor(secondsSince1970));
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

void TimeZone::setDefaultForTesting(std::optional<int> secondsFromGMT) {
    fixedOffset() = secondsFromGMT;
}

}  // namespace services

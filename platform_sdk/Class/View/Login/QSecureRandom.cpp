#include "platform_sdk/Class/View/Login/QSecureRandom.h"

#include <sys/random.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "runtime/foundation/Log.h"

namespace {

std::function<int(int, int)>& testSource() {
    static std::function<int(int, int)> source;
    return source;
}

std::uint32_t kernelRandom() {
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t filled = 0;
    while (filled < sizeof value) {
        const ssize_t got = getrandom(bytes + filled, sizeof value - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // No secure source means no credentials to hand out; this never happens on a
            // kernel that has getrandom.
            foundation::Log::line("QSecureRandom: getrandom failed");
            std::abort();
        }
    }
    return value;
}

}  // namespace

int QSecureRandom::numberBetween(int from, int to) {
    if (to <= from) {
        return from;
    }
    if (testSource()) {
        const int value = testSource()(from, to);
        return value < from ? from : (value > to ? to : value);
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(to) - from) + 1;
    // Draws at or above the largest multiple of the span would favour the low values.
    const std::uint64_t limit = (std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1) / span * span;
    std::uint64_t draw = 0;
    do {
        draw = kernelRandom();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(from) + static_cast<std::int64_t>(draw % span));
}

void QSecureRandom::setSourceForTesting(std::function<int(int, int)> source) {
    testSource() = std::move(source);
}

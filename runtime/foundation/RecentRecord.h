#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace foundation {

// The stand-ins record what the device showed or did (alerts, opened URLs, payments handed to a
// wallet...) for tests and the runner to read. A long run does it without end, so each record is
// a recent window: once it holds `limit` entries the oldest quarter goes at once, which keeps
// adding an entry cheap. The newest entries, which are what a test reads, are always there.
inline constexpr std::size_t kRecentRecordLimit = 256;

template <class T, class Entry>
void rememberRecent(std::vector<T>& record, Entry&& entry, std::size_t limit = kRecentRecordLimit) {
    if (record.size() >= limit) {
        const std::size_t dropped = std::min(record.size(), std::max<std::size_t>(limit / 4, 1));
        record.erase(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    record.emplace_back(std::forward<Entry>(entry));
}

}  // namespace foundation

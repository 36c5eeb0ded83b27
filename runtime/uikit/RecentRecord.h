#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace uikit {

// What the device shows (alerts, overlays) is recorded for tests. A long run shows many; the
// record keeps the latest, which is what a test reads.
template <class T>
void rememberRecent(std::vector<std::shared_ptr<T>>& record, std::shared_ptr<T> item) {
    constexpr std::size_t kept = 256;
    if (record.size() >= kept) {
        record.erase(record.begin());
    }
    record.push_back(std::move(item));
}

}  // namespace uikit

#pragma once

#include <cstdint>

namespace uikit {

// Both kinds of web view number their creations on one count, so the runner can tell which of
// them the application made last.
inline std::uint64_t nextWebViewCreationNumber() {
    static std::uint64_t created = 0;
    return ++created;
}

}  // namespace uikit

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// One shared record of what the stand-ins did, in order ("Director.pause",
// "Application.statusBarHidden=1"). Order tests compare it with a table of expected lines. It keeps
// the latest few thousand lines (see RecentRecord.h).
class Trace {
public:
    static void record(std::string line);
    static std::vector<std::string> entries();
    // Entries that start with prefix, in order.
    static std::vector<std::string> entriesWithPrefix(std::string_view prefix);
    static void clear();
};

}  // namespace foundation

#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// The device's log: the engine log and the system console write here, one line each, without
// levels or colour. The client prints to standard output or its --log file; tests read lines().
class Log {
public:
    static void line(std::string_view text);
    // printf-style convenience for the engine's CCLog and NSLog-like callers.
    static void format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // Where lines go besides the kept list; nullptr discards them.
    static void setOutput(std::FILE* output);
    static std::vector<std::string> lines();
    static bool contains(std::string_view fragment);
    static void clear();
};

}  // namespace foundation

#pragma once

#include <string>

// The registration and new-password fields' typing rule: one byte at a time, no space. It
// refuses non-ASCII input and multi-character pastes; deleting (an empty replacement) passes.
class QSingleByteInputFilter {
public:
    static bool acceptsReplacement(const std::string& replacement) {
        return replacement.size() <= 1 && replacement != " ";
    }
};

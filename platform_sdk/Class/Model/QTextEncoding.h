#pragma once

#include <string_view>

// Checks the SDK makes where NSString would refuse bytes.
class QTextEncoding {
public:
    // Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool isValidUtf8(std::string_view bytes);
};

/*
 * Formats a printf-style message of any length and writes it to the log; an empty or failed
 * formatting still writes an empty line.
 */
#include "CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "runtime/foundation/Log.h"

namespace cocos2d {

void CCLog(const char* pszFormat, ...) {
    if (pszFormat == nullptr) {
        return;
    }
    va_list args;
    va_start(args, pszFormat);
    va_list sizing;
    // Formatting consumes a va_list, so the measuring pass needs its own copy.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, pszFormat, sizing);
    va_end(sizing);
    std::string text;
    if (length > 0) {
        // vsnprintf also writes a terminating zero: "abc" needs 4 bytes, then is cut to 3.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), pszFormat, args);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    foundation::Log::line(text);
}

}  // namespace cocos2d
